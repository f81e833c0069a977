#pragma once
// A real stoneharbors-accountd for one test: started on 127.0.0.1 (port 0 picks a free one, read
// from its "PORT n" line), with its own database in a temporary folder, stopped by its pid.
#include <map>
#include <string>
#include <vector>

class AccountServer {
 public:
  // Extra flags (e.g. {"--version", "7"}) and environment (e.g. a cipher key) for the server.
  explicit AccountServer(std::vector<std::string> flags = {}, std::map<std::string, std::string> env = {},
                         int port = 0, std::string dir = "");
  ~AccountServer();
  AccountServer(const AccountServer&) = delete;
  AccountServer& operator=(const AccountServer&) = delete;

  bool Running() const { return pid_ > 0 && port_ > 0; }
  int Port() const { return port_; }
  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
  const std::string& Db() const { return db_; }
  const std::string& Dir() const { return dir_; }
  // SIGTERM, then waits; the server's last line ("STATS ...") is returned.
  std::string Stop();

 private:
  int pid_ = -1;
  int port_ = 0;
  int out_ = -1;  // the server's stdout
  std::string dir_, db_, output_;
};

// The built banner pictures the server hands out.
std::string BannerAssetDir();
// Runs one SQL query on a database file through the sqlite3 library; rows joined by "\n", columns by "|".
std::string QueryDb(const std::string& db, const std::string& sql);
// A port on 127.0.0.1 that nothing listens on right now.
int FreePort();
