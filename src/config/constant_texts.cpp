/*
 * Turns shared numeric codes into display names and colours. Codes are range-checked before they
 * index a table, and names come from the client texts.
 */
#include "config/constant_texts.h"

#include <array>

#include "config/client_localize.h"
#include "config/constants.h"

namespace tarvo {

std::optional<GradationColor> gradationColor(int gradation) {
  constexpr std::array<Color, 5> BY_QUALITY{
      {{255, 255, 255, 255}, {0, 255, 0, 255}, {0, 255, 204, 255}, {234, 0, 255, 255}, {255, 198, 0, 255}}};
  if (gradation < 0 || gradation >= std::ssize(EXCLUSIVE_2_QUALITY)) return std::nullopt;
  // Gradation 7 has quality 3, so it gets the text COLOR_G7 and the colour 234, 0, 255.
  return GradationColor{trNumbered("COLOR_G", gradation), BY_QUALITY[EXCLUSIVE_2_QUALITY[gradation].quality]};
}

namespace {

constexpr std::array<Color, 4> HERO_NAME_COLOR{{{0, 255, 0}, {0, 204, 255}, {234, 0, 255}, {255, 198, 0}}};
constexpr std::array<Color, 4> ITEM_NAME_COLOR{{{0, 255, 0}, {0, 138, 255}, {192, 0, 255}, {255, 170, 0}}};

std::optional<Color> byQuality(const std::array<Color, 4>& colors, int quality) {
  // Quality 0 has no entry here, unlike in the gradation colours, so quality 1 is at index 0.
  if (quality < 1 || quality > std::ssize(colors)) return std::nullopt;
  return colors[static_cast<size_t>(quality - 1)];
}

}  // namespace

std::optional<Color> heroQualityColor(int quality) { return byQuality(HERO_NAME_COLOR, quality); }

std::optional<Color> itemQualityColor(int quality) { return byQuality(ITEM_NAME_COLOR, quality); }

std::string currencyName(int currency_type) {
  constexpr std::array CURRENCY_TYPE{"RMB", "TWD", "USD", "USD", "RMB"};
  return currency_type >= 1 && currency_type <= std::ssize(CURRENCY_TYPE) ? tr(CURRENCY_TYPE[currency_type - 1]) : "";
}

std::string bigMapPointName(int point_type) {
  // The grades of one resource share a name.
  constexpr int GRADES = POINT_TYPE_GOLD_1 - POINT_TYPE_WOOD_1;
  // The points from DIAMOND_1 on have a single grade and keep their own number.
  const bool graded = point_type >= POINT_TYPE_WOOD_1 && point_type <= POINT_TYPE_CRYSTAL_4;
  // POINT_TYPE_GOLD_3 is 10: (10 - 4) % 4 is 2, which leads back to 8, POINT_TYPE_GOLD_1. This
  // needs four grades in a row for each resource.
  const int first_grade = graded ? point_type - (point_type - POINT_TYPE_WOOD_1) % GRADES : point_type;
  const std::string key = "BIG_MAP_POINT_NAME_" + std::to_string(first_grade);
  // Asked first because tr would log a missing key and return its notice as the title.
  return hasText(key) ? tr(key) : "";
}

}  // namespace tarvo
