#include "views/fight/opener_fight_scene.h"

#include "base/log.h"
#include "battle/deck/deck_data.h"
#include "battle/match/unit_registry.h"
#include "battle/script/story_trigger.h"
#include "frame/flags.h"
#include "models/guide/newbie_guide.h"
#include "views/fight/hud/seq_card_view.h"

namespace tarvo::fight {
namespace {

constexpr int BORN_EFFECT_FREE_TICKS = 2;
constexpr double MOVE_AWAY_TIME = 1;
constexpr double MOVE_BACK_TIME = 0.5;
constexpr double HAND_AREA_HEIGHT = 130;  // a card let go below this goes back to the hand

// Who stands on the field from the first moment.
struct FixedUnit {
  int card_id;
  Camp camp;
  Vec2 position;
  Direction direction;
};
constexpr std::array FIXED_UNITS{FixedUnit{105, CAMP_PLAYER, {1805, 916}, UP_RIGHT},
                                 FixedUnit{109, CAMP_ENEMY, {1890, 935}, DOWN_LEFT},
                                 FixedUnit{110, CAMP_ENEMY, {1931, 886}, LEFT}};

}  // namespace

void OpenerFightScene::startView(const FightArgs& args) {
  NormalFightScene::startView(args);
  for (const Camp camp : CAMPS) engine().getDeckData(camp).freeze();  // the script runs the decks at first
  seq_card_view_->setVisible(false);
  placeFixedUnits();
  setQteViewVisible(false);
}

void OpenerFightScene::placeFixedUnits() {
  for (const FixedUnit& fixed : FIXED_UNITS) {
    DeckData& deck = engine().getDeckData(fixed.camp);
    const CardPtr card = deck.findCardByMonsterId(fixed.card_id);
    if (!card) {
      logWarn("the opening battle has no card {} to put on the field", fixed.card_id);
      continue;
    }
    engine().units().addUnit(
        {.card = card, .camp = fixed.camp, .position = fixed.position, .direction = fixed.direction});
    if (fixed.camp == CAMP_PLAYER) deck.pickCard(card);
  }
}

HandRules OpenerFightScene::handRules() const {
  return {.drag_rings = 5,
          .drawn_stars = false,
          .lit_when_casual = true,
          .capped_ring = false,
          .building_faces_down = true,
          .narrow_pip = 32.5};
}

void OpenerFightScene::setUpControls() {
  get<Widget>("Panel_HandArea").setHeight(HAND_AREA_HEIGHT);
  get("Button_speed").setVisible(false);
  get("Button_gg").setVisible(false);
  get("Button_Pause").setVisible(!flags().NEWBIER_GUIDE_ENABLE);
}

bool OpenerFightScene::banBornEff() const { return engine().ticks() <= BORN_EFFECT_FREE_TICKS; }

std::unique_ptr<StoryGate> OpenerFightScene::buildStoryTrigger() {
  return std::make_unique<OpenerStoryTrigger>(engine(), *this);
}

// No zoom through a count-down; only a wide window is filled.
void OpenerFightScene::startCamera() { bg_layer_->setScale(std::max(bg_layer_->scale(), coveringScale())); }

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
