#include "tools/check/checks.h"

#include "base/resources.h"
#include "base/strings.h"

namespace tarvo::check {
namespace {

std::map<std::string, int> readAwaited() {
  std::map<std::string, int> awaited;
  for (const std::string& line : split(resources().read("config/awaited.txt").value_or(""), '\n')) {
    if (!trim(line).empty() && !line.starts_with('#')) awaited.emplace(trim(line), 0);
  }
  return awaited;
}

}  // namespace

Report checkEverything() {
  Problems found;
  const Content content(found);
  for (const auto& [table, head] : content.heads().items()) checkTable(content, table, found);
  checkBattleRules(content, found);

  Report report{.awaited = readAwaited()};
  for (Problem& problem : found) {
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
