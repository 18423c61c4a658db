// Who dealt, took and healed how much, for the result screens; and the multi-kill windows behind the kill banner.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"

namespace tarvo {

class BattleEventPool;

enum class Statistic {
  HIT,   // damage dealt
  HURT,  // damage aimed at the unit, before its own reductions
  HEAL,  // healing given
};

// Holds no pointer into the battle, so a copy may outlive it.
struct StatisticEntry {
  std::string res;  // the unit's resource name, after a "#" for a summoned one
  double value = 0;
  std::shared_ptr<const UnitData> card;
  bool summoned = false;
};

using StatisticTable = std::map<int, StatisticEntry>;  // by entity id
// Each camp's tables, by `Statistic`.
using StatisticRecord = PerCamp<std::array<StatisticTable, 3>>;

class BattleStatistics {
 public:
  // Fires the multi-kill events into `events`, which must outlive it.
  explicit BattleStatistics(BattleEventPool& events) : events_(events) {}
  BattleStatistics(const BattleStatistics&) = delete;  // its slots point at the battle's units

  void doStatistic(Statistic kind, const BattleUnit* unit, double amount);
  // The tables are made from the slots when they are read after something was counted: a reference holds until then.
  const StatisticTable& table(Camp camp, Statistic kind) const { return record()[camp][static_cast<int>(kind)]; }
  const StatisticRecord& record() const;

  // Fires EVENT_MULTI_KILL from a hero's second hero kill within MULTI_KILL_TIME of the one before.
  void doKillerStatictis(const BattleUnit* killer, const BattleUnit& victim);
  void updateKillerStatictis(double dt);

 private:
  struct KillRun {
    int killer = 0;        // entity id
    double kill_time = 0;  // seconds left in the window
    int kill_count = 0;
  };

  // What one unit has counted of one kind, under the name it had when it last counted: the name changes when the
  // unit transforms. A name is a view of its table row.
  struct Count {
    double value = 0;
    std::string_view name;
    bool counted = false;
  };
  // A unit's counts in a camp, found by its entity id without a search. Its card and whether it was summoned are
  // its own for life.
  struct Slot {
    const BattleUnit* unit = nullptr;
    std::array<Count, 3> counts{};
  };
  Slot& slotOf(const BattleUnit& unit);
  // A unit's first count, or one of a unit without an id: out of line, so that finding a slot, on every hit and
  // heal, keeps to a small frame.
  [[gnu::cold, gnu::noinline]] Slot& addSlot(const BattleUnit& unit);
  [[gnu::noinline]] static void countDown(std::vector<KillRun>& runs, double dt);

  BattleEventPool& events_;
  // Read by every tick, and so on the line of the slots' index, which every hit reads.
  PerCamp<std::vector<KillRun>> kill_runs_;  // open windows only, a killer's at most once
  PerCamp<std::vector<int>> slot_of_;        // by entity id: 1 + the unit's place in `slots_`, or 0
  PerCamp<std::vector<Slot>> slots_;         // in the order the units first counted
  mutable StatisticRecord tables_;
  mutable bool tables_stale_ = false;
};

}  // namespace tarvo
