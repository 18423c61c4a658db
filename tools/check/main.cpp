/*
 * Runs the table checks from the command line, or with --dump writes one table's text to standard
 * output. The patch folder is put in front before either mode starts. In both modes the exit
 * status tells a calling script whether it went well.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "base/resources.h"
#include "base/runtime.h"
#include "tools/check/checks.h"

namespace tarvo::check {
namespace {

int dump(const std::string& table) {
  const std::optional<std::string> text = resources().read(tableFile(table));
  const Result<Json> rows = text ? parseJson(*text) : Failure{"there is no such table"};
  if (!rows) {
    fmt::print(stderr, "{}: {}\n", table, rows.error());
    return EXIT_FAILURE;
  }
  // Parsing above is only a gate: the text goes out exactly as read, and errors go to stderr, so
  // piped output holds nothing but the JSON.
  fmt::print("{}", *text);
  return EXIT_SUCCESS;
}

int checkAndPrint() {
  const Report report = checkEverything();
  for (const auto& [line, missing] : report.awaited) {
    fmt::print("awaited: {}: {}\n", line,
               missing > 0 ? fmt::format("{} missing", missing) : "all there; remove the line");
  }
  for (const Problem& problem : report.problems) fmt::print("{}\n", problem.text());
  fmt::print("{} problems\n", report.problems.size());
  // Awaited lines are printed but don't fail the run; only problems do.
  return report.problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace tarvo::check

int main(int argc, char** argv) {
  CLI::App options("Checks the static tables and all that they refer to.");
  std::string table;
  std::string patch;
  options.add_option("--dump", table, "Print a table, such as UnitInfoConfig, as a JSON object of key to row");
  options.add_option("--patch", patch, "A folder whose files override the shipped ones")->check(CLI::ExistingDirectory);
  CLI11_PARSE(options, argc, argv);

  const tarvo::Runtime runtime;
  if (!patch.empty()) tarvo::resources().addRootInFront(patch);
  // Counting the option, not testing the name, sends an empty table name to dump too.
  return options.count("--dump") > 0 ? tarvo::check::dump(table) : tarvo::check::checkAndPrint();
}
