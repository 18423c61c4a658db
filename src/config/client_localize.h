// The texts that code shows, by key. They lie in res/texts/, one JSON object per feature.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/format.h"

namespace tarvo {

class ClientLocalize {
 public:
  ClientLocalize();

  // Null for a key without a text.
  const std::string* find(std::string_view key) const;

 private:
  void load(const std::string& file);

  std::map<std::string, std::string, std::less<>> texts_;
};

bool hasText(std::string_view key);

// Reads the files of texts again, with those of lang/lang.csv.
void reloadClientTexts();

// The text of a key, placeholders and all. A missing one is logged, and the notice of that stands in for it.
std::string tr(std::string_view key);

// The text with its placeholders filled: tr("UNKNOWN_ERROR", code).
template <typename First, typename... Rest>
std::string tr(std::string_view key, const First& first, const Rest&... rest) {
  return formatText(tr(key), first, rest...);
}

// The text of a family of keys: trNumbered("WEEK_DAY_", 3).
std::string trNumbered(std::string_view prefix, int number);

}  // namespace tarvo
