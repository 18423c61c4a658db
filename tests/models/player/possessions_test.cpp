// Every kind of possession, gained and spent over the sockets, told to the screens, and found again after a relogin
// and after the stand-in has restarted from its store.
#include "config/economy_codes.h"
#include "frame/request.h"
#include "models/bag/bag_proxy.h"
#include "models/bag/notifications.h"
#include "models/building/building_proxy.h"
#include "models/building/notifications.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/player_info/notifications.h"
#include "models/player_info/player_info_proxy.h"
#include "models/task/notifications.h"
#include "models/task/task_proxy.h"
#include "models/treasure/notifications.h"
#include "models/treasure/treasure_proxy.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

constexpr int HERO = 1;
constexpr int GOLD_POUCH = 101;  // 1000 gold
constexpr int LUMBER_YARD = 1009;
constexpr int HORN = 1101;
// The horn's parts, each upgraded before the horn itself.
constexpr int HORN_PARTS[] = {11011, 11012, 11013};
constexpr int CASTLE_TASK = 50501;  // 20 wood for the castle at level 1
constexpr int ENDURANCE = 6;        // a training that the ground opens at its first level
constexpr int FIREBALL = 1001;      // learnt in the college at its first level
constexpr int LORD = 514;

DeckProxy& library() { return retrieveDeckProxy(); }
PlayerProxy& player() { return retrievePlayerProxy(); }
BuildingProxy& town() { return retrieveBuildingProxy(); }
TreasureProxy& treasures() { return retrieveTreasureProxy(); }
TaskProxy& tasks() { return retrieveTaskProxy(); }

// What the player owns after the whole round, as the client sees it.
struct Holdings {
  int hero_level = 0;
  int hero_star = 0;
  std::vector<int> deck;
  int pouches = 0;
  int gold = 0;
  int wood = 0;
  int castle = 0;
  bool yard_has_produce = false;
  int horn_level = 0;
  bool castle_task_claimed = false;

  // Compares member by member, so one check covers the whole round. A field added to the struct is
  // compared at once, but has to be added to the printout and to holdings() by hand.
  bool operator==(const Holdings&) const = default;
  // GoogleTest finds this operator by argument-dependent lookup and prints both sides with it when
  // a comparison fails. The deck goes through PrintToString, as a vector has no stream operator.
  friend std::ostream& operator<<(std::ostream& out, const Holdings& held) {
    return out << "hero " << held.hero_level << "*" << held.hero_star << ", deck " << testing::PrintToString(held.deck)
               << ", pouches " << held.pouches << ", gold " << held.gold << ", wood " << held.wood << ", castle "
               << held.castle << ", produce " << held.yard_has_produce << ", horn " << held.horn_level << ", task "
               << held.castle_task_claimed;
  }
};

class Possessions : public test::PlayerTest {
 protected:
  // The login's batch fetches the tasks too; the home scene fetches the treasures, once they are open.
  void relogin() {
    login();
    fetchTheRest();
  }
  void restart() {
    restartOnDisk();
    fetchTheRest();
  }
  void fetchTheRest() {
    // Server time and tasks travel in one batch. The treasures are asked for separately and may
    // still be closed, so only the tasks are required to be ready.
    Batch batch;
    retrieveMsgServerProxy().buildReqServerTime(batch);
    tasks().buildFetchAllTaskData(batch);
    sendBatch(*this, std::move(batch));
    treasures().tryFetchTreasureData();
    settle();
    // ASSERT_TRUE returns from this helper only; the test that called it goes on.
    ASSERT_TRUE(tasks().dataReady());
  }
  // Moves the server's clock and the client's scheduler by the same amount, so that count downs on
  // both sides stay in step.
  void pass(int seconds) {
    control("skip " + std::to_string(seconds));
    scheduler().skipTime(seconds);
  }

  static Holdings holdings() {
    // A card, task or treasure that is not found is null and reads as 0 or false, so a loss shows
    // up as a difference in the comparison.
    const CardPtr hero = library().dataCardUnitByID(HERO);
    const TaskDataVO* task = tasks().findTask(CASTLE_TASK);
    const TreasureData* horn = treasures().dataTreasureByID(HORN);
    return {.hero_level = hero ? hero->level : 0,
            .hero_star = hero ? hero->star : 0,
            .deck = library().getCurrDeckVO().getCardIds(),
            .pouches = retrieveBagProxy().getItemNum(GOLD_POUCH),
            .gold = player().playerGold(),
            .wood = player().playerWood(),
            .castle = town().levelCastle(),
            .yard_has_produce = town().checkHaveProduct(LUMBER_YARD),
            .horn_level = horn ? horn->level() : 0,
            .castle_task_claimed = task && task->isReceived()};
  }
};

