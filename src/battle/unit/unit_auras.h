// The auras of one battle as the units ask them: what those that cover a unit make of its properties, speeds, size and
// hits, on demand. The aura manager (buff/aura_manager.h) extends this with their coming and going and with the pass
// that changes health and taunts each tick.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/geometry.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"
#include "battle/unit/status.h"

namespace tarvo {

class BuffEntry;
struct PropertySet;

class UnitAuras {
 public:
  struct AuraMark {
    MarkRecord record;
    const BuffEntry* buff;
  };

  // An aura now applies other values than before.
  void auraValuesChanged() { ++list_changes_; }
  const std::vector<BuffEntry*>& getBuffList() const { return buff_list_; }

  // Folds over the auras that cover the unit, oldest first.

  void auraBuffAply(const BattleUnit& unit, PropertySet& props) const;
  // A count that moves on whenever what auraBuffAply gives may have changed for a unit that stays as it is: an aura
  // came, went or applies other values, or its owner moved, or it or its caster changed camp. None while an aura
  // depends on more. `camp_changes` counts the changes of camp of all units so far (PhysicsLayer::campChanges): while
  // it stands, no camp is looked at.
  std::optional<std::uint64_t> propertyChanges(std::uint64_t camp_changes) const;
  // Whether one of the auras that change properties reaches by range, so that the folds read where a unit stands: as
  // the last propertyChanges found them.
  bool propertyAurasReachByRange() const { return property_watch_.ranged > 0; }
  double auraAttackSpeedFactor(const BattleUnit& unit, double factor) const;
  double auraMoveSpeedFactor(const BattleUnit& unit, double factor) const;
  double auraBuffScaleFactor(const BattleUnit& unit, double factor) const;
  double auraExtraDamageToOtherRace(const BattleUnit& attacker, double damage, const BattleUnit& target) const;

  // Whether the unit is one of the heroes that the aura is meant for, at any distance.
  static bool isInGroup(const BuffEntry& aura, const BattleUnit& unit);
  // Whether it is also within the aura's range of its owner.
  static bool checkUnitInAura(const BuffEntry& aura, const BattleUnit& unit);

  // A battle-wide mark, held by the first aura that set it. Valid until the auras next change.
  const AuraMark* findMark(Mark mark) const;
  // The auras that double heals, in the list's order. Valid until the auras next change.
  const std::vector<const BuffEntry*>& doubleHealAuras() const {
    return double_heal_auras_.of == list_changes_ ? double_heal_auras_.auras : listDoubleHealAuras();
  }

 protected:
  UnitAuras() = default;
  ~UnitAuras() = default;
  UnitAuras(const UnitAuras&) = delete;
  UnitAuras& operator=(const UnitAuras&) = delete;

  // The stricter test, for properties and for the periodic pass: it goes by whoever cast the aura, and a friendly aura
  // leaves that unit out.
  static bool targetMathBuff(const BuffEntry& aura, const BattleUnit& unit);

  std::vector<BuffEntry*> buff_list_;
  std::uint64_t list_changes_ = 0;
  std::vector<std::pair<Mark, AuraMark>> mark_list_;

 private:
  // Where an aura stands, as a fold reads it besides the unit and the aura itself.
  struct Stand {
    const BattleUnit* owner = nullptr;
    const BattleUnit* reference = nullptr;  // whoever cast it
    bool ranged = false;
    Vec2 owner_position;
    Camp owner_camp = CAMP_PLAYER;
    Camp reference_camp = CAMP_PLAYER;
  };
  // The stands of the auras that one kind of fold reads, as its count last saw them, for the list as it was after
  // that many changes, and the camps as they were after that many changes of camp. The ranged ones come first.
  struct Watch {
    std::vector<Stand> stands;
    std::size_t ranged = 0;
    std::uint64_t stands_of = UINT64_MAX;
    std::uint64_t camps_of = 0;
    bool unsteady = false;  // an aura depends on more
    std::uint64_t changes = 0;
  };
  template <typename Reads>
  std::uint64_t changesOf(Watch& watch, std::uint64_t camp_changes, Reads reads) const;
  static bool standsAsBefore(Watch& watch, std::uint64_t camp_changes);

  // The auras that change attack speeds, and those that change walking speeds, in the list's order.
  const std::vector<const BuffEntry*>& attackSpeedAuras() const {
    return attack_speed_auras_.of == list_changes_ ? attack_speed_auras_.auras : listAttackSpeedAuras();
  }
  const std::vector<const BuffEntry*>& moveSpeedAuras() const {
    return move_speed_auras_.of == list_changes_ ? move_speed_auras_.auras : listMoveSpeedAuras();
  }
  // The auras that scale units, in the list's order.
  const std::vector<const BuffEntry*>& scaleAuras() const {
    return scale_auras_.of == list_changes_ ? scale_auras_.auras : listScaleAuras();
  }
  // The auras that change properties, in the list's order.
  const std::vector<const BuffEntry*>& propertyAuras() const {
    return property_auras_.of == list_changes_ ? property_auras_.auras : listPropertyAuras();
  }
  const std::vector<const BuffEntry*>& listPropertyAuras() const;
  const std::vector<const BuffEntry*>& listAttackSpeedAuras() const;
  const std::vector<const BuffEntry*>& listMoveSpeedAuras() const;
  const std::vector<const BuffEntry*>& listScaleAuras() const;
  const std::vector<const BuffEntry*>& listDoubleHealAuras() const;

  mutable Watch property_watch_;
  // Some of the auras, for the list as it was after that many changes.
  struct Filtered {
    std::vector<const BuffEntry*> auras;
    std::uint64_t of = UINT64_MAX;
  };
  template <typename Keeps>
  const std::vector<const BuffEntry*>& refilter(Filtered& filtered, Keeps keeps) const;
  mutable Filtered property_auras_;
  mutable Filtered attack_speed_auras_;
  mutable Filtered move_speed_auras_;
  mutable Filtered scale_auras_;
  mutable Filtered double_heal_auras_;
};

}  // namespace tarvo
