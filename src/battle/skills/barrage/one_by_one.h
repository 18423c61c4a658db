// A skill that works through its targets, one at each attack event.
#pragma once

#include "battle/skill/skill.h"

namespace tarvo {

// The targets are fixed when the cast starts. One that dies meanwhile is not replaced.
class AttackTargetOneByOne : public Skill {
 public:
  using Skill::Skill;

  void initialize() override {
    Skill::initialize();
    atk_frame_forbid_reselect_target = true;
  }

  bool triggerSkill() override {
    waiting_.assign(target_list.rbegin(), target_list.rend());
    return Skill::triggerSkill();
  }

 private:
  void onAttackFrame() override {
    if (waiting_.empty()) return;
    aimAt(waiting_.back());
    waiting_.pop_back();
    Skill::onAttackFrame();
  }

  UnitList waiting_;  // the next one last
};

}  // namespace tarvo
