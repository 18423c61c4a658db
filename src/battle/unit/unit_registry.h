// The battle's population. Every unit, spell and projectile enters through here and is owned here: units and spells
// until the engine is emptied, dead or not; projectiles until a while after they end. Every floor from the units up
// reads and asks it; its operations deploy, record and count for the match, so they are the match's own
// (match/unit_registry.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"
#include "battle/core/pooled.h"
#include "battle/core/scratch_lists.h"

namespace tarvo {

// A card on its way onto the field.
struct Deployment {
  CardPtr card;
  Camp camp = CAMP_PLAYER;
  Vec2 position = {};
  Direction direction = UP_RIGHT;
  double scale = COMMON_UNIT_SCALE;
  bool summoned = false;    // by a skill: never queued, limited or recorded
  double deploy_extra = 0;  // seconds
  BattleUnit* master = nullptr;
  bool no_record = false;  // a replay makes it again by itself, or it comes from the record
  bool by_hand = false;    // dropped by a player, so the camp's lord throws it
};

// `target_type` is a SKL_TARGET_TYPE_*, negated to leave bosses out, or 0 for any unit; CAMP_BOTH matches either camp.
bool isUnitMatch(const BattleUnit& unit, Camp camp, int target_type);
bool isUnitHero(const BattleUnit& unit);

// A list of units that is the caller's until it goes out of scope.
using UnitLease = ScratchLists<BattleUnit*>::Lease;

class UnitRegistry {
 public:
  explicit UnitRegistry(BattleEngine& engine);
  ~UnitRegistry();

  // Null when the unit does not exist yet (queued by a freeze, or sent to the fight server) or is over the people
  // limit. A summon is always made.
  BattleUnit* addUnit(Deployment deployment);
  // Whether the deployment would find the people limit reached once the deployments that a freeze holds back have
  // been made: those are checked again when their turn comes, and one refused then has already been paid for.
  bool overPeopleLimitAfterWaiting(const Deployment& deployment) const;
  // The last step of addUnit: makes the unit here and now, with no queue, limit or record.
  BattleUnit& deploy(const Deployment& deployment);
  // One unit at each offset of the named formation.
  void addUnitFormation(std::string_view formation, const Deployment& deployment);
  // Heroes only. A temporary change (a charm) leaves the unit counted for the camp it came from.
  void changeUnitCamp(BattleUnit& unit, Camp camp, bool temporary);
  void rebornUnit(BattleUnit& unit);
  // The unit's death is complete: it leaves the alive lists, the counts and the physics plane.
  void onUnitDie(BattleUnit& unit);
  // Projectiles, lasers and chains. One that a scene heard of is released a few seconds after its end, the others at
  // it, the observer told first: whoever must reach a shot later keeps its entity id and looks it up here.
  SkillShot& addProjectile(Pooled<SkillShot> shot);
  // Makes a shot in the room of those released, for addProjectile.
  template <class Shot, class... Args>
  Pooled<Shot> makeShot(Args&&... args) {
    return makePooled<Shot>(shot_pool_, std::forward<Args>(args)...);
  }
  // Null once it has left the field.
  SkillShot* findProjectile(int entity_id) const;
  // The room of the units and of what they own (their skills, the skills' lists, their buffs), cut in the order they
  // are made, so that a unit's skills lie just after it rather than in a pool of their own: the factories make theirs
  // here. It outlives the factories and all they make.
  ObjectPool& unitRoom() { return unit_pool_; }

  // Lets two units walk through each other, and undoes that.
  void insertExlusion(const BattleUnit* a, const BattleUnit* b);
  void removeExlusion(const BattleUnit* a, const BattleUnit* b);

