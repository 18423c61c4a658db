// The castle-fall notice shows a band of the resources lost only when the raid took any; the town opens it once touches
// are free.
#include "config/economy_codes.h"
#include "devserver/features/map_records.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/text.h"
#include "models/home/routes.h"
#include "models/map/big_map_proxy.h"
#include "models/map/routes.h"
#include "proto/map.h"
#include "tests/support/models/player_fixture.h"
#include "ui/guide/guide_routes.h"
#include "ui/view_registry.h"
#include "views/home/home_scene.h"
#include "views/home/home_views.h"

namespace tarvo::home {
namespace {

class CastleFall : public test::PlayerTest {
 protected:
  CastleFall() {
    director().runScene(makeNode());
    registerCastleFallLayer(viewRegistry());
  }
  // A raid whose report carries its list of losses, empty or not, as the stand-in's battles do.
  void raid(int gold) {
    server.actAs(UID, [gold](const devserver::Player& player) {
      auto& report = devserver::addReport(player, "CSMapReportType_HomeFire", SELF_MAP_ID);
      auto& lost = *report.mutable_baseinfo()->mutable_itemlistlost();
      devserver::addItem(lost, ITEM_ID_GOLD, gold);
      report.mutable_playerinfo()->set_name("Ostrava");
    });
    retrieveBigMapProxy().reqReportSeq();
    settle();
  }
  std::shared_ptr<ViewBase> open() {
    auto notice = viewRegistry().newUIView(CASTLE_FALL_LAYER.path);
    notice->startWith(std::any{});
    director().advance(0.1);
    return notice;
  }
};

TEST_F(CastleFall, ABandOfLossesStandsOnlyOverWhatWasLost) {
  raid(0);
  const auto nothing = open();
  EXPECT_FALSE(nothing->get("Panel_Res").isVisible()) << "an empty list is no loss";
  EXPECT_DOUBLE_EQ(nothing->get("Panel_Cut").position().y, 180);
  nothing->removeFromParent();

  raid(300);
  const auto gold = open();
  EXPECT_TRUE(gold->get("Panel_Res").isVisible());
  EXPECT_EQ(gold->get<Text>("Text_Resource_1").text(), "-300");
  EXPECT_FALSE(gold->get("Text_Resource_Bg_2").isVisible());
  EXPECT_DOUBLE_EQ(gold->get("Panel_Cut").position().y, 195);
}

// The town's pop-ups wait for touches locked between two steps of the guide, with no step on the screen, and come once
// they are free; they were dropped until some layer closed.
TEST_F(CastleFall, TheNoticeWaitsForTouchesLockedBetweenGuideStepsAndThenComes) {
  raid(300);
  utils::setFullTouchLock();
  viewRegistry().add<HomeScene>(HOME_SCENE);
  const auto town = viewRegistry().newUIView(HOME_SCENE.path);
  town->startWith(NoArgs{});
  const auto pass = [this](double seconds) {
    for (double left = seconds; left > 0; left -= 0.1) {
      server.poll(0.1);
      director().advance(0.1);
    }
  };
  pass(2);
  EXPECT_TRUE(openedWith(CASTLE_FALL_LAYER).empty());
  utils::setTouchFree();
  pass(0.2);
  EXPECT_EQ(openedWith(CASTLE_FALL_LAYER).size(), 1);
}

}  // namespace
}  // namespace tarvo::home
