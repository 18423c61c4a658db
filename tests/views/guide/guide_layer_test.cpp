// The guide's bubble keeps all of its words on the screen, whatever the window's size.
#include <gmock/gmock.h>

#include "config/tables/guide_config.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/button.h"
#include "tests/support/models/player_fixture.h"
#include "ui/guide/guide_routes.h"
#include "ui/view_registry.h"
#include "views/guide/guide_views.h"

namespace tarvo {
namespace {

class GuideBubble : public test::PlayerTest, public testing::WithParamInterface<Size> {
 protected:
  GuideBubble() {
    // As the game fits its design: a window much wider than it keeps its width and is laid out scaled.
    director().setDesignResolution(DESIGN_RESOLUTION, fitPolicyFor);
    director().setFrameSize(GetParam());
    director().runScene(scene_);
    guide::registerPointers(viewRegistry());
  }

  NodePtr scene_ = makeNode();
};

TEST_P(GuideBubble, ATargetAtTheRightEdgeKeepsTheWholeBubbleOnScreen) {
  const Size screen = director().visibleSize();
  Node& target = scene_->add<Node>();
  target.setSize({80, 80});
  target.setPosition({screen.width - 90, screen.height / 2});
  const std::shared_ptr<ViewBase> pointer = viewRegistry().newUIView(GUIDE_LAYER.path);
  const GuideStep step{.talk =
                           "The yellow strip under a hero's health is its ultimate, a great skill. When it is full, "
                           "the hero's portrait shines: tap it to strike!",
                       .pos = 4,
                       .arrow = 1,
                       .finger = 1,
                       .holo = 1};
  pointer->startWith(GuidePointerArgs{.node = target.shared_from_this(), .config = step});
  director().advance(0.5);
  const Rect bubble = pointer->get("Image_1").worldBox();
  EXPECT_GE(bubble.x, 0);
  EXPECT_LE(bubble.x + bubble.width, screen.width);
  EXPECT_GE(bubble.y, 0);
  EXPECT_LE(bubble.y + bubble.height, screen.height);
}

TEST_P(GuideBubble, TheArrowAtAWideButtonStandsBesideItAndTheBubbleClearOfBoth) {
  const Size screen = director().visibleSize();
  auto& button = scene_->add<Button>();
  button.setSize({220, 64});
  button.setPosition({screen.width / 3, screen.height / 2});
  const std::shared_ptr<ViewBase> pointer = viewRegistry().newUIView(GUIDE_LAYER.path);
  const GuideStep step{.talk = "Fight with the deck you have!", .pos = 2, .arrow = 1, .finger = 1, .holo = 1};
  pointer->startWith(GuidePointerArgs{.node = button.shared_from_this(), .config = step});
  director().advance(0.5);
  const Rect box = button.worldBox();
  const Rect arrow = pointer->get("guide_05_6").worldBox();
  EXPECT_GT(arrow.center().x, box.right()) << "the arrow lies on the button's label";
  EXPECT_FALSE(pointer->get("Image_1").worldBox().intersects(box));
  EXPECT_GT(pointer->get("Image_1").worldBox().x, arrow.center().x);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, GuideBubble, testing::Values(Size{1200, 720}, Size{1920, 1080}, Size{1350, 560}),
                         [](const testing::TestParamInfo<Size>& size) {
                           return fmt::format("{}x{}", size.param.width, size.param.height);
                         });

// A target that takes no tap of its own is reached through the mask, which reports the tap and lets it pass.
TEST_P(GuideBubble, ATapOnATargetWithoutATapOfItsOwnEndsThePointer) {
  Node& target = scene_->add<Node>();
  target.setSize({80, 80});
  target.setPosition({director().visibleSize().width / 2, director().visibleSize().height / 2});
  Owner owner;
  int ended = 0;
  const std::shared_ptr<ViewBase> pointer = viewRegistry().newUIView(GUIDE_LAYER.path);
  pointer->startWith(GuidePointerArgs{.node = target.shared_from_this(),
                                      .config = {.pos = 4, .arrow = 1, .finger = 1, .holo = 1},
                                      .callback = {owner, [&ended] { ++ended; }}});
  director().advance(0.5);
  input().tap(target.worldBox().center());
  director().advance(0.1);
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace tarvo
