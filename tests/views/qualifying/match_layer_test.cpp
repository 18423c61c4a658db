// The matching screen's heads: one copy of their effect at first, a second half a second in, and no more.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/director.h"
#include "models/qualifying/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/qualifying/qualifying_views.h"

namespace tarvo::qualifying {
namespace {

// Runs the matching screen on a scene of its own, stepped by hand, so that elapsed time is exactly
// what the test advances.
class Matching : public test::PlayerTest {
 protected:
  Matching() {
    director().runScene(makeNode());
    registerMatch(viewRegistry());
  }

  // Counts the node itself and then its whole subtree, so a match at any depth is found, and a
  // matching node's own children are searched too.
  static int layersNamed(const Node& node, std::string_view name) {
    int found = node.name() == name ? 1 : 0;
    for (const NodePtr& child : node.children()) found += layersNamed(*child, name);
    return found;
  }
};

TEST_F(Matching, ASecondCopyOfTheFlickeringHeadsJoinsTheFirstHalfASecondIn) {
  const std::shared_ptr<ViewBase> screen = viewRegistry().newUIView(QUALIFYING_MATCH_LAYER.path);
  ASSERT_TRUE(screen);
  screen->startWith(std::any{QualifyingMatchArgs{}});
  director().advance(0);
  const Node& effect = screen->get("Node_effect");
  EXPECT_EQ(layersNamed(effect, "RandomLayer_1"), 1);
  // 24 frames are 0.4 seconds, still one copy; the 12 after them make 0.6, so the half second
  // falls between the two counts.
  for (int frame = 0; frame < 24; ++frame) director().advance(1.0 / 60);
  EXPECT_EQ(layersNamed(effect, "RandomLayer_1"), 1);
  for (int frame = 0; frame < 12; ++frame) director().advance(1.0 / 60);
  EXPECT_EQ(layersNamed(effect, "RandomLayer_1"), 2);
  // Sixteen is the total over both copies together.
  EXPECT_EQ(layersNamed(effect, "HeroIcon"), 16);
  // The globe stands in front; the later copy lies behind the first.
  const Node& globe = screen->get("Image_globe");
  std::vector<const Node*> copies;
  for (const NodePtr& child : effect.children()) {
    if (child.get() != &globe) copies.push_back(child.get());
  }
  ASSERT_EQ(copies.size(), 2u);
  // Sorted by arrival, so that copies[0] is the earlier one whatever order the children are kept
  // in.
  std::ranges::sort(copies, {}, &Node::arrival);
  EXPECT_GT(globe.zOrder(), copies[0]->zOrder());
  EXPECT_GT(copies[0]->zOrder(), copies[1]->zOrder()) << "the second copy lies behind the first";
  // Ten more seconds would bring a third copy if the effect kept adding them.
  for (int frame = 0; frame < 600; ++frame) director().advance(1.0 / 60);
  EXPECT_EQ(layersNamed(effect, "RandomLayer_4"), 2);
}

}  // namespace
}  // namespace tarvo::qualifying
