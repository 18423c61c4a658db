// The world map's report list: it slides in and out, marks the row whose report is shown, and a release on the map
// closes it while a tap on one of its rows does not.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/log.h"
#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text.h"
#include "frame/facade.h"
#include "models/map/big_map_proxy.h"
#include "models/map/notifications.h"
#include "models/player/player_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "ui/home/currency_strip.h"
#include "ui/view_registry.h"
#include "views/map/big_map_scene.h"
#include "views/map/map_cells.h"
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
  bool panelShown() {
    return std::ranges::any_of(scene_->get("Panel_UI").children(), [](const NodePtr& child) {
      return dynamic_cast<const map::MapPanel*>(child.get()) != nullptr;
    });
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

// A report's point glides to (800, 100) of the map's frame, or to (800, 550) when it lies in the map's upper part, and
// its panel opens once it is there.
TEST_F(ReportList, AReportsPointLandsLowOrHighByWhereItLies) {
  Node& container = scene_->getContainer();
  const int seq = retrieveBigMapProxy().getAllReportData()[0].base_info.seq;
  open();
  for (const auto& [point, spot] : {std::pair{10, Vec2{800, 100}}, std::pair{8, Vec2{800, 550}}}) {
    SCOPED_TRACE(point);
    retrieveBigMapProxy().findReport(seq)->base_info.point_id = point;
    input().tap(row(0).get("Image_Bg").worldBox().center());
    director().advance(0.25);
    EXPECT_FALSE(panelShown()) << "not before the map is there";
    director().advance(0.35);
    const Vec2 landed = container.parent()->toLocal(scene_->get(fmt::format("Node_{}", point)).toWorld({0, 0}));
    EXPECT_NEAR(landed.x, spot.x, 0.5);
    EXPECT_NEAR(landed.y, spot.y, 0.5);
    EXPECT_TRUE(panelShown());
  }
}

// Opened at a report, the list brings its row to the middle of the view, as far as the list scrolls.
TEST_F(ReportList, OpeningAtAReportCentresItsRowAsFarAsTheListScrolls) {
  for (int raid = 0; raid < 42; ++raid) grant("castle_fall 0 0");
  retrieveBigMapProxy().reqReportSeq();
  settle();
  auto& rows = scene_->get<ListView>("ListView_Reports");
  const auto& reports = retrieveBigMapProxy().getAllReportData();
  ASSERT_GE(reports.size(), 45U);
  sendNotification(NOTI_BIG_MAP_OPEN_REPORT, reports[39].base_info.seq);
  director().advance(0.6);
  ASSERT_TRUE(listInView());
  EXPECT_NEAR(row(39).worldBox().center().y, rows.worldBox().center().y, 0.5);
  EXPECT_TRUE(row(39).isSelected());

  input().tap(scene_->get("Button_CloseReports").worldBox().center());
  director().advance(0.6);
  sendNotification(NOTI_BIG_MAP_OPEN_REPORT, reports[2].base_info.seq);
  director().advance(0.6);
  EXPECT_DOUBLE_EQ(rows.contentOffset().y, rows.minContentOffset().y) << "the list stays at its top";
  EXPECT_TRUE(row(2).isSelected());
}

// Each kind of report has a panel of its own under the other player: a lost holding its cups in short, a revenge that a
// rival took its cups in full beside the rest, a stormed castle its loss and a revenge's price, a held defence nothing
// more, and a prey change its letter from the other player to this one.
TEST_F(ReportList, EachKindOfReportShowsItsOwnPanel) {
  const auto report = [](std::string_view type, std::optional<ItemList> award) {
    return BigMapReportVO{.base_info = {.seq = 9000, .report_type = std::string(type), .is_revenged = true},
                          .award = std::move(award),
                          .player = BigMapReportVO::Player{.uid = 2002, .name = "Cedric", .level = 7}};
  };
  const auto panel = [&](std::string_view type, std::optional<ItemList> award) {
    return map::makeReportPanel(report(type, std::move(award)));
  };
  const auto cups = [](int count) { return ItemList{BagItemVO(ITEM_ID_GOLD, 130), BagItemVO(ITEM_ID_CUP, count)}; };
  for (const auto& [count, shown] : {std::pair{12345, "-12.3k"}, std::pair{12000, "-12k"}, std::pair{9999, "-9999"}}) {
    EXPECT_EQ(panel("CSMapReportType_RscPointLost", cups(count))->get<Text>("Text_Resource_0").text(), shown);
  }
  const auto no_cups = panel("CSMapReportType_RscPointLost", ItemList{BagItemVO(ITEM_ID_GOLD, 130)});
  EXPECT_EQ(no_cups->get<Text>("Text_Resource_0").text(), "0");
  EXPECT_EQ(panel("CSMapReportType_RscPointLost", std::nullopt)->get<Text>("Text_Resource_0").text(), "0");

  const auto taken = panel("CSMapReprotType_RevengeWin", cups(12345));
  EXPECT_FALSE(taken->get("Image_Res").isVisible());
  EXPECT_EQ(taken->get<Text>("Text_CupRAward").text(), "-12345") << "in full";
  EXPECT_EQ(taken->get<Text>("Text_Level").text(), "7") << "the other player's level, beside the layout's own word";
  const auto fallen = panel("CSMapReportType_HomeFire", cups(3));
  EXPECT_EQ(fallen->get<Text>("Text_CupLoseAward").text(), "-3");
  EXPECT_FALSE(fallen->get<Button>("Button_Attack").isEnabled()) << "avenged already";
  for (const char* kind : {"CSMapReportType_HomeDef", "CSMapReportType_RscPointDef", "CSMapReprotType_RevengeFail"}) {
    const auto held = panel(kind, cups(3));
    EXPECT_TRUE(held->tryGet("Button_Rep")) << kind;
    EXPECT_FALSE(held->tryGet("Button_Attack") || held->tryGet("Panel_Text") || held->tryGet("Image_Res")) << kind;
  }
  const auto prey = panel("CSMapReportType_ChangePrey", cups(3));
  EXPECT_FALSE(prey->tryGet("Button_Rep")) << "a prey change was no battle";
  EXPECT_EQ(prey->get<Text>("Text_Title2").text(), retrievePlayerProxy().playerName());
  EXPECT_EQ(prey->get<Text>("Text_End2").text(), "Cedric");
  EXPECT_DOUBLE_EQ(prey->get("Text_Title1").boundingBox().x, 10);
  EXPECT_DOUBLE_EQ(prey->get("Text_End2").boundingBox().right(), 370);
  EXPECT_FALSE(prey->get<Button>("Button_Fetch").isEnabled()) << "fetched already";
  EXPECT_GE(prey->get("Panel_Text").worldBox().y, prey->get("Button_Fetch").worldBox().top()) << "the letter overlaps";

  // The counted panel of a fallen castle lists cups, gold, wood and war coins, and the revenge's the same once heard.
  BigMapReportVO open = report("CSMapReportType_HomeFire", cups(12345));
  open.base_info.is_revenged = false;
  const auto counted = map::makeCountedCastleReportPanel(open);
  EXPECT_EQ(counted->get<Text>("Text_Resource_0_0").text(), "12.3k");
  EXPECT_EQ(counted->get<Text>("Text_Resource_1_0").text(), "130");
  EXPECT_EQ(counted->get<Text>("Text_Resource_2_0").text(), "0");
  EXPECT_TRUE(counted->get<Button>("Button_Attack").isEnabled());
  runningScene().addChild(counted);
  sendNotification(NOTI_BIG_MAP_REVERGE_AWARD, ItemList{BagItemVO(ITEM_ID_WOOD, 40)});
  EXPECT_EQ(counted->get<Text>("Text_Resource_2_1").text(), "40");

  // A notice is titled by its kind; the map opens none for a new world, which the notice panel knows all the same.
  EXPECT_FALSE(panel("CSMapReprotType_NewWorld", std::nullopt));
  for (const auto& [kind, title] : {std::pair{"CSMapReprotType_NewWorld", "BIG_MAP_NEW_WORLD"},
                                    {"CSMapReportType_PreyRefresh", "BIG_MAP_NPC_REFRESH"},
                                    {"CSMapReportType_RscPointRefresh", "BIG_MAP_RESOURCE_POINT_REFRESH"},
                                    {"CSMapReportType_Unheard", "BIG_MAP_NPC_REFRESH"}}) {
    const auto notice = map::makeNoticePanel(report(kind, cups(12345)));
    EXPECT_EQ(notice->get<Text>("Text_Title").text(), tr(title)) << kind;
    EXPECT_EQ(notice->get<Text>("Text_Cup").text(), "-12345") << kind;
    EXPECT_TRUE(notice->tryGet("Sprite_Cup")) << kind;
  }
}

// A loss lies on a red ground, a notice on a blue one, and a prey change on the layout's, with the other player's
// head in its frame.
TEST_F(ReportList, ARowLiesOnTheGroundOfItsKind) {
  auto row = makeView<map::ReportListCell>({});
  const std::string plain = row->get<Panel>("Image_Bg").imagePath();
  for (const auto& [type, ground] : {std::pair{"CSMapReportType_HomeFire", "s_big_map_report_bg_1.png"},
                                     std::pair{"CSMapReprotType_RevengeFail", "s_big_map_report_bg_1.png"},
                                     std::pair{"CSMapReportType_HomeDef", "s_big_map_report_bg_2.png"},
                                     std::pair{"CSMapReportType_NPCRefresh", "s_big_map_report_bg_2.png"}}) {
    row->setData({.base_info = {.report_type = type, .point_id = 1}});
    EXPECT_EQ(row->get<Panel>("Image_Bg").imagePath(), ground) << type;
  }
  auto prey = makeView<map::ReportListCell>({});
  prey->setData(
      {.base_info = {.report_type = "CSMapReportType_ChangePrey"}, .player = BigMapReportVO::Player{.level = 12}});
  EXPECT_EQ(prey->get<Text>("Text_Level").text(), "12");
  EXPECT_EQ(prey->get<Panel>("Image_Bg").imagePath(), plain);
  EXPECT_TRUE(prey->get("Image_head_bg").isVisible());
  EXPECT_FALSE(prey->get<Image>("Sprite_head_frame").imagePath().empty()) << "the other player's head wears its frame";
}

// A row of a point that the map does not know keeps its icon, and one of a kind unheard of its layout's look; a report
// of no point moves nothing and opens no panel. Each says so in the log.
TEST_F(ReportList, ABadPointOrKindIsLoggedAndChangesNothing) {
  const LogCapture log;
  auto unknown = makeView<map::ReportListCell>({});
  const std::string icon = unknown->get<Image>("Sprite_Icon").imagePath();
  unknown->setData({.base_info = {.report_type = "CSMapReportType_RscPointLost", .point_id = 99}});
  EXPECT_EQ(unknown->get<Image>("Sprite_Icon").imagePath(), icon);
  EXPECT_TRUE(log.contains("Error point id 99"));
  auto odd = makeView<map::ReportListCell>({});
  const std::string ground = odd->get<Panel>("Image_Bg").imagePath();
  odd->setData({.base_info = {.report_type = "CSMapReportType_Unheard", .point_id = 1}});
  EXPECT_EQ(odd->get<Panel>("Image_Bg").imagePath(), ground);
  EXPECT_TRUE(log.contains("Error report type : CSMapReportType_Unheard"));

  const int seq = retrieveBigMapProxy().getAllReportData()[0].base_info.seq;
  retrieveBigMapProxy().findReport(seq)->base_info.point_id = 0;
  open();
  const Vec2 before = scene_->getContainer().position();
  input().tap(row(0).get("Image_Bg").worldBox().center());
  director().advance(0.6);
  EXPECT_TRUE(log.contains("Error point_id 0"));
  EXPECT_EQ(scene_->getContainer().position(), before);
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(row(0).get("Sprite_New").isVisible()) << "read all the same";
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
