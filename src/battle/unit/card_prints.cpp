#include "battle/unit/card_prints.h"

#include <algorithm>
#include <bit>
#include <memory>

#include "battle/unit/unit_data.h"
#include "config/config_reader.h"

namespace tarvo {
namespace {

// Few cards are summoned by level in a battle; past this many the rest are built afresh.
constexpr std::size_t MOST_PRINTS = 32;

// The reader makes it anew, at a new address, after any table changed, and keeps the old one.
struct TablesAsTheyStand {
  explicit TablesAsTheyStand(const ConfigReader&) {}
};

}  // namespace

bool CardPrints::same(const Print& print, int hero_id, const Progression& progression) {
  const Progression& kept = print.progression;
  return print.hero_id == hero_id && kept.level == progression.level && kept.star == progression.star &&
         kept.exclusive_lv == progression.exclusive_lv && kept.building_lv == progression.building_lv &&
         std::bit_cast<std::uint64_t>(kept.multiplier) == std::bit_cast<std::uint64_t>(progression.multiplier) &&
         kept.gradation_lv == progression.gradation_lv && kept.runes == progression.runes &&
         kept.rune_step == progression.rune_step && kept.rune_lv == progression.rune_lv &&
         std::ranges::equal(print.treasures, progression.treasures);
}

CardPtr CardPrints::byLevel(const ConfigReader& config, int hero_id, const Progression& progression) {
  const void* tables = &config.index<TablesAsTheyStand>();
  if (tables != tables_) {
    prints_.clear();
    tables_ = tables;
  }
  const auto found =
      std::ranges::find_if(prints_, [&](const Print& print) { return same(print, hero_id, progression); });
  if (found != prints_.end()) return std::make_shared<UnitData>(*found->card);

  CardPtr card = UnitData::initializeByLevel(config, hero_id, progression);
  if (!card || prints_.size() >= MOST_PRINTS) return card;
  Print print{.hero_id = hero_id,
              .progression = progression,
              .treasures = {progression.treasures.begin(), progression.treasures.end()},
              .card = std::make_shared<UnitData>(*card)};
  print.progression.treasures = {};
  prints_.push_back(std::move(print));
  return card;
}

}  // namespace tarvo
