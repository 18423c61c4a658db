// The three stars of a battle's task, while it is fought. A tap folds the panel away, and another brings it back.
#pragma once

#include "models/fight/fight_task.h"
#include "ui/view.h"

namespace tarvo::fight {

class HeroBattleFightStarLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "herobattle/HeroBattleFightStarLayer.csb"};
  static constexpr int STAR_COUNT = 3;

  void setData(const FightTask& task);
  // Stops following the task; the scene calls it before the battle is emptied.
  void onRemoved();

 private:
  void onCreate() override;
  void onStateChange(const TaskStateChange& report);
  void setFolded(bool folded);

  const FightTask* task_ = nullptr;
  Owner listening_;
};

}  // namespace tarvo::fight
