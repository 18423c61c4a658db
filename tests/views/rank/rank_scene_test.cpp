// The rankings screen: a row of a robot, whose ids run up to 100000 with it, is chosen and asks for no card; a
// player's row asks for the player's card.
#include <gtest/gtest.h>

#include <vector>

#include "config/id_ranges.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/layout/layout.h"
#include "engine/widgets/table_view.h"
#include "models/rank/rank_data.h"
#include "models/rank/routes.h"
#include "proto/player_info.h"
#include "proto/rank.h"
#include "tests/support/models/player_fixture.h"
#include "ui/lists/list_elements.h"
#include "ui/view_registry.h"
#include "views/rank/rank_views.h"

namespace tarvo::rank {
namespace {

// Shows the rankings over a scripted server, so a test decides which rows are listed and sees
// which cards are asked for.
class RankScreen : public test::PlayerTest {
 protected:
  RankScreen() {
    director().runScene(makeNode());
    registerListElements(layouts());
    registerRankScene(viewRegistry());
  }

  // Presses and releases at one point, taken before the press, so the table sees a tap and not a
  // drag.
  static void tap(const Node& node) {
    const Vec2 at = node.worldBox().center();
    input().touch(TouchPhase::BEGAN, at);
    director().advance(0.05);
    input().touch(TouchPhase::ENDED, at);
    director().advance(0.05);
  }
};

TEST_F(RankScreen, ARobotsRowAsksForNoCardAndAPlayersDoes) {
  // The two sides of the boundary: ROBOT_END_ID is still a robot, and the next id is the first
  // player's. The rows keep this order, so cell 0 is the robot's.
  const std::vector<std::int64_t> listed{ROBOT_END_ID, ROBOT_END_ID + 1};
  // Set before the screen starts, as the list is fetched from then on. The reply repeats the type
  // asked for, so it answers the page that requested it.
  server.on(pb::CSRandCmd_info, [&](auto&, const pb::rank::InfoReq& request, pb::rank::InfoRsp& reply) {
    reply.set_type(request.type());
    for (const std::int64_t uid : listed) {
      pb::rank::RankRow& row = *reply.add_rankinfos();
      row.set_uid(uid);
      row.set_name("Row " + std::to_string(uid));
      row.set_level(10);
    }
  });
  std::vector<std::int64_t> asked;
  server.on(pb::CSPlayerInfoCmd_info,
            [&](auto&, const pb::player_info::InfoReq& request, auto&) { asked.push_back(request.uid()); });

  const std::shared_ptr<ViewBase> screen = viewRegistry().newUIView(RANK_SCENE.path);
  ASSERT_TRUE(screen);
  screen->startWith(std::any{RankSceneArgs{.page = TABLE_PAGE::AREN}});
  settle();
  // A second of frames lets the table lay out its cells before they are looked up and tapped.
  for (int frame = 0; frame < 60; ++frame) director().advance(1.0 / 60);
  auto& table = screen->get<TableView>("Panel_tab");
  ASSERT_TRUE(table.cellAtIndex(1));

  tap(*table.cellAtIndex(0));
  // Without settling first, a request still on its way would leave the list empty and the check
  // would pass wrongly.
  settle();
  EXPECT_TRUE(asked.empty()) << "robots have no card";
  tap(*table.cellAtIndex(1));
  settle();
  // Comparing the whole list also proves that the player's card was asked for just once.
  EXPECT_EQ(asked, std::vector<std::int64_t>{ROBOT_END_ID + 1});
}

}  // namespace
}  // namespace tarvo::rank
