#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <typeindex>

#include "base/result.h"
#include "config/table.h"

namespace tarvo {

// The one road to the static tables. A table is loaded on first use from "tables/<name>.json" in the first search root
// that has it. Several threads may read at once, and a row stays valid for as long as the reader lives.
//
//   if (const UnitInfoRow* unit = config.read(UNIT_INFO_CONFIG, id)) ...
//   for (const HeroDataRow& hero : config.rows(HERO_DATA_CONFIG)) ...
class ConfigReader {
 public:
  // Searches where this thread's resources() does now; without a runtime, the shipped data.
  ConfigReader();
  explicit ConfigReader(std::vector<std::filesystem::path> roots);

  // Null when the key has no row or the table cannot be loaded.
  template <class Row, class Key>
  const Row* read(const TableRef<Row, Key>& table, KeyView<Key> key) const {
    return rows(table).find(key);
  }

  // Null when the table is missing or malformed; the next call tries again.
  template <class Row, class Key>
  const ConfigTable<Row, Key>* loadAndCache(const TableRef<Row, Key>& table) const {
    return static_cast<const ConfigTable<Row, Key>*>(cachedOrLoaded(table));
  }

  // As loadAndCache, with an empty table in place of null.
  template <class Row, class Key>
  const ConfigTable<Row, Key>& rows(const TableRef<Row, Key>& table) const {
    static const ConfigTable<Row, Key> EMPTY;
    const auto* loaded = loadAndCache(table);
    return loaded ? *loaded : EMPTY;
  }

  template <class Row, class Key>
  int rowNumber(const TableRef<Row, Key>& table) const {
    return static_cast<int>(rows(table).size());
  }

  // These two use the cached table if there is one, and otherwise leave the cache as it is.
  template <class Row, class Key>
  std::shared_ptr<const ConfigTable<Row, Key>> loadOnce(const TableRef<Row, Key>& table) const {
    return std::static_pointer_cast<const ConfigTable<Row, Key>>(cachedOrFresh(table));
  }
  template <class Row, class Key>
  std::optional<Row> readOnce(const TableRef<Row, Key>& table, KeyView<Key> key) const {
    const auto loaded = loadOnce(table);
    const Row* row = loaded ? loaded->find(key) : nullptr;
    return row ? std::optional(*row) : std::nullopt;
  }

  // A number of the global tuning list, by its name in config/tables/param_base_config.h.
  int param(int position, int fallback = 0) const;

  // The reader's one Index, made as Index(reader) on first use and anew after a table was changed.
  template <class Index>
  const Index& index() const {
    const auto make = [](const ConfigReader& config) -> Shared { return std::make_shared<Index>(config); };
    return *static_cast<const Index*>(cachedIndex(typeid(Index), make));
  }

  bool isCached(const TableInfo& table) const { return current_[table.slot].load() != nullptr; }

  // The next read loads the table from its file again.
  void unload(const TableInfo& table) {
    install(table, nullptr);
    not_from_file_[table.slot] = false;
  }
  // The same for every table read from a file, so that edited files show; delivered tables and fixture rows stay.
  void unloadFiles();

  // Puts a delivered table, in the form of a table file, in place of the shipped one; a malformed one changes nothing.
  Result<> replace(const TableInfo& table, std::string_view text);

  // Adds or replaces one row, as a test's fixture: config.put(BUFF_CONFIG, {.id = 9001, .move_speed = -5000}).
  template <class Row, class Key>
  void put(const TableRef<Row, Key>& table, std::type_identity_t<Key> key, std::type_identity_t<Row> row) {
    install(table, std::make_shared<ConfigTable<Row, Key>>(rows(table).with(key, std::move(row))));
    not_from_file_[table.slot] = true;
  }
  template <class Row>
  void put(const TableRef<Row>& table, const std::type_identity_t<Row>& row) {
    put(table, keyOf(row), row);
  }
  // Takes one row out, as a test's fixture for data that lacks it.
  template <class Row, class Key>
  void drop(const TableRef<Row, Key>& table, std::type_identity_t<Key> key) {
    install(table, std::make_shared<ConfigTable<Row, Key>>(rows(table).without(key)));
    not_from_file_[table.slot] = true;
  }

 private:
  using Shared = std::shared_ptr<const void>;

  const void* cachedOrLoaded(const TableInfo& table) const;
  Shared cachedOrFresh(const TableInfo& table) const;
  Shared load(const TableInfo& table) const;
  const void* cachedIndex(std::type_index type, Shared (*make)(const ConfigReader&)) const;
  void install(const TableInfo& table, Shared rows);

  std::vector<std::filesystem::path> roots_;
  mutable std::vector<std::atomic<const void*>> current_;  // by slot: what tables_ holds, read without the lock

  mutable std::recursive_mutex mutex_;  // an index reads tables while it is made
  mutable std::vector<Shared> tables_;
  mutable std::unordered_map<std::type_index, Shared> indexes_;
  std::vector<Shared> retired_;      // replaced tables and indexes, whose rows someone may still point at
  std::vector<bool> not_from_file_;  // by slot: delivered, or given rows by a test
};

// The client's reader: service<ConfigReader>().
const ConfigReader& configReader();

}  // namespace tarvo
