/*
 * Tests the parts of the map proxy that work without a fight: reports of fallen castles, the
 * challenge marker, and scrolls that wait for the map scene. Reports are made on the server by
 * raids, fetched by the proxy, and then taken or opened, after which a new login shows what the
 * server has kept. The scene cases feed a chain of scenes to the UI manager and watch when a
 * scroll is announced.
 */
#include "models/map/big_map_proxy.h"

#include "base/event_pool.h"
#include "config/economy_codes.h"
#include "models/map/notifications.h"
#include "models/map/routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "tests/support/models/fake_scene.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

class Reports : public test::PlayerTest {
 protected:
  static BigMapProxy& map() { return retrieveBigMapProxy(); }

  // Gives the sequence numbers in list order, which the cases use to check that the newest report
  // stands first.
  static std::vector<int> seqs(const std::vector<BigMapReportVO>& reports) {
    std::vector<int> numbers;
    for (const BigMapReportVO& report : reports) numbers.push_back(report.base_info.seq);
    return numbers;
  }
  // The text goes unchanged into the server's command: "300 0" yields a report whose first loss is
  // 300 gold.
  void raid(std::string_view losses) {
    grant(fmt::format("castle_fall {}", losses));
    settle();
  }
};

TEST_F(Reports, AFallenCastleIsAnnouncedOnceNewestFirst) {
  const int& changes = hear(NOTI_BIG_MAP_REPORTS_CHANGED);
  map();  // it hears the pushes once it exists
  // The gold must be there before the raid, so that there is something to lose.
  grant("item 2 1000");
  raid("300 0");
  raid("0 0");
  EXPECT_EQ(changes, 2) << "each push fetches the reports";
  ASSERT_TRUE(map().checkReportHasCastleFall());

  // Hands out the unread reports and ends their notice in one step, so a second check finds none.
  // Newest first puts the raid that took 300 gold at index 1.
  const std::vector<BigMapReportVO> taken = map().getNoticeCastleReportAndRemoveIfNeed();
  EXPECT_THAT(seqs(taken), ElementsAre(2, 1));
  ASSERT_TRUE(taken[1].award);
  EXPECT_EQ(taken[1].award->at(0).item_id, ITEM_ID_GOLD);
  EXPECT_EQ(taken[1].award->at(0).count, 300);
  EXPECT_FALSE(taken[0].award) << "a raid that took nothing lists no losses";
  EXPECT_FALSE(map().checkReportHasCastleFall());

  // A new login shows that the end of the notice is kept by the server and not only by the proxy.
  login();
  map().reqReportSeq();
  settle();
  EXPECT_EQ(map().getAllReportData().size(), 2U);
  EXPECT_FALSE(map().checkReportHasCastleFall()) << "the server was told";

  map().reset();
  EXPECT_TRUE(map().getAllReportData().empty());
  map().reqReportSeq();
  settle();
  EXPECT_EQ(map().getAllReportData().size(), 2U) << "no report is known after a reset";
}

TEST_F(Reports, PagesBringMoreThanOnePageAndReadingAReportEndsItsNotice) {
  for (int raid_number = 0; raid_number < 7; ++raid_number) grant("castle_fall 0 0");
  map().reqReportSeq();
  settle();
  EXPECT_THAT(seqs(map().getAllReportData()), ElementsAre(7, 6, 5, 4, 3, 2, 1));
  EXPECT_EQ(map().getAllReportData()[6].base_info.index, 6);

  // The argument is a report's sequence number, not its place: number 1 is the oldest and stands
  // last, at index 6. Opening returns true only the first time, and false for the unknown number
  // 8.
  EXPECT_TRUE(map().openReport(1));
  EXPECT_FALSE(map().openReport(1)) << "already read";
  EXPECT_FALSE(map().openReport(8));
  EXPECT_THAT(seqs(map().getNoticeCastleReportAndRemoveIfNeed()), ElementsAre(6, 5, 4, 3, 2, 1));

  login();
  map().reqReportSeq();
  settle();
  // The first entry is number 7, which was never opened singly. Taking the notices above was
  // enough to mark it opened on the server.
  EXPECT_EQ(map().getAllReportData()[0].base_info.is_opened, 1);
  EXPECT_FALSE(map().checkReportHasCastleFall());
}

TEST_F(Reports, TheMapsMarkersGiveThePlotChallenge) {
  int heard = 0;
  eventpool().registerEvent(EVENT_DATA_CHALLENGE_CHANGE, *this, [&heard] { ++heard; });
  // No challenge is known before the map's information has been fetched, and the one fetch
  // announces it exactly once.
  EXPECT_EQ(map().challengeId(), std::nullopt);
  map().reqBigMapInfo();
  settle();
  EXPECT_EQ(map().challengeId(), 1);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(openedWith(BIG_MAP_SCENE).size(), 1U);
}

// A scroll asked for away from the map waits for it through the loading scenes; only the last one asked is made, and
// another scene on the way drops it.
class MapScene : public test::PlayerTest {
 protected:
  void enter(std::string path, bool loading = false) {
    // The UI manager is given a reference, so the scenes are kept until the test ends. Each lives
    // on the heap, so the growing vector does not move them.
    scenes_.push_back(std::make_unique<test::FakeScene>(std::move(path), ViewTraits{.is_loading_scene = loading}));
    retrieveUIManagerProxy().onSceneChange(*scenes_.back());
  }
  std::vector<std::unique_ptr<test::FakeScene>> scenes_;
};

TEST_F(MapScene, AScrollWaitsThroughLoadingScenesAndAnotherSceneDropsIt) {
  const auto& scrolls = hear(NOTI_BIG_MAP_AUTO_SCROLL_POINT);
  enter("app.views.home.HomeScene");
  retrieveBigMapProxy().makeAutoScrollToPoint(POINT_TYPE_CLOUD, 3);
  // Replaces the scroll to 3 asked for just before, so only 5 is announced on arrival.
  retrieveBigMapProxy().makeAutoScrollToPoint(POINT_TYPE_CLOUD, 5);
  enter("app.views.fight.FightLoadingScene", true);
  EXPECT_TRUE(scrolls.empty());
  enter(std::string(BIG_MAP_SCENE.path));
  ASSERT_EQ(scrolls.size(), 1U);
  EXPECT_EQ(scrolls[0].param, 5);

  enter("app.views.home.HomeScene");
  retrieveBigMapProxy().makeAutoScrollToPoint(POINT_TYPE_CLOUD, 7);
  // An ordinary scene drops the waiting scroll to 7, so reaching the map afterwards adds nothing
  // to the one scroll already heard.
  enter("app.views.shop.ShopScene");
  enter(std::string(BIG_MAP_SCENE.path));
  EXPECT_EQ(scrolls.size(), 1U);
}

}  // namespace
}  // namespace tarvo
