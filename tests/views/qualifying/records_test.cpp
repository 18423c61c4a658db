// The player's own records: the newest match first, each row with its result seen from the player's side and the
// points and change of both players.
#include <gtest/gtest.h>

#include "config/time_text.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/image.h"
#include "engine/widgets/table_cell.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "models/player/player_proxy.h"
#include "models/qualifying/routes.h"
#include "proto/treasure.h"
#include "tests/support/models/player_fixture.h"
#include "tests/support/views/name_rows.h"
#include "ui/view_registry.h"
#include "views/qualifying/qualifying_views.h"

namespace tarvo::qualifying {
namespace {

class Records : public test::PlayerTest {
 protected:
  Records() {
    director().runScene(makeNode());
    registerRecords(viewRegistry());
  }

  static constexpr std::int64_t RIVAL = 200001;
  static constexpr std::int64_t ROBOT = 12;

  std::shared_ptr<ViewBase> open(QualifyingRecordArgs args) {
    std::shared_ptr<ViewBase> screen = viewRegistry().newUIView(QUALIFYING_MY_RECORD.path);
    if (!screen) return nullptr;
    screen->startWith(std::any{std::move(args)});
    for (int frame = 0; frame < 60; ++frame) director().advance(1.0 / 60);
    return screen;
  }

  static void tap(const Node& node) {
    const Vec2 at = node.toWorld(node.center());
    input().touch(TouchPhase::BEGAN, at);
    director().advance(0.05);
    input().touch(TouchPhase::ENDED, at);
    director().advance(0.05);
  }

  static ReportSide side(std::int64_t uid, int score, int change) {
    return ReportSide{
        .uid = uid, .name = "P" + std::to_string(uid), .over_info = {.score = score, .score_change = change}};
  }
};

TEST_F(Records, TheNewestComesFirstAndEachRowShowsItsResultForThePlayer) {
  const std::int64_t me = retrievePlayerProxy().playerUID();
  const std::int64_t rival = RIVAL;
  // The time is the seconds since the match; the server lists the reports by it.
  QualifyingRecordArgs args{
      .reports = {
          {.seq = 1, .time = 7200, .win_uid = rival, .attack = side(me, 250, -30), .defend = side(rival, 300, 30)},
          {.seq = 2, .time = 60, .win_uid = 0, .attack = side(rival, 270, 0), .defend = side(me, 220, 0)},
          {.seq = 3, .time = 600, .win_uid = me, .attack = side(me, 190, 60), .defend = side(rival, 400, -20)}}};
  const std::shared_ptr<ViewBase> screen = open(args);
  ASSERT_TRUE(screen);

  // The arena's log lists them, in rows of 170.
  auto& list = screen->get<TableView>("Panel_content");
  ASSERT_EQ(list.count(), 3);
  EXPECT_NEAR(list.cellBox(0).height, 170, 0.5);
  const auto row = [&](int index) -> Node& {
    list.scrollToCell(index);
    director().advance(1.0 / 60);
    return *list.cellAtIndex(index);
  };
  const auto text = [&](int index, std::string_view name) { return row(index).find<Text>(name)->text(); };
  const auto image = [&](int index, std::string_view name) { return row(index).find<Image>(name)->imagePath(); };

  EXPECT_EQ(text(0, "Text_time"), utils::sec2String(60));
  EXPECT_EQ(text(1, "Text_time"), utils::sec2String(600));
  EXPECT_EQ(text(2, "Text_time"), utils::sec2String(7200));

  EXPECT_NE(image(0, "Sprite_result").find("s_arena_9"), std::string::npos) << "a draw";
  EXPECT_NE(image(1, "Sprite_result").find("s_arena_10"), std::string::npos) << "the player's win";
  EXPECT_NE(image(2, "Sprite_result").find("s_arena_8"), std::string::npos) << "the player's loss";

  EXPECT_EQ(text(0, "Text_rank_1"), "270 +0");
  EXPECT_EQ(text(2, "Text_rank_1"), "250 -30");
  EXPECT_EQ(text(2, "Text_rank_2"), "300 +30");
  // Both sides of a draw point down; the winner's arrow points up.
  for (const char* arrow : {"Sprite_arrow_1", "Sprite_arrow_2"}) {
    EXPECT_NE(image(0, arrow).find("s_arena_12"), std::string::npos);
  }
  EXPECT_NE(image(1, "Sprite_arrow_1").find("s_arena_13"), std::string::npos);
  EXPECT_NE(image(1, "Sprite_arrow_2").find("s_arena_12"), std::string::npos);
}

// Both names are written at their full size, the longest that guests are given too, each ending before what stands
// to its right.
TEST_F(Records, WritesBothLongNamesAtTheirFullSize) {
  QualifyingReport report{.seq = 1,
                          .time = 59 * 60,
                          .win_uid = RIVAL,
                          .attack = side(RIVAL, 1250, 30),
                          .defend = side(retrievePlayerProxy().playerUID(), 1240, -30)};
  report.attack.name = "Marlowe Marrowgate";
  report.defend.name = "Sparrow Elderbrook";
  const std::shared_ptr<ViewBase> screen = open({.reports = {report}});
  ASSERT_TRUE(screen);
  const Node& row = *screen->get<TableView>("Panel_content").cellAtIndex(0);
  test::expectNamesWholeBefore(row, {{"Text_name_1", "Text_time"}, {"Text_name_2", "Button_play"}});
  EXPECT_LT(row.find("Sprite_arrow_1")->worldBox().right(), row.find("Text_time")->worldBox().x);
  EXPECT_LT(row.find("Text_time")->worldBox().right(), row.find("Panel_treasure_2")->worldBox().x);
}

// A touch on a player's head asks for that player's treasures; a robot's asks nothing, and sharing a match does
// nothing.
TEST_F(Records, AHeadShowsItsPlayersTreasuresAndAMatchSharesNothing) {
  std::vector<std::int64_t> asked;
  server.on(pb::CSTreasureCmd_Fetch, [&](devserver::Call&, const pb::treasure::FetchReq& request, auto&) {
    asked.push_back(request.fetchuid());
  });
  const std::shared_ptr<ViewBase> screen = open(
      {.reports = {
           {.seq = 1, .time = 60, .win_uid = RIVAL, .attack = side(RIVAL, 300, 30), .defend = side(ROBOT, 200, -30)}}});
  ASSERT_TRUE(screen);
  Node& row = *screen->get<TableView>("Panel_content").cellAtIndex(0);
  tap(*row.find("Panel_treasure_2"));
  tap(*row.find("Button_share"));
  settle();
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(screen->parent()) << "the records stay";
  tap(*row.find("Panel_treasure_1"));
  settle();
  EXPECT_EQ(asked, std::vector<std::int64_t>{RIVAL});
}

}  // namespace
}  // namespace tarvo::qualifying
