/*
 * Takes the material copies through a day: which kinds are open, fetching their counts, winning,
 * sweeping, buying attempts and saving a deck. The proxy counts a win before the server answers,
 * so several tests log in and fetch again to tell the server's state from the client's. Requests
 * are followed by settle, and the screens they open are read from the fixture's record.
 */
#include "models/copies/copies_proxy.h"

#include "config/config_reader.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/prompts.h"
#include "models/bag/routes.h"
#include "models/boss/routes.h"
#include "models/copies/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/loading/routes.h"
#include "models/player/player_proxy.h"
#include "proto/resource.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

// The stand-in's clock starts on a Thursday: the desert opens every day, the lode on Tuesday, Thursday, Saturday and
// Sunday, and the relic on Monday, Wednesday, Friday and Sunday.
constexpr int DESERT = 1;
constexpr int RELIC = 2;
constexpr int LODE = 3;

class MaterialCopies : public test::PlayerTest {
 protected:
  MaterialCopies() { stockForLevelModes(); }
  static CopiesProxy& copies() { return retrieveCopiesProxy(); }
  void fetch() {
    copies().reqFetchAllData(true);
    settle();
  }
  void win(int type, int level) {
    // The start has to be answered before the win is reported, because the server refuses a win
    // that was never started.
    copies().reqStartChallenge(type, level);
    settle();
    copies().reqChallengeDone(type, level, true);
    settle();
  }
};

TEST_F(MaterialCopies, KindsOpenByTheServersWeekdayAndThePlayersLevel) {
  EXPECT_TRUE(copies().isOpenSys());
  EXPECT_TRUE(copies().isTodayOpenCopies(DESERT));
  EXPECT_TRUE(copies().isTodayOpenCopies(LODE));
  // Below the needed level the answer is the lock. At level 25 the same kind is merely not open
  // today, which shows that the level is checked before the weekday.
  EXPECT_TRUE(copies().isTodayOpenCopies(RELIC).is("COPIES_COPIES_LOCK"));
  // A kind that does not exist is answered as unopened.
  EXPECT_TRUE(copies().isTodayOpenCopies(9).is("COPIES_COPIES_UNOPEN"));
  grant("level 25");
  settle();
  EXPECT_TRUE(copies().isTodayOpenCopies(RELIC).is("COPIES_COPIES_UNOPEN"));

  EXPECT_EQ(copies().timesAllCanChallenge(), 0);
  fetch();
  EXPECT_TRUE(copies().dataReady());
  // Before the fetch the total is 0. After it only today's two open kinds count, so the relic's
  // attempts are left out.
  EXPECT_EQ(copies().timesAllCanChallenge(), copies().timesRemainCopies(DESERT) + copies().timesRemainCopies(LODE));
  EXPECT_GT(copies().timesRemainCopies(DESERT), 0);
}

// One refused fetch of a round leaves it unanswered: nothing opens on stale counts and the mode is not ready.
TEST_F(MaterialCopies, ARefusedFetchLeavesTheRoundOpen) {
  control("fail CSResourceCmd_Fetch 1000109");
  copies().reqFetchAllData(false);
  settle();
  EXPECT_FALSE(copies().dataReady());
  EXPECT_TRUE(openedWith(MATERIAL_COPIES_LAYER).empty());
  EXPECT_EQ(copies().timesAllCanChallenge(), 0);
  // The second round is not refused. It completes the data, and only then does the layer open.
  copies().reqFetchAllData(false);
  settle();
  EXPECT_TRUE(copies().dataReady());
  EXPECT_EQ(openedWith(MATERIAL_COPIES_LAYER).size(), 1U);
}

