// What the generated headers in config/tables/ are made of: a loaded table, and the constant that names one.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/arg.h"

namespace tarvo {

class TableCell;

// A handful of named entries inside a row, in the order of their names.
template <class T>
class NamedList {
 public:
  const T* find(std::string_view name) const {
    for (const auto& [entry_name, entry] : entries_) {
      if (entry_name == name) return &entry;
    }
    return nullptr;
  }
  T& add(std::string name, T entry = {}) { return entries_.emplace_back(std::move(name), std::move(entry)).second; }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<std::pair<std::string, T>> entries_;
};

// How a key is passed and hashed: text keys are looked up without making a string.
template <class Key>
using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

template <class Key>
struct KeyHash : std::hash<KeyView<Key>> {
  using is_transparent = void;
};

// The rows of one table, walked in ascending key order and found by key in constant time.
template <class Row, class Key = int>
class ConfigTable {
 public:
  const Row* find(KeyView<Key> key) const {
    const auto found = places_.find(key);
    return found == places_.end() ? nullptr : &rows_[found->second];
  }

  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }
  const Row& front() const { return rows_.front(); }
  const Row& back() const { return rows_.back(); }
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }

  // In the order of the rows.
  const std::vector<Key>& keys() const { return keys_; }

  void reserve(size_t count) {
    keys_.reserve(count);
    rows_.reserve(count);
    places_.reserve(count);
  }

  // Keys must be appended in ascending order.
  Row& append(Key key, Row row = {}) {
    places_.emplace(key, rows_.size());
    keys_.push_back(std::move(key));
    return rows_.emplace_back(std::move(row));
  }

  // A copy in which `key` has this row.
  ConfigTable with(const Key& key, Row row) const {
    ConfigTable copy;
    size_t place = 0;
    for (; place < size() && keys_[place] < key; ++place) copy.append(keys_[place], rows_[place]);
    copy.append(key, std::move(row));
    for (; place < size(); ++place) {
      if (keys_[place] != key) copy.append(keys_[place], rows_[place]);
    }
    return copy;
  }

  // A copy without `key`.
  ConfigTable without(const Key& key) const {
    ConfigTable copy;
    for (size_t place = 0; place < size(); ++place) {
      if (keys_[place] != key) copy.append(keys_[place], rows_[place]);
    }
    return copy;
  }

 private:
  std::vector<Key> keys_;
  std::vector<Row> rows_;
  std::unordered_map<Key, size_t, KeyHash<Key>, std::equal_to<>> places_;
};

// What the reader needs to know of a table, whatever its rows are.
struct TableInfo {
  std::string_view name;
  size_t slot;  // its place in tableCatalogue()
  std::shared_ptr<const void> (*decode)(const TableCell& rows);
};

// The type of the TABLE_NAME constants.
template <class Row, class Key = int>
struct TableRef : TableInfo {};

std::span<const TableInfo* const> tableCatalogue();

}  // namespace tarvo
