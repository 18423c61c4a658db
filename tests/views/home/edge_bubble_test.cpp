// A building's production that scrolls out of the window shows at the window's edge, beneath the town's own buttons:
// the sawmill's, at the town's left end, stands where the online gift's plate is and must not cover its words.
#include <gmock/gmock.h>

#include "engine/director.h"
#include "tests/support/engine/stage.h"
#include "tests/views/home/town_fixture.h"
#include "ui/timeline_node.h"
#include "ui/view_base.h"
#include "views/home/home_scene.h"

namespace tarvo::home {
namespace {

class EdgeBubble : public TownTest {};

// The order in which the two are drawn: the one met later in a walk of the scene is drawn over the other.
bool drawnOver(Node& root, const Node& upper, const Node& lower) {
  int seen = 0;
  int upper_at = -1;
  int lower_at = -1;
  root.forEachNode([&](Node& node) {
    if (&node == &upper) upper_at = seen;
    if (&node == &lower) lower_at = seen;
    ++seen;
  });
  return upper_at > lower_at;
}

TEST_F(EdgeBubble, TheSawmillsEdgeBubbleLiesBeneathTheOnlineGift) {
  grant("level 40");
  grant("building 1009 1");
  grant("building 1005 2");
  login();
  auto town = makeNode<HomeScene>();
  town->startWith(NoArgs{});
  pass(300);                  // the sawmill has wood to collect
  town->moveDiff({-900, 0});  // and lies beyond the window's left edge
  pass(1);
  const TimelineNode* bubble = town->getElementNode(fmt::format("{}_1009", HomeScene::RES_SMALL_BUBBLE));
  ASSERT_NE(bubble, nullptr);
  const Node& hud = town->get("Panel_left_hud");
  Node* frame = bubble->findChildByName("Image_11");
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->worldBox().intersects(hud.worldBox()));
  EXPECT_TRUE(drawnOver(*town, hud, *frame));
}

}  // namespace
}  // namespace tarvo::home