// Later steps live on what earlier ones left: the hero is activated before it is raised and put in
// the deck, and the castle is built before its task is claimed. The order of the steps therefore
// matters, and so do the amounts granted at the start.
TEST_F(Possessions, EachGainAndSpendIsPaidToldAndKept) {
  restart();
  // The 1000 gold go entirely into the activation, and of the three pouches two are used, so the
  // figures checked below follow from these grants.
  for (const char* gift :
       {"level 20", "item 4001 25", "item 4501 16", "item 110 2", "item 101 3", "exactly 2 1000", "exactly 3 100",
        "item 11011 1", "item 11012 1", "item 11013 1", "item 167 35", "item 168 1"}) {
    grant(gift);
  }
  fetchTheRest();
  ASSERT_TRUE(treasures().dataReady());
  const int& player_told = hear(NOTI_PLAYER_INFO_CHANGED);
  const auto& bag_told = hear(NOTI_BAG_ITEM_CHANGE);
  // Whether the act was paid for, or paid out: the push of absolute values came and was passed on.
  const auto paid = [&](auto act) {
    // player_told and bag_told are references that move with each notification, so the counts from
    // before the act are copied. settle() has to run before they are compared, as the push comes
    // in only then.
    const int player_before = player_told;
    const std::size_t bag_before = bag_told.size();
    act();
    settle();
    return player_told > player_before || bag_told.size() > bag_before;
  };

  const int& activated = hear(NOTI_DECK_CARD_ACTIVE);
  EXPECT_TRUE(paid([] { library().reqActiveCard(HERO); })) << "pieces and gold are paid";
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(player().playerGold(), 0);

  const auto& levelled = hear(NOTI_CARD_LEVEL_UP);
  const auto& starred = hear(NOTI_CARD_STAR_UP);
  // Gold is at 0 by now, so the level and the star are paid in other goods. That is where the
  // bag's notices matter to paid as much as the player's.
  EXPECT_TRUE(paid([] { EXPECT_TRUE(library().heroUpgrade(HERO)); }));
  EXPECT_TRUE(paid([] { EXPECT_TRUE(library().heroUpStar(HERO)); }));
  EXPECT_EQ(levelled.size(), 1u);
  EXPECT_EQ(starred.size(), 1u);

  const int& saved = hear(NOTI_DECK_SAVE);
  // Adding the unit changes the current deck, and saveCurrDeck sends it; the notice comes with the
  // settle. Saving is not wrapped in paid, which looks for goods that change hands.
  EXPECT_TRUE(library().addUnitToCurrDeck(library().dataCardUnitByID(HERO)));
  EXPECT_TRUE(library().saveCurrDeck());
  settle();
  EXPECT_EQ(saved, 1);

  // The gold was 0, so two pouches of 1000 give exactly 2000, and one pouch is left for the final
  // count.
  EXPECT_TRUE(paid([] { EXPECT_TRUE(retrieveBagProxy().reqUseItem(*retrieveBagProxy().getItemVO(GOLD_POUCH), 2)); }));
  EXPECT_EQ(player().playerGold(), 2000);

  const auto& buildings_told = hear(NOTI_BUILDING_INFO_CHANGED);
  EXPECT_TRUE(paid([] {
    town().reqImmediateUpgrade(BUILDING_CASTLE_ID, Immediate::AT_ONCE);
    town().reqImmediateUpgrade(LUMBER_YARD, Immediate::AT_ONCE);
  }));
  // Both buildings have to be told of, in whatever order and among however many other notices.
  for (const int id : {BUILDING_CASTLE_ID, LUMBER_YARD}) {
    EXPECT_TRUE(std::ranges::any_of(buildings_told, [id](const BuildingChange& told) { return told.concerns(id); }));
  }
  // Two hours and thirty seconds let the yard gather 40 wood. The restart comes while the produce
  // is still uncollected, so it has to survive that too.
  pass(7230);
  restart();
  const auto& gained = hear(NOTI_BUILDING_GAINSTUFF);
  // Read after the wait and the restart, so that the sums below count only the yard's 40 and the
  // task's 20.
  const int wood_before = player().playerWood();
  EXPECT_TRUE(paid([] { town().reqGetGetProduct(LUMBER_YARD); }));
  EXPECT_THAT(gained, ElementsAre(GainedStuff{LUMBER_YARD, ITEM_ID_WOOD, 40}));
  EXPECT_EQ(player().playerWood(), wood_before + 40);

  const auto& upgraded = hear(NOTI_TREASURE_UPGRADE);
  // The parts go first and the horn last, all in one act. The notice names the horn alone, not its
  // parts.
  EXPECT_TRUE(paid([] {
    for (const int part : HORN_PARTS) treasures().reqComponentUpgrade(part);
    treasures().reqTreasureUpgrade(HORN);
  }));
  EXPECT_THAT(upgraded, ElementsAre(HORN));

  const int& tasks_told = hear(NOTI_TASK_CHANGE);
  // The login fetches the tasks again, now that the castle stands at level 1 as the task asks.
  // tasks_told has listened since before it, so only a lower bound is checked.
  relogin();
  EXPECT_TRUE(paid([] { tasks().reqGetMainTaskAward(CASTLE_TASK); }));
  EXPECT_GE(tasks_told, 1);

  const Holdings round = holdings();
  // The deck is compared with itself here and so proves nothing; the hero's place in it is checked
  // right after. Wood is up by 40 from the yard and 20 from the task.
  EXPECT_EQ(round, (Holdings{.hero_level = 2,
                             .hero_star = 1,
                             .deck = round.deck,
                             .pouches = 1,
                             .gold = 2000,
                             .wood = wood_before + 60,
                             .castle = 1,
                             .yard_has_produce = false,
                             .horn_level = 1,
                             .castle_task_claimed = true}));
  EXPECT_TRUE(library().getCurrDeckVO().hasCard(HERO));
  // The relogin shows what the running server holds, the restart what it reads back from its
  // store.
  relogin();
  EXPECT_EQ(holdings(), round) << "after a relogin";
  restart();
  EXPECT_EQ(holdings(), round) << "after a restart";
}

