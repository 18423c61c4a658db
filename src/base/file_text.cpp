/*
 * Takes paths apart and splits text into runs, on which the CSV reader is built. The reader splits
 * the text into lines, counts the columns of the first, and cuts each line into at most that many
 * fields.
 */
#include "base/file_text.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "base/resources.h"

namespace tarvo::utils {
namespace {

constexpr auto NONE = std::string_view::npos;

// The last of `most` runs goes on to the end of the text.
std::vector<std::string> takeRuns(std::string_view text, std::string_view separators, std::size_t most) {
  std::vector<std::string> runs;
  for (auto start = text.find_first_not_of(separators); start != NONE;) {
    // With `most` at 3, "a,b,c,d" gives "a", "b" and "c,d". NONE as the end makes substr take the
    // rest and the next search find nothing, which ends the loop.
    const auto end = runs.size() + 1 == most ? NONE : text.find_first_of(separators, start);
    runs.emplace_back(text.substr(start, end - start));
    start = text.find_first_not_of(separators, end);
  }
  return runs;
}

bool namesFileInFolder(std::string_view path) { return path.find('/') != NONE && getPostfix(path); }

}  // namespace

std::optional<std::string> getPostfix(std::string_view path) {
  const auto point = path.rfind('.');
  if (point == NONE) return std::nullopt;
  const std::string postfix(path.substr(point + 1));
  // A slash after the last point fails this test, so "v1.0/readme" has no postfix, while
  // "a/b.tar.gz" gives "gz". The letters are unsigned because isalnum is undefined for negative
  // values.
  const bool plain = std::ranges::all_of(postfix, [](unsigned char letter) { return std::isalnum(letter); });
  return plain && !postfix.empty() ? std::optional(postfix) : std::nullopt;
}

std::optional<std::string> getPath(std::string_view path) {
  if (!namesFileInFolder(path)) return std::nullopt;
  return std::string(path.substr(0, path.rfind('/')));
}

std::optional<std::string> getFileName(std::string_view path) {
  if (!namesFileInFolder(path)) return std::nullopt;
  return std::string(path.substr(path.rfind('/') + 1));
}

bool checkDirOk(const Path& folder) {
  std::error_code ignored;
  // create_directory also returns false for a folder that already exists, whose permissions are
  // thus left alone; the final check decides the result.
  if (std::filesystem::create_directory(folder, ignored))
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
  return std::filesystem::is_directory(folder, ignored);
}

std::vector<std::string> splitAtAny(std::string_view text, std::string_view separators) {
  return takeRuns(text, separators, std::numeric_limits<std::size_t>::max());
}

std::vector<std::vector<std::string>> loadCsvFile(std::string_view name) {
  // A missing resource reads as empty text and gives no rows.
  const auto lines = splitAtAny(resources().read(name).value_or(""), "\r\n");
  const std::size_t columns = lines.empty() ? 0 : splitAtAny(lines.front(), ",").size();
  std::vector<std::vector<std::string>> rows;
  // A line with fewer fields than the header gives a shorter row, so callers must check its size
  // before indexing.
  for (const std::string& line : lines) rows.push_back(takeRuns(line, ",", columns));
  return rows;
}

}  // namespace tarvo::utils
