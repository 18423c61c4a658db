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

// A bubble of one short line is narrower than the layout's, and stands as close to its arrow.
TEST_P(GuideBubble, AShortBubbleBesideItsTargetStandsByItsArrow) {
  const Size screen = director().visibleSize();
  Node& target = scene_->add<Node>();
  target.setSize({80, 80});
  target.setPosition({screen.width / 3, screen.height / 2});
  const std::shared_ptr<ViewBase> pointer = viewRegistry().newUIView(GUIDE_LAYER.path);
  pointer->startWith(GuidePointerArgs{.node = target.shared_from_this(),
                                      .config = {.talk = "Tap it!", .pos = 2, .arrow = 1, .finger = 1, .holo = 1}});
  director().advance(0.5);
  const Rect bubble = pointer->get("Image_1").worldBox();
  const Rect arrow = pointer->get("guide_05_6").worldBox();
  EXPECT_GT(bubble.x, arrow.center().x);
  EXPECT_LE(distance(bubble, arrow), 16);
}

// A map whose next point fills the left of the screen and whose point after that fills the right but for a strip at
// the foot: the words may cover the point further on, by their arrow, but not the next one, nor fly to the strip.
TEST_P(GuideBubble, TheWordsCoverAPointFurtherOnRatherThanStandFarButLeaveTheNextClear) {
  const Size screen = director().visibleSize();
  const auto point = [this](int number, std::string_view spot, const Rect& box) {
    Node& slot = scene_->add<Node>();
    slot.setName(fmt::format("Node_point_{}", number));
    slot.setPosition(box.center());
    Node& mark = slot.add<Node>();
    mark.setName(std::string(spot));
    mark.setSize(box.size());
    mark.setAnchor({0.5, 0.5});
    return &slot;
  };
  const Vec2 middle{screen.width / 2, screen.height / 2};
  Node& target = *point(1, "Panel", {middle.x - 40, middle.y - 40, 80, 80});
  const Rect next{0, 0, middle.x - 60, screen.height};
  const Rect later{middle.x + 60, 150, screen.width - middle.x - 60, screen.height - 150};
  point(2, "Sprite_unknown", next);
  point(3, "Sprite_unknown", later);
  const std::shared_ptr<ViewBase> pointer = viewRegistry().newUIView(GUIDE_LAYER.path);
  pointer->startWith(GuidePointerArgs{
      .node = target.shared_from_this(),
      .config = {.talk = "Dame Rosalind wants a duel.", .pos = 2, .arrow = 1, .finger = 1, .holo = 1}});
  director().advance(0.5);
  const Rect bubble = pointer->get("Image_1").worldBox();
  EXPECT_FALSE(bubble.intersects(next));
  EXPECT_LE(distance(bubble, pointer->get("guide_05_6").worldBox()), 24);
}

// A button of a dialog's: the screen under the dialog, dimmed and out of reach, does not push the words aside.
TEST_P(GuideBubble, TheWordsAtADialogsButtonKeepToTheirSideOverWhatLiesUnderTheDialog) {
  const Size screen = director().visibleSize();
  auto& below = scene_->add<Button>();
  below.setSize({120, 120});
  below.setPosition({screen.width / 2 + 250, screen.height / 2});
  Node& dialog = scene_->add<Node>();
  auto& fire = dialog.add<Button>();
  fire.setSize({170, 60});
  fire.setPosition({screen.width / 2, screen.height / 2});
  const std::shared_ptr<ViewBase> pointer = viewRegistry().newUIView(GUIDE_LAYER.path);
  pointer->startWith(
      GuidePointerArgs{.node = fire.shared_from_this(),
                       .config = {.talk = "Fight! The heroes you have gained join your deck by themselves.",
                                  .pos = 2,
                                  .arrow = 1,
                                  .finger = 1,
                                  .holo = 1}});
  director().advance(0.5);
  EXPECT_GT(pointer->get("Image_1").worldBox().x, fire.worldBox().right());
}

