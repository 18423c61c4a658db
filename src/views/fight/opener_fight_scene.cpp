#include "views/fight/opener_fight_scene.h"
#include "battle/match/battle_view_parts.h"

#include "base/log.h"
#include "frame/flags.h"
#include "models/guide/newbie_guide.h"
#include "views/fight/hud/seq_card_view.h"

namespace tarvo::fight {
namespace {

constexpr int BORN_EFFECT_FREE_TICKS = 2;
constexpr double MOVE_AWAY_TIME = 1;
constexpr double MOVE_BACK_TIME = 0.5;
constexpr double HAND_AREA_HEIGHT = 130;  // a card let go below this goes back to the hand
// The lesson's camera looks past the hand and the buttons, up and right of the field's lower left corner: half of what
// the window leaves of the field's layer seen at the lesson's zoom, less these margins. The layer, until the field
// gives it the background's size, is the window's size, so the place comes out near where every other battle's camera
// starts; the background's own size put the player's lord below the window's bottom edge.
constexpr double HOME_ZOOM = 0.8;
constexpr Size HOME_MARGIN{250, 350};

}  // namespace

void OpenerFightScene::startView(const FightArgs& args) {
  NormalFightScene::startView(args);
  fight().setUpOpener();
  seq_card_view_->setVisible(false);
  setQteViewVisible(false);
}

HandRules OpenerFightScene::handRules() const {
  return {.drag_rings = 5,
          .drawn_stars = false,
          .lit_when_casual = true,
          .capped_ring = false,
          .building_faces_down = true,
          .narrow_pip = 32.5,
          .fixed_arrow_on_screen = true};
}

void OpenerFightScene::setUpControls() {
  get<Widget>("Panel_HandArea").setHeight(HAND_AREA_HEIGHT);
  get("Button_speed").setVisible(false);
  get("Button_gg").setVisible(false);
  get("Button_Pause").setVisible(!flags().NEWBIER_GUIDE_ENABLE);
}

bool OpenerFightScene::banBornEff() const { return battle().ticks() <= BORN_EFFECT_FREE_TICKS; }

bool OpenerFightScene::tellsLevelStories() const { return false; }

// No zoom through a count-down; only a wide window is filled.
void OpenerFightScene::startCamera() { bg_layer_->setScale(std::max(bg_layer_->scale(), coveringScale())); }

Vec2 OpenerFightScene::defaultBgPos() const {
  const Size window = size();
  return {(window.width - HOME_ZOOM * window.width - HOME_MARGIN.width) / 2,
          (window.height - HOME_ZOOM * window.height - HOME_MARGIN.height) / 2};
}

void OpenerFightScene::autoMoveScene() {
  // The far corner of the battlefield to the window's.
  const Rect box = getContainer().boundingBox();
  autoMoveDiff({width() - box.right(), height() - box.top()}, MOVE_AWAY_TIME);
}

void OpenerFightScene::autoMoveSceneToDefault() {
  autoMoveDiff(defaultBgPos() - getContainer().position(), MOVE_BACK_TIME);
}

void OpenerFightScene::buttonPauseClick() {
  NormalFightScene::buttonPauseClick();
  markOpenerSeen();  // even if the player goes on fighting
}

void OpenerFightScene::showResultLayer(bool win) {
  NormalFightScene::showResultLayer(win);
  markOpenerSeen();  // before any closing story, which may hold the way out
}

// The opening battle is not offered again once it has been fought or paused.
void OpenerFightScene::markOpenerSeen() {
  if (isNewBier()) newbieGuide().save(0);
}

}  // namespace tarvo::fight
