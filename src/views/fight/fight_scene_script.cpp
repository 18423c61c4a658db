// What the fight scene does for stories and scripts.
#include "base/resources.h"
#include "battle/match/player_input.h"
#include "config/client_localize.h"
#include "frame/analytics.h"
#include "frame/sound_manager.h"
#include "models/guide/newbie_map_proxy.h"
#include "models/guide/story.h"
#include "ui/guide/guide_routes.h"
#include "views/fight/actors/actor_stage.h"
#include "views/fight/fight_scene.h"

namespace tarvo::fight {

// Story 12 is passed on as "12.txt", without the folder that readStory puts before it. The answer
// is that of utils::showStory.
bool FightScene::showStory(int number, Callback<> on_closed) {
  // The dialogue resumes the battle as it closes; the battle's own triggers hear of it here.
  return utils::showStory(fmt::format("{}.txt", number), {*this, [this, on_closed] {
                                                            // The caller's callback comes first, while the
                                                            // battle is still held; the triggers hear of the
                                                            // ending last, when the UI lock is already lifted.
                                                            on_closed();
                                                            resumeBattle();
                                                            signalStoryOver(door());
                                                          }});
}

// Reads the text without showing it: number 12 gives "story/12.txt". The result of the read is
// handed on as it is, so a caller has to allow for an empty one.
std::optional<std::string> FightScene::readStory(int number) {
  return resources().read(fmt::format("story/{}.txt", number));
}

void FightScene::reqForceGuide(int step) { retrieveNewbieMapProxy().reqForceGuide(step); }

void FightScene::playGuideVoice(std::string_view file) {
  // The path is looked up first, so a line without a recording is passed over and the lesson goes
  // on in silence.
  if (resources().find(SoundManager::musicPath(file))) soundManager().playHeroVoice(file);
}

void FightScene::logCompletedTutorialStep(int content_id) { utils::logCompletedTutorialStep(content_id); }

void FightScene::pointAtQteButton() {
  // The button belongs to a subclass's layout, so it is looked up by name, and a scene without it
  // opens no guide. The guide gets a weak pointer, which does not keep the button alive.
  Node* button = find("Button_QTE_1");
  if (!button) return;
  openView(GUIDE_LAYER, {.node = button->weak_from_this(),
                         .config = {.id = 1,
                                    .uiid = "QteNode",
                                    .guidetype = 2,
                                    .nodename = "Button_QTE_1",
                                    .pos = 4,
                                    .arrow = 1,
                                    .finger = 1,
                                    .holo = 1,
                                    .mask = 0,
                                    .hit = 1,
                                    .find_layer = 0,
                                    .finish = 1},
                         .callback = {*this, [] { utils::setTouchFree(); }}});
}

// The name is copied into a string because the layer outlasts this call, while the view may not.
// The stroke is passed as a function rather than a value, so landingPath is asked at the time the
// layer needs it.
void FightScene::showLandingLesson(std::string_view icon_name, bool need_tip, Callback<> on_closed) {
  openView(GUIDE_LANDING_LAYER, {.callback = std::move(on_closed),
                                 .icon_name = std::string(icon_name),
                                 .need_tip = need_tip,
                                 .finger_path = [scene = weak_from_this(), this]() -> std::optional<FingerPath> {
                                   // The lambda holds a plain this, so the weak pointer is tested
                                   // before landingPath is called: once the scene is gone, the
                                   // answer is no stroke. The base class's landingPath gives none
                                   // either.
                                   return scene.expired() ? std::nullopt : landingPath();
                                 }});
}

void FightScene::showBaseLesson(Callback<> on_closed) { openView(GUIDE_LEARN_BASE_LAYER, {std::move(on_closed)}); }

void FightScene::showMoveLesson(Callback<> on_closed) { openView(GUIDE_LEARN_MOVE_LAYER, {std::move(on_closed)}); }

// A lesson opens at once; a card under the finger goes back into the hand.
void FightScene::showRuleLesson() {
  letGoOfHand();
  openView(GUIDE_RULE_LAYER);
}

// Lets go of the hand before opening, as showRuleLesson does; in a scene that does not override
// letGoOfHand that step does nothing.
void FightScene::showPopulationLesson() {
  letGoOfHand();
  openView(GUIDE_POPULATION);
}

void FightScene::showSkillLesson(int id) { openView(GUIDE_SKILL_ANIM, {id}); }

void FightScene::showCardTip(std::string_view icon_name, std::string_view text) {
  openView(GUIDE_CARD_INFO_LAYER, {.icon_name = std::string(icon_name), .txt = std::string(text)});
}

void FightScene::playScreenEffect(std::string_view name) {
  // The effect is created on the field but placed by the middle of the UI layer, then handed to
  // the actor stage.
  actors().keepEffect(utils::createEffect(name, field(), {.position = ui_layer_->center(), .keep_one_shots = true}));
}

void FightScene::showBossWarning(const UnitData& boss) {
  // The warning gets its own copy of the boss, so it does not depend on how long the caller's unit
  // lives.
  openView(BOSS_WARNING_LAYER, {std::make_shared<UnitData>(boss)});
}

}  // namespace tarvo::fight