TEST_F(MaterialCopies, AWinCountsAtOnceAndThenSweeps) {
  fetch();
  const int allowance = copies().timesRemainCopies(DESERT);
  copies().reqChallengeDone(DESERT, 1, true);  // never started: refused, yet counted before the reply
  EXPECT_EQ(copies().timesRemainCopies(DESERT), allowance - 1);
  // The refused win has marked the level as sweepable too, so both the count and the mark have to
  // be put right by the next fetch.
  EXPECT_TRUE(copies().dataLevel(DESERT, 1)->is_sweep);
  settle();
  EXPECT_EQ(openedWith(LOADING_SCENE).size(), 1U);  // the refusal leads out of the battle
  fetch();                                          // and the server's counts come back with the next fetch
  EXPECT_EQ(copies().timesRemainCopies(DESERT), allowance);
  EXPECT_FALSE(copies().dataLevel(DESERT, 1)->is_sweep);

  copies().dataCopies(DESERT)->deck->unit_list.push_back(retrieveDeckProxy().dataCardUnitByID(2));
  copies().reqStartChallenge(DESERT, 1);
  settle();
  EXPECT_EQ(openedWith(COM_LOADING_SCENE).size(), 1U);  // into the battle
  copies().reqChallengeDone(DESERT, 1, true);
  settle();
  ASSERT_EQ(openedWith(HERO_CHALLENGE_WIN_LAYER).size(), 1U);
  EXPECT_TRUE(openedWith(HERO_CHALLENGE_WIN_LAYER)[0].resume);
  EXPECT_EQ(copies().timesRemainCopies(DESERT), allowance - 1);
  EXPECT_TRUE(copies().dataLevel(DESERT, 1)->is_sweep);
  // The allowance comes from the configuration. Only if this win used up the last attempt can the
  // refusal be checked here.
  if (copies().timesRemainCopies(DESERT) == 0) {
    EXPECT_TRUE(copies().checkCanChallengeOrSweep(DESERT, 1).is("COPIES_TIMES_OVER"));
    copies().reqSweep(DESERT, 1);  // the stand-in refuses it too
    settle();
    EXPECT_EQ(copies().timesRemainCopies(DESERT), 0);
  }
  // A new login and fetch show that the server has stored the win. Level 2 stays closed to
  // sweeping, since the mark belongs to a single level.
  login();
  fetch();
  EXPECT_EQ(copies().timesRemainCopies(DESERT), allowance - 1);
  EXPECT_TRUE(copies().dataLevel(DESERT, 1)->is_sweep);
  EXPECT_FALSE(copies().dataLevel(DESERT, 2)->is_sweep);
}

TEST_F(MaterialCopies, ABoughtAttemptPaysForASweep) {
  fetch();
  const int allowance = copies().timesRemainCopies(DESERT);
  // The wins use up the free attempts and also open level 1 for the sweep at the end.
  for (int attempt = 0; attempt < allowance; ++attempt) win(DESERT, 1);
  EXPECT_EQ(copies().timesRemainCopies(DESERT), 0);

  std::string question;
  const auto [verdict, price] = copies().isCanBuyCopiesTimes(DESERT, &question);
  ASSERT_TRUE(verdict);
  EXPECT_GT(price, 0);
  EXPECT_FALSE(question.empty());
  // Price and diamonds are read before the purchase, so that the exact difference can be checked
  // after it.
  const int diamonds = retrievePlayerProxy().playerDiamond();
  // Forgets the screens opened by the wins, so that the box counted below is the one from this
  // offer.
  opened.clear();
  copies().offerBuyTimes(DESERT);
  const std::vector<ConfirmBoxArgs> offers = openedWith(CONFIRM_BOX);
  ASSERT_EQ(offers.size(), 1U);
  // The offer alone buys nothing. The purchase is sent by the box's confirm handler, which the
  // test calls in the player's place.
  offers[0].confirm_handle();
  settle();
  EXPECT_EQ(copies().dataCopies(DESERT)->buy_times, 1);
  // Nothing was left, so the bought attempt makes it 1, and the sweep below takes it back to 0.
  EXPECT_EQ(copies().timesRemainCopies(DESERT), 1);
  EXPECT_EQ(retrievePlayerProxy().playerDiamond(), diamonds - price);

  copies().reqSweep(DESERT, 1);
  settle();
  EXPECT_EQ(copies().timesRemainCopies(DESERT), 0);
  EXPECT_TRUE(copies().checkCanChallengeOrSweep(DESERT, 1).is("COPIES_TIMES_OVER"));
}

TEST_F(MaterialCopies, TheBuyingLadderEndsAtTheVipLevelsPurchases) {
  fetch();
  for (int bought = 0; bought < copies().timesMaxBuy(); ++bought) {
    copies().reqBuyTimes(LODE);
    // Each purchase is answered before the next is asked for, so buy_times is up to date each
    // time.
    settle();
  }
  EXPECT_EQ(copies().dataCopies(LODE)->buy_times, copies().timesMaxBuy());
  EXPECT_TRUE(copies().isCanBuyCopiesTimes(LODE).first.is("COPIES_BUY_TIMES_MAX"));
  copies().reqBuyTimes(LODE);  // refused by the stand-in as well
  settle();
  EXPECT_EQ(copies().dataCopies(LODE)->buy_times, copies().timesMaxBuy());
}

