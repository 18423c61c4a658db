/*
 * Checks the rows of one table against its head, and adds a problem for each mismatch instead of
 * stopping at the first. Keys that the head does not declare as text are tested before the rows;
 * then each row gets its own RowCheck, which descends by kind through lists, records and maps down
 * to plain values. A value of the right type is then followed along its reference. The Place
 * handed down with a value carries its path, its reference and the object round it.
 */
#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "base/strings.h"
#include "tools/check/checks.h"
#include "tools/check/references.h"

namespace tarvo::check {
namespace {

// A JSON integer can be wider than int, so its text must parse as an int too.
bool isInt(const Json& value) { return value.is_number_integer() && parseNumber<int>(value.dump()); }

// 0 is "none" in every family of codes, and some are negated to vary their meaning.
bool isCode(const Json& value, const Json& codes) {
  // With the codes 1 and 2, the values from -2 to 2 pass and 3 does not.
  const auto matches = [&value](const Json& code) { return value == code || value == -code.get<int>(); };
  return isInt(value) && (value == 0 || std::any_of(codes.begin(), codes.end(), matches));
}

bool isOfType(const Json& value, const Json& type) {
  const Json& kind = type.at("kind");
  if (kind == "int") return isInt(value);
  if (kind == "real") return value.is_number();
  // 1.0 compares equal to 1 in JSON, so isInt is what keeps it out.
  if (kind == "bool") return value.is_boolean() || (isInt(value) && (value == 0 || value == 1));
  if (kind == "text") return value.is_string();
  if (kind == "arg") return value.is_string() || value.is_number();
  if (kind == "enum") return isCode(value, type.at("values"));
  // Lists and records have left checkValue before this is asked, so a map ends here; checkValue
  // walks its entries afterwards.
  return value.is_object();
}

std::string joined(const std::string& path, const std::string& step) { return path.empty() ? step : path + "." + step; }

// Walks one row along the types of its head.
class RowCheck {
 public:
  RowCheck(const Content& content, std::string table, std::string key, Problems& problems)
      : content_(content), table_(std::move(table)), key_(std::move(key)), problems_(problems) {}

  void checkRow(const Json& row) {
    checkValue(row, head().at("row"), {.record = &row});
    const std::string key_field = head().at("key");
    // A row can be a plain value, on which value() would throw; its type has been checked above.
    if (key_field.empty() || !row.is_object()) return;
    // A missing key field counts as 0, so it passes only in the row whose key is 0.
    if (const Json held = row.value(key_field, Json(0)); plain(held) != key_) {
      report(key_field, fmt::format("holds {}, not the row's key", plain(held)));
    }
  }

 private:
  // The record is not owned and points into the content being walked. follow() dereferences it
  // untested, so every Place must set it.
  struct Place {
    std::string field;
    std::string reference;
    const Json* record;  // the innermost one round the value
  };

  const Json& head() const { return content_.heads().at(table_); }

  void report(std::string field, std::string message, std::string reference = "") {
    problems_.push_back({table_, key_, std::move(field), std::move(message), std::move(reference)});
  }

  void checkValue(const Json& value, const Json& type, const Place& place) {
    const Json& kind = type.at("kind");
    if (kind == "list") return checkList(value, type.at("element"), place);
    if (kind == "record") return checkRecord(value, head().at("records").at(plain(type.at("name"))), place);
    if (!isOfType(value, type)) {
      return report(place.field,
                    fmt::format("{} is no {}", value.dump(), plain(kind == "enum" ? type.at("name") : kind)));
    }
    // A map's reference belongs to its entries, not to the map: entry "5" of the field "reward" is
    // followed and reported as "reward.5".
    if (kind != "map") return follow(value, place);
    for (const auto& [name, entry] : value.items()) {
      checkValue(entry, type.at("element"), {joined(place.field, name), place.reference, place.record});
    }
  }

  // The reader takes a lone value for a list of one.
  void checkList(const Json& value, const Json& element_type, Place place) {
    // A list that refers as a whole is followed once, unless empty. The reference is then cleared
    // in this call's own copy of the place, or each element would be followed as well.
    if (refersAsList(place.reference)) {
      if (!value.empty()) follow(value, place);
      place.reference.clear();
    }
    if (!value.is_array()) return checkValue(value, element_type, place);
    for (size_t index = 0; index < value.size(); ++index) {
      checkValue(value[index], element_type,
                 {fmt::format("{}[{}]", place.field, index), place.reference, place.record});
    }
  }

  // The column marked "rest" takes what no named column does: as a list it lets the whole record
  // be an array, as a map it types the unknown names. Each column needs a "rest" entry, since at()
  // throws without one.
  void checkRecord(const Json& record, const Json& columns, const Place& place) {
    const auto rest =
        std::find_if(columns.begin(), columns.end(), [](const Json& type) { return type.at("rest") == true; });
    const auto restIs = [&](const char* kind) { return rest != columns.end() && rest->at("kind") == kind; };
    if (record.is_array() && restIs("list")) return checkValue(record, *rest, place);
    if (!record.is_object()) return report(place.field, fmt::format("{} is no object", record.dump()));

    for (const auto& [name, value] : record.items()) {
      const std::string field = joined(place.field, name);
      // Named columns come before the rest. The place now points at this record, so that a
      // reference can read the value's sibling fields.
      if (const Json& type = member(columns, name); !type.is_null()) {
        checkValue(value, type, {field, type.at("reference"), &record});
      } else if (restIs("map")) {
        checkValue(value, rest->at("element"), {field, rest->at("reference"), &record});
      } else {
        report(field, "is not a field of the table");
      }
    }
  }

  void follow(const Json& value, const Place& place) {
    if (place.reference.empty() || !isSet(value)) return;
    if (const auto miss = followReference(content_, place.reference, value, *place.record)) {
      // The problem names the reference up to its first colon: "A:b" gives "A", and one without a
      // colon stays whole.
      report(place.field, *miss, place.reference.substr(0, place.reference.find(':')));
    }
  }

  const Content& content_;
  std::string table_;
  std::string key_;
  Problems& problems_;
};

// Only keys that survive the trip to int and back count, so "007" and "abc" are both reported. The
// set puts the rest in numeric order, where text order would place "10" before "2".
void checkNumberKeys(const std::string& table, const Json& head, const Json& rows, Problems& problems) {
  std::set<int> keys;
  for (const auto& [key, row] : rows.items()) {
    const int number = parseNumber<int>(key).value_or(0);
    if (std::to_string(number) == key) {
      keys.insert(number);
    } else {
      problems.push_back({table, key, "", "is not a whole-number key"});
    }
  }
  if (!head.contains("dense_from")) return;
  int64_t expected = head.at("dense_from");
  for (const int key : keys) {
    if (key != expected)
      problems.push_back({table, std::to_string(key), "", fmt::format("comes where {} should", expected)});
    // Counting goes on from the key found, so a gap is reported once: from 1, the keys 1, 2, 5, 6
    // give one problem, 5 where 3 should come. The 64-bit sum keeps the largest int from
    // overflowing.
    expected = int64_t{key} + 1;
  }
}

}  // namespace

void checkTable(const Content& content, const std::string& table, Problems& problems) {
  const Json& head = content.heads().at(table);
  if (head.at("text_keys") == false) checkNumberKeys(table, head, content.rows(table), problems);
  for (const auto& [key, row] : content.rows(table).items()) RowCheck(content, table, key, problems).checkRow(row);
}

}  // namespace tarvo::check
