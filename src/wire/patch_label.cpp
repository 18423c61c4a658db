/*
 * Splits a patch's name at its separators into the package version and the patch level, and gives
 * nothing when a part does not fit.
 */
#include "wire/patch_label.h"

#include "base/strings.h"

namespace tarvo {

std::optional<int> parsePatchLevel(std::string_view text) {
  // Testing each character also refuses a sign, and seven digits fit an int.
  if (text.size() != 7 || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  return parseNumber<int>(text);
}

std::optional<PatchLabel> PatchLabel::parse(std::string_view patch_name) {
  // Cutting at the underscore first keeps the dot of ".zip" out of the search below; a name
  // without one is taken whole.
  const std::string_view label = patch_name.substr(0, patch_name.find('_'));
  const auto point = label.rfind('.');
  if (point == std::string_view::npos) return std::nullopt;
  const std::string_view common = label.substr(point + 1);
  const auto level = parsePatchLevel(common);
  if (!level) return std::nullopt;
  return PatchLabel{std::string(label.substr(0, point)), std::string(common), *level};
}

}  // namespace tarvo
