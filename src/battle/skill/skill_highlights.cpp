#include "battle/skill/skill_highlights.h"

#include "battle/core/battle_context.h"
#include "battle/core/battle_observer.h"
#include "battle/skill/skill.h"
#include "battle/unit/battle_unit.h"
#include "config/tables/card_skill_config.h"

namespace tarvo {

void SkillHighlights::highlightSkill(Skill& skill) {
  // In a trial the player may fire several ultimates into one freeze.
  if (engine_.isTrialArena() && engine_.frozen()) {
    skill.highlightSkill(true);
    engine_.observer().unfreezeSpecificUnit(skill.caster());
  } else {
    waiting_.push_back(&skill);
  }
}

void SkillHighlights::updateHighlight() {
  if (engine_.frozen() || last_update_highlight_tick_ == engine_.ticks()) return;
  // A cast that ended while it waited, its caster's death among the reasons, has nothing left to show, and its
  // freeze would hold the whole battle for nobody.
  while (!waiting_.empty() && !waiting_.front()->casting()) waiting_.pop_front();
  if (waiting_.empty()) return;
  last_update_highlight_tick_ = engine_.ticks();
  Skill& skill = *waiting_.front();
  waiting_.pop_front();
  if (!skill.info().skill_name.empty()) {
    engine_.observer().popupCreate(skill.caster(),
                                   {.style = Popup::SKILL_TITLE, .text = skill.info().skill_name, .at_once = true});
  }
  skill.highlightSkill(false);
}

}  // namespace tarvo
