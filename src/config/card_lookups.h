// What the tables say of a card id, and of a ranked score.
#pragma once

#include "base/geometry.h"

namespace tarvo {

struct HeroDataRow;
struct MagicDataRow;
struct RankBattleRow;
struct UnitInfoRow;

// The row of a card: one of the two, or neither.
struct CardInfo {
  const HeroDataRow* hero = nullptr;
  const MagicDataRow* magic = nullptr;

  explicit operator bool() const { return hero || magic; }
  int unitId() const;
};

struct RankStanding {
  int tier_id = 0;
  int points = 0;  // inside the tier
  bool operator==(const RankStanding&) const = default;
};

namespace utils {

CardInfo getCardInfo(int card_id);
// Null when there is no such row.
const UnitInfoRow* getUnitInfo(int card_id);
const HeroDataRow* getHeroInfoByUnitID(int unit_id);
bool isHeroCanPlayTryGame(int hero_id);

// The room that a unit takes outside battle, without its scale.
Size getUnitRawSize(const UnitInfoRow& unit);

// The highest tier that the score has reached, or the first; null only without any.
const RankBattleRow* getRankBattleConfigByScore(int score);
RankStanding splitRankBattleScore(int score);

}  // namespace utils
}  // namespace tarvo
