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
  explicit BattleStatistics(BattleEngine& engine) : engine_(engine) {}
  BattleStatistics(const BattleStatistics&) = delete;  // its slots point into its own tables

  void doStatistic(Statistic kind, const BattleUnit* unit, double amount);
  const StatisticTable& table(Camp camp, Statistic kind) const { return tables_[camp][static_cast<int>(kind)]; }
  const StatisticRecord& record() const { return tables_; }

  // Fires EVENT_MULTI_KILL from a hero's second hero kill within MULTI_KILL_TIME of the one before.
  void doKillerStatictis(const BattleUnit* killer, const BattleUnit& victim);
  void updateKillerStatictis(double dt);

 private:
  struct KillRun {
    double kill_time = 0;  // seconds left in the window
    int kill_count = 0;
  };

  // The entries that one unit has in its camp's tables, kept beside them so that each amount counted finds its entry
  // without a search; the tables' nodes never move. Beside each, the unit's name as the entry last took it: a name is
  // a view of its table row, so one that starts at the same place is the same name, and a transform is seen without
  // comparing text.
  struct Slot {
    std::array<StatisticEntry*, 3> entries{};
    std::array<std::string_view, 3> names{};
  };
  struct Found {
    StatisticEntry& entry;
    std::string_view* name;  // null for a unit that has no slot
  };
  Found entryOf(Camp camp, Statistic kind, int entity_id);

  BattleEngine& engine_;
  StatisticRecord tables_;
  PerCamp<std::vector<int>> slot_of_;  // by entity id: 1 + the unit's place in `slots_`, or 0
  PerCamp<std::vector<Slot>> slots_;
  PerCamp<std::map<int, KillRun>> kill_runs_;  // by the killer's entity id; open windows only
};

}  // namespace tarvo
