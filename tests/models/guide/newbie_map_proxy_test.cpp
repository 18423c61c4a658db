/*
 * Plays the starter map from its first point to the castle through NewbieMapProxy, with the
 * server's state and the opened views as witnesses. A test places the player with a grant, calls
 * relogin() so that the client learns of it, sends a pass or an answer, and settles before it
 * looks at progress, notifications and rewards. The later tests cover the battle parameters built
 * from the config tables, the guide's progress across a re-sync, and the filling of the deck.
 */
#include "models/guide/newbie_map_proxy.h"

#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/tables/npc_deck_config.h"
#include "config/tables/opener_config.h"
#include "devserver/starter_map.h"
#include "models/bag/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "models/guide/newbie_guide.h"
#include "models/guide/notifications.h"
#include "models/loading/routes.h"
#include "models/pub/routes.h"
#include "proto/common.pb.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class StarterMap : public test::PlayerTest {
 protected:
  static NewbieMapProxy& map() { return retrieveNewbieMapProxy(); }

  // As the login reply brings it.
  void relogin() {
    // A change made on the server alone is not seen by the client's map. The login comes first,
    // and the description is then taken from the server's current state and set into the map.
    login();
    server.actAs(UID, [](const devserver::Player& own) { map().setInfo(devserver::describeStarterMap(own)); });
  }

  void setTeam(int team) {
    // The team is written into the server's state first, because relogin() describes the map from
    // there.
    server.actAs(UID, [team](const devserver::Player& own) { own.state<devserver::StarterMap>().team = team; });
    relogin();
  }
  void pass(int point) {
    map().reqPass(point);
    settle();
  }
  void answerAll() {
    for (int index = 1; index <= 3; ++index) {
      map().reqAnswer(index);
      settle();
    }
  }
  // Turns the count into a pair, current value first, so that both numbers can be compared in one
  // check.
  static std::pair<int, int> counted(ProgressCount count) { return {count.now, count.previous}; }
};

TEST_F(StarterMap, ANewPlayerStandsAtTheFirstPoint) {
  EXPECT_EQ(map().levelCurrent(), 1);
  EXPECT_EQ(map().indexCurrentQuestion(), 1);
  EXPECT_EQ(counted(map().timesPve()), std::pair(0, 0));
  EXPECT_EQ(map().timesCountPve(), 6);
  EXPECT_EQ(map().timesCountPvp(), 3);
  EXPECT_FALSE(map().isCompleted());
  // Point 7 is the second of the map's three pvp points.
  EXPECT_EQ(map().dataPoint(7)->index_pvp, 2);
}

TEST_F(StarterMap, TheCardPackGivesAHeroAndPlaysTheDrawFirst) {
  const size_t cards = retrieveDeckProxy().getCardLibrary().size();
  const auto& changes = hear(NOTI_NEWBIEMAP_CHANGE);
  pass(1);
  EXPECT_EQ(map().levelCurrent(), 2);
  // The notification names the point just passed, 1, and not the one now current, 2.
  EXPECT_THAT(changes, ElementsAre(1));
  EXPECT_EQ(retrieveDeckProxy().getCardLibrary().size(), cards + 1);
  // front() is called on this list further down, so the test has to stop here if no draw was
  // opened.
  ASSERT_EQ(openedWith(PUB_CHOUKA_ANIM_LAYER).size(), 1);
  EXPECT_TRUE(map().dataPoint(1)->is_need_play_pass);
  // The rewards show once the draw has played.
  EXPECT_THAT(openedWith(NEW_HERO_DISPLAY_LAYER), IsEmpty());
  EXPECT_THAT(openedWith(GAIN_ITEM_LAYER), IsEmpty());
  // No animation plays in a test, so its end callback is called by hand. The reward views may open
  // only from there.
  openedWith(PUB_CHOUKA_ANIM_LAYER).front().end_cb_func();
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1) << "the rewards, and the hero over them";
  EXPECT_EQ(openedWith(NEW_HERO_DISPLAY_LAYER).size(), 1);
}

TEST_F(StarterMap, PointsAreCrossedInOrderAndARefusalChangesNothing) {
  // Point 3 is refused while the player stands at 1, and so is the second pass of point 1. The
  // login that follows shows that the server kept the same place.
  pass(3);
  EXPECT_EQ(map().levelCurrent(), 1);
  pass(1);
  pass(1);
  EXPECT_EQ(map().levelCurrent(), 2);
  relogin();
  EXPECT_EQ(map().levelCurrent(), 2);
}

TEST_F(StarterMap, TheQuizPassesItsPointWithTheLastAnswer) {
  // The grant gives the number of points already passed, so the player now stands at point 5, the
  // quiz.
  grant("starter_map 4");
  relogin();
  setTeam(2);
  const auto& changes = hear(NOTI_NEWBIEMAP_CHANGE);
  const auto& questions = hear(NOTI_NEWBIEMAP_QUESTION_CHANGE);
  // Team 2 is asked questions 4 to 6. The index counts from 1 to 3, and 4 gives null.
  EXPECT_EQ(map().questionByIndex(1)->id, 4);
  EXPECT_EQ(map().questionByIndex(3)->id, 6);
  EXPECT_EQ(map().questionByIndex(4), nullptr);
  const size_t cards = retrieveDeckProxy().getCardLibrary().size();
  EXPECT_EQ(counted(map().timesPve()), std::pair(3, 3));
  map().reqAnswer(1);
  settle();
  EXPECT_EQ(map().levelCurrent(), 5);
  // An answer alone does not move the map. Only the third one passes point 5 and sends the change.
  EXPECT_THAT(changes, IsEmpty());
  map().reqAnswer(2);
  map().reqAnswer(3);
  settle();
  EXPECT_EQ(map().levelCurrent(), 6);
  EXPECT_THAT(changes, ElementsAre(5));
  // Each accepted answer is reported with 1, the last one included.
  EXPECT_THAT(questions, ElementsAre(1, 1, 1));
  EXPECT_EQ(retrieveDeckProxy().getCardLibrary().size(), cards + 3);
  // The map animates from the count it showed last, as often as it asks.
  EXPECT_EQ(counted(map().timesPve()), std::pair(6, 3));
  EXPECT_EQ(counted(map().timesPve()), std::pair(6, 3));
}

