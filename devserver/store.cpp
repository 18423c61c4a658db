/*
 * Keeps JSON texts in one SQLite table, a row for each key and uid. The constructor opens the
 * database and runs the set-up, starting afresh once if the file turns out damaged. Reads and
 * writes then go through Statement, which prepares, binds and finalizes, and turns SQLite's errors
 * into exceptions.
 */
#include "devserver/store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

namespace tarvo::devserver {
namespace {

constexpr int BUSY_WAIT_MS = 1000;

// The write-ahead log lets a commit return without waiting for the disk: the stand-in may run inside a frame.
constexpr const char* SET_UP = R"(
  PRAGMA journal_mode = WAL;
  PRAGMA synchronous = NORMAL;
  CREATE TABLE IF NOT EXISTS state (key TEXT, uid INTEGER, json TEXT NOT NULL, PRIMARY KEY (key, uid));
  CREATE INDEX IF NOT EXISTS account_name ON state (json_extract(json, '$.name')) WHERE key = 'Account';
  CREATE INDEX IF NOT EXISTS account_open_id ON state (json_extract(json, '$.open_id')) WHERE key = 'Account';
  CREATE INDEX IF NOT EXISTS account_guest_key ON state (json_extract(json, '$.guest_key_hash')) WHERE key = 'Account';
)";

// Lets no quote through, so a word cannot end the SQL literal that holdersWhere writes it into:
// "$.name" passes, "a'b" does not. The cast is needed because isalnum is undefined for negative
// chars.
bool isCodeWord(std::string_view word) {
  return !word.empty() && std::ranges::all_of(word, [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '.';
  });
}

// The store holds password hashes and open ids: a folder it makes and the file itself are its owner's alone. Its
// journals take the file's rights.
void createForOwner(const Path& file) {
  namespace fs = std::filesystem;
  // Errors are not raised here; a file that cannot be made or opened shows when SQLite tries it.
  std::error_code ignored;
  if (file.has_parent_path()) makeFolders(file.parent_path());
  // The mode counts only when the file is created, so it is never open to others even briefly; the
  // permissions call below narrows a file that was there already.
  const int made = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (made >= 0) ::close(made);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ignored);
}

// Reads the connection's latest error, so call it before anything else uses that connection.
[[noreturn]] void fail(sqlite3* database) {
  throw std::runtime_error(fmt::format("the stand-in's store: {}", sqlite3_errmsg(database)));
}

// One prepared statement, its placeholders filled from left to right by the constructor's values.
// It cannot be copied, as two owners would finalize the same handle.
class Statement {
 public:
  template <typename... Values>
  Statement(sqlite3* database, const char* sql, const Values&... values) : database_(database) {
    // A failed prepare leaves the handle null, so nothing leaks though the destructor will not
    // run.
    if (sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr) != SQLITE_OK) fail(database);
    (bind(values), ...);
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;

  // True when it has stopped at a row.
  bool step() {
    const int status = sqlite3_step(statement_);
    if (status != SQLITE_ROW && status != SQLITE_DONE) fail(database_);
    return status == SQLITE_ROW;
  }

  // This and text() read the first column of the current row, so they hold only after step() has
  // returned true.
  Uid number() const { return sqlite3_column_int64(statement_, 0); }
  std::string text() const { return reinterpret_cast<const char*>(sqlite3_column_text(statement_, 0)); }

 private:
  // SQLite numbers its placeholders from 1, hence the increment before use.
  void bind(Uid number) { sqlite3_bind_int64(statement_, ++bound_, number); }
  void bind(std::string_view text) {
    sqlite3_bind_text64(statement_, ++bound_, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }

  sqlite3* database_;
  sqlite3_stmt* statement_ = nullptr;
  int bound_ = 0;
};

}  // namespace

Store::Store(const Path& file) : database_(nullptr, sqlite3_close) {
  int status = open(file);
  if (status == SQLITE_NOTADB || status == SQLITE_CORRUPT) {
    // The connection must be closed before its file is moved away. A second failure is final and
    // throws below.
    database_.reset();
    setAside(file);
    status = open(file);
  }
  if (status != SQLITE_OK) fail(database_.get());
}

int Store::open(const Path& file) {
  if (!file.empty()) createForOwner(file);
  sqlite3* database = nullptr;
  const int status = sqlite3_open(file.empty() ? ":memory:" : file.c_str(), &database);
  // Owned before the status is checked: SQLite usually hands out a handle even when opening fails,
  // and it must be closed and can still tell the error.
  database_.reset(database);
  if (status != SQLITE_OK) return status;
  sqlite3_busy_timeout(database, BUSY_WAIT_MS);
  return sqlite3_exec(database, SET_UP, nullptr, nullptr, nullptr);
}

std::optional<std::string> Store::read(Uid uid, std::string_view key) const {
  Statement query(database_.get(), "SELECT json FROM state WHERE key = ? AND uid = ?", key, uid);
  return query.step() ? std::optional(query.text()) : std::nullopt;
}

std::vector<Uid> Store::holdersOf(std::string_view key) const {
  // Uid 0 is left out here, though holdersWhere would return it.
  Statement query(database_.get(), "SELECT uid FROM state WHERE key = ? AND uid != 0 ORDER BY uid", key);
  std::vector<Uid> uids;
  while (query.step()) uids.push_back(query.number());
  return uids;
}

// The key and the path are written into the query, so that it can use the indexes above.
std::vector<Uid> Store::holdersWhere(std::string_view key, std::string_view path, std::string_view value) const {
  if (!isCodeWord(key) || !isCodeWord(path)) throw std::invalid_argument("a key or path that is no word of the code");
  const std::string sql =
      fmt::format("SELECT uid FROM state WHERE key = '{}' AND json_extract(json, '{}') = ? ORDER BY uid", key, path);
  Statement query(database_.get(), sql.c_str(), value);
  std::vector<Uid> uids;
  while (query.step()) uids.push_back(query.number());
  return uids;
}

void Store::write(const std::vector<Record>& records) {
  if (records.empty()) return;
  // Takes the write lock at once, so waiting for another writer happens here and not halfway
  // through. It stands outside the try because a failed BEGIN leaves nothing to roll back.
  Statement(database_.get(), "BEGIN IMMEDIATE").step();
  try {
    for (const auto& [uid, key, text] : records) {
      // Replaces the row of the same key and uid; if the list names a pair twice, the later text
      // stays.
      Statement(database_.get(), "INSERT OR REPLACE INTO state VALUES (?, ?, ?)", key, uid, text).step();
    }
    Statement(database_.get(), "COMMIT").step();
  } catch (const std::runtime_error&) {
    // Its own result is ignored so that the caller gets the first error.
    sqlite3_exec(database_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace tarvo::devserver
