// SQLite behind the account store: one connection guarded by a mutex (the HTTP server answers on a
// pool of threads), WAL journal, and bound parameters in every statement.
#include <mutex>

#include <sqlite3.h>

#include "server/AccountStore.h"

namespace {
// Owns one prepared statement. A failed prepare leaves stmt_ null, which callers test through
// operator bool, and finalizing null does nothing. Copying is deleted because two owners would
// finalize the same statement twice.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

class SqliteAccountStore : public AccountStore {
 public:
  explicit SqliteAccountStore(sqlite3* db) : db_(db) {}
  // sqlite3_close refuses while statements are unfinalized; here each one is a local that ended
  // with its method.
  ~SqliteAccountStore() override { sqlite3_close(db_); }

  // Relies on the UNIQUE account column: a new name inserts a row, a known one has just last_seen
  // updated and keeps its uid, created and game_code. Registered at 100 and again at 200, a row
  // holds created 100 and last_seen 200. The lock is declared before the statement, so the
  // statement is finalized before the mutex is released.
  int64_t Register(const std::string& account, int gameCode, int64_t now) override {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement s(db_,
                "INSERT INTO accounts(account, game_code, created, last_seen) VALUES(?1, ?2, ?3, ?3) "
                "ON CONFLICT(account) DO UPDATE SET last_seen = excluded.last_seen RETURNING uid");
    if (!s) return -1;
    sqlite3_bind_text(s.get(), 1, account.data(), static_cast<int>(account.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s.get(), 2, gameCode);
    sqlite3_bind_int64(s.get(), 3, now);
    if (sqlite3_step(s.get()) != SQLITE_ROW) return -1;
    const int64_t uid = sqlite3_column_int64(s.get(), 0);
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
    }
    return uid;
  }

  std::vector<AppEntry> Apps() override {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<AppEntry> apps;
    Statement s(db_, "SELECT game_id, file_name, addr FROM apps ORDER BY rowid");
    // A statement that fails to prepare gives an empty list, and a step error ends the list with
    // the rows read so far.
    while (s && sqlite3_step(s.get()) == SQLITE_ROW) {
      AppEntry a;
      a.gameId = sqlite3_column_int(s.get(), 0);
      if (const unsigned char* t = sqlite3_column_text(s.get(), 1)) a.fileName = reinterpret_cast<const char*>(t);
      if (const unsigned char* t = sqlite3_column_text(s.get(), 2)) a.addr = reinterpret_cast<const char*>(t);
      apps.push_back(std::move(a));
    }
    return apps;
  }

  // Fills the table only when it has no rows, so a changed seed list has no effect on a filled
  // database. It takes no lock because OpenSqliteAccountStore calls it before handing the store
  // out.
  bool Seed(const std::vector<AppEntry>& seed) {
    Statement count(db_, "SELECT COUNT(*) FROM apps");
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return false;
    if (sqlite3_column_int(count.get(), 0) > 0) return true;
    for (const AppEntry& a : seed) {
      Statement s(db_, "INSERT INTO apps(game_id, file_name, addr) VALUES(?1, ?2, ?3)");
      if (!s) return false;
      sqlite3_bind_int(s.get(), 1, a.gameId);
      sqlite3_bind_text(s.get(), 2, a.fileName.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(s.get(), 3, a.addr.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(s.get()) != SQLITE_DONE) return false;
    }
    return true;
  }

 private:
  sqlite3* db_;
  std::mutex mutex_;
};
}  // namespace

std::unique_ptr<AccountStore> OpenSqliteAccountStore(const std::string& path, const std::vector<AppEntry>& seed,
                                                     std::string* why) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    *why = db ? sqlite3_errmsg(db) : "cannot open";
    // Closing is needed after a failed open too, since SQLite usually hands back a handle; the
    // message was copied first because it belongs to that handle.
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  // Fixed statements only: nothing here comes from a request.
  const char* schema =
      "PRAGMA journal_mode=WAL;"
      "CREATE TABLE IF NOT EXISTS accounts(uid INTEGER PRIMARY KEY, account TEXT UNIQUE NOT NULL,"
      " game_code INTEGER, created INTEGER, last_seen INTEGER);"
      "CREATE TABLE IF NOT EXISTS apps(game_id INTEGER NOT NULL, file_name TEXT NOT NULL, addr TEXT NOT NULL);";
  char* err = nullptr;
  if (sqlite3_exec(db, schema, nullptr, nullptr, &err) != SQLITE_OK) {
    *why = err ? err : "cannot create the tables";
    sqlite3_free(err);
    sqlite3_close(db);
    return nullptr;
  }
  // The store owns db from here, so the failure path below must not close it again.
  auto store = std::make_unique<SqliteAccountStore>(db);
  if (!store->Seed(seed)) {
    *why = "cannot fill the games table";
    return nullptr;
  }
  return store;
}
