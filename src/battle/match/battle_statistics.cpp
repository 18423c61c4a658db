/*
 * Adds each reported amount to the unit's entry for that kind of statistic, and keeps a timed kill
 * run for each killer. doStatistic gets the entry from entryOf, which for ids from zero up goes
 * through a slot, so that the map is touched just at a unit's first amount of a kind. The kill
 * runs stand apart: doKillerStatictis opens or extends one, and updateKillerStatictis ages them
 * and drops those that have run out.
 */
#include "battle/match/battle_statistics.h"

#include "battle/core/battle_events.h"
#include "battle/match/battle_engine.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_data.h"

namespace tarvo {

void BattleStatistics::doStatistic(Statistic kind, const BattleUnit* unit, double amount) {
  if (!unit) return;
  const auto [entry, name] = entryOf(unit->camp, kind, unit->entity_id);
  entry.value += amount;
  const std::string_view res_name = unit->res_name;
  if (name && entry.card && name->data() == res_name.data() && name->size() == res_name.size()) return;
  if (name) *name = res_name;
  // The name changes when the unit transforms.
  if (entry.card && std::string_view(entry.res).substr(entry.summoned ? 1 : 0) == res_name) return;
  entry.res.assign(unit->is_summoned ? "#" : "").append(res_name);
  entry.card = unit->data;
  entry.summoned = unit->is_summoned;
}

BattleStatistics::Found BattleStatistics::entryOf(Camp camp, Statistic kind, int entity_id) {
  const auto table = static_cast<std::size_t>(kind);
  // A negative id cannot index the vector, so such a unit is looked up in the map at each amount.
  if (entity_id < 0) return {.entry = tables_[camp][table][entity_id], .name = nullptr};
  std::vector<int>& slot_of = slot_of_[camp];
  const auto id = static_cast<std::size_t>(entity_id);
  if (id >= slot_of.size()) slot_of.resize(id + 1);
  if (slot_of[id] == 0) {
    slots_[camp].emplace_back();
    // The size after the append is one more than the new slot's index: the camp's first unit
    // stores 1 and uses slot 0.
    slot_of[id] = static_cast<int>(slots_[camp].size());
  }
  Slot& slot = slots_[camp][slot_of[id] - 1];
  StatisticEntry*& entry = slot.entries[table];
  if (!entry) entry = &tables_[camp][table][entity_id];
  return {.entry = *entry, .name = &slot.names[table]};
}

void BattleStatistics::doKillerStatictis(const BattleUnit* killer, const BattleUnit& victim) {
  if (!killer || !victim.isHero()) return;
  KillRun& run = kill_runs_[killer->camp][killer->entity_id];
  run.kill_time = MULTI_KILL_TIME;
  ++run.kill_count;
  // A killer that is no hero still builds up a run, but it raises no event.
  if (run.kill_count < 2 || !killer->isHero()) return;
  engine_.events().fireEvent(EVENT_MULTI_KILL,
                             {killer->camp, killer->info->icon_res, victim.info->icon_res, run.kill_count});
}

void BattleStatistics::updateKillerStatictis(double dt) {
  for (const Camp camp : CAMPS) {
    for (auto& [killer, run] : kill_runs_[camp]) run.kill_time -= dt;
    std::erase_if(kill_runs_[camp], [](const auto& entry) { return entry.second.kill_time <= 0; });
  }
}

}  // namespace tarvo
