// The auras of one battle. They act on demand, whenever a unit's properties, speeds or scale are asked for (the units'
// view, unit/unit_auras.h, which this extends), and in one pass per tick that changes health and taunts.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/geometry.h"

#include "base/lifetime.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"
#include "battle/unit/status.h"
#include "battle/unit/unit_auras.h"

namespace tarvo {

struct Neighbor;

class AuraManager : public UnitAuras {
 public:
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
  // The aura, which had no end, has been given one: the pass counts its time from now on, this pass included.
  void auraGotAnEnd(const BuffBase& aura);

 private:
  void findMembers(const BuffBase& aura);
  void updateMembers(BuffBase& aura, double dt);
  void removeUnitBuff(const BattleUnit& dead);

  // An aura of the periodic pass, with whether the pass updates its members: a fact of its row, kept here so that the
  // pass reads no row of an aura that only counts its time. An idle one neither updates members nor has an end, so
  // that without a scene the pass has nothing to do with it and does not read it; it stays idle until it is given an
  // end, which only setTimeLeft does.
  struct Passing {
    BuffBase* aura;
    bool updates_members;
    bool idle;
  };
  void takePass();

  EffectContext& engine_;
  std::vector<Passing> pass_;           // the auras as they stood when the last pass began
  std::uint64_t pass_of_ = UINT64_MAX;  // the list's changes as pass_ was taken: it is taken again after a change
  std::size_t busy_ = 0;                // the auras of pass_ that are not idle
  UnitList members_;                    // of the aura that the pass is at
  std::vector<Neighbor> neighbors_;
  Owner handlers_;
};

}  // namespace tarvo
