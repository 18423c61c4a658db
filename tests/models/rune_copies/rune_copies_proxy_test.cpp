#include "models/rune_copies/rune_copies_proxy.h"

#include "config/config_reader.h"
#include "config/tables/rune_level_info_config.h"
#include "config/tables/unit_info_config.h"
#include "frame/prompts.h"
#include "models/boss/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/player/player_proxy.h"
#include "models/rune_copies/routes.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

// On the stand-in's Thursday the ember vault (1) is shut; the tidal grotto (2) and the moon garden (3) are open.
constexpr int EMBER = 1;
constexpr int TIDE = 2;
constexpr int MOON = 3;

class RuneVaults : public test::PlayerTest {
 protected:
  RuneVaults() {
    grant("level 25");
    grant("deck 1 2 3 514");
    grant("item 1 2000");
    retrieveMsgServerProxy().reqServerTime();
    settle();
  }
  static RuneCopiesProxy& runes() { return retrieveRuneCopiesProxy(); }
  void fetch() {
    runes().reqFetchAllCopiesData(false);
    settle();
  }
  // The attempt is counted as the win is reported, before the reply.
  void win(int type, int level) {
    ASSERT_TRUE(runes().reqStartFight(type, level));
    settle();
    const int before = runes().timesRemainCopies(type);
    runes().reqFightEnd(type, level, true);
    EXPECT_EQ(runes().timesRemainCopies(type), before - 1);
    EXPECT_TRUE(runes().dataCopiesLevel(type, level)->isSweepEnabled());
    settle();
  }
};

TEST_F(RuneVaults, VaultsOpenByWeekdayAndOnlyTheOpenOnesAreFetched) {
  EXPECT_TRUE(runes().isOpenSys());
  EXPECT_TRUE(runes().isTodayOpenCopies(EMBER).is("COPIES_COPIES_UNOPEN"));
  EXPECT_TRUE(runes().isTodayOpenCopies(TIDE));
  EXPECT_EQ(runes().timesAllCanChallenge(), 0);  // not fetched yet
  fetch();
  EXPECT_TRUE(runes().dataReady());
  EXPECT_EQ(runes().timesAllCanChallenge(), runes().timesRemainCopies(TIDE) + runes().timesRemainCopies(MOON));
  EXPECT_TRUE(openedWith(RUNE_COPIES_LAYER).empty());  // a quiet fetch opens nothing
  runes().reqOpenRuneCopiesLayer();
  settle();
  EXPECT_EQ(openedWith(RUNE_COPIES_LAYER).size(), 1U);
}

// Levels go by their rows: a win names the row, counts once the server takes it and makes the level sweepable.
TEST_F(RuneVaults, AWinIsReportedByTheLevelsRowAndThenSweeps) {
  fetch();
  const std::vector<const RuneCopiesLevelData*> levels = runes().dataCopies(TIDE)->listLevelData();
  ASSERT_GE(levels.size(), 2U);
  EXPECT_LT(levels[0]->level_id, levels[1]->level_id);
  EXPECT_FALSE(runes().reqStartFight(TIDE, 99));  // no such level: nothing sent
  const int allowance = runes().timesRemainCopies(TIDE);
  runes().dataCopies(TIDE)->getDeckVO().unit_list.push_back(retrieveDeckProxy().dataCardUnitByID(2));
  win(TIDE, 1);
  ASSERT_EQ(openedWith(HERO_CHALLENGE_WIN_LAYER).size(), 1U);
  EXPECT_EQ(runes().timesRemainCopies(TIDE), allowance - 1);
  EXPECT_TRUE(runes().dataCopiesLevel(TIDE, 1)->isSweepEnabled());
  runes().reqSweeping(TIDE, 1);
  settle();
  EXPECT_EQ(runes().timesRemainCopies(TIDE), allowance - 2);
  login();
  fetch();
  EXPECT_EQ(runes().timesRemainCopies(TIDE), allowance - 2);
  EXPECT_TRUE(runes().dataCopiesLevel(TIDE, 1)->isSweepEnabled());
  EXPECT_FALSE(runes().dataCopiesLevel(TIDE, 2)->isSweepEnabled());
}

// One ladder for all vaults, capped by the VIP level; the last row ends it whatever the VIP level allows.
TEST_F(RuneVaults, PurchasesFollowOneLadderUnderTheVipCap) {
  fetch();
  EXPECT_TRUE(runes().isCanBuyCopiesTimes(TIDE).first.is("COPIES_BUY_TIMES_MAX"));  // VIP 0 buys none
  grant("vip 12");
  settle();
  for (int bought = 0; bought < runes().timesMaxBuy(); ++bought) {
    ASSERT_TRUE(runes().isCanBuyCopiesTimes(TIDE).first);
    runes().reqBuyTimes(TIDE);
    settle();
  }
  EXPECT_EQ(runes().dataCopies(TIDE)->buy_times, 3);
  EXPECT_EQ(runes().timesTotalCopies(TIDE), runes().dataCopies(TIDE)->config->reward_num + 3);
  EXPECT_TRUE(runes().isCanBuyCopiesTimes(TIDE).first.is("COPIES_BUY_TIMES_MAX"));
  EXPECT_TRUE(runes().isCanBuyCopiesTimes(MOON).first);  // each vault counts its own purchases
}

// The moon garden admits heroines only; the others any hero kind. Display items skip empty ids and keep their order.
TEST_F(RuneVaults, DecksAdmitTheVaultsHeroKinds) {
  const RuneCopiesData& moon = *runes().dataCopies(MOON);
  const RuneCopiesData& tide = *runes().dataCopies(TIDE);
  EXPECT_EQ(moon.listAvailableHeroType(), std::vector<int>{3});
  EXPECT_EQ(tide.listAvailableHeroType(), (std::vector<int>{1, 2, 3}));
  for (const CardPtr& card : retrieveDeckProxy().getCardLibrary()) {
    if (!card->info) continue;
    EXPECT_EQ(moon.admits(*card), card->info->mate == 2) << card->id;
    EXPECT_TRUE(tide.admits(*card)) << card->id;
  }
  const ItemList& items = tide.listDisplayItems();
  ASSERT_EQ(items.size(), 2U);
  EXPECT_EQ(items[0].item_id, 377);
  EXPECT_EQ(&items, &tide.listDisplayItems());

  fetch();
  runes().startEditDeck(TIDE);
  const std::vector<int> ids = tide.listDeckCardIds();
  const int lord = tide.getDeckVO().getLairdID();
  EXPECT_TRUE(runes().checkEditDeckHasChg(TIDE, ids, lord));  // nothing was remembered of an empty deck
  tide.getDeckVO().unit_list.push_back(retrieveDeckProxy().dataCardUnitByID(2));
  tide.getDeckVO().unit_list.push_back(retrieveDeckProxy().dataCardUnitByID(3));
  runes().saveDeck(TIDE);
  settle();
  runes().startEditDeck(TIDE);
  EXPECT_FALSE(runes().checkEditDeckHasChg(TIDE, {3, 2}, lord));  // order alone is no change
  EXPECT_TRUE(runes().checkEditDeckHasChg(TIDE, {3, 2}, lord + 1));
  EXPECT_TRUE(runes().checkEditDeckHasChg(MOON, {3, 2}, lord));
  login();
  fetch();
  EXPECT_EQ(runes().dataCopies(TIDE)->listDeckCardIds(), (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace tarvo
