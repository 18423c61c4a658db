/*
 * Loads the tables that heads.json names as plain JSON and offers lookups that can be chained
 * without tests. A missing file, a syntax error or a wrong top-level type becomes a Problem and an
 * empty object, so the checks that follow can go on. The lookups hand out references, to the
 * loaded data or to one shared null, so a miss in an inner call simply gives a miss in the outer
 * one.
 */
#include "tools/check/content.h"

#include <fmt/format.h>

#include <set>

#include "base/resources.h"

namespace tarvo::check {
namespace {

const Json NOTHING;

// A parser keeps only the last of two equal keys, so they have to be caught while it runs.
class RepeatFinder {
 public:
  RepeatFinder(std::string table, Problems& problems) : table_(std::move(table)), problems_(&problems) {}

  bool operator()(int depth, Json::parse_event_t event, const Json& parsed) {
    if (event == Json::parse_event_t::object_start) open_objects_.emplace_back();
    if (event == Json::parse_event_t::object_end) open_objects_.pop_back();
    if (event != Json::parse_event_t::key) return true;

    // Row keys are the keys of the outermost object, at depth 1. A repeat further down is reported
    // under the last row key read.
    const bool is_row = depth == 1;
    if (is_row) key_ = plain(parsed);
    if (!open_objects_.back().insert(plain(parsed)).second) {
      problems_->push_back({table_, key_, is_row ? "" : plain(parsed), "appears twice"});
    }
    // False would make the parser drop the key's value, and the search must not change what is
    // read.
    return true;
  }

 private:
  std::string table_;
  Problems* problems_;
  std::string key_;
  std::vector<std::set<std::string>> open_objects_;
};

Json readObject(const std::string& table, Problems& problems) {
  std::string failure = "is not an object of key to row";
  try {
    const std::optional<std::string> text = resources().read(tableFile(table));
    if (!text) failure = "has no file";
    if (Json rows = text ? Json::parse(*text, RepeatFinder(table, problems)) : Json(); rows.is_object()) return rows;
  } catch (const Json::exception& error) {
    failure = error.what();
  }
  problems.push_back({.table = table, .message = failure});
  return Json::object();
}

}  // namespace

std::string Problem::text() const {
  std::string place = table;
  for (const std::string& part : {key, field}) {
    if (!part.empty()) place += " " + part;
  }
  return fmt::format("{}: {}", place, message);
}

std::string tableFile(std::string_view table) { return fmt::format("tables/{}.json", table); }

Content::Content(Problems& problems) : heads_(readObject("heads", problems)) {
  // The heads decide which tables exist: a file that they do not name is not read.
  for (const auto& [table, head] : heads_.items()) tables_[table] = readObject(table, problems);
}

const Json& Content::rows(std::string_view table) const {
  const auto found = tables_.find(table);
  return found == tables_.end() ? NOTHING : found->second;
}

const Json* Content::row(std::string_view table, const Json& key) const {
  const Json& found = member(rows(table), plain(key));
  // A row stored as null counts as missing.
  return found.is_null() ? nullptr : &found;
}

std::string plain(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

const Json& member(const Json& value, std::string_view name) {
  // On anything but an object, find gives end().
  const auto found = value.find(name);
  return found == value.end() ? NOTHING : *found;
}

const Json& element(const Json& value, size_t index) {
  return value.is_array() && index < value.size() ? value[index] : NOTHING;
}

bool isSet(const Json& value) {
  return !value.is_null() && value != false && value != 0 && value != "" && value != "0";
}

}  // namespace tarvo::check
