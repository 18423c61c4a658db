/*
 * Turns battle events and passing time into script rows. A matching row goes from trigger to
 * execTrigger, which may queue it for a later tick, and then to runRow, which takes the action and
 * reports the step. Once the action has ended, onTriggerEnd raises "after_event" with the row's
 * id, so rows can chain, nested in one call when none has a delay. Rows travel as references into
 * rows_, which is const so that they stay valid.
 */
#include "battle/script/script_driver.h"

#include <algorithm>

#include "base/log.h"
#include "base/numbers.h"
#include "battle/core/battle_events.h"
#include "battle/script/script_host.h"
#include "battle/skill/effect_context.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_data.h"

namespace tarvo {
namespace {

constexpr std::string_view TRIGGERS[]{"battle_start", "time_point",   "after_event", "monster_die",  "battle_end",
                                      "power_enough", "monster_born", "qte_open",    "use_hero_card"};
constexpr int LAST_TUTORIAL_STEP = 23;

bool anyParam(int) { return true; }

// The digits of the section, then at least two of the step.
int stepNumber(const OpenerStep& row) {
  // Section 3 gives 307 for step 7 and 3100 for step 100: the factor grows until the step's digits
  // fit below the section's.
  int shift = 100;
  while (shift <= row.id) shift *= 10;
  return row.sid * shift + row.id;
}

}  // namespace

ScriptDriver::ScriptDriver(EffectContext& engine, ScriptHost& host, StoryGate& stories, std::vector<OpenerStep> script)
    : engine_(engine), host_(host), stories_(stories), rows_(std::move(script)) {
  for (const OpenerStep& row : rows_) {
    if (!isTrigger(row.trigger)) logError("script step {} has the unknown trigger \"{}\"", row.id, row.trigger);
    // The pointers must lead into rows_, as the parameter has been moved from. Front insertion
    // makes the last listed of several rows due together run first.
    if (row.trigger == "time_point") time_points_.insert(time_points_.begin(), &row);
  }
  listen();
}

bool ScriptDriver::isEvent(std::string_view event) { return findAction(event) != nullptr; }

bool ScriptDriver::isTrigger(std::string_view trigger) { return std::ranges::count(TRIGGERS, trigger) > 0; }

void ScriptDriver::listen() {
  BattleEventPool& events = engine_.events();
  events.registerEvent(EVENT_FIGHT_TIME_CNT, listener_, [this](double dt) { onTimePoint(dt); });
  events.registerEvent(EVENT_WAR_END, listener_, [this] { trigger("battle_end", anyParam); });
  events.registerEvent(EVENT_UNIT_BORN, listener_,
                       [this](BattleUnit& unit) { trigger("monster_born", unit.data->id, &unit); });
  events.registerEvent(EVENT_UNIT_DEAD, listener_, [this](BattleUnit& unit) {
    const int id = unit.data->id;
    // The check comes first because a queued call occupies a tick and could push other delayed
    // actions back. Only the id is kept for the later tick, not the unit.
    if (hasRow("monster_die", id)) pushDelayFunc(1, [this, id] { trigger("monster_die", id); });
  });
  events.registerEvent(EVENT_UI_CARD_POWER_FULL, listener_,
                       [this](const CardPtr& card) { trigger("power_enough", card->id); });
  events.registerEvent(EVENT_UI_QTE_OPEN, listener_,
                       [this](const BattleUnit& unit) { trigger("qte_open", unit.info->id); });
  events.registerEvent(EVENT_PICK_CARD, listener_, [this](const PickCardEvent& pick) {
    if (pick.camp != CAMP_PLAYER) return;
    trigger("use_hero_card", [&](int param) { return param == 0 || param == pick.unit_data->id; });
  });
}

void ScriptDriver::onTimePoint(double dt) {
  ++tick_;
  // The entry leaves the map before it runs, so the action may queue others, and the node keeps
  // the function alive meanwhile.
  if (const auto due = delay_functor_.extract(tick_)) due.mapped()();
  if (tick_ == 1) trigger("battle_start", anyParam);

  const int old_second = floorToInt(timer_interval_);
  const int second = floorToInt(timer_interval_ += dt);
  if (second == old_second) return;
  // Reached only when a whole second is crossed, as from 4.98 to 5.01, which runs the rows up to
  // 5. The loop walks a copy because the erasure would invalidate its iterators.
  for (const OpenerStep* row : std::vector(time_points_)) {
    if (row->trigger_param > second) continue;
    std::erase(time_points_, row);
    execTrigger({*row});
  }
}

void ScriptDriver::trigger(std::string_view kind, const std::function<bool(int)>& param_matches, BattleUnit* born) {
  for (const OpenerStep& row : rows_) {
    if (row.trigger == kind && param_matches(row.trigger_param)) execTrigger({row, born});
  }
}

void ScriptDriver::trigger(std::string_view kind, int param, BattleUnit* born) {
  trigger(kind, std::bind_front(std::equal_to(), param), born);
}

bool ScriptDriver::hasRow(std::string_view kind, int param) const {
  return std::ranges::any_of(rows_, [&](const auto& row) { return row.trigger == kind && row.trigger_param == param; });
}

void ScriptDriver::execTrigger(const Cue& cue) {
  if (cue.row.delay_time > 0) {
    pushDelayFunc(cue.row.delay_time * TICKS_PER_SECOND, [this, cue] { runRow(cue); });
  } else {
    runRow(cue);
  }
}

void ScriptDriver::runRow(const Cue& cue) {
  const OpenerStep& row = cue.row;
  const Action* action = findAction(row.event);
  if (action) {
    (this->*action->run)(cue);
  } else {
    logError("script step {} has the unknown event \"{}\"", row.id, row.event);
  }
  host_.reqForceGuide(stepNumber(row));
  if (row.sid == 0 && row.id == LAST_TUTORIAL_STEP) host_.logCompletedTutorialStep(0);
  host_.playGuideVoice(fmt::format("open_{}_{:02}.mp3", row.sid, row.id));
  // An unknown event counts as ended, so the rows chained to it still run.
  if (!action || !action->ends_later) onTriggerEnd(row);
}

void ScriptDriver::onTriggerEnd(const OpenerStep& row) { trigger("after_event", row.id); }

Callback<> ScriptDriver::ending(const OpenerStep& row) {
  return {listener_, [this, &row] { onTriggerEnd(row); }};
}

void ScriptDriver::pushDelayFunc(double ticks_ahead, std::function<void()> action) {
  // At tick 10, two requests for one tick ahead get 11 and 12. The distance must be above zero,
  // since onTimePoint has already looked up the current tick.
  int due = tick_ + ceilToInt(ticks_ahead);
  while (delay_functor_.contains(due)) ++due;
  delay_functor_.emplace(due, std::move(action));
}

}  // namespace tarvo
