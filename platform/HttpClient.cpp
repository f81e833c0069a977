/*
 * Performs web requests with libcurl in two ways: posts that advance without blocking whenever
 * Poll is called, and a blocking download to a file. Both accept only http and https addresses and
 * write through the same size-capped sink. Post queues a transfer, and Poll drives the queue and
 * hands over each finished answer on the calling thread.
 */
#include "platform/HttpClient.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include <curl/curl.h>

#include "platform/Log.h"

namespace {
// curl_global_init is not thread-safe in general, so it runs once, before the first handle is
// made.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Takes the body as text or as a file, whichever pointer is set. overflow lets the callers tell a
// body over the cap from other write failures, which libcurl reports with the same code.
struct Sink {
  std::string* text = nullptr;
  FILE* file = nullptr;
  size_t written = 0;
  size_t cap = 0;
  bool overflow = false;
};

size_t WriteToSink(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  // A chunk that would pass the cap is refused whole: with cap 100 and 90 bytes written, a chunk
  // of 20 adds nothing.
  if (sink->written + n > sink->cap) {
    sink->overflow = true;
    return 0;  // stops the transfer
  }
  if (sink->file && std::fwrite(data, 1, n, sink->file) != n) return 0;
  if (sink->text) sink->text->append(data, n);
  sink->written += n;
  return n;
}

void WebOnly(CURL* curl, long maxRedirects) {
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects have their own protocol list, so a server cannot send the client on to a file
  // address or another scheme.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, maxRedirects);
  // Keeps libcurl from using signals for timeouts, which would be a hazard in a program with
  // several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
}
}  // namespace

bool IsWebUrl(std::string_view url) {
  size_t rest = 0;
  if (url.substr(0, 7) == "http://")
    rest = 7;
  else if (url.substr(0, 8) == "https://")
    rest = 8;
  else
    return false;
  if (url.size() <= rest || url[rest] == '/' || url[rest] == ':') return false;  // no host
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

struct HttpClient::Impl {
  // Libcurl keeps raw pointers to request, sink and error, so a transfer must not move while it
  // runs. Holding it by unique_ptr lets the vector grow without moving it.
  struct Transfer {
    CURL* easy = nullptr;
    std::string tag, request, body;
    Sink sink;
    char error[CURL_ERROR_SIZE] = {};
  };
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  GlobalInit();
  impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  for (auto& t : impl_->transfers) {
    // An easy handle has to leave the multi handle before it is cleaned up. Transfers still
    // running are dropped without an answer.
    curl_multi_remove_handle(impl_->multi, t->easy);
    curl_easy_cleanup(t->easy);
  }
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

bool HttpClient::Post(const std::string& url, const std::string& body, const std::string& tag, long timeoutSeconds,
                      size_t maxBody) {
  // A false result means nothing was queued, so Poll will not report on this request.
  if (!IsWebUrl(url) || !impl_->multi) return false;
  auto t = std::make_unique<Impl::Transfer>();
  t->easy = curl_easy_init();
  if (!t->easy) return false;
  t->tag = tag;
  t->request = body;
  t->sink.text = &t->body;
  t->sink.cap = maxBody;
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  WebOnly(e, 0);
  curl_easy_setopt(e, CURLOPT_POST, 1L);
  // Libcurl does not copy these bytes, which is why the transfer keeps its own copy of the body.
  // The explicit size lets them contain zeros.
  curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->request.c_str());
  curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->request.size()));
  // Requests are a few a session: each closes its connection rather than keep the server waiting.
  curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
  curl_easy_setopt(e, CURLOPT_TIMEOUT, timeoutSeconds);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteToSink);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->sink);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
    curl_easy_cleanup(e);
    return false;
  }
  impl_->transfers.push_back(std::move(t));
  return true;
}

void HttpClient::Poll(const std::function<void(const HttpAnswer&)>& done) {
  if (impl_->transfers.empty()) return;
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    // The message is invalid once its handle is removed, so the result is copied out first.
    const CURLcode code = msg->data.result;
    auto it = impl_->transfers.begin();
    while (it != impl_->transfers.end() && (*it)->easy != easy) ++it;
    if (it == impl_->transfers.end()) continue;
    std::unique_ptr<Impl::Transfer> t = std::move(*it);
    // The transfer leaves the list before done runs, so Pending no longer counts it and the
    // callback may call Post.
    impl_->transfers.erase(it);
    HttpAnswer a;
    a.tag = t->tag;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &a.status);
    if (code != CURLE_OK) {
      // An overflow is named first, because libcurl would describe it merely as a write error. Its
      // message buffer can be empty, hence the generic text as a last choice.
      a.error = t->sink.overflow ? "answer larger than allowed" : (t->error[0] ? t->error : curl_easy_strerror(code));
    } else if (a.status >= 400) {
      a.error = "HTTP status " + std::to_string(a.status);
    } else {
      a.ok = true;
      a.body = std::move(t->body);
    }
    curl_multi_remove_handle(impl_->multi, easy);
    curl_easy_cleanup(easy);
    done(a);
  }
}

int HttpClient::Pending() const { return static_cast<int>(impl_->transfers.size()); }

bool DownloadToFile(const std::string& url, const std::string& path, const DownloadLimits& limits,
                    std::string* why) {
  // The old file goes first, even when the address is then refused, so a file left at path after a
  // failure cannot pass for a new download.
  std::remove(path.c_str());
  if (!IsWebUrl(url)) {
    *why = "not an http or https address";
    return false;
  }
  GlobalInit();
  const std::string temp = path + ".part";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    *why = "cannot write " + temp;
    return false;
  }
  CURL* e = curl_easy_init();
  Sink sink;
  sink.file = f;
  sink.cap = limits.maxBytes;
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  WebOnly(e, limits.maxRedirects);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMillis);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalMillis);
  // This stops a file whose announced size is too large before its body arrives; the sink's cap
  // handles servers that announce none.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  // Makes a status of 400 or above a failure, so an error page is not saved as the file.
  curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteToSink);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error);
  const CURLcode code = curl_easy_perform(e);
  curl_easy_cleanup(e);
  // fclose stands first so that it runs after a failed transfer too. Its result matters, since
  // buffered bytes may fail to reach the disk until then.
  bool ok = std::fclose(f) == 0 && code == CURLE_OK;
  if (code != CURLE_OK)
    *why = sink.overflow || code == CURLE_FILESIZE_EXCEEDED ? "larger than " + std::to_string(limits.maxBytes) + " bytes"
                                                            : std::string(error[0] ? error : curl_easy_strerror(code));
  else if (!ok)
    *why = "cannot write " + temp;
  // The finished file appears under its real name in one step, so a reader does not find it half
  // written.
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    *why = "cannot rename " + temp;
    ok = false;
  }
  if (!ok) std::remove(temp.c_str());
  return ok;
}