// An arrow without words, above a "Tap to continue" with a reward's name above it, turns below to leave the name seen.
TEST_P(GuideBubble, AnArrowWithoutWordsLeavesTheTextsBesideItsTargetSeen) {
  const Size screen = director().visibleSize();
  Node& rewards = scene_->add<Node>();
  Node& target = rewards.add<Text>("Tap to continue", TextStyle{.size = 22});
  target.setPosition({screen.width / 2, screen.height / 2});
  Node& name = rewards.add<Text>("Bram Oakshield", TextStyle{.size = 18});
  name.setPosition({screen.width / 2, screen.height / 2 + 75});
  const std::shared_ptr<ViewBase> pointer = viewRegistry().newUIView(GUIDE_LAYER.path);
  pointer->startWith(
      GuidePointerArgs{.node = target.shared_from_this(), .config = {.pos = 4, .arrow = 1, .finger = 1, .holo = 1}});
  director().advance(0.5);
  const Rect arrow = pointer->get("guide_05_6").worldBox();
  EXPECT_FALSE(arrow.intersects(name.worldBox()));
  EXPECT_FALSE(arrow.intersects(target.worldBox()));
}

// A point of the map whose words have no room on either side nor above: they go below, and the arrow with them keeps
// off the point's name under it, at the height of its pulse as at rest, and the words keep off the arrow.
TEST_P(GuideBubble, TheArrowBelowAMapPointLeavesItsNameSeen) {
  const Size screen = director().visibleSize();
  const Vec2 middle{screen.width / 2, screen.height / 2};
  Node& map = scene_->add<Node>();
  for (const Rect& box : {Rect{middle.x + 190, 0, 120, screen.height}, Rect{middle.x - 310, 0, 120, screen.height},
                          Rect{middle.x - 190, middle.y + 140, 380, 120}}) {
    auto& button = map.add<Button>();
    button.setSize(box.size());
    button.setPosition(box.center());
  }
  Node& point = map.add<Node>();
  point.setName("Node_point_6");
  point.setPosition(middle);
  Node& panel = point.add<Node>();
  panel.setName("Panel");
  panel.setSize({130, 130});
  panel.setAnchor({0.5, 0.5});
  Text& name = point.add<Text>("Chest", TextStyle{.size = 18});
  name.setPosition({0, -78});
  const std::shared_ptr<ViewBase> pointer = viewRegistry().newUIView(GUIDE_LAYER.path);
  pointer->startWith(
      GuidePointerArgs{.node = point.shared_from_this(),
                       .config = {.talk = "Open the chest.", .pos = 2, .arrow = 1, .finger = 1, .holo = 1}});
  // Frame 30 of the pointer's loop, with the arrow at its largest, and frame 0.
  for (const int frame : {30, 0}) {
    director().advance(0.5);
    const Rect arrow = pointer->get("guide_05_6").worldBox();
    ASSERT_LT(arrow.top(), point.worldBox().center().y) << "the words did not go below";
    // Of its box, the arrow's picture pointing up is painted from 13/72 to 56.5/72 of its height from the top.
    const Rect painted{arrow.x, arrow.top() - arrow.height * 56.5 / 72, arrow.width, arrow.height * 43.5 / 72};
    const Vec2 at = name.toWorld(name.center());
    const Size letters = name.textSize();
    const Rect words{at.x - letters.width / 2, at.y - letters.height / 2, letters.width, letters.height};
    EXPECT_FALSE(painted.intersects(words)) << "at frame " << frame;
    EXPECT_FALSE(pointer->get("Image_1").worldBox().intersects(painted)) << "at frame " << frame;
  }
}

