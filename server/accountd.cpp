// stoneharbors-accountd: the reference account server. Listens on 127.0.0.1 only, answers the game's
// account requests on POST /main.aspx, serves the banner pictures from a folder and a small page per
// advertised game. Prints "PORT n" once it listens; SIGTERM or SIGINT stops it with a line of counts.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <httplib.h>
#include <sys/resource.h>

#include "server/AccountRequests.h"
#include "server/ServerSettings.h"

namespace {
struct Options {
  std::string listen = "127.0.0.1";
  int port = 9200;
  std::string db = "accountd.db";
  std::string banners;
  std::string apps = STONEHARBORS_ACCOUNTD_APPS;
  std::string settings;
  int version = 6;
  bool verbose = false;
};

void Usage() {
  std::fprintf(stderr,
               "usage: stoneharbors-accountd [--listen 127.0.0.1] [--port N|0] [--db FILE] [--banners DIR]\n"
               "                             [--apps FILE] [--settings FILE] [--version N] [--verbose]\n");
}

// Accepts the text only if strtol consumes all of it and the value lies in lo..hi: "80x" stops at
// 'x' and "" consumes nothing, so both fail. *out keeps its old value on failure.
bool ParseInt(const char* text, int lo, int hi, int* out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end || v < lo || v > hi) return false;
  *out = static_cast<int>(v);
  return true;
}

bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--verbose") {
      o->verbose = true;
      continue;
    }
    if (!v) return false;
    // Steps over the value, so "--port 0 --verbose" reads "0" here and the loop goes on at
    // "--verbose".
    ++i;
    if (a == "--listen") o->listen = v;
    else if (a == "--port") { if (!ParseInt(v, 0, 65535, &o->port)) return false; }
    else if (a == "--version") { if (!ParseInt(v, 0, 1000000, &o->version)) return false; }
    else if (a == "--db") o->db = v;
    else if (a == "--banners") o->banners = v;
    else if (a == "--apps") o->apps = v;
    else if (a == "--settings") o->settings = v;
    else return false;
  }
  return true;
}

bool ReadFile(const std::string& path, std::string* out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::stringstream s;
  s << f.rdbuf();
  *out = s.str();
  return true;
}

// The peak resident memory of this program (kB). getrusage's figure would include the parent's
// from before the exec.
long PeakResidentKb() {
  // The wanted line starts with "VmHWM:", six characters, so atol begins just after them, skips
  // the blanks and stops before the unit. Without such a line the result is -1.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Atomic because the handlers count on the server's pool threads, while main prints the totals at
// the end.
std::atomic<long> g_requests{0}, g_registered{0}, g_refused{0}, g_banners{0};
}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!ParseOptions(argc, argv, &opt)) {
    Usage();
    return 2;
  }
  if (opt.listen != "127.0.0.1" && opt.listen != "localhost") {
    std::fprintf(stderr, "accountd: listens on 127.0.0.1 only, not %s\n", opt.listen.c_str());
    return 2;
  }
  AccountdConfig config;
  config.version = opt.version;
  std::string why;
  if (!ReadCipherKey(opt.settings, &config.key, &why)) {
    std::fprintf(stderr, "accountd: %s\n", why.c_str());
    return 2;
  }
  std::vector<AppEntry> seed;
  if (!ReadAppsSeed(opt.apps, &seed, &why)) {
    std::fprintf(stderr, "accountd: %s\n", why.c_str());
    return 1;
  }
  std::unique_ptr<AccountStore> store = OpenSqliteAccountStore(opt.db, seed, &why);
  if (!store) {
    std::fprintf(stderr, "accountd: cannot open %s: %s\n", opt.db.c_str(), why.c_str());
    return 1;
  }

  // The stop signals are taken by one thread of ours, before the server starts its pool.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Threads inherit the signal mask, so blocking before any thread exists leaves the signals
  // pending for sigwait in the stopper thread instead of ending the process.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // With SIGPIPE ignored, writing to a connection the client has closed gives an error instead of
  // ending the server.
  std::signal(SIGPIPE, SIG_IGN);

  httplib::Server server;
  server.set_payload_max_length(kRequestBodyCap);
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  // The handlers capture main's locals by reference. config.base is still empty here and is filled
  // in before listen_after_bind, so no request sees it unset.
  server.Post("/main.aspx", [&](const httplib::Request& req, httplib::Response& res) {
    ++g_requests;
    const RequestOutcome out = HandleAccountRequest(req.body, *store, config, std::time(nullptr));
    res.status = out.status;
    if (out.status != 200) {
      ++g_refused;
      res.set_content(out.body, "text/plain");
      if (opt.verbose) std::fprintf(stderr, "accountd: refused: %s", out.body.c_str());
      return;
    }
    if (out.registered) ++g_registered;
    res.set_content(out.body, "application/octet-stream");
  });
  // The pattern admits one to six digits, so the file name is built from digits alone:
  // /banner/12.png reads 12.png in the banners folder.
  server.Get(R"(/banner/(\d{1,6})\.png)", [&](const httplib::Request& req, httplib::Response& res) {
    std::string bytes;
    if (opt.banners.empty() || !ReadFile(opt.banners + "/" + req.matches[1].str() + ".png", &bytes)) {
      res.status = 404;
      return;
    }
    ++g_banners;
    res.set_content(bytes, "image/png");
  });
  server.Get(R"(/game/(\d{1,6}))", [&](const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1].str();
    res.set_content("<!doctype html><meta charset=\"utf-8\"><title>Game " + id + "</title><h1>Game " + id +
                        "</h1><p>Advertised by the local account server.</p>\n",
                    "text/html; charset=utf-8");
  });

  // Binding is split from listening so the port is known before the first answer; port 0 lets the
  // system choose one. A failed bind gives -1 and ends at the check below.
  const int port = opt.port == 0 ? server.bind_to_any_port("127.0.0.1")
                                 : (server.bind_to_port("127.0.0.1", opt.port) ? opt.port : -1);
  if (port <= 0) {
    std::fprintf(stderr, "accountd: cannot listen on 127.0.0.1:%d\n", opt.port);
    return 1;
  }
  config.base = "http://127.0.0.1:" + std::to_string(port);
  std::printf("PORT %d\n", port);
  // Output to a pipe is block buffered, so without the flush a parent process waiting for the PORT
  // line would not see it yet.
  std::fflush(stdout);

  std::thread stopper([&] {
    int sig = 0;
    // Waiting in an ordinary thread allows a plain call of server.stop(), which a signal handler
    // could not make; it causes listen_after_bind to return.
    sigwait(&stopSignals, &sig);
    server.stop();
  });
  server.listen_after_bind();
  if (stopper.joinable()) {
    // listen ended by itself (not through a signal): wake the waiting thread.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
  }
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  // Both microsecond parts are added before dividing: 1.250000 s user and 0.900000 s system give
  // 1000 + 1150000 / 1000 = 2150 ms.
  const long cpuMs = (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1000 +
                     (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1000;
  std::printf("STATS requests %ld registered %ld refused %ld banners %ld max_rss_kb %ld cpu_ms %ld\n",
              g_requests.load(), g_registered.load(), g_refused.load(), g_banners.load(), PeakResidentKb(), cpuMs);
  std::fflush(stdout);
  return 0;
}
