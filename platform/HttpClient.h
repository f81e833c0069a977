#pragma once
// HTTP for the account server: POSTs carried by one libcurl multi handle that the frame loop polls
// once per frame (no thread of ours; answers are reported on the polling thread), and the bounded,
// blocking download of a banner picture into a file. Only http and https URLs are accepted.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// An absolute http:// or https:// URL with a host, no spaces or control characters, no leading '-'.
bool IsWebUrl(std::string_view url);

struct HttpAnswer {
  std::string tag;    // the tag the request was posted with
  bool ok = false;    // a complete answer with a status below 400
  long status = 0;    // the HTTP status, 0 when none arrived
  std::string body;
  std::string error;  // what went wrong, when not ok
};

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a form POST; false (and nothing started) for a URL that is not http or https. Answers
  // larger than maxBody bytes fail.
  bool Post(const std::string& url, const std::string& body, const std::string& tag, long timeoutSeconds,
            size_t maxBody = 1 << 22);
  // Advances the transfers without waiting and reports each finished one.
  void Poll(const std::function<void(const HttpAnswer&)>& done);
  // Transfers started and not yet reported.
  int Pending() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

struct DownloadLimits {
  long connectMillis = 3000;
  long totalMillis = 10000;
  size_t maxBytes = 2 << 20;
  long maxRedirects = 3;
};
// Downloads url into path through a temporary file renamed into place; on any failure (a scheme
// other than http/https, also on redirects; a timeout; an HTTP status of 400 or more; more than
// maxBytes) no file is left at path and the reason is in *why.
bool DownloadToFile(const std::string& url, const std::string& path, const DownloadLimits& limits,
                    std::string* why);