// The ring round a text to tap, as "Tap to continue", leaves its first and last letters inside its line, whose inner
// edge runs 29.5 points inside each corner of its box on either side, at the least of its pulse as at the most.
TEST_P(GuideBubble, TheRingRoundATextLeavesAllItsLettersInside) {
  const Size screen = director().visibleSize();
  auto& target = scene_->add<Text>("Tap to continue", TextStyle{.size = 22});
  target.setPosition({screen.width / 2, screen.height / 2});
  const std::shared_ptr<ViewBase> pointer = viewRegistry().newUIView(GUIDE_LAYER.path);
  pointer->startWith(
      GuidePointerArgs{.node = target.shared_from_this(), .config = {.pos = 4, .arrow = 1, .finger = 1, .holo = 1}});
  const Vec2 middle = target.toWorld(target.center());
  const Size letters = target.textSize();
  // Frame 30 of the pointer's loop, with the ring at its largest, and frame 0, at its least.
  for (const int frame : {30, 0}) {
    director().advance(0.5);
    const Node& ring = pointer->get("quan_1");
    const Rect drawn = ring.worldBox();
    const double corner = 29.5 * drawn.width / ring.size().width;
    EXPECT_LE(drawn.x + corner, middle.x - letters.width / 2) << "at frame " << frame;
    EXPECT_GE(drawn.right() - corner, middle.x + letters.width / 2) << "at frame " << frame;
    EXPECT_LE(drawn.y + corner, middle.y - letters.height / 2) << "at frame " << frame;
    EXPECT_GE(drawn.top() - corner, middle.y + letters.height / 2) << "at frame " << frame;
  }
}

// The dimming follows the window to every shape it takes while a pointer shows.
TEST_P(GuideBubble, TheMaskCoversTheWholeWindowAfterAResize) {
  Node& target = scene_->add<Node>();
  target.setSize({80, 80});
  target.setPosition({300, 300});
  const std::shared_ptr<ViewBase> pointer = viewRegistry().newUIView(GUIDE_LAYER.path);
  pointer->startWith(GuidePointerArgs{.node = target.shared_from_this(), .config = {.pos = 4, .mask = 1}});
  director().advance(0.5);
  for (const Size frame : {Size{1920, 1080}, Size{1350, 560}, Size{900, 700}, GetParam()}) {
    director().setFrameSize(frame);
    director().advance(0.2);
    const Size screen = director().visibleSize();
    const Rect mask = pointer->get("Panel_mask").worldBox();
    EXPECT_TRUE(mask.x <= 0 && mask.y <= 0 && mask.right() >= screen.width && mask.top() >= screen.height)
        << "at " << frame.width << "x" << frame.height;
  }
}

// In the finger's picture of 96 points, from its top left: the tip, and the box of the painted hand below it.
constexpr Vec2 FINGER_TIP{22, 8};
constexpr Rect FINGER_HAND{14, 6, 71, 83};

// Where a point of the finger's picture, from its top left, stands on the screen, however the finger is turned.
Vec2 onFinger(const Node& finger, Vec2 at) {
  const double scale = finger.size().width / 96;
  return finger.toWorld({at.x * scale, finger.size().height - at.y * scale});
}

Rect paintedHand(const Node& finger) {
  const Vec2 one = onFinger(finger, FINGER_HAND.origin());
  const Vec2 other = onFinger(finger, {FINGER_HAND.right(), FINGER_HAND.top()});
  return {std::min(one.x, other.x), std::min(one.y, other.y), std::abs(other.x - one.x), std::abs(other.y - one.y)};
}

struct FingerCase {
  const char* target;
  int pos;
};

// Each kind of target the guide points at, as the starter map and its dialogs have them: a button with its label, a
// text to tap, and a point of the map whose name stands under it.
NodePtr makeTarget(std::string_view kind, const Owner& owner) {
  if (kind == "button") {
    auto button = makeNode<Button>();
    button->setName("Button_fire");
    button->setSize({170, 60});
    button->setTitle("Fight!");
    button->onTap(owner, [] { fireTouched("Button_fire"); });
    return button;
  }
  if (kind == "text") return makeNode<Text>("Tap to continue");
  NodePtr point = makeNode();
  point->add<Text>("Hero challenge", TextStyle{.size = 18}).setPosition({0, -78});
  return point;
}

// Where the letters of a node's texts stand on the screen.
std::vector<Rect> textBoxes(Node& node) {
  std::vector<Rect> boxes;
  const auto add = [&boxes](const Text& text) {
    const Vec2 middle = text.center();
    const Size size = text.textSize();
    const Vec2 low = text.toWorld({middle.x - size.width / 2, middle.y - size.height / 2});
    const Vec2 high = text.toWorld({middle.x + size.width / 2, middle.y + size.height / 2});
    boxes.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
  };
  node.forEachNode([&add](Node& each) {
    if (const auto* button = dynamic_cast<const Button*>(&each)) add(button->title());
    if (const auto* text = dynamic_cast<const Text*>(&each)) add(*text);
  });
  return boxes;
}

