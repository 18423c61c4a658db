// Steps that many skills share and that need nothing of the skill itself.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "battle/core/battle_observer.h"
#include "battle/core/battle_random.h"
#include "battle/skill/effect_context.h"
#include "battle/skill/skill.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/progression.h"
#include "battle/unit/unit_registry.h"
#include "config/arg.h"

namespace tarvo {

// A class parameter in its unit.

inline double asGiven(const Arg& arg) { return arg.number(); }
inline double percent(const Arg& arg) { return arg.number() / 100; }
inline double tenThousandths(const Arg& arg) { return arg.number() / 10000; }
inline double milliseconds(const Arg& arg) { return arg.number() / 1000; }  // gives seconds

// Units.

// The living heroes of the camp that pass the test.
template <typename Test>
int countHeroes(const EffectContext& engine, Camp camp, Test test) {
  const auto counts = [&](const BattleUnit* unit) { return unit->isHero() && test(*unit); };
  return static_cast<int>(std::ranges::count_if(engine.units().getAliveUnits(camp), counts));
}
inline int countHeroes(const EffectContext& engine, Camp camp) {
  return countHeroes(engine, camp, [](const BattleUnit&) { return true; });
}

// Calls `visit` with each of the unit's skills of that id.
template <typename Visit>
void forEachSkillWithId(const BattleUnit& unit, int skill_id, Visit visit) {
  for (std::size_t i = 0; i < unit.skill_list.size(); ++i) {
    if (unit.skill_list[i]->id() == skill_id) visit(skillOf(*unit.skill_list[i]));
  }
}

// Takes a living unit off the field with its death action, but with no death event and no killer.
void dismiss(BattleUnit& unit, std::string_view effect = {});
// A heal with all its modifiers. It fires EVENT_UNIT_HEAL only when a skill is given.
void heal(BattleUnit& unit, double amount, BattleUnit* healer, Skill* skill = nullptr);
inline bool isUntouchable(const BattleUnit& unit) {
  return unit.buff_effects.hasAny(ControlEffect::BUILDING, ControlEffect::INVULNERABLE);
}
// Buildings, the invulnerable and the fixed are not knocked about by skills.
bool resistsKnocks(const BattleUnit& unit);

// A buff that lasts for as long as a skill holds it. Its row should let copies stack (`unique` 0).
class HeldBuff {
 public:
  // Lets go of the one held before.
  void give(BattleUnit& unit, int buff_id, double seconds = FOREVER);
  void release();

 private:
  BattleUnit* owner_ = nullptr;
  std::uint64_t serial_ = 0;
};

// Places. All points are stage points.

// From centre to centre, of length 1.
Vec2 headingTo(const BattleUnit& from, const BattleUnit& to);
// Whether `to` lies towards the lower left end of the lane, seen from `from`.
bool liesDownward(const BattleUnit& from, const BattleUnit& to);
// The screen direction of the lane towards that end.
constexpr Vec2 laneDiagonal(bool downward) { return downward ? Vec2{-2, -1} : Vec2{2, 1}; }
// The nearest ground that a unit may stand on, within `limit` rings of tiles; else the point itself. Rounded.
Vec2 nearestGround(const BattleContext& engine, Camp camp, Vec2 point, int limit = 300);
// Ground on the far side of `target` as `mover` sees it, with `gap` between the two bodies.
Vec2 groundBehind(const BattleUnit& mover, const BattleUnit& target, double gap);
// Puts the unit there at once.
void teleport(BattleUnit& unit, Vec2 point);
// Moves its agent there, which the unit follows at its next update, and slides its figure over.
void slide(BattleUnit& unit, Vec2 point, double seconds);

// Cards.

// As strong as the unit's own card, with its camp's treasures.
Progression ownProgression(const BattleUnit& unit);
// What the summon table gives for the unit's level, with its camp's treasures.
Progression summonTableProgression(const BattleUnit& unit);
// The ids of the heroes that may be handed out and whose unit row passes the test, in table order.
std::vector<int> visibleHeroes(const ConfigReader& config, const std::function<bool(const UnitInfoRow&)>& test);

// Takes a random element out of a list that is not empty, with one draw.
template <typename T>
T takeRandom(BattleRandom& random, std::vector<T>& list) {
  const auto place = list.begin() + static_cast<std::ptrdiff_t>(random.index(list.size()));
  T taken = std::move(*place);
  list.erase(place);
  return taken;
}

// Looks.

inline void popup(const BattleUnit& unit, const Popup& what) { unit.engine().observer().popupCreate(unit, what); }
inline void cueFigure(const BattleUnit& unit, FigureCue cue) { unit.engine().observer().onFigureCue(unit, cue); }

}  // namespace tarvo
