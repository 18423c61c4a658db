// A unit going over to the other camp, coming back from the dead, turning into another, and speaking.
#include "base/log.h"
#include "battle/core/battle_events.h"
#include "battle/core/battle_observer.h"
#include "battle/physics/physics_layer.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/buff_data.h"
#include "battle/unit/unit_context.h"
#include "battle/unit/unit_data.h"
#include "config/config_reader.h"

namespace tarvo {
namespace {

constexpr double REBIRTH_DEPLOY_TIME = 0.5;

}  // namespace

void BattleUnit::setCamp(Camp new_camp) {
  camp = new_camp;
  engine().physics().noteCampChanged();  // before anything that the skills' change might ask of the auras
  setSkillsCamp(new_camp);
}

void BattleUnit::onChangeCamp() {
  target_locked = false;
  target = nullptr;
  shakeOffAttackers();
  interruptCurrentSkill();
  cue(UnitCue::CAMP_CHANGED);
  for (const auto* event :
       {&EVENT_STAGE_OUT, &EVENT_UNIT_RELIVE, &EVENT_CAMP_CHANGE, &EVENT_QTE_CANCEL, &EVENT_QTE_START}) {
    engine().events().fireEvent(*event, *this);
  }
  idle();
  motion.stop();
}

void BattleUnit::onReborn() {
  cue(UnitCue::REBORN);
  ++born_times;  // first, so that listeners of EVENT_UNIT_BORN can tell a rebirth from a card being played
  initialize(true);
  life_times_.setDeployTime(REBIRTH_DEPLOY_TIME);
}

void BattleUnit::relive() { engine().events().fireEvent(EVENT_UNIT_RELIVE, *this); }

void BattleUnit::transform(Transformation form) {
  const UnitInfoRow* row = engine().config().read(UNIT_INFO_CONFIG, form.unit_id);
  if (!row) return logError("not found unit info config:{}", form.unit_id);
  transform_stack.push_back(form);

  interruptCurrentSkill();
  removeAllSkills();
  removeAllBuffs();
  if (row->scale > 0 && info->scale > 0) scale = scale * row->scale / info->scale;
  takeForm(*row);
  initSkills(skillsOfUnit(engine().config(), *row, 1, data->gradation_lv));
  if (form.buff_id > 0) createBuff(form.buff_id, FOREVER);

  cue(UnitCue::TRANSFORMED);
  for (const auto* event : {&EVENT_UNIT_ADD, &EVENT_UNIT_RELIVE, &EVENT_QTE_START}) {
    engine().events().fireEvent(*event, *this);
  }
}

void BattleUnit::showWords(std::string_view text, bool loop) const { engine().observer().showWords(*this, text, loop); }

bool BattleUnit::typeWriteWords(std::string_view text, std::function<void()> on_closed) const {
  return engine().observer().typeWriteWords(*this, text, std::move(on_closed));
}

}  // namespace tarvo
