/*
 * Turns the JSON text of a table file into typed values. decodeFile parses the text and hands a
 * cell for the outermost value to the table's decoder, which descends through members and elements
 * and reads values with the typed accessors. Cells only point into the parsed document and at
 * their parent cell, so both must outlive them. A value of the wrong type ends in fail, which
 * builds its message from the chain of parents.
 */
#include "config/table_cell.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/strings.h"

namespace tarvo {

std::shared_ptr<const void> TableCell::decodeFile(const TableInfo& table, std::string_view text) {
  try {
    const auto rows = nlohmann::json::parse(text);
    // The document dies on return, so a decoder must copy whatever it keeps. A TableError thrown
    // in there is no JSON exception and passes through the catch unchanged.
    return table.decode(TableCell(rows, table.name, nullptr));
  } catch (const nlohmann::json::exception& error) {
    throw TableError(fmt::format("{}: {}", table.name, error.what()));
  }
}

bool TableCell::isList() const { return value_->is_array(); }

std::vector<TableCell> TableCell::members() const {
  if (!value_->is_object()) fail("is not an object");
  std::vector<TableCell> cells;
  cells.reserve(value_->size());
  for (const auto& [name, value] : value_->get_ref<const nlohmann::json::object_t&>()) {
    cells.push_back(TableCell(value, name, this));
  }
  return cells;
}

std::vector<TableCell> TableCell::elements() const {
  if (!isList()) return {*this};
  std::vector<TableCell> cells;
  // An element takes the list's own name and parent, so errors name the list and not the position
  // in it.
  for (const auto& value : *value_) cells.push_back(TableCell(value, name_, parent_));
  return cells;
}

int TableCell::toInteger() const {
  // The parser stores non-negative whole numbers as unsigned, so both kinds are checked against
  // the range of int. 3000000000 fails, and so does 5.0, which is stored as a real.
  const bool fits = value_->is_number_unsigned()
                        ? std::in_range<int>(value_->get<uint64_t>())
                        : value_->is_number_integer() && std::in_range<int>(value_->get<int64_t>());
  if (!fits) fail("is not a whole number of 32 bits");
  return value_->get<int>();
}

double TableCell::toReal() const {
  if (!value_->is_number()) fail("is not a number");
  return value_->get<double>();
}

bool TableCell::toBool() const { return value_->is_boolean() ? value_->get<bool>() : toInteger() != 0; }

const std::string& TableCell::toText() const {
  if (!value_->is_string()) fail("is not a text");
  return value_->get_ref<const std::string&>();
}

Arg TableCell::toArg() const { return value_->is_number() ? Arg(toReal()) : Arg(toText()); }

void TableCell::fail(std::string_view problem) const {
  std::string message(problem);
  // Walks outwards and puts each name in front, so that column hp in row 12 of table T reads "T 12
  // hp is not a number".
  for (const TableCell* cell = this; cell; cell = cell->parent_) message = fmt::format("{} {}", cell->name_, message);
  throw TableError(message);
}

ColumnIndex::ColumnIndex(std::initializer_list<std::string_view> columns) {
  // Numbers count from 0. The map keeps views, so the column names must outlive the index.
  for (const std::string_view column : columns) numbers_.emplace(column, static_cast<int>(numbers_.size()));
}

int ColumnIndex::find(std::string_view column) const {
  const auto found = numbers_.find(column);
  return found == numbers_.end() ? -1 : found->second;
}

template <>
std::vector<std::pair<int, TableCell>> rowsByKey(const TableCell& rows) {
  std::vector<std::pair<int, TableCell>> cells;
  for (const TableCell& row : rows.members()) {
    const int key = parseNumber<int>(row.name()).value_or(0);
    // Writing the number back catches what parsing lets by: "x" becomes 0 and "007" becomes 7, and
    // neither matches its name.
    if (std::to_string(key) != row.name()) row.fail("is not a whole-number key");
    cells.emplace_back(key, row);
  }
  // The JSON object is ordered by text, with "10" before "9", but ConfigTable::append needs
  // ascending numbers. Text keys, below, already come in the right order.
  std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return cells;
}

template <>
std::vector<std::pair<std::string, TableCell>> rowsByKey(const TableCell& rows) {
  std::vector<std::pair<std::string, TableCell>> cells;
  for (const TableCell& row : rows.members()) cells.emplace_back(row.name(), row);
  return cells;
}

}  // namespace tarvo