// A refused answer used to leave the quiz waiting for a reply that never came.
TEST_F(StarterMap, ARefusedAnswerOpensTheQuestionAgain) {
  grant("starter_map 4");
  relogin();
  const auto& questions = hear(NOTI_NEWBIEMAP_QUESTION_CHANGE);
  // The failure hits one answer only. It is reported with 0 and leaves the question at 1, and the
  // same answer then goes through and moves on to question 2.
  control("fail CSNewbieCmd_Answer 1000104");
  map().reqAnswer(1);
  settle();
  EXPECT_THAT(questions, ElementsAre(0));
  EXPECT_EQ(map().indexCurrentQuestion(), 1);
  map().reqAnswer(1);
  settle();
  EXPECT_EQ(map().indexCurrentQuestion(), 2);
}

TEST_F(StarterMap, AChestShowsItsItemsAndTheCastleEndsTheMap) {
  grant("starter_map 5");
  relogin();
  pass(6);
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1);
  // Nine points passed is not yet the end, so the map completes only when point 10 is passed.
  grant("starter_map 9");
  relogin();
  EXPECT_FALSE(map().isCompleted());
  pass(10);
  EXPECT_TRUE(map().isCompleted());
}

TEST_F(StarterMap, StarterBattlesAreFoughtWithTheTeamsHeroes) {
  // Replaces the opener rows so that the outcome can be told apart. Of the two events only
  // team_card reaches the fight's script. Its three 7s give way to the monsters of the team's
  // questions, and the fourth, 9, stays as written.
  service<ConfigReader>().put(
      OPENER_CONFIG, 6001,
      {{.id = 1, .event = "team_card", .monster_id = {7, 7, 7, 9}}, {.id = 2, .event = "dialog_once"}});
  const auto params = map().fightParams(2);
  ASSERT_TRUE(params);
  ASSERT_EQ(params->script_config.size(), 1);
  const std::array<int, 4> team = {map().questionByIndex(1)->monster_id, map().questionByIndex(2)->monster_id,
                                   map().questionByIndex(3)->monster_id, 9};
  EXPECT_EQ(params->script_config[0].monster_id, team);
  EXPECT_EQ(params->battle.mode, MODE_PVE);
  EXPECT_EQ(params->battle.enemy_desc.nick, "Snaggle");
  EXPECT_EQ(map().fightParams(4)->battle.enemy_desc.nick, "Squire Percival");
}

TEST_F(StarterMap, ABossDeckWarnsOfItsBoss) {
  const NpcDeckRow* deck = configReader().read(NPC_DECK_CONFIG, map().fightParams(2)->deck_id.value());
  ASSERT_TRUE(deck);
  // read() gives a pointer to a const row, so the row is copied, changed and put back under its
  // own id.
  NpcDeckRow bossed = *deck;
  bossed.boss_id = 106;
  service<ConfigReader>().put(NPC_DECK_CONFIG, bossed.deck_id, bossed);
  // The parameters are built anew, since the ones fetched above come from the row without this
  // boss. The warning is the last entry of the script and carries the boss's id as its trigger.
  const auto params = map().fightParams(2);
  ASSERT_FALSE(params->script_config.empty());
  EXPECT_EQ(params->script_config.back().trigger_param, 106);
}

// A re-sync keeps the main and chain progress; which optional sections are done waits for the role panel's next fetch,
// and until then the fresh guide runs none.
TEST_F(StarterMap, AReSyncKeepsTheGuidesProgress) {
  // Puts the main line at 4, the chain at 203 and two optional sections at done. After the re-sync
  // the first two must read the same, while the optional value starts again at 0.
  newbieGuide().fromBin(4 + 1000 * 203);
  newbieGuide().fromOptionalBin(0b101);
  grant("starter_map 3");
  map().reqFetchInfo();
  settle();
  EXPECT_EQ(map().levelCurrent(), 4);
  EXPECT_EQ(newbieGuide().toBin(), 4 + 1000 * 203);
  EXPECT_EQ(newbieGuide().toOptionalBin(), 0u);
  EXPECT_EQ(openedWith(LOADING_SCENE).size(), 1);
}

TEST_F(StarterMap, TheDeckIsFilledBeforeABattle) {
  grant("deck 1");
  grant("card 9");
  grant("card 19");
  relogin();
  DeckProxy& deck = retrieveDeckProxy();
  // The grants leave one card in the deck and two outside it, so filling it must end at 1 + 2 = 3.
  ASSERT_EQ(deck.getCurrDeckList().size(), 1u);
  int called = 0;
  // The callback must run exactly once, after the cards were picked. It writes to a local by
  // reference, which settle() makes sure happens within this test.
  map().checkDeckAndPickIfNeed({*this, [&called] { ++called; }});
  settle();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(deck.getCurrDeckList().size(), 3u);
  EXPECT_FALSE(deck.hasNewCard());
  // A new login reads the deck from the server, which shows that the picked cards were saved there
  // too.
  relogin();
  EXPECT_EQ(retrieveDeckProxy().getCurrDeckList().size(), 3u);
}

}  // namespace
}  // namespace tarvo
