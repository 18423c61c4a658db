#include "models/ce_rank/ce_rank_proxy.h"

#include <fmt/format.h>

#include "base/log.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/activity_power_info_config.h"
#include "config/tables/hero_data_config.h"
#include "models/activity/activity_proxy.h"
#include "models/bag/routes.h"
#include "models/ce_rank/notifications.h"
#include "models/ce_rank/routes.h"
#include "models/player/player_proxy.h"
#include "proto/power.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

// The shipped tiers ask for 30000, 70000, 120000 and 180000; the ranking lists ten places from 120000 up.
class CERank : public test::PlayerTest {
 protected:
  CERank() {
    retrieveActivityProxy().reqActivityOpenTime();
    settle();
  }
  static CERankProxy& ce() { return retrieveCERankProxy(); }
  static const ActivityInfoVO& giftRecord() {
    return *retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_COMBAT_EFFECTIVENESS_GIFT);
  }
  // Strong cards until the client counts at least that much.
  void growTo(int power) {
    grant("level 70");
    for (const HeroDataRow& hero : configReader().rows(HERO_DATA_CONFIG)) {
      if (retrievePlayerProxy().playerCEValue() >= power) return;
      if (hero.visible != 1 || hero.hero_id >= 500) continue;
      grant(fmt::format("card {} 70 5", hero.hero_id));
      settle();
    }
  }
  static std::vector<int> shownIds() {
    std::vector<int> ids;
    for (const CEGiftDataVO* tier : ce().listGiftData()) ids.push_back(tier->id);
    return ids;
  }
};

TEST_F(CERank, AnEmptyRankingShowsTenVacantPlacesAndTheUnrankedPlayer) {
  ce().reqFetchRankData();
  settle();
  const std::vector<CERankDataVO>& places = ce().listRankData();
  ASSERT_EQ(places.size(), 10U);
  for (int rank = 1; rank <= 10; ++rank) {
    const CERankDataVO& place = places[static_cast<std::size_t>(rank - 1)];
    EXPECT_EQ(place.rank, rank);
    EXPECT_TRUE(place.isVacant());
    EXPECT_EQ(place.ce_value, 120000);
  }
  const MineRankInfo& mine = ce().dataMineRankInfo();
  EXPECT_EQ(mine.mine_rank, 0);
  EXPECT_LT(mine.offset_rank, 1) << "an unranked player has no gap line";
  EXPECT_GT(mine.apart_ce_value, 0);
}

// The ranking counts the power the town shows: the cards, without the lords, which the player has apart.
TEST_F(CERank, ThePlayersPowerIsTheOneTheTownShows) {
  grant("deck 1 2 3 516");
  grant("level 40");
  settle();
  ce().reqFetchRankData();
  settle();
  ASSERT_GT(retrievePlayerProxy().playerCEValue(), 0);
  EXPECT_EQ(ce().dataMineRankInfo().mine_ce_value, retrievePlayerProxy().playerCEValue());
}

TEST_F(CERank, AStrongPlayerTakesTheFirstPlace) {
  growTo(150000);
  ce().reqFetchRankData();
  settle();
  ASSERT_GE(retrieveCERankProxy().dataMineRankInfo().mine_ce_value, CERankProxy::rankThreshold());
  const MineRankInfo& mine = ce().dataMineRankInfo();
  EXPECT_EQ(mine.mine_rank, 1);
  EXPECT_EQ(mine.offset_rank, 0);
  EXPECT_FALSE(ce().listRankData().front().isVacant());
  EXPECT_TRUE(ce().listRankData()[1].isVacant());
}

