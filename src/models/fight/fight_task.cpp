/*
 * Turns battle events into the states of a battle's star conditions. The factory builds a
 * condition for each known task entry and registers it for its event; the task then becomes its
 * owner and keeps it by kind. An event updates the condition's current value, and the base class
 * compares that with the limit, moves the state and reports through the task to the battle's event
 * pool. The engine is held by reference throughout, so it must outlive the task and its
 * conditions.
 */
#include "models/fight/fight_task.h"

#include <algorithm>
#include <cmath>

#include "battle/core/battle_events.h"
#include "battle/match/battle_engine.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_registry.h"
#include "config/client_localize.h"

namespace tarvo {
namespace {

// The health of the player's base, in percent; it warns at the margin and fails at the limit.
class CondAttackWin final : public CondtionBase {
 public:
  CondAttackWin(BattleEngine& engine, const FightTaskData& entry) : CondtionBase(engine, entry) {
    // Health falls towards its limit, so the comparison is turned round. With a value of 50 and a
    // warning margin of 10, it warns at 60 percent (60 - 10 <= 50) and fails at 50.
    compare_type_ = COMPARE_TYPE_LESS_THAN;
  }

  void init() override {
    engine_.events().registerEvent(EVENT_UNIT_HP_DOWN, *this, [this](const BattleUnit& unit) { onTrigger(unit); });
  }

  std::string genDesc(bool short_form) const override { return tr(short_form ? "COND_WIN_SHORT" : "COND_WIN"); }

 private:
  void onTrigger(const BattleUnit& unit) {
    const UnitList& bases = engine_.units().aliveBaseUnits(CAMP_PLAYER);
    // Only the first living base of the player counts. A health limit of zero or less is dropped
    // here, before it becomes the divisor below.
    if (bases.empty() || bases.front() != &unit || unit.health.limit() <= 0) return;
    current_ = unit.health.hp() * 100 / unit.health.limit();
    onUpdateCurrent();
  }
};

// The cards the player has played from the deck. Its limit is stored one higher, so that the given number may be
// played and the next one fails.
class CondDeckUse final : public CondtionBase {
 public:
  // With 8 in the task data the stored limit is 9: the eighth card passes and the ninth fails.
  // Descriptions take the 1 off again, but value() returns the raised number.
  CondDeckUse(BattleEngine& engine, const FightTaskData& entry) : CondtionBase(engine, entry) { value_ += 1; }

  void init() override {
    engine_.events().registerEvent(EVENT_PICK_CARD, *this, [this](const PickCardEvent& pick) { onTrigger(pick); });
  }

  std::string genDesc(bool short_form) const override {
    if (short_form) return tr("COND_DECK_USE_SHORT", value_ - 1);
    return tr("COND_DECK_USE", value_ - 1, static_cast<int>(current_));
  }

 private:
  void onTrigger(const PickCardEvent& pick) {
    // Cards without unit data still count; those marked as derived do not.
    if (pick.camp != CAMP_PLAYER || (pick.unit_data && pick.unit_data->variables.is_derived)) return;
    current_ += 1;
    onUpdateCurrent();
  }
};

// Battle seconds: only ticks that ran count, so count-downs and frozen moments do not.
class CondTimer final : public CondtionBase {
 public:
  using CondtionBase::CondtionBase;

  void init() override {
    engine_.events().registerEvent(EVENT_FIGHT_TIME_CNT, *this, [this](double tick) { onTrigger(tick); });
  }

  std::string genDesc(bool short_form) const override {
    if (short_form) return tr("COND_TIME_COUNT_SHORT", value_);
    return tr("COND_TIME_COUNT", value_, static_cast<int>(std::floor(current_)));
  }

