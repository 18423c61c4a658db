// What the stand-in remembers, in SQLite: one text per player and key.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "wire/envelope.h"

struct sqlite3;

namespace tarvo::devserver {

// Throws std::runtime_error when the database fails.
class Store {
 public:
  struct Record {
    Uid uid;
    std::string key;
    std::string text;
  };

  // In memory when the path is empty. A file that is no database is set aside.
  explicit Store(const Path& file);

  std::optional<std::string> read(Uid uid, std::string_view key) const;
  std::vector<Uid> holdersOf(std::string_view key) const;
  // Those whose text under the key holds the value at the JSON path ("$.name"). The key and the path are the code's
  // own words, never a peer's.
  std::vector<Uid> holdersWhere(std::string_view key, std::string_view path, std::string_view value) const;
  // All of them or none.
  void write(const std::vector<Record>& records);

 private:
  int open(const Path& file);

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

}  // namespace tarvo::devserver
