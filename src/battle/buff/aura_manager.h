// The auras of one battle. They act on demand, whenever a unit's properties, speeds or scale are asked for, and in one
// pass per tick that changes health and taunts.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/geometry.h"

#include "base/lifetime.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"
#include "battle/unit/status.h"

namespace tarvo {

struct Neighbor;
struct PropertySet;

class AuraManager {
 public:
  struct AuraMark {
    MarkRecord record;
    const BuffBase* buff;
  };

  // Listens for deaths on the engine's event pool, which must exist by now.
  explicit AuraManager(EffectContext& engine);
  ~AuraManager();

  void update(double dt);
  // The battle is being emptied.
  void onRemoved();

  void addBuff(BuffBase& aura);
  void removeBuff(BuffBase& aura);
  // Removes the first aura of that id.
  void removeBuffById(int buff_id);
  // An aura now applies other values than before.
  void auraValuesChanged() { ++list_changes_; }
  const std::vector<BuffBase*>& getBuffList() const { return buff_list_; }

  // Folds over the auras that cover the unit, oldest first.

  void auraBuffAply(const BattleUnit& unit, PropertySet& props) const;
  // A count that moves on whenever what auraBuffAply gives may have changed for a unit that stays as it is: an aura
  // came, went or applies other values, or its owner moved, or it or its caster changed camp. None while an aura
  // depends on more.
  std::optional<std::uint64_t> propertyChanges() const;
  double auraAttackSpeedFactor(const BattleUnit& unit, double factor) const;
  double auraMoveSpeedFactor(const BattleUnit& unit, double factor) const;
  double auraBuffScaleFactor(const BattleUnit& unit, double factor) const;
  double auraExtraDamageToOtherRace(const BattleUnit& attacker, double damage, const BattleUnit& target) const;

  // Whether the unit is one of the heroes that the aura is meant for, at any distance.
  static bool isInGroup(const BuffBase& aura, const BattleUnit& unit);
  // Whether it is also within the aura's range of its owner.
  static bool checkUnitInAura(const BuffBase& aura, const BattleUnit& unit);

  // A battle-wide mark, held by the first aura that set it. Valid until the auras next change.
  const AuraMark* findMark(Mark mark) const;

 private:
  void findMembers(const BuffBase& aura);
  void updateMembers(BuffBase& aura, double dt);
  void removeUnitBuff(const BattleUnit& dead);

  // Where an aura that changes properties stands, as auraBuffAply reads it besides the unit and the aura itself.
  struct Stand {
    const BattleUnit* owner = nullptr;
    const BattleUnit* reference = nullptr;  // whoever cast it
    bool ranged = false;
    Vec2 owner_position;
    Camp owner_camp = CAMP_PLAYER;
    Camp reference_camp = CAMP_PLAYER;
  };
  void restand() const;
  bool standsAsBefore() const;

  EffectContext& engine_;
  std::vector<BuffBase*> buff_list_;
  std::uint64_t list_changes_ = 0;
  // As propertyChanges last saw them, for the list as it was after that many changes.
  mutable std::vector<Stand> stands_;
  mutable std::uint64_t stands_of_ = UINT64_MAX;
  mutable bool unsteady_ = false;  // an aura depends on more
  mutable std::uint64_t stand_changes_ = 0;
  std::vector<BuffBase*> pass_;  // the auras as they stood when this tick's pass began
  UnitList members_;             // of the aura that the pass is at
  std::vector<Neighbor> neighbors_;
  std::vector<std::pair<Mark, AuraMark>> mark_list_;
  Owner handlers_;
};

}  // namespace tarvo
