// What a card in the robot's hand is worth in the present situation. The weights come from the two AI tables.
#pragma once

#include <array>
#include <vector>

#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"

namespace tarvo {

struct AiRow;

// A unit's hit points in per cent of the limit it was born with.
double healthShare(const BattleUnit& unit);

class CardScorer {
 public:
  // What a card gains by the place it takes in the line.
  struct PositionScores {
    double front = 0;
    double back = 0;
    double angle = 0;
  };

  CardScorer(const EffectContext& engine, Camp camp);

  // Takes in the heroes on the field and what is the same for every card as they stand; call it before scoring the
  // cards of a hand, which changes none.
  void look();
  double score(const UnitData& card, const AiRow& row);

  // Rises evenly from `min_pri` to `max_pri` as the count goes through its range; the punishment outside it.
  static double calculateUltSklPriority(int count, int min_count, int max_count, double min_pri, double max_pri,
                                        double punishment);
  static double calculatePosPriority(const UnitData& card, const PositionScores& values);

 private:
  // The weights of the AI parameter table by position, read once.
  static std::vector<double> readParams(const EffectContext& engine);
  double param(int position) const { return params_[static_cast<size_t>(position)]; }
  double paramUnless(double own_value, int position) const { return own_value != 0 ? own_value : param(position); }
  PositionScores positionScores(int position) const;

  double costScore(const UnitData& card) const;
  double ultimateScore(const AiRow& row);
  int countHeroes(const AiRow& row) const;
  int countFrontArea(const AiRow& row);
  int countHand(const AiRow& row) const;
  const PositionScores& lineNeeds() const;
  double matchUpScore(const AiRow& row);
  double matchUpOnField(const AiRow& row) const;
  double situationScore() const;
  int heroesBehind() const;
  // The staged heroes of the player's camp or the enemy's, in the registry's order, as of the last look.
  const std::vector<const BattleUnit*>& staged(Camp camp) const;
  // Whether one of the staged heroes of the player's or the enemy's camp is of a unit id in the list.
  bool stagesAnyOf(Camp camp, const std::vector<int>& unit_ids) const;
  static size_t shelfOf(Camp camp);

  const EffectContext& engine_;
  Camp camp_;
  const DeckData& deck_;
  std::vector<double> params_;
  PositionScores no_tank_pris_;
  PositionScores tank_low_hp_pris_;
  PositionScores tank_high_hp_pris_;
  PositionScores double_tank_pris_;
  UnitList front_area_;                                   // scratch
  std::array<std::vector<const BattleUnit*>, 2> staged_;  // the player's camp and the enemy's
  std::array<std::vector<int>, 2> staged_ids_;            // their unit ids, of the player's camp and the enemy's
  std::vector<int> looked_ids_;                           // scratch
  // The match-up scores of the rows met since the staged ids last changed, which alone they depend on.
  std::vector<std::pair<const AiRow*, double>> match_ups_;
  double situation_ = 0;                        // as of the last look
  const PositionScores* line_needs_ = nullptr;  // as of the last look
};

}  // namespace tarvo
