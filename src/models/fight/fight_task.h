// A battle's three-star task: up to three conditions, each watching one kind of battle event. A star is earned by
// every condition that has not failed when the battle is won.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/battle_event_pool.h"
#include "battle/core/battle_fwd.h"
#include "models/fight/fight_params.h"

namespace tarvo {

class CondtionBase;
class FightTask;

// A condition was evaluated ("progress") or changed its state ("state").
struct TaskStateChange {
  std::string_view from;
  const CondtionBase& cond;
};

// Fired on the battle's own pool, like the events that the conditions follow.
inline constexpr Event<TaskStateChange> EVENT_TASK_STATE_CHG{"EVENT_TASK_STATE_CHG"};

class CondtionBase : public Owner {
 public:
  enum CompleteState {
    COMPLETE_STATE_INIT = 0,
    COMPLETE_STATE_WARN = 1,
    COMPLETE_STATE_FAILED = 2,
    COMPLETE_STATE_OK = 3
  };
  enum CompareType { COMPARE_TYPE_MORE_THAN, COMPARE_TYPE_LESS_THAN };

  CondtionBase(BattleEngine& engine, const FightTaskData& entry);
  virtual ~CondtionBase() = default;

  // Starts hearing the kind's event.
  virtual void init() = 0;
  // Leaves the event and forgets the task.
  void exit();

  virtual std::string genDesc(bool short_form) const;

  int id() const { return id_; }
  int value() const { return value_; }
  double current() const { return current_; }
  CompleteState getCompleteState() const { return complete_state_; }
  bool isFailed() const { return complete_state_ == COMPLETE_STATE_FAILED; }
  void setId(int id) { id_ = id; }
  void setOwner(FightTask* task) { owner_ = task; }
  void setCompleteState(CompleteState state);

 protected:
  // Reports the new value, then moves the state on when the value crossed a limit. A state never moves back.
  void onUpdateCurrent();

  BattleEngine& engine_;
  int id_ = 0;
  int value_ = 0;
  int warn_value_ = 0;
  double current_ = 0;
  CompareType compare_type_ = COMPARE_TYPE_MORE_THAN;

 private:
  void report(std::string_view from) const;

  CompleteState complete_state_ = COMPLETE_STATE_INIT;
  FightTask* owner_ = nullptr;
};

// The kinds, by their number in the task data.
namespace ConditionFactory {
inline constexpr int COND_KIND_WIN = 1;
inline constexpr int COND_KIND_DECK_USE = 2;
inline constexpr int COND_KIND_TIMER = 3;

// Nothing for a kind that has no class.
std::unique_ptr<CondtionBase> load(int kind, const FightTaskData& entry, BattleEngine& engine);
}  // namespace ConditionFactory

class FightTask {
 public:
  // An entry of an unknown kind is skipped; a later entry of a kind replaces an earlier one.
  FightTask(BattleEngine& engine, const std::vector<FightTaskData>& task_data);
  FightTask(const FightTask&) = delete;
  ~FightTask();

  void addCondtion(std::unique_ptr<CondtionBase> cond);
  void removeCondtion(const CondtionBase* cond);
  // Those not failed first, each group by kind.
  std::vector<const CondtionBase*> listCondtion() const;
  const CondtionBase* condition(int kind) const;
  // The stars: the conditions that have not failed.
  int getCompleteCnt() const;
  // Every condition stops listening; their states stay readable.
  void exit();

  void onConditionChange(const TaskStateChange& report) const;
  // Where the reports are fired.
  BattleEventPool& events() const;

 private:
  BattleEngine& engine_;
  std::map<int, std::unique_ptr<CondtionBase>> conditions_;
};

}  // namespace tarvo
