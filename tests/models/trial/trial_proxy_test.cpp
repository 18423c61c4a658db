/*
 * Plays the trial ladder against the dev server, from opening and fighting to chests, areas,
 * purchases and resets. A fight is started, settled and then reported with the health left on both
 * sides; the proxy's state, the opened layers and a fresh login show what was kept. Some tests run
 * the fight engine's own end callback, others replace server replies or configuration rows to
 * reach rivals and prices the shipped data does not give. The order matters throughout: a result
 * needs a started fight, and the next trial needs the previous chest.
 */
#include "models/trial/trial_proxy.h"

#include <set>

#include "base/runtime.h"
#include "battle/match/battle_engine.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/robot_data_config.h"
#include "config/tables/vip_info_config.h"
#include "devserver/cards.h"
#include "frame/prompts.h"
#include "models/bag/chest_routes.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/routes.h"
#include "models/player/player_proxy.h"
#include "models/trial/notifications.h"
#include "models/trial/routes.h"
#include "proto/expedition.h"
#include "tests/support/models/fight_fixture.h"

namespace tarvo {
namespace {

using ::testing::ElementsAre;

class Trial : public test::FightTest {
 protected:
  Trial() {
    // Gives level and deck before anything is fetched, since the trial takes over the deck in use;
    // the last number is the lord.
    grant("level 20");
    grant("deck 1 2 3 514");
  }
  static TrialProxy& trial() { return retrieveTrialProxy(); }
  void fetch() {
    trial().reqFetchData();
    settle();
  }
  int firstEnemy(int trial_id) { return trial().dataTrialByID(trial_id)->deck_list.front().id(); }
  // Settles between start and result, because a result for a fight that was never started is
  // refused.
  void fight(int trial_id, const TrialHpMap& mine, const TrialHpMap& enemy, bool win) {
    trial().reqStartFight(trial_id);
    settle();
    trial().reqFightResult(trial_id, mine, enemy, win);
    settle();
  }
  void winAndClaim(int trial_id) {
    // Reports hero 2 alive with 90% health, as hp_ratio counts in ten-thousandths; the opponents'
    // map is left empty.
    fight(trial_id, {{2, {.hp_ratio = 9000, .energy = 20}}}, {}, true);
    trial().reqGetChest(trial_id);
    settle();
  }
};

TEST_F(Trial, OpensAtItsLevelOnFifteenRivalsWithTheDeckInUse) {
  // Lowers the level the fixture gave, to see the refusal just before the check at level 20.
  grant("level 14");
  EXPECT_TRUE(trial().isOpenTrialSys().is("TRIAL_SYS_OPEN_TIPS"));
  grant("level 20");
  EXPECT_TRUE(trial().isOpenTrialSys());
  fetch();
  EXPECT_TRUE(trial().dataReady());
  ASSERT_EQ(openedWith(TRIAL_SCENE).size(), 1U);
  EXPECT_EQ(openedWith(TRIAL_SCENE)[0].area_id, 1);
  for (int id = 1; id <= TrialProxy::TRIAL_MAX_NUM; ++id) {
    ASSERT_NE(trial().dataTrialByID(id), nullptr) << id;
    EXPECT_TRUE(trial().dataTrialByID(id)->isRobot());
    EXPECT_FALSE(trial().dataTrialByID(id)->deck_list.empty());
  }
  EXPECT_TRUE(trial().isCurTrial(1));
  EXPECT_FALSE(trial().isCurTrial(2));
  // Fifteen trials in areas of five: area 2 starts at trial 6, and there is no area 4.
  EXPECT_EQ(trial().listTrialByAreaID(2).front()->trial_id, 6);
  EXPECT_TRUE(trial().listTrialByAreaID(4).empty());
  EXPECT_THAT(trial().deckVO().getCardIds(), ElementsAre(1, 2, 3));
  EXPECT_EQ(trial().deckVO().getLairdID(), 514);
  EXPECT_EQ(trial().timesReset(), 1);
}

// The table's bands put the first rival far below the attack deck and the last about level with it, for a deck of
// low cards as for one of high: the first rivals of a deck of level 20 were once as strong as it.
class TrialRivals : public Trial, public ::testing::WithParamInterface<int> {};

TEST_P(TrialRivals, RiseFromFarWeakerThanTheDeckToAsStrongAndLookApart) {
  grant("level 50");
  grant("deck 1 2 3 4 5 6 514");
  // The suite's parameter is the level of all six cards, so that the bounds below are tried on low
  // and high decks alike.
  for (int card = 1; card <= 6; ++card) grant(fmt::format("card {} {} 5 6 0", card, GetParam()));
  fetch();
  int deck = 0;
  // The deck's power is worked out on the server's own record of the player, with the cards the
  // trial took over.
  server.actAs(retrievePlayerProxy().playerUID(), [&deck](const devserver::Player& player) {
    deck = devserver::cardsPower(player, trial().deckVO().getCardIds());
  });
  const auto power = [](int trial_id) {
    int sum = 0;
    for (const TrialUnitData& card : trial().dataTrialByID(trial_id)->deck_list) {
      sum += devserver::enemyPower(configReader(), card.id());
    }
    return sum;
  };
  SCOPED_TRACE(fmt::format("the deck's power {}", deck));
  // For a deck of power 1000 the first rival stays below 400 and the last lies between 850 and
  // 1150.
  EXPECT_LT(power(1), deck * 0.4);
  EXPECT_LT(power(1), power(8));
  EXPECT_LT(power(8), power(15));
  EXPECT_GT(power(15), deck * 0.85);
  EXPECT_LT(power(15), deck * 1.15);
  // Robots wear the heads of heroes of their line-ups, which many share; the five of an area's map wear five.
  for (int area = 1; area <= 3; ++area) {
    // A set drops repeats, so a size of 5 means five different heads.
    std::set<int> heads;
    for (const TrialEnemyData* rival : trial().listTrialByAreaID(area)) heads.insert(rival->image);
    EXPECT_EQ(heads.size(), 5U) << "area " << area;
  }
}

INSTANTIATE_TEST_SUITE_P(CardLevels, TrialRivals, ::testing::Values(10, 20, 50));

TEST_F(Trial, AChestIsPreviewedBeforeItsFightAndClaimedOnlyAfterAWin) {
  fetch();
  const auto& previews = hear(NOTI_TRIAL_FETCH_REWARD);
  trial().reqFetchChest(1);
  settle();
  ASSERT_EQ(previews.size(), 1U);
  ASSERT_FALSE(previews[0].items.empty());
  EXPECT_EQ(previews[0].items.front().item_id, ITEM_ID_GOLD);
  EXPECT_EQ(previews[0].items.back().item_id, ITEM_ID_TRIAL_COIN);
  EXPECT_FALSE(previews[0].name.empty());
  trial().reqFetchChest(2);  // hidden
  trial().reqGetChest(1);    // not won
  settle();
  EXPECT_EQ(previews.size(), 1U);
  // Looking at a chest does not claim it: the flag still says viewed but not taken, and the early
  // claim opened no chest.
  EXPECT_EQ(trial().dataTrialByID(1)->chest_flag, TrialEnemyData::VIEW_NOT_GET);
  EXPECT_TRUE(openedWith(CHEST_OPEN_LAYER).empty());
}

TEST_F(Trial, HeroesAndRivalsKeepTheirWoundsFromFightToFight) {
  fetch();
  const int enemy = firstEnemy(1);
  // Hero 1 falls, hero 2 keeps half its health, and hero 3 is given with default values, which
  // leave it alive.
  fight(1, {{1, {.hp_ratio = 0}}, {2, {.hp_ratio = 5000, .energy = 40}}, {3, {}}}, {{enemy, {.hp_ratio = 0}}}, false);
  EXPECT_EQ(openedWith(TRIAL_FIGHT_LOSE_LAYER).size(), 1U);
  EXPECT_TRUE(trial().isDieByCardID(1));
  // A fallen hero leaves the trial's deck without a save; the others keep their order.
  EXPECT_THAT(trial().deckVO().getCardIds(), ElementsAre(2, 3));
  EXPECT_FALSE(trial().dataTrialByID(1)->isAlive(enemy));
  EXPECT_FALSE(trial().dataTrialByID(1)->deck_list.back().isAlive());  // the dead last

  // Never started: refused, and nothing of it is kept.
  trial().reqFightResult(1, {{2, {.hp_ratio = 0}}}, {}, true);
  settle();
  EXPECT_FALSE(trial().dataTrialByID(1)->isPass());
  EXPECT_FALSE(trial().isDieByCardID(2));

  // The refused report above would have killed hero 2, so it can only fight on because nothing of
  // it was kept.
  fight(1, {{2, {.hp_ratio = 2000, .energy = 50}}, {3, {}}}, {}, true);
  EXPECT_EQ(openedWith(TRIAL_FIGHT_WIN_LAYER).size(), 1U);
  EXPECT_TRUE(trial().dataTrialByID(1)->isCanGetAward());
  // The pointer moves on with the win, but trial 2 does not count as current until chest 1 is
  // taken.
  EXPECT_EQ(trial().curTrialID(), 2);
  EXPECT_FALSE(trial().isCurTrial(2));  // the chest first

  // Signing in again and fetching shows what the server holds, not what the client remembered.
  login();  // the server kept it all
  fetch();
  EXPECT_THAT(trial().deckVO().getCardIds(), ElementsAre(2, 3));
  EXPECT_EQ(trial().getMineHeroInfo(2), (TrialHpInfo{.hp_ratio = 2000, .energy = 50}));
  // A hero that never fought has no entry, which is different from an entry with full health.
  EXPECT_EQ(trial().getMineHeroInfo(5), std::nullopt);
  EXPECT_TRUE(trial().dataTrialByID(1)->isPass());
  trial().reqSaveDeck({1, 2}, 514);  // a dead hero
  settle();
  login();
  fetch();
  // The deck with the fallen hero was refused as a whole, so the earlier one is still there after
  // another login.
  EXPECT_THAT(trial().deckVO().getCardIds(), ElementsAre(2, 3));

  const int coins = retrievePlayerProxy().playerTrialCoin();
  trial().reqGetChest(1);
  settle();
  EXPECT_EQ(openedWith(CHEST_OPEN_LAYER).size(), 1U);
  EXPECT_GT(retrievePlayerProxy().playerTrialCoin(), coins);
  EXPECT_TRUE(trial().dataTrialByID(1)->isReceive());
  EXPECT_TRUE(trial().isCurTrial(2));
}

// Time running out is a win in the trial, paid for with every card of both sides.
TEST_F(Trial, AFightThatRunsOutOfTimeIsReportedWonWithEveryCardFallen) {
  fetch();
  trial().reqStartFight(1);
  const FightPtr fight = waitForFight();
  fight->engine().start(0);
  // The engine itself calls this a loss, and the callback below passes false too; the reason
  // TIME_UP turns it into a win.
  fight->engine().onBattleEnd({.win = false, .reason = BattleResult::TIME_UP});
  fight->params.fight_end_cb(false, *fight);
  settle();
  EXPECT_EQ(openedWith(TRIAL_FIGHT_WIN_LAYER).size(), 1U);
  EXPECT_TRUE(trial().dataTrialByID(1)->isPass());
  // The price of that win: no hero is left for the next trial, and the rival's cards are down as
  // well.
  EXPECT_TRUE(trial().isEmptyDeck());
  for (const TrialUnitData& card : trial().dataTrialByID(1)->deck_list) EXPECT_FALSE(card.isAlive());
}

constexpr int RIVALS_HERO = 2;
constexpr std::int64_t PLAYER_RIVAL = 7'000'001;

// A rival who is a player sends their cards with the average level of their training, at which they fight.
TEST_F(Trial, APlayerRivalsCardsFightAtTheirTrainingLevel) {
  // The stock reply has robots only, so this one builds a single first trial whose rival is a
  // player with one card.
  server.on(pb::CSExpeditionCmd_Fetch, [](devserver::Call&, const auto&, pb::expedition::FetchRsp& reply) {
    auto& info = *reply.mutable_expeditioninfo();
    for (const int card : {1, 2, 3}) info.add_cards(card);
    info.set_attacklord(514);
    auto& rival = *info.mutable_exlevelinfo()->add_exlevels();
    rival.set_level(1);
    rival.mutable_rivalinfo()->set_uid(PLAYER_RIVAL);
    rival.mutable_rivalinfo()->mutable_deck()->add_cards()->set_id(RIVALS_HERO);
  });
  server.on(pb::CSExpeditionCmd_FightStart, [](devserver::Call& call, const auto&, auto& reply) {
    auto& list = *reply.mutable_cardlist();
    *list.add_cards() = devserver::describeCard(call, RIVALS_HERO);
    // The level comes with the start of the fight and applies to the list as a whole; it must
    // reach building_lv of the card in battle.
    list.set_buildavglv(6);
  });
  fetch();
  ASSERT_FALSE(trial().dataTrialByID(1)->isRobot());
  trial().reqStartFight(1);
  const FightPtr fight = waitForFight();
  ASSERT_EQ(fight->params.battle.enemy.deck.size(), 1U);
  EXPECT_EQ(fight->params.battle.enemy.deck.front().building_lv, 6);
}

// The deck editor lists a fallen hero behind the living, refuses it and shows each hero's carried wounds.
TEST_F(Trial, TheDeckEditorPutsTheFallenLastAndRefusesThem) {
  fetch();
  fight(1, {{1, {.hp_ratio = 0}}, {2, {.hp_ratio = 4500, .energy = 30}}, {3, {}}}, {}, false);
  const ModeDeckArgs args = trial().deckSceneArgs();
  EXPECT_TRUE(args.isFallen(1));
  EXPECT_FALSE(args.isFallen(2));
  EXPECT_FALSE(args.isFallen(4));  // never fought
  EXPECT_EQ(args.fallen_refusal, "TRIAL_HERO_IS_DIE");
  // 4500 ten-thousandths are shown as 45 percent; the energy is passed on unchanged.
  EXPECT_EQ(args.wounds(2), (CardWounds{.health = 45, .energy = 30}));
  EXPECT_EQ(args.wounds(4), CardWounds{});

  std::vector<CardPtr> library;
  // Hero 1 stands in the middle, so the expected 3, 2, 1 shows that only the fallen one moves and
  // the living keep their order.
  for (const int id : {3, 1, 2}) library.push_back(DeckProxy::makeUnitDataByID(id, 1));
  putFallenLast(library, args);
  std::vector<int> order;
  for (const CardPtr& card : library) order.push_back(card->id);
  EXPECT_THAT(order, ElementsAre(3, 2, 1));
}

TEST_F(Trial, EachAreaEndsOnItsLastChestAndTheLadderOnAResetOffer) {
  fetch();
  for (int id = 1; id <= 4; ++id) winAndClaim(id);
  // Won but not claimed, so that the area's end can be checked while its last chest is still
  // waiting.
  fight(5, {{2, {}}}, {}, true);
  EXPECT_EQ(trial().currentArea(), 1);  // chest 5 waits
  trial().checkAreaEnd(1);
  EXPECT_TRUE(openedWith(TRIAL_TO_NEXT_AREA_LAYER).empty());
  trial().reqGetChest(5);
  settle();
  // Closing the chest layer is what leads on to the next area, so the test calls its end callback
  // by hand.
  openedWith(CHEST_OPEN_LAYER).back().end_cb_func();
  EXPECT_EQ(openedWith(TRIAL_TO_NEXT_AREA_LAYER).size(), 1U);
  EXPECT_EQ(trial().currentArea(), 2);

  for (int id = 6; id <= TrialProxy::TRIAL_MAX_NUM; ++id) winAndClaim(id);
  EXPECT_TRUE(trial().isPassAllTrial());
  EXPECT_EQ(trial().curTrialID(), std::nullopt);
  EXPECT_EQ(trial().currentArea(), 3);
  // Forgets the layers opened along the way, so that the one box found below comes from this
  // check.
  opened.clear();
  trial().checkAreaEnd(3);
  ASSERT_EQ(openedWith(CONFIRM_BOX).size(), 1U);
  openedWith(CONFIRM_BOX)[0].confirm_handle();
  settle();
  EXPECT_TRUE(trial().isCurTrial(1));
  // Accepting the offer spends the one reset of the start and clears the heroes' wounds.
  EXPECT_EQ(trial().timesReset(), 0);
  EXPECT_EQ(trial().getMineHeroInfo(2), std::nullopt);
}

TEST_F(Trial, ResetsAreBoughtUnderTheVipCap) {
  fetch();
  EXPECT_TRUE(trial().isCanBuyResetTimes().first.is("TRIAL_BUY_TIMES_MAX_TIPS"));
  grant("vip 16");
  EXPECT_TRUE(trial().isCanBuyResetTimes().first.is("TRIAL_BUY_TIMES_MAX_TIPS")) << "the shipped levels sell none";
  // A level that sells one reset a day.
  VipInfoRow selling = *configReader().read(VIP_INFO_CONFIG, 1);
  selling.hero_trial_num = 1;
  // Client and server read separate configurations; both get the row, or one would offer what the
  // other refuses.
  for (ConfigReader* config : {&service<ConfigReader>(), &server.config()}) config->put(VIP_INFO_CONFIG, 1, selling);
  grant("vip 1");
  grant("item 1 500");
  auto [verdict, question] = trial().isCanBuyResetTimes();
  EXPECT_TRUE(verdict);
  EXPECT_FALSE(question.empty());
  opened.clear();
  trial().offerBuyReset();
  ASSERT_EQ(openedWith(CONFIRM_BOX).size(), 1U);
  openedWith(CONFIRM_BOX)[0].confirm_handle();
  settle();
  // The one reset from the start and the one bought; the cap of one purchase is then reached.
  EXPECT_EQ(trial().timesReset(), 2);
  EXPECT_TRUE(trial().isCanBuyResetTimes().first.is("TRIAL_BUY_TIMES_MAX_TIPS"));

  fight(1, {{1, {.hp_ratio = 0}}}, {}, false);
  const int& resets = hear(NOTI_TRIAL_RESET);
  // Three requests go out before an answer arrives. Two resets are available, so two notices are
  // heard and the third changes nothing.
  trial().reqResetTrial();
  trial().reqResetTrial();
  trial().reqResetTrial();  // none left
  settle();
  EXPECT_EQ(resets, 2);
  EXPECT_EQ(trial().timesReset(), 0);
  EXPECT_FALSE(trial().isDieByCardID(1));
}

// A reset, as its notice says, draws every rival anew: no trial keeps the rival it had, and all still rise.
TEST_F(Trial, AResetDrawsEveryRivalAnew) {
  fetch();
  const auto rivals = [] {
    std::vector<std::int64_t> uids;
    for (int id = 1; id <= TrialProxy::TRIAL_MAX_NUM; ++id) uids.push_back(trial().dataTrialByID(id)->uid);
    return uids;
  };
  // Copied before the reset, which replaces the rivals it was read from.
  const std::vector<std::int64_t> before = rivals();
  trial().reqResetTrial();
  settle();
  const std::vector<std::int64_t> after = rivals();
  for (std::size_t slot = 0; slot < before.size(); ++slot) EXPECT_NE(before[slot], after[slot]) << slot + 1;
  // Together with the check slot by slot, this rules out both keeping a rival and meeting one
  // twice.
  EXPECT_EQ(std::set(after.begin(), after.end()).size(), after.size()) << "no robot fights twice";
}

// A robot rival whose row gives no head or level shows the first of each.
TEST_F(Trial, ARobotRivalWithoutAHeadOrALevelShowsTheFirst) {
  ConfigReader& config = service<ConfigReader>();
  // Starts from a complete robot, so that its line-up stays usable and only head and level are
  // blank.
  RobotDataRow robot = *config.read(ROBOTS_CONFIG, 1);
  robot.robot_id = 999;
  robot.robot_res = 0;
  robot.robot_level = 0;
  config.put(ROBOTS_CONFIG, robot);
  TarvoProto::expedition::ExLevel entry;
  entry.set_level(1);
  // The uid is the new row's id, which is how the entry finds this robot.
  entry.mutable_rivalinfo()->set_uid(999);
  const std::optional<TrialEnemyData> rival = TrialEnemyData::createWithCSCode(entry);
  ASSERT_TRUE(rival);
  EXPECT_EQ(rival->image, 1);
  EXPECT_EQ(rival->level, 1);
  EXPECT_FALSE(rival->deck_list.empty());
}

}  // namespace
}  // namespace tarvo
