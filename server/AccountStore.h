#pragma once
// Where the account server keeps its accounts and the list of games it advertises. The server talks
// to this interface only, so a larger deployment can put another database behind it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AppEntry {
  int gameId = 0;
  std::string fileName;  // the banner picture's address; "{base}" stands for the server's own
  std::string addr;      // the page a touch on the banner opens; "{base}" as above
};

class AccountStore {
 public:
  virtual ~AccountStore() = default;
  // Creates the account or marks it seen again; its number, or -1 when storage failed.
  virtual int64_t Register(const std::string& account, int gameCode, int64_t now) = 0;
  virtual std::vector<AppEntry> Apps() = 0;
};

// Opens (creating the schema on first use) an SQLite file; the games table is filled from the
// entries given when it is empty. nullptr with the reason in *why on failure.
std::unique_ptr<AccountStore> OpenSqliteAccountStore(const std::string& path, const std::vector<AppEntry>& seed,
                                                     std::string* why);
