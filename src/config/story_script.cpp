/*
 * Splits a story file into lines and fields, and sorts lines by what the dialogue does with them.
 * The two stricter tests build on isShownStoryLine, whose check of the field count must come
 * before they index a field.
 */
#include "config/story_script.h"

#include "base/strings.h"

namespace tarvo {
namespace {

constexpr size_t HEADER_MAX_BYTES = 4;

}  // namespace

std::vector<StoryLine> parseStory(std::string_view content) {
  std::vector<std::string> lines = split(content, '\n');
  // Sizes are taken before the carriage return is cut off, so that it counts towards the four
  // bytes.
  if (!lines.empty() && lines.front().size() <= HEADER_MAX_BYTES) lines.erase(lines.begin());
  std::vector<StoryLine> parsed;
  for (std::string_view line : lines) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    StoryLine fields;
    for (const std::string_view field : split(line, ':')) fields.emplace_back(field);
    parsed.push_back(std::move(fields));
  }
  return parsed;
}

bool isShownStoryLine(const StoryLine& line) { return line.size() == 3 || line.size() == 4; }

bool isSeenStoryLine(const StoryLine& line) {
  if (!isShownStoryLine(line) || trim(line[2]).empty()) return false;
  // A number in either speaker field is enough, even on the left of a four-field line, where a
  // name alone would be hidden.
  const bool by_unit = parseNumber<int>(line[0]) || parseNumber<int>(line[1]);
  const bool left_shown = line.size() == 3 && !line[0].empty();
  return by_unit || left_shown || !line[1].empty();
}

bool isWholeStoryLine(const StoryLine& line) {
  return isShownStoryLine(line) && (line.size() == 3 || trim(line[3]).empty());
}

}  // namespace tarvo
