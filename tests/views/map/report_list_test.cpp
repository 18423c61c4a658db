// The world map's report list: it slides in and out, marks the row whose report is shown, and a release on the map
// closes it while a tap on one of its rows does not.
#include <gmock/gmock.h>

#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/list_view.h"
#include "frame/facade.h"
#include "models/map/big_map_proxy.h"
#include "models/map/notifications.h"
#include "tests/support/models/player_fixture.h"
#include "ui/home/currency_strip.h"
#include "ui/view_registry.h"
#include "views/map/big_map_scene.h"
#include "views/map/report_views.h"

namespace tarvo {
namespace {

class ReportList : public test::PlayerTest {
 protected:
  ReportList() {
    director().runScene(makeNode());
    viewRegistry().addElement<CurrencyStrip>("CurrencyStrip");
    for (int raid = 0; raid < 3; ++raid) grant("castle_fall 0 0");
    retrieveBigMapProxy().reqReportSeq();
    settle();
    scene_ = makeView<map::BigMapScene>({});
    scene_->startWith(NoArgs{});
    director().advance(0.1);
  }
  Node& list() { return scene_->get("Panel_Reports"); }
  bool listInView() {
    const Size screen = director().visibleSize();
    return list().isVisible() && Rect{0, 0, screen.width, screen.height}.contains(list().worldBox().center());
  }
  map::ReportListCell& row(int index) {
    return dynamic_cast<map::ReportListCell&>(*scene_->get<ListView>("ListView_Reports").item(index));
  }
  void open() {
    input().tap(scene_->get("Button_Report").worldBox().center());
    director().advance(0.6);
  }

  std::shared_ptr<map::BigMapScene> scene_;
};

TEST_F(ReportList, ItSlidesInAndOutInHalfASecond) {
  EXPECT_FALSE(listInView()) << "closed at first";
  input().tap(scene_->get("Button_Report").worldBox().center());
  director().advance(0.25);
  const double half_way = list().worldBox().x;
  director().advance(0.35);
  EXPECT_TRUE(listInView());
  EXPECT_LT(half_way, list().worldBox().x) << "it slid in from the left";
  EXPECT_DOUBLE_EQ(list().worldBox().x, 0);

  input().tap(scene_->get("Button_CloseReports").worldBox().center());
  director().advance(0.6);
  EXPECT_FALSE(listInView());
}

TEST_F(ReportList, ATapOnARowMarksItAndLeavesTheListOpenWhileAReleaseOnTheMapClosesIt) {
  open();
  ASSERT_GE(scene_->get<ListView>("ListView_Reports").itemCount(), 3);
  input().tap(row(1).get("Image_Bg").worldBox().center());
  director().advance(0.1);
  EXPECT_TRUE(listInView()) << "the row's release also reached the overlay";
  EXPECT_TRUE(row(1).isSelected());
  EXPECT_FALSE(row(0).isSelected());
  EXPECT_FALSE(row(1).get("Sprite_New").isVisible()) << "read";

  input().tap(row(0).get("Image_Bg").worldBox().center());
  director().advance(0.1);
  EXPECT_TRUE(row(0).isSelected());
  EXPECT_FALSE(row(1).isSelected()) << "one row is marked";

  input().tap({director().visibleSize().width * 2 / 3, director().visibleSize().height / 2});
  director().advance(0.6);
  EXPECT_FALSE(listInView());
}

TEST_F(ReportList, OpeningAtAReportScrollsToItAndShowsItOnceTheListIsIn) {
  const int seq = retrieveBigMapProxy().getAllReportData()[2].base_info.seq;
  sendNotification(NOTI_BIG_MAP_OPEN_REPORT, seq);
  director().advance(0.6);
  ASSERT_TRUE(listInView());
  EXPECT_TRUE(row(2).isSelected());
}

// A report's panel keeps clear of the open list on the left and of the right edge, and goes below a target too high.
TEST(ReportPanelPlace, KeepsRightOfTheListAndFlipsBelowATargetTooHigh) {
  const Size overlay{1200, 720};
  const map::PanelPlace beside_list = map::placeOverTarget({300, 200}, {300, 200}, 417, overlay, 160);
  EXPECT_EQ(beside_list.position, (Vec2{567, 200}));
  EXPECT_DOUBLE_EQ(beside_list.arrow.x, 443);
  EXPECT_DOUBLE_EQ(beside_list.arrow_at, 26);
  EXPECT_FALSE(beside_list.flipped);

  const map::PanelPlace high = map::placeOverTarget({1190, 600}, {300, 200}, 417, overlay, 160);
  EXPECT_TRUE(high.flipped);
  EXPECT_EQ(high.position, (Vec2{1050, 240}));
  EXPECT_EQ(high.arrow, (Vec2{1174, 240}));
  EXPECT_DOUBLE_EQ(high.arrow_at, 274);
}

}  // namespace
}  // namespace tarvo
