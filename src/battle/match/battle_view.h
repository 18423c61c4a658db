// The battle as a screen sees it: every part of the engine that is drawn or shown, read-only. Whatever a screen does
// to a battle goes in through match/player_input.h; whatever happens in it comes out through the observer, the
// events heard here and these reads. A view is a handle: copy it freely, but not past the engine's end.
// This header names the parts; match/battle_view_parts.h brings in their own headers, for a screen that reads them.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <vector>

#include "base/geometry.h"
#include "base/tile_map_data.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_event_pool.h"
#include "battle/core/battle_fwd.h"
#include "battle/match/battle_state.h"

namespace tarvo {

struct CarriedState;
struct Indicator;
struct PhysicsDebugLine;

using ConstUnits = std::span<const BattleUnit* const>;

// The units on the field, as the registry keeps them.
class UnitsView {
 public:
  explicit UnitsView(const UnitRegistry& units) : units_(&units) {}

  // In order of entry; CAMP_BOTH for both camps.
  ConstUnits getAliveUnits(Camp camp) const;
  // The camp's base and, in the boss mode, its bosses.
  ConstUnits aliveBaseUnits(Camp camp) const;
  const BattleUnit* firstBase(Camp camp) const;
  // The alive heroes that have finished deploying.
  std::vector<const BattleUnit*> getStagedHeroUnits(Camp camp) const;
  const BattleUnit* findUnitByEntityId(Camp camp, int entity_id) const;
  const BattleUnit* getUnitById(Camp camp, int card_id) const;
  // Null once it has left the field.
  const SkillShot* findProjectile(int entity_id) const;
  int getPeopleCount(Camp camp) const;

 private:
  const UnitRegistry* units_;
};

class BattleView {
 public:
  explicit BattleView(const BattleEngine& engine) : engine_(&engine) {}

  // The life cycle and the clock.
  bool started() const;
  bool running() const;
  bool removed() const;
  bool frozen() const;
  const std::optional<BattleResult>& result() const;
  int ticks() const;
  double timeElapsed() const;
  double timeLimit() const;  // seconds left
  // Whether a ranked client is catching up on frames it missed, or a replay is being fast-forwarded.
  bool catchingUp() const;

  // The kind of battle.
  const BattleParams& params() const;
  BattleMode mode() const;
  bool isRanked() const;
  bool isTrialArena() const;
  bool isRobotCamp(Camp camp) const;
  bool autoFightEnabled() const;
  WaveInfo waveInfo() const;
  // The endless mode's wave, from 1; 0 in every other mode.
  int endlessWave() const;

  // The side in front of the screen.
  bool needMirror() const;
  Camp localCamp() const;
  Vec2 getMirrorPosition(Vec2 point) const;
  bool runWithScene() const;

  // The parts.
  const ConfigReader& config() const;
  const TileMapData& tileMap() const;
  UnitsView units() const;
  const DeckData& getDeckData(Camp camp) const;
  const BattleRect& getBattleRect(Camp camp) const;
  const BattleStatistics& statistics() const;
  Vec2 getAgentVelocity(int rvo_index) const;
  std::vector<PhysicsDebugLine> physicsDebugLines() const;
  const AStarProxy& astar() const;
  // The developers' potential-field walker: whether one is attached, a unit's agent in it, and the fields that an agent
  // feels, tile by tile (none until it has walked).
  bool hasPfSimulator() const;
  std::optional<int> pfIndex(const BattleUnit& unit) const;
  std::vector<std::pair<TilePos, int>> pfAgentFields(int agent) const;
  // What the camp's living cards would carry into the next fight of a trial.
  std::map<int, CarriedState> carriedStates(Camp camp) const;
  // Whom the card's ultimate would aim at if it landed at this point, as the local player sees it.
  std::optional<Indicator> ultimateAim(Vec2 point, const UnitData& card) const;

  // Hears the battle's events (core/battle_events.h) until the owner unregisters or goes.
  template <typename... Data, typename Function>
  void listen(const Event<Data...>& event, const Owner& owner, Function function) const {
    events().registerEvent(event, owner, std::move(function));
  }
  void stopListening(const Owner& owner) const { events().unRegisterEvent(owner); }

  friend bool operator==(const BattleView&, const BattleView&) = default;

 private:
  BattleEventPool& events() const;

  const BattleEngine* engine_;
};

// The battle that a unit, a projectile or a skill belongs to.
BattleView battleOf(const Entity& entity);
BattleView battleOf(const Skill& skill);

}  // namespace tarvo
