// A building's production that scrolls out of the window, or under the online gift at its left edge, shows at that
// edge, beside the gift.
#include <gmock/gmock.h>

#include "engine/director.h"
#include "tests/views/home/town_fixture.h"
#include "ui/timeline_node.h"
#include "ui/view_base.h"
#include "views/home/home_scene.h"

namespace tarvo::home {
namespace {

class EdgeBubble : public TownTest {};

// Under the gift the sawmill's own bubble could not be seen nor tapped, and its bubble at the window's edge, at the
// gift's height, lay beneath the gift's disc: once the gift would cover its bubble, the sawmill's stands beside the
// gift, clear of its disc and of the plate that counts to it.
TEST_F(EdgeBubble, TheSawmillsEdgeBubbleStandsBesideTheOnlineGift) {
  declareTownFeatures();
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
  const Node* arrow = bubble->findChildByName("Image_11");
  ASSERT_NE(arrow, nullptr);
  const Rect frame = arrow->worldBox();
  Rect gift;
  for (const std::string_view part : {"Button_ol_gift", "Image_status"}) {
    const Node* node = town->get("Node_online").find(part);
    ASSERT_TRUE(node && node->isShown()) << part;
    EXPECT_FALSE(frame.intersects(node->worldBox())) << part;
    gift = gift.width > 0 ? gift.united(node->worldBox()) : node->worldBox();
  }
  EXPECT_GT(frame.x, gift.right());
  EXPECT_LT(frame.x, gift.right() + 12) << "beside the gift";
  EXPECT_LT(frame.y, gift.top());
  EXPECT_GT(frame.top(), gift.y);
}

}  // namespace
}  // namespace tarvo::home
