#pragma once
// A real stoneharbors-gamed for one test, on a free port of 127.0.0.1 (read from its "PORT n"
// line), stopped by its pid; and a child process helper that tests can kill mid-run. Header-only so
// the rules-only test programs can use it too.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A child whose stdout and stderr go to a file; killed (SIGKILL) and reaped when it goes away.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
               const std::string& outFile)
      : out_(outFile) {
    std::vector<std::string> a = args;
    std::vector<char*> argv;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
      const std::string kv = *e;
      if (!env.count(kv.substr(0, kv.find('=')))) envText.push_back(kv);
    }
    for (const auto& [k, v] : env) envText.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~ChildProcess() { Kill(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    Wait();
  }
  void Terminate() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    Wait();
  }
  // The exit code (-1 for a signal or a process that was never started).
  int Wait() {
    if (pid_ <= 0) return code_;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return code_;
  }
  // Waits until the output holds `text` (true) or the child ended or the time ran out (false).
  bool WaitFor(const std::string& text, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (Output().find(text) != std::string::npos) return true;
      if (pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_) {
        pid_ = -1;
        code_ = WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
        return Output().find(text) != std::string::npos;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  std::string Output() const {
    std::string s;
    if (FILE* f = std::fopen(out_.c_str(), "rb")) {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
      std::fclose(f);
    }
    return s;
  }

 private:
  std::string out_;
  pid_t pid_ = -1;
  int status_ = 0;
  int code_ = -1;
};

class GameServer {
 public:
  explicit GameServer(const std::string& dir, std::vector<std::string> flags = {}) : out_(dir + "/gamed.out") {
    std::vector<std::string> args = {STONEHARBORS_GAMED, "--port", "0", "--seed", "7"};
    args.insert(args.end(), flags.begin(), flags.end());
    child_ = std::make_unique<ChildProcess>(args, std::map<std::string, std::string>{}, out_);
    if (child_->WaitFor("\n", 20)) {
      const std::string o = child_->Output();
      if (o.rfind("PORT ", 0) == 0) port_ = std::atoi(o.c_str() + 5);
    }
  }
  ~GameServer() { Stop(); }
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;
  bool Running() const { return port_ > 0; }
  int Port() const { return port_; }
  // SIGTERM, then the STATS line it printed.
  std::string Stop() {
    if (!child_) return stats_;
    child_->Terminate();
    const std::string o = child_->Output();
    child_.reset();
    const size_t at = o.find("STATS ");
    stats_ = at == std::string::npos ? std::string() : o.substr(at);
    return stats_;
  }

 private:
  std::string out_;
  std::unique_ptr<ChildProcess> child_;
  int port_ = 0;
  std::string stats_;
};