  // The live list, in order of entry; spells are never in it. Copy it before a walk that can kill or summon.
  const UnitList& getAliveUnits(Camp camp) const { return camp == CAMP_BOTH ? all_alive_ : camps_[camp].alive; }
  UnitLease getAliveHeroUnits(Camp camp, int target_type = SKL_TARGET_TYPE_HERO) const;
  // The alive heroes that have finished deploying.
  UnitLease getStagedHeroUnits(Camp camp) const;
  // A copy to walk while the walk may change the list.
  UnitLease copyOf(const UnitList& list) const { return lists_.copyOf(list); }
  // The camp's base and, in the boss mode, its bosses.
  const UnitList& aliveBaseUnits(Camp camp) const { return camps_[camp].bases; }
  // The camp's live units that may carry its front line, neither bases nor assassins, in the order of the live list.
  const UnitList& aliveVanguard(Camp camp) const { return camps_[camp].vanguard; }
  BattleUnit* firstBase(Camp camp) const;
  // The graveyard, in order of leaving.
  const UnitList& deadUnitList() const { return dead_unit_list_; }
  const UnitList& unitList() const { return unit_list_; }
  const UnitList& magicList() const { return magic_list_; }
  const std::vector<SkillShot*>& projectileList() const { return projectile_list_; }
  BattleUnit* findUnitByEntityId(Camp camp, int entity_id) const;
  BattleUnit* getUnitById(Camp camp, int card_id) const;

  // The largest body of the camp's living heroes (of either camp for CAMP_BOTH): the farthest that a hero within some
  // reach of its own edge can stand is that reach and this.
  double largestHeroRadius(Camp camp) const;
  // A unit's body has changed size.
  void noteResized() { ++size_changes_; }

  // A charmed unit still counts for the camp it came from.
  int aliveCount(Camp camp) const { return static_cast<int>(camps_[camp].counted.size()); }
  int getPeopleCount(Camp camp) const { return camps_[camp].people_count; }

  // Steps of the engine's tick and life cycle.
  void addWaitingUnits();
  void updateObjs(double dt);
  void freeze();
  void unfreeze();
  void onRemoved();

 private:
  struct CampUnits {
    UnitList alive;
    UnitList vanguard;  // those of `alive` that the front line follows, kept as it changes: the tick reads it
    UnitList bases;
    UnitList counted;
    int people_count = 0;
  };

  bool overPeopleLimit(const Deployment& deployment, int waiting = 0) const;
  void enterField(BattleUnit& unit);
  void addAgent(BattleUnit& unit);
  void countIn(BattleUnit& unit);
  void countOut(BattleUnit& unit);
  void countPeople(const BattleUnit& unit, Camp camp, int change);
  void giveRuneCopyBuff(BattleUnit& unit) const;
  void bury(BattleUnit& unit);
  void retire(SkillShot& shot);
  void releaseRetiredShots();

  BattleEngine& engine_;
  ObjectPool unit_pool_;  // before the units, which it outlives
  std::vector<Pooled<Entity>> owned_;
  UnitList unit_list_;
  UnitList dead_unit_list_;
  UnitList magic_list_;
  std::vector<SkillShot*> projectile_list_;
  ObjectPool shot_pool_;                  // before the shots, which it outlives
  std::vector<Pooled<SkillShot>> shots_;  // those in projectile_list_
  struct RetiredShot {
    Pooled<SkillShot> shot;
    int release_tick = 0;
  };
  std::vector<RetiredShot> retired_shots_;  // in order of their end; those before `first_retired_` are released
  std::size_t first_retired_ = 0;
  UnitList all_alive_;
  PerCamp<CampUnits> camps_;
  // Moves on with every change of the alive lists and of a body's size.
  std::uint64_t size_changes_ = 0;
  struct LargestHero {
    std::uint64_t as_of = UINT64_MAX;
    double radius = 0;
  };
  mutable std::array<LargestHero, 3> largest_heroes_;
  mutable ScratchLists<BattleUnit*> lists_;  // the player's camp, the enemy's, both
  std::vector<Deployment> unit_waiting_queue_;
};

}  // namespace tarvo