TEST_F(Possessions, TheNameALordATrainingAndMagicAreKeptToo) {
  restart();
  // The 1250 gold cover the lord and the training to the last coin, so gold can be checked for
  // exactly 0. The 500 diamonds and 70 crystals are starting amounts, checked only for having
  // dropped.
  for (const char* gift : {"level 20", "building 1004 1", "building 1003 1", "item 4301 30", "exactly 2 1250",
                           "exactly 1 500", "item 124 70"}) {
    grant(gift);
  }
  // A login fetches the buildings anew, the two just granted among them, before the training and
  // the magic that need them.
  relogin();
  const int& renamed = hear(NOTI_ROLEPANNEL_NICK_CHANGED_REQUEST_SUCCESS);
  const int& activated = hear(NOTI_DECK_CARD_ACTIVE);
  const auto& trained = hear(NOTI_BUILDING_TRAIN_UPGRADE);
  const auto& learnt = hear(NOTI_MAGIC_CARD_LEVEL_UP);
  retrievePlayerInfoProxy().reqChgName("Ada");
  ASSERT_TRUE(library().checkLairdCanActive(LORD));
  library().reqActiveCard(LORD);
  settle();
  // The lord has been settled before the training is asked for, so the two prices come off the
  // gold one after the other.
  town().reqImmediateTrain(ENDURANCE, Immediate::AT_ONCE);
  EXPECT_TRUE(library().magicUpgrade(FIREBALL));
  settle();
  EXPECT_EQ(renamed, 1);
  EXPECT_EQ(activated, 1);
  EXPECT_THAT(trained, ElementsAre(ENDURANCE));
  EXPECT_THAT(learnt, ElementsAre(FIREBALL));

  // std::tuple holds copies of the values, so round keeps what was owned at this point while each
  // later call of kept() reads the client afresh.
  const auto kept = [] {
    const CardPtr fireball = library().dataCardUnitByID(FIREBALL);
    return std::tuple(player().playerName(), library().dataLairdByID(LORD) != nullptr,
                      town().dataTrainItem(ENDURANCE)->train_level, fireball ? fireball->level : 0,
                      player().playerGold(), player().playerDiamond(), retrieveBagProxy().getItemNum(ITEM_ID_CRYSTAL));
  };
  const auto round = kept();
  const auto& [name, has_lord, training, magic, gold, diamonds, crystals] = round;
  EXPECT_EQ(name, "Ada");
  EXPECT_TRUE(has_lord);
  EXPECT_EQ(training, 1);
  EXPECT_EQ(magic, 1);
  EXPECT_EQ(gold, 0) << "the lord and the training were paid in gold";
  EXPECT_LT(diamonds, 500) << "the training's time was bought";
  EXPECT_LT(crystals, 70) << "the magic was paid in crystals";
  relogin();
  EXPECT_EQ(kept(), round) << "after a relogin";
  restart();
  EXPECT_EQ(kept(), round) << "after a restart";
}

}  // namespace
}  // namespace tarvo
