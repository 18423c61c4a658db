#include "battle/unit/battle_statistics.h"

#include <algorithm>
#include <utility>

#include "battle/core/battle_events.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_data.h"

namespace tarvo {

void BattleStatistics::doStatistic(Statistic kind, const BattleUnit* unit, double amount) {
  if (!unit) return;
  Count& count = slotOf(*unit).counts[static_cast<std::size_t>(kind)];
  count.value += amount;
  count.name = unit->res_name;
  count.counted = true;
  tables_stale_ = true;
}

BattleStatistics::Slot& BattleStatistics::slotOf(const BattleUnit& unit) {
  // Entity ids are handed out from 1, so that a unit's is its place in `slot_of_`; a negative one turns into a place
  // past every size, and is looked for by `addSlot`.
  const std::vector<int>& slot_of = slot_of_[unit.camp];
  const auto id = static_cast<std::size_t>(unit.entity_id);
  if (id < slot_of.size() && slot_of[id] != 0) return slots_[unit.camp][static_cast<std::size_t>(slot_of[id] - 1)];
  return addSlot(unit);
}

BattleStatistics::Slot& BattleStatistics::addSlot(const BattleUnit& unit) {
  std::vector<Slot>& slots = slots_[unit.camp];
  if (unit.entity_id < 0) {
    const auto found = std::ranges::find(slots, unit.entity_id, [](const Slot& slot) { return slot.unit->entity_id; });
    return found != slots.end() ? *found : slots.emplace_back(Slot{.unit = &unit});
  }
  std::vector<int>& slot_of = slot_of_[unit.camp];
  const auto id = static_cast<std::size_t>(unit.entity_id);
  if (id >= slot_of.size()) slot_of.resize(id + 1);
  slots.push_back({.unit = &unit});
  slot_of[id] = static_cast<int>(slots.size());
  return slots.back();
}

const StatisticRecord& BattleStatistics::record() const {
  if (!std::exchange(tables_stale_, false)) return tables_;
  for (const Camp camp : CAMPS) {
    for (auto& table : tables_[camp]) table.clear();
    for (const Slot& slot : slots_[camp]) {
      const BattleUnit& unit = *slot.unit;
      for (std::size_t kind = 0; kind < slot.counts.size(); ++kind) {
        const Count& count = slot.counts[kind];
        if (!count.counted) continue;
        tables_[camp][kind][unit.entity_id] = {.res = std::string(unit.is_summoned ? "#" : "").append(count.name),
                                               .value = count.value,
                                               .card = unit.data,
                                               .summoned = unit.is_summoned};
      }
    }
  }
  return tables_;
}

void BattleStatistics::doKillerStatictis(const BattleUnit* killer, const BattleUnit& victim) {
  if (!killer || !victim.isHero()) return;
  std::vector<KillRun>& runs = kill_runs_[killer->camp];
  auto run = std::ranges::find(runs, killer->entity_id, &KillRun::killer);
  if (run == runs.end()) run = runs.insert(run, {.killer = killer->entity_id});
  run->kill_time = MULTI_KILL_TIME;
  ++run->kill_count;
  if (run->kill_count < 2 || !killer->isHero()) return;
  events_.fireEvent(EVENT_MULTI_KILL, {killer->camp, killer->info->icon_res, victim.info->icon_res, run->kill_count});
}

void BattleStatistics::updateKillerStatictis(double dt) {
  // On nearly every tick no window is open: that is told without the frame that the countdown needs.
  for (const Camp camp : CAMPS) {
    if (!kill_runs_[camp].empty()) countDown(kill_runs_[camp], dt);
  }
}

// A window closes in few ticks: in the others the count finds that none has, and the erasure's search stays unrun.
void BattleStatistics::countDown(std::vector<KillRun>& runs, double dt) {
  bool closed = false;
  for (KillRun& run : runs) {
    run.kill_time -= dt;
    closed |= run.kill_time <= 0;
  }
  if (closed) std::erase_if(runs, [](const KillRun& run) { return run.kill_time <= 0; });
}

}  // namespace tarvo
