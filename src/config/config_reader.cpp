/*
 * Loads tables on demand, keeps them by slot and swaps them whole when they change. Readers first
 * look at a bare pointer in current_ without the lock; loading, indexes and swaps go through the
 * mutex, with tables_ as the owner of the rows.
 */
#include "config/config_reader.h"

#include "base/log.h"
#include "base/resources.h"
#include "base/runtime.h"
#include "config/table_cell.h"
#include "config/tables/param_base_config.h"

namespace tarvo {

ConfigReader::ConfigReader() : ConfigReader(Runtime::onThisThread() ? resources().roots() : Resources().roots()) {}

ConfigReader::ConfigReader(std::vector<Path> roots)
    : roots_(std::move(roots)),
      current_(tableCatalogue().size()),
      tables_(tableCatalogue().size()),
      not_from_file_(tableCatalogue().size()) {}

int ConfigReader::param(int position, int fallback) const {
  const Arg* value = read(PARAM_BASE_CONFIG, position);
  return value ? value->integer(fallback) : fallback;
}

Result<> ConfigReader::replace(const TableInfo& table, std::string_view text) {
  try {
    // Decoding ends before install begins, so an error thrown here leaves the old rows in place.
    install(table, TableCell::decodeFile(table, text));
    not_from_file_[table.slot] = true;
    return {};
  } catch (const TableError& error) {
    return Failure{error.what()};
  }
}

const void* ConfigReader::cachedOrLoaded(const TableInfo& table) const {
  // Acquire pairs with the release stores below: a thread that sees the pointer also sees the
  // finished rows behind it.
  if (const void* rows = current_[table.slot].load(std::memory_order_acquire)) return rows;
  const std::lock_guard lock(mutex_);
  Shared& rows = tables_[table.slot];
  // Another thread may have loaded the table while this one waited for the lock. A failed load
  // leaves null, so the next call comes here again.
  if (!rows) rows = load(table);
  current_[table.slot].store(rows.get(), std::memory_order_release);
  return rows.get();
}

ConfigReader::Shared ConfigReader::cachedOrFresh(const TableInfo& table) const {
  const std::lock_guard lock(mutex_);
  return tables_[table.slot] ? tables_[table.slot] : load(table);
}

ConfigReader::Shared ConfigReader::load(const TableInfo& table) const {
  const std::optional<std::string> text = Resources(roots_).read(fmt::format("tables/{}.json", table.name));
  if (!text) return nullptr;
  try {
    return TableCell::decodeFile(table, *text);
  } catch (const TableError& error) {
    logError("load table error: {}", error.what());
    return nullptr;
  }
}

const void* ConfigReader::cachedIndex(std::type_index type, Shared (*make)(const ConfigReader&)) const {
  const std::lock_guard lock(mutex_);
  if (!indexes_.contains(type)) indexes_.emplace(type, make(*this));
  return indexes_.at(type).get();
}

void ConfigReader::unloadFiles() {
  for (const TableInfo* table : tableCatalogue()) {
    if (!not_from_file_[table->slot] && isCached(*table)) unload(*table);
  }
}

void ConfigReader::install(const TableInfo& table, Shared rows) {
  const std::lock_guard lock(mutex_);
  // This must come before the move on the next line, after which rows would be null.
  current_[table.slot].store(rows.get(), std::memory_order_release);
  retired_.push_back(std::exchange(tables_[table.slot], std::move(rows)));
  // An index may point into any table, and nothing records which ones it read, so a change to one
  // table retires them all.
  for (auto& [type, index] : indexes_) retired_.push_back(std::move(index));
  indexes_.clear();
}

const ConfigReader& configReader() { return service<ConfigReader>(); }

}  // namespace tarvo
