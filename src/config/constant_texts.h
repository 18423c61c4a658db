// The names and colours that go with some of the shared constants.
#pragma once

#include <optional>
#include <string>

#include "base/color.h"

namespace tarvo {

struct GradationColor {
  std::string name;
  Color color;
};

// For the gradation levels 0 to 14.
std::optional<GradationColor> gradationColor(int gradation);

// The colours of hero and item names, by quality from 1 green to 4 orange; nothing for any other quality.
std::optional<Color> heroQualityColor(int quality);
std::optional<Color> itemQualityColor(int quality);

// What a price is written in, for the store's currency types 1 to 5; else empty.
std::string currencyName(int currency_type);

// The title of a campaign-map point of that PointType.
std::string bigMapPointName(int point_type);

}  // namespace tarvo
