// The auras of one battle. They act on demand, whenever a unit's properties, speeds or scale are asked for, and in one
// pass per tick that changes health and taunts.
#pragma once

#include <vector>

#include "base/lifetime.h"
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
  explicit AuraManager(BattleEngine& engine);
  ~AuraManager();

  void update(double dt);
  // The battle is being emptied.
  void onRemoved();

  void addBuff(BuffBase& aura);
  void removeBuff(BuffBase& aura);
  // Removes the first aura of that id.
  void removeBuffById(int buff_id);
  const std::vector<BuffBase*>& getBuffList() const { return buff_list_; }

  // Folds over the auras that cover the unit, oldest first.

  void auraBuffAply(const BattleUnit& unit, PropertySet& props) const;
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

  BattleEngine& engine_;
  std::vector<BuffBase*> buff_list_;
  std::vector<BuffBase*> pass_;  // the auras as they stood when this tick's pass began
  UnitList members_;             // of the aura that the pass is at
  std::vector<Neighbor> neighbors_;
  std::vector<std::pair<Mark, AuraMark>> mark_list_;
  Owner handlers_;
};

}  // namespace tarvo
