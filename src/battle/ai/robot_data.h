// The computer opponent: twice a second it scores the cards in its camp's hand, plays the best when that is good
// enough, and fires its heroes' ultimates. It draws only from the battle's generator, so a replay repeats it.
#pragma once

#include <memory>

#include "base/geometry.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"

namespace tarvo {

struct AiRow;
class CardScorer;

struct CardChoice {
  CardPtr card;  // null when no card can be chosen
  double score = 0;
  const AiRow* row = nullptr;
};

class RobotData {
 public:
  RobotData(BattleEngine& engine, Camp camp);
  ~RobotData();

  void think(double dt);

  // The best card of the hand; of equal scores the earlier.
  CardChoice analysePriority();
  Vec2 selectLandingPosition(const UnitData& card, const AiRow& row);
  // Whether the moment has come for the hero's ultimate.
  bool tryQte(BattleUnit& unit);

 private:
  void initialize();
  void playBestCard();
  void fireUltimate();
  Vec2 landingSpot(const UnitData& card, const AiRow& row);
  Vec2 spreadTowardsHome(int spread_degrees);
  bool firingRuleHolds(BattleUnit& unit, const AiRow& row);

  BattleEngine& engine_;
  Camp camp_;
  std::unique_ptr<CardScorer> scorer_;  // made by the first think
  UnitList heroes_;                     // scratch
  bool inited_ = false;
  int start_power_ = 0;  // the robot waits once until it has this much
  double next_think_ = 0;
  double next_card_ = 0;
  double next_qte_ = 0;
};

}  // namespace tarvo
