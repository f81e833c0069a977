/*
 * Runs the account server as a child process with its stdout on a pipe. The constructor spawns it
 * and reads the port from the first line, and Stop ends it and collects the rest of the same
 * output, which gathers in output_. A failed start throws nothing here: pid_ or port_ stays unset
 * and Running() is false. Separate helpers query the database file and pick a port.
 */
#include "AccountServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "RunProgram.h"

extern char** environ;

AccountServer::AccountServer(std::vector<std::string> flags, std::map<std::string, std::string> env, int port,
                             std::string dir)
    : dir_(dir.empty() ? MakeTempDir("accountd") : dir), db_(dir_ + "/accounts.db") {
  std::vector<std::string> args = {STONEHARBORS_ACCOUNTD, "--port", std::to_string(port), "--db", db_,
                                   "--banners", BannerAssetDir()};
  // The caller's flags come last, so a second --banners follows the default one.
  args.insert(args.end(), flags.begin(), flags.end());
  // These pointers go into the strings of args, which must not change before the spawn.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  for (const auto& [k, v] : env) envText.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  int pipeFd[2];
  if (pipe(pipeFd) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // With this end left open here, the read in Stop would never see the end of the output.
  close(pipeFd[1]);
  // Set before rc is checked, so the destructor closes it after a failed spawn too.
  out_ = pipeFd[0];
  if (rc != 0) return;
  pid_ = pid;
  // Its first line names the port; a server that cannot start ends instead.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The 100 ms poll lets the deadline be checked while the server is silent.
  while (std::chrono::steady_clock::now() < deadline && output_.find('\n') == std::string::npos) {
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[256];
    const ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) break;
    output_.append(buf, static_cast<size_t>(n));
  }
  // "PORT 4711" gives 4711; any other first line leaves port_ at 0.
  if (output_.rfind("PORT ", 0) == 0) port_ = std::atoi(output_.c_str() + 5);
}

AccountServer::~AccountServer() {
  Stop();
  if (out_ >= 0) close(out_);
}

std::string AccountServer::Stop() {
  // A second call returns an empty string, not the earlier STATS line.
  if (pid_ <= 0) return {};
  kill(pid_, SIGTERM);
  char buf[512];
  // Reads to the end before waiting, since a server blocked on a full pipe could not exit.
  ssize_t n;
  while ((n = read(out_, buf, sizeof buf)) > 0) output_.append(buf, static_cast<size_t>(n));
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  const size_t at = output_.find("STATS ");
  return at == std::string::npos ? std::string() : output_.substr(at);
}

std::string BannerAssetDir() { return std::string(STONEHARBORS_ASSETS) + "/server/banner"; }

std::string QueryDb(const std::string& db, const std::string& sql) {
  sqlite3* h = nullptr;
  std::string out;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and it must be closed.
    sqlite3_close(h);
    return "<cannot open>";
  }
  sqlite3_stmt* s = nullptr;
  // Only the first statement in sql is run.
  if (sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW) {
      if (!out.empty()) out += "\n";
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        if (c) out += "|";
        const unsigned char* t = sqlite3_column_text(s, c);
        // A NULL column becomes empty text: (1, NULL, 3) gives "1||3".
        out += t ? reinterpret_cast<const char*>(t) : "";
      }
    }
  } else {
    out = std::string("<error: ") + sqlite3_errmsg(h) + ">";
  }
  // The statement must go before the connection, or sqlite3_close refuses to close it.
  sqlite3_finalize(s);
  sqlite3_close(h);
  return out;
}

int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose; getsockname then tells which. The result is 0 if either call
  // fails.
  a.sin_port = 0;
  socklen_t len = sizeof a;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(fd);
  return port;
}
