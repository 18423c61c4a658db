/*
 * Checks how a recorded fight is shown again: which scene a mode opens, from whose side it is
 * seen, how the row of cards moves and how the playing speed is kept. The first tests call plain
 * functions on a mode or a RecordData. The others run in a scene, where a replay view is started
 * with a fight loaded through the battle proxy and the clock is advanced by hand. The speed is
 * shared state: it appears in the view, in the director's time scale and, for the arena, in the
 * settings store.
 */
#include "base/resources.h"
#include "battle/core/battle_events.h"
#include "battle/deck/deck_data.h"
#include "battle/match/battle_engine.h"
#include "config/config_reader.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/text.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/record_loading.h"
#include "platform/settings_store.h"
#include "tests/support/engine/stage.h"
#include "ui/cards/deck_cell.h"
#include "ui/cards/hero_frame.h"
#include "views/fight/hud/replay_arc_list_view.h"
#include "views/fight/replay_scenes.h"
#include "views/fight/sample_fights.h"

namespace tarvo::fight {
namespace {

TEST(RecordLoading, EachModeReplaysInItsOwnScene) {
  struct Case {
    BattleMode mode;
    bool master;
    std::string_view scene;
  };
  // The master flag matters for the arena, where it picks a scene of its own. For
  // MODE_NEW_RESOURCE it is set as well and the scene is the plain one without cards.
  for (const auto& [mode, master, scene] :
       {Case{MODE_REALTIME_REPLAY, false, REPLAY_FIGHT_SCENE.path}, Case{MODE_ARENA, false, REPLAY_NO_CARD_SCENE.path},
        Case{MODE_ARENA, true, REPLAY_MASTER_ARENA_NO_CARD_SCENE.path},
        Case{MODE_RESOURCE, false, REPLAY_NO_CARD_SCENE.path}, Case{MODE_NEW_RESOURCE, true, REPLAY_NO_CARD_SCENE.path},
        Case{MODE_BOSS, false, BOSS_FIGHT_SCENE.path}, Case{MODE_PVE, false, NORMAL_FIGHT_SCENE.path}}) {
    EXPECT_EQ(replaySceneOf(mode, master).scene.path, scene) << mode;
  }
  EXPECT_EQ(replaySceneOf(MODE_REALTIME_REPLAY, false).param_type, BATTLE_PARAM_REALTIME);
}

// The defender of a ranked match sees it from their side; a campaign-map battle shows from the attacker's, whoever
// watches; a third player keeps the recorded view.
TEST(RecordLoading, TheWatcherDecidesTheSideButNotOnTheMap) {
  RecordData record{.mode = MODE_REALTIME_REPLAY};
  record.sides[CAMP_PLAYER].desc.uid = 11;
  record.sides[CAMP_ENEMY].desc.uid = 22;
  EXPECT_EQ(watchedRecord(record, 22).viewingSide().desc.uid, 22);
  // The same record is passed again after the call for 22. The answer of 11 also shows that the
  // earlier call did not turn the record itself round.
  EXPECT_EQ(watchedRecord(record, 33).viewingSide().desc.uid, 11);
  record.mode = MODE_RESOURCE;
  EXPECT_EQ(watchedRecord(record, 22).viewingSide().desc.uid, 11);
}

class ReplayRow : public test::StageTest {
 protected:
  // Whatever a test writes through the resources goes to the fixture's folder and not to the
  // player's own.
  ReplayRow() { resources().setWritablePath(files_.path()); }
  static CardPtr card(int id, int deck_index) {
    CardPtr made = UnitData::initializeByLevel(configReader(), id, {.level = 5});
    made->deck_index = deck_index;
    return made;
  }
};

TEST_F(ReplayRow, CardsTakeTheirSlotsAndTheRowClosesTheGap) {
  // Slots are 80 points apart and the first is the rightmost: 480, 400, 320.
  auto& row = scene().add<ReplayArcListView>(3, ReplayArcListView::Direction::PLAYER);
  row.insertItems({card(1, 1), card(4, 2), card(10, 3), card(14, 4)});
  EXPECT_EQ(row.getCount(), 3);  // the fourth is refused
  director().advance(2);
  EXPECT_FALSE(row.busy());
  EXPECT_THAT(row.getItemByIndex(1)->card->position(), test::IsAt(480, 0));
  EXPECT_THAT(row.getItemByIndex(3)->card->position(), test::IsAt(320, 0));
  EXPECT_DOUBLE_EQ(row.getItemByIndex(1)->card->scaleX(), ReplayArcListView::ITEM_SCALE);
  // The card with id 1 leaves the first slot, and the next one moves up from 400 to 480.
  row.removeItemById(1);
  director().advance(1);
  ASSERT_EQ(row.getCount(), 2);
  EXPECT_THAT(row.getItemByIndex(1)->card->position(), test::IsAt(480, 0));
  auto& other = scene().add<ReplayArcListView>(8, ReplayArcListView::Direction::OPPONENT);
  // The opponent's row runs the other way, from the left up to 0: with eight slots the first
  // stands at -7 * 80 = -560.
  EXPECT_THAT(other.slotOf(1), test::IsAt(-560, 0));
  EXPECT_THAT(other.slotOf(8), test::IsAt(0, 0));
}

TEST_F(ReplayRow, AGainedCardIsShownThenBecomesAFrameInItsSlot) {
  auto& row = scene().add<ReplayArcListView>(1, ReplayArcListView::Direction::PLAYER);
  row.insertItems({card(1, 1)});
  director().advance(2);
  auto cell = makeNode<DeckCell>();
  cell->updateViewByUnit(card(4, 2));
  row.gainItem(cell, card(4, 2), 0);
  // As in the player's fan, gaining a card ignores the size, so a row of one holds two.
  EXPECT_EQ(row.getCount(), 2);  // beyond the size
  director().advance(1);
  // For the first second the item still holds the large cell. By 2.5 seconds it holds a HeroFrame
  // instead, so the item's card is a different node and has to be fetched again.
  EXPECT_TRUE(dynamic_cast<DeckCell*>(row.getItemByIndex(2)->card.get()));
  director().advance(1.5);
  const ReplayArcListView::Item& gained = *row.getItemByIndex(2);
  ASSERT_TRUE(dynamic_cast<HeroFrame*>(gained.card.get()));
  EXPECT_THAT(gained.card->position(), test::IsAt(400, 0));
  EXPECT_DOUBLE_EQ(gained.card->scaleX(), ReplayArcListView::ITEM_SCALE);
  EXPECT_FALSE(row.busy());
}

class ReplayScene : public test::StageTest {
 protected:
  ReplayScene() {
    resources().setWritablePath(files_.path());
    // The view is made by its member initializer, which runs before this body, so it exists by the
    // time it is started here.
    view_->startView({retrieveBattleProxy().loadFight(sampleFightParams(MODE_PVE, {1, 6, 52}))});
  }
  std::shared_ptr<ReplayFightScene> view_ = makeNode<ReplayFightScene>();
};

TEST_F(ReplayScene, SpeedGoesOneTwoFourAndBackAndTouchesPlayNothing) {
  // The opening cards need this time to arrive; the hand is counted and touched further down.
  director().advance(4);
  EXPECT_EQ(view_->playSpeed(), 1);
  std::vector<std::string> shown;
  for (int press = 0; press < 4; ++press) {
    view_->speedUp();
    shown.push_back(view_->get<Text>("Text_speed").text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"x2", "x4", "x1", "x2"}));
  EXPECT_EQ(director().timeScale(), 2);
  // Four presses ended at x2. Two more go through x4 back to x1, so the drag below is timed at
  // normal speed.
  view_->speedUp();
  view_->speedUp();