TEST_F(CERank, ReachingATierLightsTheGiftsOnceAndAClaimMovesItLast) {
  const auto& changes = hear(NOTI_ACTIVITY_CE_GIFT_CHANGE);
  ce().onCEChange();
  EXPECT_TRUE(changes.empty()) << "nothing before the first reply";
  ce().tryFetchCEGift();
  settle();
  ASSERT_TRUE(ce().dataGiftReady());
  EXPECT_EQ(shownIds(), (std::vector{1, 2, 3, 4}));
  EXPECT_FALSE(giftRecord().red);
  ce().reqAward(30000);  // the server refuses a tier not reached
  settle();
  EXPECT_TRUE(openedWith(GAIN_ITEM_LAYER).empty());
  EXPECT_EQ(ce().giftByPower(30000)->flag, 0);

  // The power that the client counts passes the first two tiers: only the first turns claimable.
  growTo(70000);
  ASSERT_GE(retrievePlayerProxy().playerCEValue(), 70000);
  ce().onCEChange();  // as the player's state calls it after each count
  ce().onCEChange();
  EXPECT_EQ(ce().giftByPower(30000)->flag, 1);
  EXPECT_EQ(ce().giftByPower(70000)->flag, 0);
  EXPECT_TRUE(giftRecord().red);

  // The server's word brings the second, and a claim moves the first to the end.
  ce().reqFetchData();
  settle();
  EXPECT_EQ(ce().giftByPower(70000)->flag, 1);
  ce().reqAward(30000);
  settle();
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1U);
  EXPECT_TRUE(ce().giftByPower(30000)->isReceived());
  EXPECT_EQ(shownIds(), (std::vector{2, 3, 4, 1}));
  EXPECT_EQ(changes.back(), 1);
  EXPECT_TRUE(giftRecord().red) << "the second still waits";
  ce().reqAward(30000);  // and one claimed already
  settle();
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1U);
}

TEST_F(CERank, ATierWithoutItsRowIsTheFirstRowOfItsPowerAndAnUnknownPowerMakesNone) {
  const std::optional<CEGiftDataVO> tier = CEGiftDataVO::initialized(70000, nullptr, 1, true);
  ASSERT_TRUE(tier);
  EXPECT_EQ(tier->id, 2);
  ASSERT_NE(tier->config, nullptr);
  EXPECT_EQ(tier->config->drop_id, 30212);
  EXPECT_EQ(tier->ce_value, 70000);
  EXPECT_TRUE(tier->isDone());
  EXPECT_FALSE(tier->isReceived());
  EXPECT_TRUE(tier->isOutDate());
  EXPECT_FALSE(CEGiftDataVO::initialized(70001, nullptr, 0, false));
}

// A state for a power that no tier asks is told and left out; the tiers stand as the table gives them.
TEST_F(CERank, AStateForAPowerWithoutItsTierIsLoggedAndSkipped) {
  server.on(pb::CSPowerCmd_Fetch, [](devserver::Call&, const auto&, pb::power::FetchRsp& reply) {
    auto& award = *reply.mutable_awardinfo()->add_awards();
    award.set_power(55555);
    award.set_stat(1);
  });
  const LogCapture log;
  ce().reqFetchData();
  settle();
  EXPECT_TRUE(log.contains("can not find Activity-power-info config by Combat-Effectiveness:55555"));
  EXPECT_EQ(shownIds(), (std::vector{1, 2, 3, 4}));
  EXPECT_FALSE(giftRecord().red);
}

TEST_F(CERank, TheDialogOpensOnceAfterBothRepliesAndNotAfterARefusal) {
  ce().reqOpenCEActivityLayer();
  settle();
  EXPECT_EQ(openedWith(CE_ACTIVITY_LAYER).size(), 1U);
  ce().reqFetchData();
  ce().reqFetchRankData();
  settle();
  EXPECT_EQ(openedWith(CE_ACTIVITY_LAYER).size(), 1U) << "a page's fetch opens no dialog";

  control("fail CSPowerCmd_FetchRank 1000104");
  ce().reqOpenCEActivityLayer();
  settle();
  EXPECT_EQ(openedWith(CE_ACTIVITY_LAYER).size(), 1U);

  // A page's fetch sent while the opening still waits calls the opening off.
  ce().reqOpenCEActivityLayer();
  ce().reqFetchRankData();
  settle();
  EXPECT_EQ(openedWith(CE_ACTIVITY_LAYER).size(), 1U);
}

// The dialog opens with the ranking; a gift activity that is closed is not asked for, and so stays closed.
TEST_F(CERank, TheDialogLeavesAClosedGiftActivityClosed) {
  retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_COMBAT_EFFECTIVENESS_GIFT, std::nullopt, false);
  const auto& gift_changes = hear(NOTI_ACTIVITY_CE_GIFT_CHANGE);
  ce().reqOpenCEActivityLayer();
  settle();
  EXPECT_EQ(openedWith(CE_ACTIVITY_LAYER).size(), 1U);
  EXPECT_FALSE(giftRecord().open);
  EXPECT_TRUE(gift_changes.empty());
}

}  // namespace
}  // namespace tarvo
