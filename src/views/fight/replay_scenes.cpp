/*
 * Draws a battle that plays itself from a record, seen from the local camp, which is the watched
 * side. The battle's events add and remove cards in two rows and refresh the power numbers, while
 * the per-frame update reads the power gauges and the clock straight from the battle. Rows, names,
 * card drawing, power and speed go through virtual steps, so the card-less scenes replace those
 * and keep the rest. The rows exist only once `startView` has placed them, and whatever refreshes
 * a deck or its power needs them. The chosen speed lives in `play_speed_` and takes effect through
 * `setGameSpeed`.
 */
#include "views/fight/replay_scenes.h"
#include "battle/match/battle_view_parts.h"

#include <cmath>

#include "battle/core/battle_events.h"
#include "engine/director.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/home/routes.h"
#include "models/loading/routes.h"
#include "platform/settings_store.h"
#include "ui/cards/deck_cell.h"
#include "ui/cards/hero_frame.h"
#include "ui/player_heads.h"
#include "ui/timeline_node.h"
#include "ui/view_registry.h"
#include "views/fight/battlefield.h"
#include "views/fight/hud/debug_overlay.h"
#include "views/fight/hud/qte_views.h"
#include "views/fight/hud/replay_arc_list_view.h"
#include "views/fight/master_arena_fight_scene.h"
#include "views/fight/sample_fights.h"

