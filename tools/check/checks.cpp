/*
 * Runs the whole data check and sorts what it finds. Content is built first, since reading the
 * tables already reports problems, and the table, battle, story, given-row and row-rule checks
 * then append to the same list. At the end that list is split: a problem whose table and reference
 * match a line of config/awaited.txt is only counted there, and the others go into the report.
 */
#include "tools/check/checks.h"

#include <fmt/format.h>

#include "base/resources.h"
#include "base/strings.h"
#include "config/story_script.h"

namespace tarvo::check {
namespace {

// Counts start at 0, so a line that no problem matches still shows in the report.
std::map<std::string, int> readAwaited() {
  std::map<std::string, int> awaited;
  for (const std::string& line : split(resources().read("config/awaited.txt").value_or(""), '\n')) {
    if (!trim(line).empty() && !line.starts_with('#')) awaited.emplace(trim(line), 0);
  }
  return awaited;
}

}  // namespace

void checkStories(Problems& problems) {
  for (const std::string& file : resources().list("story")) {
    const std::string text = resources().read(file).value_or("");
    const std::vector<StoryLine> lines = parseStory(text);
    if (lines.empty() || lines.front().size() < 2) continue;  // a rule text opens with its title
    const size_t header = text.find('\n') <= 4 ? 1 : 0;       // the line that parseStory drops
    for (size_t index = 0; index < lines.size(); ++index) {
      const StoryLine& line = lines[index];
      if ((isSeenStoryLine(line) && isWholeStoryLine(line)) || line.empty() ||
          (line.size() == 1 && trim(line[0]).empty())) {
        continue;
      }
      problems.push_back({.table = file,
                          .key = fmt::format("line {}", index + header + 1),
                          .message = isSeenStoryLine(line)
                                         ? "shows its text cut at a colon: a fourth field only hides the left side"
                                         : "shows nothing: a line is \"left:right:text\", and a text holds no colon"});
    }
  }
}

Report checkEverything() {
  Problems found;
  const Content content(found);
  for (const auto& [table, head] : content.heads().items()) checkTable(content, table, found);
  checkBattleRules(content, found);
  checkStories(found);
  checkGivenRows(content, found);
  checkRowRules(content, found);

  Report report{.awaited = readAwaited()};
  for (Problem& problem : found) {
    // Without a reference the text looked up is the table and a space, which no trimmed line
    // matches.
    const auto awaited = report.awaited.find(problem.table + " " + problem.reference);
    if (awaited != report.awaited.end()) {
      ++awaited->second;
    } else {
      report.problems.push_back(std::move(problem));
    }
  }
  return report;
}

}  // namespace tarvo::check
