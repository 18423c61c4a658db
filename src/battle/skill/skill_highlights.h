// Skills waiting for their moment of frozen time. At most one starts per tick.
#pragma once

#include <deque>

#include "battle/core/battle_fwd.h"

namespace tarvo {

class SkillHighlights {
 public:
  explicit SkillHighlights(BattleContext& engine) : engine_(engine) {}

  void highlightSkill(Skill& skill);
  void updateHighlight();

 private:
  BattleContext& engine_;
  std::deque<Skill*> waiting_;
  int last_update_highlight_tick_ = 0;
};

}  // namespace tarvo
