#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace tarvo::check {

// Something wrong with the game's data, and where.
struct Problem {
  std::string table;
  std::string key;
  std::string field;
  std::string message;
  std::string reference;  // the kind of thing that was not found, as the head names it; empty for other problems

  std::string text() const;
};
using Problems = std::vector<Problem>;

std::string tableFile(std::string_view table);

// The tables that resources() finds, as plain JSON, so that a file that the game would refuse can still be examined.
class Content {
 public:
  // Reports the files that are missing or no JSON object, and repeated keys.
  explicit Content(Problems& problems);

  // Table name to its head, as the generator describes it.
  const Json& heads() const { return heads_; }

  // Key to row; empty for a table that could not be read.
  const Json& rows(std::string_view table) const;
  // `key` is a number or a text.
  const Json* row(std::string_view table, const Json& key) const;

 private:
  Json heads_;
  std::map<std::string, Json, std::less<>> tables_;
};

// A text as it stands, anything else as JSON.
std::string plain(const Json& value);

// A member or element; null where there is none, whatever `value` is.
const Json& member(const Json& value, std::string_view name);
const Json& element(const Json& value, size_t index);

// Null, false, 0 and "" refer to nothing.
bool isSet(const Json& value);

}  // namespace tarvo::check
