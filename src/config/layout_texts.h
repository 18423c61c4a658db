// The texts of lang/lang.csv, which replace those that the layouts carry.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tarvo {

// By node name, ready to show.
using LayoutTexts = std::map<std::string, std::string, std::less<>>;

// `layout` is the path as views give it: "UI_csd0/bag/BagLayer.csb". Empty for a layout that the file does not name.
const LayoutTexts& layoutTexts(std::string_view layout);

// The texts already handed out stay as they were.
void reloadLayoutTexts();

}  // namespace tarvo