 private:
  void onTrigger(double tick) {
    const double before = std::floor(current_);
    current_ += tick;
    // Reports once when a whole second is passed, not on each tick: 2.9 to 3.1 reports, 3.1 to 3.3
    // does not. No limit is missed, since the limit and the margin are whole numbers.
    if (std::floor(current_) != before) onUpdateCurrent();
  }
};

}  // namespace

CondtionBase::CondtionBase(BattleEngine& engine, const FightTaskData& entry)
    : engine_(engine), value_(entry.value), warn_value_(entry.warn_value) {}

// Clearing the owner silences later reports, while value and state stay as they were.
void CondtionBase::exit() {
  engine_.events().unRegisterEvent(*this);
  owner_ = nullptr;
}

std::string CondtionBase::genDesc(bool /*short_form*/) const { return "undefined condition"; }

void CondtionBase::setCompleteState(CompleteState state) {
  // Repeated updates past a limit come through here again; this keeps the "state" report to one
  // for each change.
  if (state == complete_state_) return;
  complete_state_ = state;
  report("state");
}

void CondtionBase::onUpdateCurrent() {
  report("progress");
  const bool more = compare_type_ == COMPARE_TYPE_MORE_THAN;
  // The margin is the current value moved towards the limit by the warning distance. For a timer
  // of 60 with a warning of 10, it reaches 60 at second 50. A warning distance of 0 gives no
  // warning, because the failure test is then met first.
  const double margin = more ? current_ + warn_value_ : current_ - warn_value_;
  const auto crossed = [more](double at, double limit) { return more ? at >= limit : at <= limit; };
  // Failure is tested first, so a jump past both limits goes straight to failed. The second test
  // keeps a failed condition from falling back to a warning when the value recovers, as health
  // can.
  if (crossed(current_, value_)) {
    setCompleteState(COMPLETE_STATE_FAILED);
  } else if (crossed(margin, value_) && complete_state_ != COMPLETE_STATE_FAILED) {
    setCompleteState(COMPLETE_STATE_WARN);
  }
}

void CondtionBase::report(std::string_view from) const {
  // There is no owner until the condition is added to a task, and none after exit().
  if (owner_) owner_->onConditionChange({.from = from, .cond = *this});
}

std::unique_ptr<CondtionBase> ConditionFactory::load(int kind, const FightTaskData& entry, BattleEngine& engine) {
  std::unique_ptr<CondtionBase> cond;
  switch (kind) {
    case COND_KIND_WIN:
      cond = std::make_unique<CondAttackWin>(engine, entry);
      break;
    case COND_KIND_DECK_USE:
      cond = std::make_unique<CondDeckUse>(engine, entry);
      break;
    case COND_KIND_TIMER:
      cond = std::make_unique<CondTimer>(engine, entry);
      break;
    default:
      return nullptr;
  }
  // The id becomes the key in the task's map, so it must be set before the condition is handed to
  // addCondtion().
  cond->setId(kind);
  cond->init();
  return cond;
}

FightTask::FightTask(BattleEngine& engine, const std::vector<FightTaskData>& task_data) : engine_(engine) {
  for (const FightTaskData& entry : task_data) {
    if (auto cond = ConditionFactory::load(entry.id, entry, engine)) addCondtion(std::move(cond));
  }
}

FightTask::~FightTask() { exit(); }

void FightTask::addCondtion(std::unique_ptr<CondtionBase> cond) {
  cond->setOwner(this);
  const int kind = cond->id();
  // The assignment below destroys the old condition of this kind, so it has to leave the event
  // pool first.
  if (auto replaced = conditions_.find(kind); replaced != conditions_.end()) replaced->second->exit();
  conditions_[kind] = std::move(cond);
}

void FightTask::removeCondtion(const CondtionBase* cond) {
  if (!cond) return;
  // The match is by kind, not by address. Erasing destroys the stored condition, so pointers to it
  // from listCondtion() or condition() end here.
  const auto stored = conditions_.find(cond->id());
  if (stored == conditions_.end()) return;
  stored->second->exit();
  conditions_.erase(stored);
}

std::vector<const CondtionBase*> FightTask::listCondtion() const {
  std::vector<const CondtionBase*> list;
  for (const auto& [kind, cond] : conditions_) list.push_back(cond.get());
  // False sorts before true, and the stable sort keeps the map's order by kind: if kind 1 has
  // failed, the list runs 2, 3, 1.
  std::ranges::stable_sort(list, {}, [](const CondtionBase* cond) { return cond->isFailed(); });
  return list;
}

const CondtionBase* FightTask::condition(int kind) const {
  const auto stored = conditions_.find(kind);
  return stored == conditions_.end() ? nullptr : stored->second.get();
}

int FightTask::getCompleteCnt() const {
  return static_cast<int>(
      std::ranges::count_if(conditions_, [](const auto& entry) { return !entry.second->isFailed(); }));
}

void FightTask::exit() {
  for (const auto& [kind, cond] : conditions_) cond->exit();
}

void FightTask::onConditionChange(const TaskStateChange& report) const {
  events().fireEvent(EVENT_TASK_STATE_CHG, report);
}

BattleEventPool& FightTask::events() const { return engine_.events(); }

}  // namespace tarvo
