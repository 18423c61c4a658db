// Decoding of table files into rows. Only the reader and the generated catalogue include this.
#pragma once

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>

#include "config/table.h"

namespace tarvo {

// A table file that is no JSON, or a value of the wrong type; the message says where.
struct TableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One value of a table file. It knows the way to itself, for error messages; every accessor throws TableError.
class TableCell {
 public:
  // Parses a table file and hands its outermost value to the table's decoder.
  static std::shared_ptr<const void> decodeFile(const TableInfo& table, std::string_view text);

  std::string_view name() const { return name_; }
  bool isList() const;

  std::vector<TableCell> members() const;
  // A lone value counts as a list of one.
  std::vector<TableCell> elements() const;

  int toInteger() const;
  double toReal() const;
  bool toBool() const;
  const std::string& toText() const;
  Arg toArg() const;

  [[noreturn]] void fail(std::string_view problem) const;

 private:
  TableCell(const nlohmann::json& value, std::string_view name, const TableCell* parent)
      : value_(&value), name_(name), parent_(parent) {}

  const nlohmann::json* value_;
  std::string_view name_;
  const TableCell* parent_;
};

// Numbers the columns of a record in the order given.
class ColumnIndex {
 public:
  ColumnIndex(std::initializer_list<std::string_view> columns);

  // -1 for a column that the record lacks: a patch may bring tables with fields newer than the code.
  int find(std::string_view column) const;

 private:
  std::unordered_map<std::string_view, int> numbers_;
};

inline void decode(const TableCell& cell, int& value) { value = cell.toInteger(); }
inline void decode(const TableCell& cell, double& value) { value = cell.toReal(); }
inline void decode(const TableCell& cell, bool& value) { value = cell.toBool(); }
inline void decode(const TableCell& cell, std::string& value) { value = cell.toText(); }
inline void decode(const TableCell& cell, Arg& value) { value = cell.toArg(); }

template <class Code>
requires std::is_enum_v<Code>
void decode(const TableCell& cell, Code& value) { value = static_cast<Code>(cell.toInteger()); }

template <class T>
void decode(const TableCell& cell, std::optional<T>& value) {
  decode(cell, value.emplace());
}

template <class T>
void decode(const TableCell& cell, std::vector<T>& values) {
  for (const TableCell& element : cell.elements()) decode(element, values.emplace_back());
}

template <class T>
void decode(const TableCell& cell, NamedList<T>& entries) {
  for (const TableCell& member : cell.members()) decode(member, entries.add(std::string(member.name())));
}

// The members of a table file with their keys, in ascending key order.
template <class Key>
std::vector<std::pair<Key, TableCell>> rowsByKey(const TableCell& rows);
template <>
std::vector<std::pair<int, TableCell>> rowsByKey(const TableCell& rows);
template <>
std::vector<std::pair<std::string, TableCell>> rowsByKey(const TableCell& rows);

template <class Row, class Key>
std::shared_ptr<const void> decodeTable(const TableCell& rows) {
  const auto cells = rowsByKey<Key>(rows);
  auto table = std::make_shared<ConfigTable<Row, Key>>();
  table->reserve(cells.size());
  for (const auto& [key, cell] : cells) decode(cell, table->append(key));
  return table;
}

}  // namespace tarvo
