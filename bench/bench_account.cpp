// The account server's costs, against a real stoneharbors-accountd on a free port: the round trip
// of one registration through the game's client (p50 and p99 over the run), the frame that the game
// list's banner downloads block, and the server's memory and processor time for 1,000 registrations.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "net/AccountCodec.h"
#include "net/AnswerText.h"
#include "platform/Files.h"
#include "platform/HttpClient.h"
#include "shell/HttpCtrl2.h"
#include "shell/SignIn.h"

namespace {
using Clock = std::chrono::steady_clock;

// accountd through a shell that prints its pid first; the server then prints its port.
struct Server {
  FILE* out = nullptr;
  int pid = 0, port = 0;
  std::string dir;
  Server() {
    char pattern[] = "/tmp/sh-bench-accountd-XXXXXX";
    dir = mkdtemp(pattern);
    const std::string cmd = "echo $$; exec " STONEHARBORS_ACCOUNTD " --port 0 --db " + dir + "/a.db --banners " +
                            STONEHARBORS_BENCH_ASSETS "/server/banner";
    out = popen(cmd.c_str(), "r");
    char line[256];
    if (out && std::fgets(line, sizeof line, out)) pid = std::atoi(line);
    if (out && std::fgets(line, sizeof line, out) && std::string(line).rfind("PORT ", 0) == 0)
      port = std::atoi(line + 5);
  }
  std::string Host() const { return "127.0.0.1:" + std::to_string(port); }
  // Stops it and returns its "STATS ..." line.
  std::string Stop() {
    std::string stats;
    if (pid > 0) kill(pid, SIGTERM);
    char line[512];
    while (out && std::fgets(line, sizeof line, out))
      if (std::string(line).rfind("STATS ", 0) == 0) stats = line;
    if (out) pclose(out);
    out = nullptr;
    std::system(("rm -rf " + dir).c_str());
    return stats;
  }
  ~Server() { Stop(); }
};

long StatOf(const std::string& stats, const std::string& name) {
  const size_t at = stats.find(name + " ");
  return at == std::string::npos ? -1 : std::atol(stats.c_str() + at + name.size() + 1);
}

bool Settle() {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < deadline) {
    g_HttpCtrl->Process();
    if (g_HttpCtrl->GetNetState() == 0 || g_HttpCtrl->GetErrorState() != 0) return g_HttpCtrl->GetErrorState() == 0;
  }
  return false;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// One registration, queued and polled the way the frame loop polls it (without the frame's pacing).
void BM_RegistrationRoundTrip(benchmark::State& state) {
  Server server;
  SetAccountServer(server.Host(), std::string(kDefaultCipherKey));
  CopyUtf8Bounded(g_GoogleId, sizeof g_GoogleId, "bench-player");
  if (!g_HttpCtrl) g_HttpCtrl = new CHttpCtrl2();
  std::vector<double> us;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    g_HttpCtrl->SendCreateAccount();
    if (!Settle()) state.SkipWithError("registration failed");
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  state.counters["p50_us"] = Percentile(us, 0.50);
  state.counters["p99_us"] = Percentile(us, 0.99);
}
BENCHMARK(BM_RegistrationRoundTrip)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The game list's answer: its banner pictures are downloaded inside the frame that reads it.
void BM_BannerListFrame(benchmark::State& state) {
  Server server;
  char pattern[] = "/tmp/sh-bench-writable-XXXXXX";
  FilesSetWritableDir(mkdtemp(pattern));
  if (!g_HttpCtrl) g_HttpCtrl = new CHttpCtrl2();
  const std::string base = "http://" + server.Host();
  const std::string list = "[{\"GameID\": \"1\", \"FileName\": \"" + base + "/banner/1.png\", \"Addr\": \"" + base +
                           "/game/1\"},{\"GameID\": \"3\", \"FileName\": \"" + base + "/banner/3.png\", \"Addr\": \"" +
                           base + "/game/3\"}]";
  double longest = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    g_HttpCtrl->RecvAppList(list);
    longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_BannerListFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

// The worst case: a banner host that takes the connection and never answers. The frame is held
// for the list's download budget, no longer.
void BM_StalledBannerFrame(benchmark::State& state) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  listen(fd, 8);  // never accepted: the connection opens, no answer comes
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/banner/1.png";
  if (!g_HttpCtrl) g_HttpCtrl = new CHttpCtrl2();
  std::string list = "[";
  for (int i = 0; i < 3; ++i) list += "{\"GameID\": \"" + std::to_string(10 + i) + "\", \"FileName\": \"" + url + "\"}";
  double longest = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    g_HttpCtrl->RecvAppList(list + "]");
    longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  close(fd);
  state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_StalledBannerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// 1,000 registrations of different accounts, one connection after another; the server's own
// counts when it stops, against a server that answered nothing.
void BM_AccountdThousandRegistrations(benchmark::State& state) {
  for (auto _ : state) {
    Server idle;
    const std::string idleStats = idle.Stop();
    Server server;
    HttpClient client;
    const std::string url = "http://" + server.Host() + "/main.aspx";
    const std::string key(kDefaultCipherKey);
    for (int i = 0; i < 1000; ++i) {
      const std::string json = RequestJson(
          {{"protocol", "1"}, {"UID", "0"}, {"GameCode", "2"}, {"Account", "player-" + std::to_string(i)}});
      client.Post(url, "param=" + EnCode64(EnCrypt(json, key)), std::to_string(i), 10);
      bool done = false;
      while (!done) client.Poll([&](const HttpAnswer& a) { done = true; if (!a.ok) state.SkipWithError("refused"); });
    }
    const std::string stats = server.Stop();
    state.counters["registered"] = static_cast<double>(StatOf(stats, "registered"));
    state.counters["rss_kb"] = static_cast<double>(StatOf(stats, "max_rss_kb"));
    state.counters["idle_rss_kb"] = static_cast<double>(StatOf(idleStats, "max_rss_kb"));
    state.counters["cpu_ms"] = static_cast<double>(StatOf(stats, "cpu_ms"));
    state.counters["idle_cpu_ms"] = static_cast<double>(StatOf(idleStats, "cpu_ms"));
  }
}
BENCHMARK(BM_AccountdThousandRegistrations)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
