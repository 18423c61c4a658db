/*
 * Gathers the texts of all JSON files under texts into one map by key and answers lookups from it.
 * The map is filled once, on construction, so a reload builds a new object and provides it to the
 * runtime in place of the old.
 */
#include "config/client_localize.h"

#include "base/json.h"
#include "base/log.h"
#include "base/resources.h"
#include "base/runtime.h"
#include "config/layout_texts.h"

namespace tarvo {

ClientLocalize::ClientLocalize() {
  for (const std::string& file : resources().list("texts")) {
    if (file.ends_with(".json")) load(file);
  }
}

void ClientLocalize::load(const std::string& file) {
  const auto texts = parseJson(resources().read(file).value_or(""));
  if (!texts || !texts->is_object()) return logError("{} is no JSON object: {}", file, texts.error());
  for (const auto& [key, text] : texts->items()) {
    if (!text.is_string()) {
      logError("{}: {} is no text", file, key);
    } else if (!texts_.emplace(key, text.get<std::string>()).second) {
      logError("{}: {} is already in another file of texts", file, key);
    }
  }
}

void reloadClientTexts() {
  Runtime::current().provide(std::make_shared<ClientLocalize>());
  reloadLayoutTexts();
}

const std::string* ClientLocalize::find(std::string_view key) const {
  const auto found = texts_.find(key);
  return found == texts_.end() ? nullptr : &found->second;
}

bool hasText(std::string_view key) { return service<ClientLocalize>().find(key) != nullptr; }

std::string tr(std::string_view key) {
  if (const std::string* text = service<ClientLocalize>().find(key)) return *text;
  std::string notice = fmt::format("{} not found in ClientLocalize", key);
  // The notice goes in as an argument, since braces in a key would otherwise be read as
  // placeholders.
  logError("{}", notice);
  return notice;
}

// The number is joined without padding: COLOR_G and 4 give COLOR_G4.
std::string trNumbered(std::string_view prefix, int number) { return tr(fmt::format("{}{}", prefix, number)); }

}  // namespace tarvo
