#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/files.h"

// Table text: the form in which battle records and ranked-match actions travel, such as
//   do local ret = {seed=7,ops={[1]={name='Ann'}}}ret.first=ret.ops[1] return ret end
// It is only ever parsed as data. Numbers keep 14 digits; a quote inside a string is written twice.
namespace tarvo {

class Table;

// A number or a name. Lists use the keys 1 to n.
struct TableKey {
  TableKey(double number) : value(number) {}
  TableKey(int number) : value(static_cast<double>(number)) {}
  TableKey(std::string name) : value(std::move(name)) {}
  TableKey(std::string_view name) : value(std::string(name)) {}
  TableKey(const char* name) : value(std::string(name)) {}

  bool operator==(const TableKey&) const = default;
  bool operator<(const TableKey& other) const { return value < other.value; }

  std::variant<double, std::string> value;
};

using TableValue = std::variant<double, std::string, Table*>;

// A map of numbers, strings and further tables. A table may be reached from several places, even from inside itself,
// so all of them belong to their TableTree.
class Table {
 public:
  explicit Table(std::deque<Table>& tree) : tree_(&tree) {}
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  void set(TableKey key, double number) { entries_[std::move(key)] = number; }
  void set(TableKey key, std::string_view text) { entries_[std::move(key)] = std::string(text); }
  // Shares another table of the same tree.
  void set(TableKey key, Table& shared) { entries_[std::move(key)] = &shared; }
  template <typename T>
  void set(TableKey key, const std::optional<T>& value) {
    if (value) set(std::move(key), *value);
  }
  Table& addTable(TableKey key);

  // Each gives nothing for an entry that is absent or of another kind.
  std::optional<double> number(const TableKey& key) const;
  std::optional<int> integer(const TableKey& key) const;  // Only whole numbers that fit.
  std::optional<std::string> text(const TableKey& key) const;
  const Table* table(const TableKey& key) const;
  Table* table(const TableKey& key);

  // How many of the keys 1, 2, ... are there without a gap.
  int length() const;
  const std::map<TableKey, TableValue>& entries() const { return entries_; }

 private:
  template <typename T>
  const T* find(const TableKey& key) const;

  std::deque<Table>* tree_;
  std::map<TableKey, TableValue> entries_;
};

class TableTree {
 public:
  TableTree() { tables_->emplace_back(*tables_); }

  Table& root() { return tables_->front(); }
  const Table& root() const { return tables_->front(); }

 private:
  std::unique_ptr<std::deque<Table>> tables_ = std::make_unique<std::deque<Table>>();
};

namespace utils {

// Numbers that are not finite are left out, as are strings and tables under the key "class".
std::string toSserializeStr(const Table& root);
// Nothing if any of the text departs from the grammar, or nests deeper than any record does.
std::optional<TableTree> fromSserializeStr(std::string_view text);
// One table as the phone's SDKs write it, perhaps after "return": it may also hold bare values and double quotes.
std::optional<TableTree> fromTableLiteral(std::string_view text);

Result<> serializeTable(const Table& root, const Path& file);
std::optional<TableTree> unserializeTable(const Path& file);

}  // namespace utils
}  // namespace tarvo
