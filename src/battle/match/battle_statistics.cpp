#include "battle/match/battle_statistics.h"

#include "battle/core/battle_events.h"
#include "battle/match/battle_engine.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_data.h"

namespace tarvo {

void BattleStatistics::doStatistic(Statistic kind, const BattleUnit* unit, double amount) {
  if (!unit) return;
  StatisticEntry& entry = tables_[unit->camp][static_cast<int>(kind)][unit->entity_id];
  entry.value += amount;
  // The name changes when the unit transforms.
  if (entry.card && std::string_view(entry.res).substr(entry.summoned ? 1 : 0) == unit->res_name) return;
  entry.res.assign(unit->is_summoned ? "#" : "").append(unit->res_name);
  entry.card = unit->data;
  entry.summoned = unit->is_summoned;
}

void BattleStatistics::doKillerStatictis(const BattleUnit* killer, const BattleUnit& victim) {
  if (!killer || !victim.isHero()) return;
  KillRun& run = kill_runs_[killer->camp][killer->entity_id];
  run.kill_time = MULTI_KILL_TIME;
  ++run.kill_count;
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