// The deck goes over the wire as card ids and then the lord; only a change of cards or lord is saved.
TEST_F(MaterialCopies, AnEditedDeckIsSavedAndComesBackWithTheFetch) {
  fetch();
  copies().startEditDeck(DESERT);
  // Opening the editor is no change in itself. The check compares the deck with its state at
  // startEditDeck.
  EXPECT_FALSE(copies().checkEditDeckHasChg());
  DeckVO& deck = *copies().dataCopies(DESERT)->deck;
  const int lord = deck.getLairdID();
  EXPECT_GT(lord, 0);  // a deck without one takes the player's lord of the highest id
  deck.unit_list.push_back(retrieveDeckProxy().dataCardUnitByID(2));
  deck.unit_list.push_back(retrieveDeckProxy().dataCardUnitByID(3));
  deck.modify = true;
  copies().saveDeck();
  settle();
  login();
  fetch();
  // The deck is looked up again, so that what is checked is the one held after the new login and
  // fetch.
  const DeckVO& fetched = *copies().dataCopies(DESERT)->deck;
  EXPECT_EQ(fetched.getCardIds(), (std::vector<int>{2, 3}));
  EXPECT_EQ(fetched.getLairdID(), lord);

  copies().startEditDeck(DESERT);
  // Swapping two places keeps the same cards and lord. Even with modify set, this is no change to
  // save.
  copies().dataCopies(DESERT)->deck->exchangeUnit(1, 2);
  copies().dataCopies(DESERT)->deck->modify = true;
  EXPECT_FALSE(copies().checkEditDeckHasChg());
}

TEST_F(MaterialCopies, TheStandInKeepsHeroesOfOtherRacesOutOfAKindsDeck) {
  fetch();
  const std::vector<int>& races = copies().dataCopies(LODE)->deck_race;
  // Looks for a card among the fixture's first three whose race the lode does not admit. Cards
  // without a hero or unit row are passed over, and the last match is used.
  int outsider = 0;
  for (const int card_id : {1, 2, 3}) {
    const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, card_id);
    const UnitInfoRow* unit = hero ? configReader().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
    if (unit && std::ranges::find(races, unit->race) == races.end()) outsider = card_id;
  }
  ASSERT_NE(outsider, 0) << "the fixture's deck has a hero of every race the lode admits";
  copies().reqSaveAttackDeck(LODE, {outsider}, 0);
  settle();
  login();
  fetch();
  EXPECT_TRUE(copies().dataCopies(LODE)->deck->getCardIds().empty());
}

// A sweep shows the festival items first, then its items with equal ids summed, then each extra on its own.
TEST_F(MaterialCopies, ASweepShowsItsExtrasApart) {
  fetch();
  server.on(pb::CSResourceCmd_Sweeping, [](devserver::Call&, const auto&, pb::resource::SweepingRsp& reply) {
    const auto add = [](TarvoProto::ItemList& list, int id, int count) {
      auto& item = *list.add_iteminfo();
      item.set_id(id);
      item.set_num(count);
    };
    // Item 2 comes as 100 and 50 and is shown once with 150. The two extras with id 110 stay
    // apart, and the festival item leads, which makes four entries.
    add(*reply.mutable_iteminfolist(), 2, 100);
    add(*reply.mutable_iteminfolist(), 2, 50);
    add(*reply.mutable_sweepiteminfolist(), 110, 1);
    add(*reply.mutable_sweepiteminfolist(), 110, 1);
    add(*reply.mutable_festivallist(), 3, 7);
  });
  const int allowance = copies().timesRemainCopies(DESERT);
  // No level has been won in this test. The scripted reply accepts the sweep, which then costs one
  // attempt and marks level 2.
  copies().reqSweep(DESERT, 2);
  settle();
  ASSERT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1U);
  const ItemList items = openedWith(GAIN_ITEM_LAYER)[0].items;
  ASSERT_EQ(items.size(), 4U);
  EXPECT_EQ(items[0].item_id, 3);
  EXPECT_EQ(items[1].count, 150);
  EXPECT_TRUE(items[2].is_extra && items[3].is_extra);
  EXPECT_EQ(items[3].item_id, 110);
  EXPECT_EQ(copies().timesRemainCopies(DESERT), allowance - 1);
  EXPECT_TRUE(copies().dataLevel(DESERT, 2)->is_sweep);
}

}  // namespace
}  // namespace tarvo