class GuideFinger : public GuideBubble {};

TEST_P(GuideFinger, TouchesEachKindOfTargetWhereATapCountsAndHidesNoneOfItsWords) {
  for (const FingerCase& each : {FingerCase{"button", 2}, FingerCase{"button", 4}, FingerCase{"text", 4},
                                 FingerCase{"point", 3}, FingerCase{"point", 4}}) {
    SCOPED_TRACE(fmt::format("{} with the pointer's layout {}", each.target, each.pos));
    const Size screen = director().visibleSize();
    Owner owner;
    const NodePtr target = makeTarget(each.target, owner);
    scene_->addChild(target);
    // Near the foot of the screen, as the victory's Confirm is, the hand has no room below.
    target->setPosition({screen.width / 2, 100});
    int ended = 0;
    const std::shared_ptr<ViewBase> pointer = viewRegistry().newUIView(GUIDE_LAYER.path);
    const GuideStep step{.talk = "Tap it!", .pos = each.pos, .arrow = 1, .finger = 1, .holo = 1, .hit = 1};
    pointer->startWith(GuidePointerArgs{.node = target, .config = step, .callback = {owner, [&ended] { ++ended; }}});
    // Frame 30 of the pointer's loop, with the finger lifted, and frame 0, where it touches.
    for (const int frame : {30, 0}) {
      director().advance(0.5);
      const Rect hand = paintedHand(pointer->get("icon_hander"));
      for (const Rect& text : textBoxes(*target)) EXPECT_FALSE(hand.intersects(text)) << "at frame " << frame;
    }
    input().tap(onFinger(pointer->get("icon_hander"), FINGER_TIP));
    director().advance(0.1);
    EXPECT_EQ(ended, 1) << "a tap where the finger touches is refused";
    pointer->removeFromParent();
    target->removeFromParent();
    utils::setTouchFree();
  }
}

// A victory's Confirm at the foot of the window, scaled as its dialog is: the hand, with no room below, points at it
// from above, and shows whole without hiding its title.
TEST_P(GuideFinger, UnderAConfirmAtTheFootOfTheWindowPointsFromAbove) {
  const Size screen = director().visibleSize();
  const double fit = screen.height / DESIGN_RESOLUTION.height;
  auto& confirm = scene_->add<Button>();
  confirm.setName("Button_Confirm");
  confirm.setSize({173, 70});
  confirm.setTitle("Confirm");
  confirm.setScale(fit);
  confirm.setPosition({screen.width / 2, 85 * fit});
  const std::shared_ptr<ViewBase> pointer = viewRegistry().newUIView(GUIDE_LAYER.path);
  pointer->startWith(GuidePointerArgs{.node = confirm.shared_from_this(),
                                      .config = {.pos = 2, .arrow = 1, .finger = 1, .holo = 1, .hit = 1}});
  for (const int frame : {30, 0}) {
    director().advance(0.5);
    const Rect hand = paintedHand(pointer->get("icon_hander"));
    EXPECT_TRUE(hand.y >= 0 && hand.x >= 0 && hand.right() <= screen.width && hand.top() <= screen.height)
        << "the hand is cut by the window's edge at frame " << frame;
    for (const Rect& text : textBoxes(confirm)) EXPECT_FALSE(hand.intersects(text)) << "at frame " << frame;
  }
  EXPECT_LT(onFinger(pointer->get("icon_hander"), FINGER_TIP).y, paintedHand(pointer->get("icon_hander")).center().y)
      << "the finger does not point down";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, GuideFinger, testing::Values(Size{1200, 720}, Size{1920, 1080}, Size{1350, 560}),
                         [](const testing::TestParamInfo<Size>& size) {
                           return fmt::format("{}x{}", size.param.width, size.param.height);
                         });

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