namespace tarvo::fight {
namespace {

constexpr Color WATCHED_OUTLINE{1, 30, 74};
constexpr Color OTHER_OUTLINE{56, 0, 0};
constexpr double OUTLINE_WIDTH = 4;
constexpr double AVATAR_SCALE = 0.6;
constexpr double GAINED_SCALE = 0.6;
constexpr double CARD_EFFECT_SCALE = 2;
constexpr double QTE_MARGIN = 80;
constexpr Vec2 NO_CARD_ROW_AT{250, 100};

// The last digit is 1 for the normal image and 2 for the pressed one: speed 4 held down gives
// "s_fight_btn_speedup_42.png".
std::string speedImage(int speed, int pressed) { return fmt::format("s_fight_btn_speedup_{}{}.png", speed, pressed); }

Camp otherCamp(Camp camp) { return camp == CAMP_PLAYER ? CAMP_ENEMY : CAMP_PLAYER; }

// The watched side first.
std::pair<PlayerDesc, PlayerDesc> descsOf(const FightParams& params) {
  // Without a record the player's side counts as the watched one.
  if (!params.battle.record_input) return {params.battle.player_desc, params.battle.enemy_desc};
  const RecordData& record = *params.battle.record_input;
  return {record.viewingSide().desc, record.otherSide().desc};
}

// Both must be missing: a side with a nick but no uid still gets its name shown.
bool isEmpty(const PlayerDesc& desc) { return desc.uid == 0 && desc.nick.empty(); }

// The gallery's: a battle of that mode, which the scene shows as it would its replay.
FightArgs sampleReplay(BattleMode mode) { return sampleFight(mode); }

}  // namespace

void ReplayFightScene::onCreate() {
  FightScene::onCreate();
  // Only a first value. `startView` may raise it to cover the window, but never lowers it.
  bg_layer_->setScale(startScale());
  for (const auto& [name, color] : {std::pair{"Text_name1", WATCHED_OUTLINE}, std::pair{"Text_name2", OTHER_OUTLINE}}) {
    // Looked up leniently because the card-less scene runs this too and has its names under
    // "top_name_1" and "top_name_2".
    if (Text* text = tryGet<Text>(name)) text->setOutline(OUTLINE_WIDTH, color);
  }
  onTap("Button_Speed", [this] { speedUp(); });
  onTap("Button_Pause", [this] { buttonPauseClick(); });
  onTap("Button_Back", [this] { buttonBackClick(); });
}

void ReplayFightScene::startView(const FightArgs& args) {
  FightScene::startView(args);
  // A window wider than the battlefield at the replay's zoom is filled all the same, as in the live scene.
  bg_layer_->setScale(std::max(bg_layer_->scale(), coveringScale()));
  // A move by nothing, made after the scale has settled; the qualified name bypasses any override
  // of `moveDiff`.
  ScalableView::moveDiff({});
  // Must come before the deferred refresh below, which fills these rows through `updateDeck`.
  placeRows();
  // The ultimates follow the record as the live scene's would, hidden: a replay casts nothing by hand.
  qte_view_ = &ui_layer_->add<QteView>();
  qte_view_->setPosition({ui_layer_->width() - QTE_MARGIN, ui_layer_->height() / 2});
  qte_view_->setVisible(false);
  startSpeed();
  // Looks at default-constructed switches, so the overlay depends on their defaults alone and not
  // on the battle's mode.
  if (DebugSwitches{}.any()) field().effectLayer().add<DebugOverlay>(battle());
  showWithScene();
  playScreenEffect("fight_start_123");
  // The draw piles' counts stand at once; the hands themselves follow in the deferred step.
  for (const Camp camp : {CAMP_PLAYER, CAMP_ENEMY}) {
    get<Text>(isWatched(camp) ? "Text_NextCardTime" : "Text_NextCardTime_0")
        .setText(std::ssize(deckOf(camp).deckList()));
  }
  // Put off until `startView` has returned. For each side the deck goes before the power, since
  // `updatePower` walks the cards that `updateDeck` has just put in the row.
  after(0, [this] {
    for (const Camp camp : {battle().localCamp(), otherCamp(battle().localCamp())}) {
      updateDeck(deckOf(camp));
      updatePower(deckOf(camp));
    }
  });
  showNames();
}

const DeckData& ReplayFightScene::deckOf(Camp camp) const { return battle().getDeckData(camp); }
bool ReplayFightScene::isWatched(Camp camp) const { return camp == battle().localCamp(); }

// The type made here matters to `updatePower`, which refreshes a `HeroFrame` and a `DeckCell`
// differently.
std::shared_ptr<ViewBase> ReplayFightScene::drawnCard(const CardPtr& unit) const {
  auto frame = makeNode<HeroFrame>();
  frame->initialize(unit);
  return frame;
}

void ReplayFightScene::placeRows() {
  // The watched side's hand limit sizes both rows.
  const int size = deckOf(battle().localCamp()).handLimit();
  // Goes through the virtual `drawnCard`, so a derived scene changes the cards' look without
  // building its own rows.
  const auto drawn = [this](const CardPtr& unit) { return drawnCard(unit); };
  arc_list_view_ = &get("Panel_CardList").add<ReplayArcListView>(size, ReplayArcListView::Direction::PLAYER, drawn);
  seq_card_view_ = &get("Panel_CardList_0").add<ReplayArcListView>(size, ReplayArcListView::Direction::OPPONENT, drawn);
}

void ReplayFightScene::showNames() {
  const auto [watched, other] = descsOf(params());
  for (const auto& [index, desc] : {std::pair{1, watched}, std::pair{2, other}}) {
    // A side without a player keeps the label and icon as the layout has them.
    if (isEmpty(desc)) continue;
    get<Text>(fmt::format("Text_name{}", index)).setText(desc.nick);
    Image& icon = get<Image>(fmt::format("Sprite_icon{}", index));
    utils::setPlayerHeadSprite(icon, desc.image, desc.uid);
    icon.setScale(AVATAR_SCALE);
  }
}

void ReplayFightScene::registerGameEvents() {
  // These events are handled without a camp, so both sides are refreshed. The effect is passed for
  // both, but `updatePower` plays it on the watched side's cards alone.
  const auto both = [this](std::string_view effect) {
    updatePower(deckOf(battle().localCamp()), effect);
    updatePower(deckOf(otherCamp(battle().localCamp())), effect);
  };
  onBattleEvent(EVENT_POWER_UP, [both] { both({}); });
  onBattleEvent(EVENT_COST_UPDATE, [both](std::string_view effect) { both(effect); });
  onBattleEvent(EVENT_PICK_CARD, [this](const PickCardEvent& pick) {
    (isWatched(pick.camp) ? arc_list_view_ : seq_card_view_)->removeItemById(pick.unit_data->deck_index);
    // Runs after the removal, so the played card is no longer among those refreshed.
    updatePower(deckOf(pick.camp));
    // In the arena the row is topped up right here; in other modes it waits for `EVENT_DRAW_CARD`.
    if (battle().mode() == MODE_ARENA) updateDeck(deckOf(pick.camp));
  });
  onBattleEvent(EVENT_DRAW_CARD, [this] {
    for (const Camp camp : {battle().localCamp(), otherCamp(battle().localCamp())}) {
      updateDeck(deckOf(camp));
      updatePower(deckOf(camp));
    }
  });
  onBattleEvent(EVENT_GET_A_CARD, [this](const CardPtr& card, int place) {
    const DeckData& deck = deckOf(battle().localCamp());
    // `place` counts from 1: with four cards in hand, place 2 shows the hand's second card, while
    // 0 or 5 is out of range and falls back to the card that came with the event.
    const CardPtr shown = place >= 1 && place <= std::ssize(deck.getHandList()) ? deck.getHandList()[place - 1] : card;
    // A gained card is a `DeckCell` among `HeroFrame`s, which is why `updatePower` tests for both
    // types.
    auto cell = makeNode<DeckCell>();
    cell->setScale(GAINED_SCALE);
    cell->updateViewByUnit(shown);
    cell->hideDown(true);
    cell->setStarVisiable(true);
    arc_list_view_->gainItem(cell, shown, 0);
    updatePower(deck);
  });
  onBattleEvent(EVENT_DOUBLE_ENERGY, [this] { playDoublePowerEffect(); });
  registerQteEvents();
}

void ReplayFightScene::registerQteEvents() {
  // One test for adding, removing and silencing, so each event touches the same kinds of units. It
  // also drops events that arrive before `startView` has made the view, and leaves out bases and
  // the whole arena.
  const auto shown = [this](const BattleUnit& unit) {
    return qte_view_ && battle().mode() != MODE_ARENA && qteFilter(unit) && !unit.isBase();
  };
  onBattleEvent(EVENT_QTE_START, [this, shown](const BattleUnit& unit) {
    if (shown(unit)) qte_view_->addQteData(unit);
  });
  // Death, cancelling and a kill all end an ultimate in the same way, so they share one handler.
  for (const auto* gone : {&EVENT_UNIT_DEAD, &EVENT_QTE_CANCEL, &EVENT_QTE_KILL}) {
    onBattleEvent(*gone, [this, shown](const BattleUnit& unit) {
      if (shown(unit)) qte_view_->removeQteData(unit);
    });
  }
  onBattleEvent(EVENT_UNIT_SILENCE, [this, shown](const BattleUnit& unit) {
    if (shown(unit)) qte_view_->disableQte(unit);
  });
  onBattleEvent(EVENT_UNIT_SILENCE_END, [this, shown](const BattleUnit& unit) {
    if (shown(unit)) qte_view_->enableQte(unit);
  });
}

// New cards of the hand join the row; the row never shows more than its size.
void ReplayFightScene::updateDeck(const DeckData& deck) {
  // The row's count serves as an index into the hand, which takes the row to match the hand's
  // front. With 3 cards in the row and 5 in the hand, the fourth and fifth are added. A hand no
  // longer than the row changes nothing: cards leave by `removeItemById`.
  ReplayArcListView& row = isWatched(deck.camp()) ? *arc_list_view_ : *seq_card_view_;
  const CardList& hand = deck.getHandList();
  if (std::ssize(hand) > row.getCount()) {
    row.insertItems(std::vector<CardPtr>(hand.begin() + row.getCount(), hand.end()));
  }
  get<Text>(isWatched(deck.camp()) ? "Text_NextCardTime" : "Text_NextCardTime_0").setText(std::ssize(deck.deckList()));
}

void ReplayFightScene::showPowerTexts(const DeckData& deck) {
  get<Text>(isWatched(deck.camp()) ? "Text_Power" : "Text_Power_0").setText(deck.power());
}

void ReplayFightScene::updatePower(const DeckData& deck, std::string_view card_effect) {
  showPowerTexts(deck);
  // The other side shows its number only; its cards neither grey nor play effects.
  if (!isWatched(deck.camp())) return;
  const bool people_full = battle().units().getPeopleCount(deck.camp()) >= deck.peopleLimit();
  // The row counts its items from 1, unlike the hand list.
  for (int index = 1; index <= arc_list_view_->getCount(); ++index) {
    const ReplayArcListView::Item& item = *arc_list_view_->getItemByIndex(index);
    if (auto* frame = dynamic_cast<HeroFrame*>(item.card.get())) frame->updateState();
    // A gained card still on its way in greys or lights by the power.
    if (auto* cell = dynamic_cast<DeckCell*>(item.card.get())) cell->updateState(deck.spendablePower(), people_full);
    // The state above is refreshed on every call, but the burst on the cost plays only when the
    // event names an effect.
    if (card_effect.empty()) continue;
    if (Node* cost = item.card->find("Text_Cost")) {
      addOneShotEffect(*cost, card_effect, cost->size().center()).setScale(CARD_EFFECT_SCALE);
    }
  }
}

void ReplayFightScene::playDoublePowerEffect() {
  addOneShotEffect(*ui_layer_, "fight/DoublePower.csb", {width() / 2, height() * 2 / 3});
  // The banner above plays at each event, but the lasting animation starts once: `exchange`
  // returns false the first time and true from then on.
  if (std::exchange(double_power_effect_, true)) return;
  if (Node* holder = find("FileNode_DoublePower")) {
    TimelineNode::create(*holder, {}, "fight/DoublePower1.csb").play("action", true);
  }
}

void ReplayFightScene::update(double dt) {
  FightScene::update(dt);
  // While paused, the bars and the clock keep what they last showed.
  if (isBattlePaused()) return;
  for (const Camp camp : {CAMP_PLAYER, CAMP_ENEMY}) {
    const PowerGauge& gauge = deckOf(camp).gauge();
    // Also guards the division below. A skipped bar keeps its last width. Otherwise it fills as
    // the waiting time runs down: 0.5 left of 2 gives 1 - 0.25 = 0.75.
    if (gauge.full() || gauge.powerGrowTime() <= 0) continue;
    get(isWatched(camp) ? "fight_power_progress" : "fight_power_progress_0")
        .setScaleX(std::clamp(1 - gauge.powerTime() / gauge.powerGrowTime(), 0.0, 1.0));
  }
  // Rounded up, so 12.3 shows 13 and 0 appears only when the time is out; a negative rest counts
  // as 0.
  get<Text>("Text_GameTime").setText(static_cast<int>(std::ceil(std::max(battle().timeLimit(), 0.0))));
}

// 1, 2, 4 and back to 1. Everything timed follows, the battle as far as one tick a frame allows.
void ReplayFightScene::speedUp() {
  // Tested before doubling, so the speed never passes `MAX_SPEED`.
  play_speed_ = play_speed_ >= MAX_SPEED ? 1 : play_speed_ * 2;
  setGameSpeed();
}

// `play_speed_` must be set beforehand. The scale is set on the director, so it reaches beyond the
// battle to the scene's other timed things.
void ReplayFightScene::setGameSpeed() {
  director().setTimeScale(play_speed_);
  showSpeedButton();
}

void ReplayFightScene::showSpeedButton() {
  get<Button>("Button_Speed").setImages({.normal = speedImage(play_speed_, 1), .pressed = speedImage(play_speed_, 2)});
  if (Text* label = tryGet<Text>("Text_speed")) label->setText(fmt::format("x{}", play_speed_));
}

void ReplayFightScene::buttonPauseClick() {
  // The battle stops before the pause layer opens over it.
  pauseBattle();
  openView(FIGHT_PAUSE_LAYER, {sharedFight()});
}

// Straight home, past the end panel and the caller's callbacks.
void ReplayFightScene::buttonBackClick() { openView(LOADING_SCENE, {HOME_SCENE.with()}); }

// ---- The card-less replays

void ReplayNoCardScene::onCreate() {
  ReplayFightScene::onCreate();
  for (const auto& [name, color] : {std::pair{"top_name_1", WATCHED_OUTLINE}, std::pair{"top_name_2", OTHER_OUTLINE}}) {
    get<Text>(name).setOutline(OUTLINE_WIDTH, color);
  }
}

void ReplayNoCardScene::placeRows() {
  get("Panel_right_top").setVisible(false);
  get("Panel_left_bottom").setVisible(false);
  ReplayFightScene::placeRows();
  // Both rows take the same place, each within its own panel.
  for (ReplayArcListView* row : {arc_list_view_, seq_card_view_}) row->setPosition(NO_CARD_ROW_AT);
  // An arena battle places its line-ups itself: its hands stay empty, so their bands are left out.
  for (const char* hand : {"Panel_hand_1", "Panel_hand_2"}) get(hand).setVisible(battle().mode() != MODE_ARENA);
  // Only the watched side's row is centred on its place; the other keeps the anchor it was made
  // with.
  arc_list_view_->setAnchor({0.5, 0.5});
}

// The arena's replays start at the speed that the last one was left at, and apply it at once.
void ReplayNoCardScene::startSpeed() {
  if (battle().mode() == MODE_ARENA) {
    const int stored = settingsStore().getInt(std::string(SPEED_KEY), 1);
    // Only speeds that the button can reach are taken over: a stored 2 or 4 stands, while 0 or 3
    // becomes 1.
    play_speed_ = stored == 2 || stored == MAX_SPEED ? stored : 1;
  }
  // Outside the arena this applies 1x at once. In the arena it also writes the speed back, so an
  // unusable stored value is replaced by 1.
  setGameSpeed();
}

void ReplayNoCardScene::showNames() {
  const auto [watched, other] = descsOf(params());
  for (const auto& [index, desc] : {std::pair{1, watched}, std::pair{2, other}}) {
    // Written even for an empty side, which blanks the label instead of keeping the layout's text.
    get<Text>(fmt::format("top_name_{}", index)).setText(desc.nick);
    utils::setPlayerHeadSprite(get<Image>(fmt::format("top_head_{}", index)), desc.image, desc.uid);
  }
}

// The cards here show no change with power, so the rows are not walked and the effect is dropped.
void ReplayNoCardScene::updatePower(const DeckData& deck, std::string_view) { showPowerTexts(deck); }

std::shared_ptr<ViewBase> ReplayNoCardScene::drawnCard(const CardPtr& unit) const {
  auto cell = makeNode<DeckCell>();
  cell->updateViewByUnit(unit);
  return cell;
}

void ReplayNoCardScene::setGameSpeed() {
  ReplayFightScene::setGameSpeed();
  // `speedUp` ends here too, so each press in an arena replay is remembered for the next one.
  // Other modes neither read nor write the setting.
  if (battle().mode() == MODE_ARENA) settingsStore().setInt(std::string(SPEED_KEY), play_speed_);
}

void ReplayMasterArenaNoCardScene::reportMatch() { openMatchReport(); }

// Each scene is registered with a maker of sample arguments. Both card-less scenes get an arena
// battle, so their samples take the arena branches: stored speed and hidden hand bands.
void registerReplayScenes(ViewRegistry& views) {
  views.add<ReplayFightScene>(REPLAY_FIGHT_SCENE, [] { return sampleReplay(MODE_PVE); });
  views.add<ReplayNoCardScene>(REPLAY_NO_CARD_SCENE, [] { return sampleReplay(MODE_ARENA); });
  views.add<ReplayMasterArenaNoCardScene>(REPLAY_MASTER_ARENA_NO_CARD_SCENE, [] { return sampleReplay(MODE_ARENA); });
}

}  // namespace tarvo::fight
