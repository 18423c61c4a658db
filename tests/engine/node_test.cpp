/*
 * Checks the scene tree: coordinates, child order, lifetime, enter and exit hooks, timers, cloning
 * and the fit of the design size to the frame. Several tests change the tree from inside a
 * callback, because a node can be removed while the tree or its timers are being walked. Time
 * passes only when a test moves the director's clock.
 */
#include "base/log.h"
#include "engine/label.h"
#include "tests/support/engine/stage.h"

namespace tarvo::test {
namespace {

using testing::ElementsAre;
using NodeTest = StageTest;

// Both functions start as empty lambdas, since calling an unset std::function would throw.
struct Hooked final : Node {
  void onEnter() override { entered(); }
  void onExit() override { exited(); }

  std::function<void()> entered = [] {};
  std::function<void()> exited = [] {};
};

TEST_F(NodeTest, ConvertsSpacesThroughAnchorScaleAndClockwiseRotation) {
  Node& parent = addBox(scene(), {100, 100, 40, 20});
  parent.setAnchor({0.5, 0.5});
  parent.setScale(2);
  parent.setRotation(90);
  // The point is 20 right of the centre, 40 after scaling, and the clockwise quarter turn points
  // that down: 100 - 40 = 60.
  EXPECT_THAT(parent.toWorld({40, 10}), IsAt(100, 60));
  EXPECT_THAT(parent.toLocal({100, 60}), IsAt(40, 10));

  Node& child = addBox(parent, {40, 10, 0, 0});
  // Reparenting keeps the place in the world, so the position is rewritten for the new parent.
  child.reparent(scene());
  EXPECT_THAT(child.position(), IsAt(100, 60));
}

TEST_F(NodeTest, OrdersChildrenByZThenArrivalAndFindsTheNearestName) {
  std::string order;
  for (const auto& [name, z] : {std::pair{"a", 1}, {"b", 0}, {"c", 1}, {"d", -1}}) {
    const NodePtr node = makeNode();
    node->setName(name);
    scene().addChild(node, z);
  }
  // A new z counts as a new arrival: b goes behind a and c, which already have z 1.
  scene().child("b")->setZOrder(1);
  for (const NodePtr& child : scene().children()) order += child->name();
  EXPECT_EQ(order, "dacb");

  scene().child("d")->add().setName("b");
  // The deeper b hangs under d, the first child in order, yet the scene's own child is found
  // because it is nearer.
  EXPECT_EQ(scene().find("b")->parent(), &scene());
  EXPECT_EQ(scene().find<Label>("b"), nullptr);
}

TEST_F(NodeTest, RefusesANullChildAndACycle) {
  const LogCapture log;
  scene().addChild(nullptr);
  scene().add().addChild(scene().shared_from_this());
  EXPECT_THAT(log.errors(), ElementsAre("Node:addChild add a nil child", testing::HasSubstr("under itself")));
  // The one child is the node made for the cycle; neither refused call changed the tree.
  EXPECT_EQ(scene().children().size(), 1);
}

TEST_F(NodeTest, ARemovedNodeLivesToTheEndOfTheFrame) {
  Node& node = scene().add();
  const std::weak_ptr<Node> watch = node.weak_from_this();
  bool ran_later_timer = false;
  node.after(0, [&] {
    node.removeFromParent();
    EXPECT_FALSE(watch.expired());
  });
  // Both timers are due in the same step, but the first removes the node, which cancels the
  // second. The node itself is freed only when the step ends.
  node.after(0, [&] { ran_later_timer = true; });
  director().step(0.1);
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(ran_later_timer);
}

TEST_F(NodeTest, HooksMayRearrangeTheTree) {
  const NodePtr group = makeNode();
  auto& first = group->add<Hooked>();
  auto& second = group->add<Hooked>();
  // The hooks run only once the group joins the scene, so second is gone before its turn to enter.
  first.entered = [&] { second.removeFromParent(); };
  second.entered = [] { ADD_FAILURE() << "a removed node entered"; };
  int exits = 0;
  // The hook removes the node and the group that are already on their way out, and exit must still
  // run only once.
  first.exited = [&] {
    ++exits;
    first.removeFromParent();
    group->removeFromParent();
  };
  scene().addChild(group);
  group->removeFromParent();
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(group->children().empty());
  EXPECT_TRUE(scene().children().empty());
}

TEST_F(NodeTest, TimersStandStillOffTheSceneAndWhenPausedAndEndWithARemoval) {
  const NodePtr node = makeNode();
  int calls = 0;
  node->every(0.1, [&] { ++calls; });
  const auto callsAfterASecond = [&] {
    director().advance(1);
    return std::exchange(calls, 0);
  };
  EXPECT_EQ(callsAfterASecond(), 0);
  scene().addChild(node);
  EXPECT_EQ(callsAfterASecond(), 10);
  node->pause();
  EXPECT_EQ(callsAfterASecond(), 0);
  node->resume();
  // Adding a node that has a parent moves it and keeps its timers, unlike the removal below, which
  // ends them for good.
  scene().add().addChild(node);
  director().setTimeScale(2);
  EXPECT_EQ(callsAfterASecond(), 20);
  node->removeFromParent();
  scene().addChild(node);
  EXPECT_EQ(callsAfterASecond(), 0);
}

TEST_F(NodeTest, ACloneIsDeepAndIndependentAndLeavesActionsBehind) {
  Node& original = addBox(scene(), {5, 6, 7, 8});
  original.add<Label>("one").setName("label");
  original.runAction(action::delay(1));
  const NodePtr clone = original.clone();
  clone->find<Label>("label")->setText("two");
  EXPECT_EQ(clone->boundingBox(), original.boundingBox());
  EXPECT_EQ(original.find<Label>("label")->text(), "one");
  EXPECT_EQ(clone->parent(), nullptr);
  // The original still has its delay running, so the clone's count shows that actions are not
  // copied.
  EXPECT_EQ(clone->actionCount(), 0);
}

TEST_F(NodeTest, EachFitPolicyMapsTheFrameToTheWorld) {
  struct Case {
    FitPolicy policy;
    Size frame, visible;
    Vec2 top_left;
  };
  // SHOW_ALL scales by the smaller ratio, 600 / 1200 = 0.5, so the frame is 1200 units high and
  // has 240 spare above the 720: the top is at 960. FIXED_WIDTH scales by 1.6, which leaves 1080 /
  // 1.6 = 675 of height.
  for (const Case& c : {Case{FitPolicy::SHOW_ALL, {600, 600}, {1200, 720}, {0, 960}},
                        Case{FitPolicy::FIXED_WIDTH, {1920, 1080}, {1200, 675}, {0, 675}},
                        Case{FitPolicy::FIXED_HEIGHT, {540, 360}, {1080, 720}, {0, 720}}}) {
    // The case is captured by copy, so the callback does not depend on the loop's temporary list.
    director().setDesignResolution({1200, 720}, [c](Size) { return c.policy; });
    director().handle(ResizeEvent{c.frame});
    EXPECT_EQ(scene().size(), c.visible);
    EXPECT_THAT(director().pixelToWorld({}), IsAt(c.top_left.x, c.top_left.y));
  }
}

}  // namespace
}  // namespace tarvo::test
