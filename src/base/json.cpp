#include "base/json.h"

namespace tarvo {
namespace {

// Copying and printing a value recurse, so a text of nothing but brackets could overflow the stack.
bool nestsTooDeep(std::string_view text) {
  constexpr int DEEPEST_NESTING = 64;
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size() && depth <= DEEPEST_NESTING; ++i) {
    const char c = text[i];
    if (c == '\\') ++i;
    if (c == '"') in_string = !in_string;
    if (!in_string) depth += (c == '[' || c == '{') - (c == ']' || c == '}');
  }
  return depth > DEEPEST_NESTING;
}

}  // namespace

Result<Json> parseJson(std::string_view text) {
  if (nestsTooDeep(text)) return Failure{"nested too deep"};
  try {
    return Json::parse(text);
  } catch (const Json::exception& error) {
    // What was last read is left out: the file may hold credentials.
    const std::string_view reason = error.what();
    return Failure{std::string(reason.substr(0, reason.find("; last read")))};
  }
}

namespace utils {

std::string toSserializeStrJson(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> fromSserializeStrJson(std::string_view text) {
  auto parsed = parseJson(text);
  if (!parsed) return std::nullopt;
  return std::make_optional<Json>(std::move(*parsed));
}

Result<> serializeTableJson(const Json& value, const Path& file) {
  return writeFileAtomic(file, toSserializeStrJson(value));
}

std::optional<Json> unserializeTableJson(const Path& file) {
  const auto text = readFile(file);
  if (!text) return std::nullopt;
  return fromSserializeStrJson(*text);
}

}  // namespace utils
}  // namespace tarvo
