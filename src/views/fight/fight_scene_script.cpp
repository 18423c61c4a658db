// What the fight scene does for stories and scripts.
#include "base/resources.h"
#include "frame/sound_manager.h"
#include "views/fight/actors/actor_stage.h"
#include "views/fight/fight_scene.h"

namespace tarvo::fight {

bool FightScene::showStory(int /*number*/, Callback<> /*on_closed*/) {
  // TODO(guide): open the story layer, which pauses the battle; see StoryHost for what it does on closing
  return false;
}

std::optional<std::string> FightScene::readStory(int number) {
  return resources().read(fmt::format("story/{}.txt", number));
}

void FightScene::reqForceGuide(int /*step*/) {
  // TODO(guide): report the step to the server
}

void FightScene::playGuideVoice(std::string_view file) {
  if (resources().find(SoundManager::musicPath(file))) soundManager().playHeroVoice(file);
}

void FightScene::logCompletedTutorialStep(int /*content_id*/) {
  // TODO(guide): tell analytics
}

void FightScene::pointAtQteButton() {
  // TODO(guide): the pointer on Button_QTE_1
}

void FightScene::showLandingLesson(std::string_view /*icon_name*/, bool /*need_tip*/, Callback<> on_closed) {
  on_closed();  // TODO(guide): the landing lesson
}

void FightScene::showBaseLesson(Callback<> on_closed) {
  on_closed();  // TODO(guide): the base lesson
}

void FightScene::showMoveLesson(Callback<> on_closed) {
  on_closed();  // TODO(guide): the lesson on dragging the map
}

void FightScene::showRuleLesson() {
  // TODO(guide): the rule lesson
}

void FightScene::showPopulationLesson() {
  // TODO(guide): the population lesson
}

void FightScene::showSkillLesson(int /*id*/) {
  // TODO(guide): the skill lesson
}

void FightScene::showCardTip(std::string_view /*icon_name*/, std::string_view /*text*/) {
  // TODO(guide): the card tip
}

void FightScene::playScreenEffect(std::string_view name) {
  actors().keepEffect(utils::createEffect(name, field(), {.position = ui_layer_->center(), .keep_one_shots = true}));
}

void FightScene::showBossWarning(const UnitData& boss) {
  openView(BOSS_WARNING_LAYER, {std::make_shared<UnitData>(boss)});
}

}  // namespace tarvo::fight
