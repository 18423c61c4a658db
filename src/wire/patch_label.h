#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// A patch level is seven digits.
std::optional<int> parsePatchLevel(std::string_view text);

// What a patch's name says: "1.2.0.0300011_winter.zip" brings the package 1.2.0 to the patch level 0300011.
struct PatchLabel {
  static std::optional<PatchLabel> parse(std::string_view patch_name);

  std::string view_version;
  std::string common_version;
  int level = 0;  // common_version as a number
};

}  // namespace tarvo
