// The targeting columns of a skill row, parsed once, and the scores by which strategies rank units.
#pragma once

#include <cstdint>
#include <optional>

#include "base/geometry.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"

namespace tarvo {

struct SkillDataRow;

class TargetRules {
 public:
  explicit TargetRules(const SkillDataRow& row);

  // The race, mate, exclusion and parameter filters.
  bool accepts(const BattleUnit& unit, const BattleUnit& caster) const;
  // The exclusions alone. A card that is still in the hand has no caster.
  bool excludes(const BattleUnit& unit, const BattleUnit* caster) const;
  bool acceptsRace(int unit_race) const { return race_ == 0 || (race_ > 0 ? unit_race == race_ : unit_race != -race_); }

  TargetStrategy strategy;       // never DEFAULT_SEL
  int number;                    // at least 1
  bool without_target;           // the skill may be cast at nothing
  std::optional<int> parameter;  // `target_param` as a number: a race, a mate or a cost
  double require_number;         // `trigger_require_arg1`
  bool require_inverted;

 private:
  int race_;
  int mate_;
  std::uint32_t exclusions_ = 0;  // a bit per TargetFilter
  std::optional<int> hero_type_;
  std::optional<int> unit_id_;
};

// Whether the strategy ranks the units in reach.
bool isScoredStrategy(TargetStrategy strategy);
// The highest score is the best target. `from` is a plane point.
double strategyScore(TargetStrategy strategy, const BattleUnit& candidate, Vec2 from);
// What a caster adds to that: soldiers come late, and for an assassin bases come last.
double unitTargetBonus(const BattleUnit& candidate, bool for_assassin);

}  // namespace tarvo
