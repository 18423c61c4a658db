/*
 * Runs the card battle's screen on top of the general fight scene: it builds the HUD, moves the
 * camera through the opening and shares touches between hand and field. startView sets the order,
 * from the base's own start through the HUD and its buttons to the camera. From then on the frame
 * update and the battle events keep hand, power bar and clock current. A mode without a hand has
 * no power bar either, so the methods test the hand before they use one of the two.
 */
#include "views/fight/normal_fight_scene.h"
#include "base/scheduler.h"
#include "battle/match/battle_view_parts.h"

#include "config/tables/skill_data_config.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/fight_settings.h"
#include "models/qualifying/routes.h"
#include "ui/view_registry.h"
#include "views/fight/hud/card_hand.h"
#include "views/fight/hud/debug_overlay.h"
#include "views/fight/hud/power_bar.h"
#include "views/fight/hud/qte_views.h"
#include "views/fight/hud/seq_card_view.h"
#include "views/fight/hud/status_widgets.h"

namespace tarvo::fight {
namespace {

constexpr double SCALE_START = 0.8;
constexpr double SCALE_MID = 0.85;
constexpr double SCALE_END = 0.9;
// Separate tags let onSizeChanged tell which of the two opening zooms is running.
constexpr int SCALE_TAG = 509;
constexpr int SETTLING_TAG = 510;  // the zoom after the count-down
constexpr Vec2 ARC_POSITION{250, 100};
constexpr Vec2 POPULACE_POSITION{90, 15};
constexpr Vec2 FIRST_LORD_BUTTON{-60, 50};
constexpr Vec2 LORD_BUTTON_STEP{-95, 0};

}  // namespace

NormalFightScene::NormalFightScene() = default;
// Defined here, where CardHand and PowerBar are complete types, as destroying what make_unique
// built requires.
NormalFightScene::~NormalFightScene() = default;

void NormalFightScene::onCreate() {
  FightScene::onCreate();
  bg_layer_->setScale(SCALE_START);
  onTap("Button_Pause", [this] { buttonPauseClick(); });
  // A mode without speeds or surrender leaves their buttons out of its layout.
  if (auto* speed = tryGet<Widget>("Button_speed")) onTap(*speed, [this] { buttonSpeedClick(); });
  if (auto* surrender = tryGet<Widget>("Button_gg")) onTap(*surrender, [this] { buttonGGClick(); });
  onTap("Button_Back", [this] { buttonBackClick(); });
}

void NormalFightScene::startView(const FightArgs& args) {
  FightScene::startView(args);
  buildHud();
  // Comes after buildHud, because without a hand it adds no buttons.
  buildLordButtons();
  showWithScene();
  setUpControls();
  showOpening();
  startCamera();
  ScalableView::moveDiff({});  // a field placed for another window's shape shows none of what lies beyond it
  after(COMMON_FIGHT_COUNTDOWN, [this] { updateHand(); });
}

void NormalFightScene::buildHud() {
  seq_card_view_ = &get("Node_EnemyCards").add<SeqCardView>();
  qte_view_ = &get("Node_Qte").add<QteView>();
  if (Node* banner = tryGet("Node_KillInfo")) kill_info_ = &banner->add<KillInfo>();
  if (battle().mode() == MODE_NEW_RESOURCE) {
    defence_line_info_ = &get("Node_DefenceLine").add<DefenceLineInfo>(battle().waveInfo());
  }
  get("Panel_Deck").setVisible(battle().mode() != MODE_ARENA);
  // The arena gets no hand: hand_ stays null, and with it the parts that buildHand would make.
  if (battle().mode() != MODE_ARENA) buildHand();
  // A match that was rejoined has heroes on the field already.
  for (const BattleUnit* hero : battle().units().getStagedHeroUnits(battle().localCamp())) {
    if (qteFilter(*hero)) qte_view_->addQteData(*hero);
  }
  if (const DebugSwitches debug = debugSwitches(); debug.any())
    field().effectLayer().add<DebugOverlay>(battle(), debug);
  showGameTime();
}

void NormalFightScene::buildHand() {
  const DeckData& deck = battle().getDeckData(battle().localCamp());
  auto& arc =
      get("Panel_CardList").add<ArcListView>(handShape(), Callback<>{*this, [this] { timeline().play("popup_card"); }});
  arc.setPosition(handPosition());
  const HandRules rules = handRules();
  // The list belongs to its panel in the node tree; the hand is handed a reference to it and works
  // the cards through that.
  hand_ = std::make_unique<CardHand>(door(), field(), arc, tryGet("Panel_HandArea"), rules);
  power_bar_ = std::make_unique<PowerBar>(*this, deck, rules.narrow_pip, rules.power_gauge);

  populace_list_ = &get("Panel_Populace").add<PopulaceInfoNode>();
  populace_list_->setPosition(POPULACE_POSITION);
  // Heroes may stand on the field already, so the start is counted; later events only add or take
  // one.
  populace_list_->setCount(battle().units().getPeopleCount(deck.camp()));
}

int NormalFightScene::startingHandSize() const { return battle().getDeckData(battle().localCamp()).handLimit(); }

Vec2 NormalFightScene::handPosition() const { return ARC_POSITION; }

DebugSwitches NormalFightScene::debugSwitches() const { return {}; }

void NormalFightScene::buildLordButtons() {
  const BattleUnit* base = battle().units().firstBase(battle().localCamp());
  // If a condition fails, the list of buttons stays empty and the loops over it elsewhere do
  // nothing.
  if (!hand_ || !base || !base->isBase() || !retrieveDeckProxy().isOpenLairdSys()) return;
  for (const SkillSlot* slot : base->skill_list) {
    if (!slot || slot->data().trigger_type != SKL_TRIGGER_CD_QTE) continue;
    auto& button = get("Panel_Populace").add<LordQteView>();
    button.setZOrder(-1);  // under the people counter
    // The first button is at x -60 and the second at -155. The number of buttons made so far sets
    // the place, so a slot that was skipped leaves no gap.
    button.setPosition(FIRST_LORD_BUTTON + LORD_BUTTON_STEP * static_cast<double>(lord_qte_views_.size()));
    button.addQteData(skillOf(*slot));
    lord_qte_views_.push_back(&button);
  }
}

void NormalFightScene::showOpening() {
  // A realtime match opens its own layers and returns, so it neither waits for the story nor shows
  // the began layer.
  if (battle().mode() == MODE_REALTIME) {
    openView(QUALIFYING_BEGAN_TIPS_LAYER);
    openView(QUALIFYING_VS_LAYER);
    // A view may not be had for the path, in which case the node stays empty.
    if (auto panel = viewRegistry().newUIView(FACIAL_EXPRESION_LAYER.path)) get("Node_facial_expr").addChild(panel);
    if (auto badge = viewRegistry().newUIView(QUALIFYING_PING_NODE.path)) get("Node_network").addChild(badge);
    return;
  }
  afterStory([this] {
    const MasterArenaMatch* master = params().extras.get<MasterArenaMatch>();
    // Only the first match of a best of three gets the began layer; a later one, such as index 2,
    // starts without it.
    const bool later_match = master && battle().mode() == MODE_ARENA && master->match_index != 1;
    if (params().extras.get<UnknownResourcePoint>()) return playScreenEffect("fight_start_123");
    if (battle().mode() != MODE_HERO_SHOW && !later_match) openView(FIGHT_BEGAN_LAYER, {sharedFight()});
  });
}

// A window wider than the battlefield's picture is filled all the same: the camera never zooms out past it.
void NormalFightScene::startCamera() {
  const double least = coveringScale();
  // If covering the window takes 0.87, the start is raised from 0.8 and the goal from 0.85, both
  // to 0.87, and the camera stands still for the count-down.
  bg_layer_->setScale(std::max(bg_layer_->scale(), least));
  bg_layer_->runAction(action::scaleTo(COMMON_FIGHT_COUNTDOWN, std::max(SCALE_MID, least)), SCALE_TAG);
  after(COMMON_FIGHT_COUNTDOWN, [this] {
    // The timer and the first zoom last equally long, so the zoom may not have finished yet.
    // Stopping it keeps two zooms from pulling at the layer.
    bg_layer_->stopActionsByTag(SCALE_TAG);
    // The window may have changed its shape meanwhile.
    const double own = utils::getFightSceneScaleSetting(SCALE_MAX, SCALE_MIN, SCALE_END);
    // The own scale is kept apart from the one shown, which a wide window can force higher. Only
    // the own scale is saved on leaving.
    setOwnScale(own);
    const double zoom = std::max(own, coveringScale());
    bg_layer_->runAction(action::sequence({action::scaleTo(0.3, zoom), action::call(*this, [this] { settleZoom(); })}),
                         SETTLING_TAG);
  });
}

void NormalFightScene::settleZoom() {
  fitToWindow();  // back within bounds
  // Set only now, so that leaving during the opening does not overwrite the stored scale.
  keeps_zoom_ = true;
}

// A window reshaped during the count-down keeps the field over it: the count-down's zoom, which would hold it below the
// zoom that covers the new window, goes on from there. The zoom after it, which would end at the scale that covered the
// old window, ends at once.
void NormalFightScene::onSizeChanged() {
  FightScene::onSizeChanged();
  if (!isRunning()) return;
  scheduler().nextFrame(*this, [this] {
    if (bg_layer_->hasAction(SETTLING_TAG)) {
      // Stopping the sequence also drops its closing call, so settleZoom has to be called here.
      bg_layer_->stopActionsByTag(SETTLING_TAG);
      return settleZoom();
    }
    if (!bg_layer_->hasAction(SCALE_TAG)) return;
    const double least = coveringScale();
    bg_layer_->stopActionsByTag(SCALE_TAG);
    bg_layer_->setScale(std::max(bg_layer_->scale(), least));
    // Takes the full time again from the present scale, but the timer set in startCamera still
    // ends it when the count-down does.
    bg_layer_->runAction(action::scaleTo(COMMON_FIGHT_COUNTDOWN, std::max(SCALE_MID, least)), SCALE_TAG);
    ScalableView::moveDiff({});
  });
}

void NormalFightScene::onExit() {
  // Locked before the base takes the scene down, so that the hand takes no more plays on the way
  // out.
  if (hand_) hand_->setLocked(true);
  FightScene::onExit();
  if (keeps_zoom_) utils::saveFightSceneScaleSetting(ownScale());
}

void NormalFightScene::update(double dt) {
  FightScene::update(dt);
  // The clock, hand and power bar all read the battle, so none of them is refreshed once it is
  // paused or removed.
  if (isBattlePaused() || battle().removed()) return;
  showGameTime();
  if (!hand_) return;
  hand_->update();
  power_bar_->update();
}

std::optional<FingerPath> NormalFightScene::landingPath() const { return hand_ ? hand_->landingPath() : std::nullopt; }

void NormalFightScene::letGoOfHand() {
  if (hand_) hand_->cancelDrag();
}

// The whole seconds left, a begun one counting.
void NormalFightScene::showGameTime() {
  // 12.1 seconds left read 13, and a time below zero reads 0.
  game_time_->setText(fmt::format("{}", std::max(0, static_cast<int>(std::ceil(battle().timeLimit())))));
}

void NormalFightScene::updateHand() {
  if (hand_) hand_->updateDeck();
  // Comes second, so that the cards updateDeck has just brought in are refreshed too.
  updatePower();
}

void NormalFightScene::updatePower(std::string_view card_effect) {
  // Events also arrive while the battle catches up; the redraw is skipped for them.
  if (!hand_ || battle().catchingUp()) return;
  power_bar_->updatePower();
  hand_->updateCards(card_effect);
}

void NormalFightScene::pauseBattle(PauseReason reason) {
  // Lets go of a dragged card first, so that no drag lasts into the pause.
  if (hand_) hand_->cancelDrag();
  FightScene::pauseBattle(reason);
}

void NormalFightScene::setGameOver(bool win, double delay) {
  FightScene::setGameOver(win, delay);
  if (hand_) hand_->setLocked(true);
  // The director's scale would otherwise go on speeding up whatever is shown after the battle.
  showGameSpeed(1);
}

void NormalFightScene::removeQteData(const BattleUnit& unit) {
  if (!unit.isBase()) return qte_view_->removeQteData(unit);
  // The buttons are the local player's, so the fall of an enemy base leaves them in place.
  if (unit.camp != battle().localCamp()) return;
  for (LordQteView* button : lord_qte_views_) button->removeQteData();
}

void NormalFightScene::setQteViewVisible(bool visible) { qte_view_->setVisible(visible); }

// A card that was drawn while the fan had no room for it comes in once there is.
void NormalFightScene::setHandFanSize(int places) {
  if (!hand_) return;
  hand_->arc().setSize(places);
  updateHand();
}

void NormalFightScene::onTouchesBegan(Touches touches) {
  if (hand_) hand_->cancelDrag();
  // A second finger clears the tap being followed and does not take its place; two fingers landing
  // together start none.
  field_tap_id_ = touches.size() == 1 && !field_tap_id_ ? std::optional(touches[0].id) : std::nullopt;
  FightScene::onTouchesBegan(touches);
}

void NormalFightScene::onTouchesMoved(Touches touches) {
  // A small tremble that isDrag lets pass keeps the tap; a real move or a second finger in the
  // same report ends it.
  if (touches.size() > 1 || isDrag(touches[0])) field_tap_id_.reset();
  // While a card is dragged, the field must not move under it.
  if (!hand_ || !hand_->isDragging()) FightScene::onTouchesMoved(touches);
}

void NormalFightScene::onTouchesEnd(Touches touches) {
  // The exchange clears the candidate whichever finger is lifted. An empty one equals no id, so
  // that lift is not a tap.
  const bool tapped = std::exchange(field_tap_id_, {}) == touches[0].id && !isDrag(touches[0]);
  if (hand_ && tapped) hand_->tapField(touches[0].location);
  if (!hand_ || !hand_->isDragging()) FightScene::onTouchesEnd(touches);
}

void NormalFightScene::onTouchesCancelled(Touches touches) {
  // A touch taken away by the system must not count as a tap later.
  field_tap_id_.reset();
  if (!hand_ || !hand_->isDragging()) FightScene::onTouchesCancelled(touches);
}

}  // namespace tarvo::fight
