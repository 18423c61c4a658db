// The cards that a battle builds from the tables by level again and again (a summoner's calls), kept so that the next
// card of the same id and progression is a copy of the first.
#pragma once

#include <vector>

#include "battle/core/battle_fwd.h"
#include "battle/unit/progression.h"

namespace tarvo {

class ConfigReader;

class CardPrints {
 public:
  // What UnitData::initializeByLevel gives, as a card of its own. That build reads only the tables and the
  // progression, so a copy of an earlier one is the same card; the prints are dropped once any table has changed.
  CardPtr byLevel(const ConfigReader& config, int hero_id, const Progression& progression);

 private:
  struct Print {
    int hero_id;
    Progression progression;
    std::vector<TreasureInfo> treasures;  // what the progression's view showed
    CardPtr card;                         // never lent out
  };

  static bool same(const Print& print, int hero_id, const Progression& progression);

  const void* tables_ = nullptr;  // the state of the tables that the prints were built from
  std::vector<Print> prints_;
};

}  // namespace tarvo
