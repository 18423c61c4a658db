/*
 * Reads lang/lang.csv into a map from layout path to node name to text, and answers lookups from
 * the map that the runtime provides.
 */
#include "config/layout_texts.h"

#include "base/file_text.h"
#include "base/runtime.h"
#include "base/strings.h"

namespace tarvo {
namespace {

struct LanguageMap {
  LanguageMap() {
    for (const auto& row : utils::loadCsvFile("lang/lang.csv")) {
      // Rows without exactly three fields are skipped, and a later row for the same layout and
      // node overwrites an earlier one.
      if (row.size() == 3) CSB_LANG_MAP[row[0]][row[1]] = replaceAll(replaceAll(row[2], "&#xA;", "\n"), "&gt;", ">");
    }
  }

  std::map<std::string, LayoutTexts, std::less<>> CSB_LANG_MAP;
};

}  // namespace

void reloadLayoutTexts() { Runtime::current().provide(std::make_shared<LanguageMap>()); }

const LayoutTexts& layoutTexts(std::string_view layout) {
  // Static, so that the reference returned for an unknown layout stays valid.
  static const LayoutTexts NONE;
  const auto& layouts = service<LanguageMap>().CSB_LANG_MAP;
  const auto found = layouts.find(layout);
  return found == layouts.end() ? NONE : found->second;
}

}  // namespace tarvo
