// The computer opponent: twice a second it scores the cards in its camp's hand, plays the best when that is good
// enough, and fires its heroes' ultimates. It draws only from the battle's generator, so a replay repeats it.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "base/geometry.h"
#include "battle/ai/card_scorer.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"

namespace tarvo {

struct CardChoice {
  CardPtr card;  // null when no card can be chosen
  double score = 0;
  const AiRow* row = nullptr;
};

class RobotData {
 public:
  // The camp's deck must exist.
  RobotData(EffectContext& engine, Camp camp);

  void think(double dt);

  // The best card of the hand; of equal scores the earlier.
  CardChoice analysePriority();
  Vec2 selectLandingPosition(const UnitData& card, const AiRow& row);
  // Whether the moment has come for the hero's ultimate.
  bool tryQte(BattleUnit& unit);

 private:
  // The card's row of the AI table, looked up once a unit id; null, with a warning each time, while it has none.
  const AiRow* rowOf(const UnitData& card);
  void playBestCard();
  void fireUltimate();
  Vec2 landingSpot(const UnitData& card, const AiRow& row);
  const UnitList& foeHeroes();
  // One draw each: a number within `most` of 0, and a unit vector within so many degrees of the way home.
  int jitter(int most);
  Vec2 spreadTowardsHome(int most_degrees);
  bool firingRuleHolds(BattleUnit& unit, const AiRow& row);

  // What every tick's think reads comes first, on one cache line: the scorer is large and is read twice a second.
  EffectContext& engine_;
  Camp camp_;
  std::optional<int> start_power_;  // the robot waits once until it has this much
  double next_think_ = 0;
  double next_card_ = 0;
  double next_qte_ = 0;
  CardScorer scorer_;
  UnitList heroes_;  // scratch
  std::vector<std::pair<int, const AiRow*>> rows_;
};

}  // namespace tarvo