  const int hand = view_->playerRow().getCount();
  EXPECT_GT(hand, 0);
  EXPECT_LE(hand, view_->fight().engine().getDeckData(CAMP_PLAYER).handLimit());
  const Vec2 first = view_->playerRow().getItemByIndex(1)->card->worldBox().center();
  // A drag from the first card out to the field, which would be the gesture for playing it. The
  // count of picked cards must stay at 0.
  input().touch(TouchPhase::BEGAN, first, 0);
  input().touch(TouchPhase::MOVED, {400, 250}, 0);
  input().touch(TouchPhase::ENDED, {400, 250}, 0);
  director().advance(1);
  EXPECT_EQ(view_->fight().totalPickCard(CAMP_PLAYER), 0);
  scene().addChild(view_);
  view_->removeFromParent();
  director().advance(0.1);
  EXPECT_EQ(director().timeScale(), 1);
}

// The power-doubled notice pulses above the player's power, clear of its number.
TEST_F(ReplayScene, ThePowerDoubledNoticeStaysClearOfThePowersNumber) {
  director().advance(4);
  // The event is fired with a deck that can be changed, while the engine hands out a const one,
  // hence the cast. Firing it by hand saves playing on until the power doubles.
  auto& deck = const_cast<DeckData&>(view_->fight().engine().getDeckData(CAMP_PLAYER));
  view_->fight().engine().events().fireEvent(EVENT_DOUBLE_ENERGY, deck);
  for (double seconds = 0; seconds < 1.2; seconds += 0.1) {  // through the pulse
    // The clock moves before each look, which gives the view the chance to add the notice before
    // it is searched for.
    director().advance(0.1);
    const Node* notice = view_->find("Text_Double");
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->worldBox().intersects(view_->get("crystal").worldBox())) << seconds;
  }
}

// The arena's replays start where the last one was left, and keep every press for the next.
TEST_F(ReplayRow, AnArenaReplayStartsAtTheRememberedSpeed) {
  // The speed has to be in the store before startView, which is when the view takes it up.
  settingsStore().setInt(std::string(ReplayNoCardScene::SPEED_KEY), 4);
  auto view = makeNode<ReplayNoCardScene>();
  view->startView({retrieveBattleProxy().loadFight(sampleFightParams(MODE_ARENA, {1, 6, 52}))});
  EXPECT_EQ(view->playSpeed(), 4);
  EXPECT_EQ(director().timeScale(), 4);
  EXPECT_EQ(view->get<Text>("Text_speed").text(), "x4");
  EXPECT_FALSE(view->get("Panel_hand_1").isVisible());
  // From 4 the next speed is 1, and the press must be in the store at once, without waiting for
  // the view to close.
  view->speedUp();
  EXPECT_EQ(settingsStore().getInt(std::string(ReplayNoCardScene::SPEED_KEY)), 1);
  scene().addChild(view);
  view->removeFromParent();  // the scene's exit ends the battle
  director().advance(0.1);
  EXPECT_EQ(director().timeScale(), 1);
}

}  // namespace
}  // namespace tarvo::fight
