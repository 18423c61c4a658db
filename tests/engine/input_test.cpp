/*
 * Plays taps, drags, wheel turns and key presses to two overlapping boxes and checks who hears
 * them and in what order. The callbacks append to the shared string notes, so comparing it shows
 * order and silence alike. The front box is a child of the back one but sticks out of it: (150,
 * 150) lies in both, (50, 50) in the back only and (250, 250) in the front only.
 */
#include "engine/input.h"

#include "tests/support/engine/stage.h"

namespace tarvo::test {
namespace {

struct InputTest : StageTest {
  // Notes the node's name with b, m, e or c for each phase that it hears.
  TouchListener& listen(Node& node, std::string name) {
    const auto noting = [this, name](char phase) {
      // Name and phase are copied into the closure because it outlives this call.
      return [this, name, phase](const Touch&) { notes += name + phase + ' '; };
    };
    const auto began = [noting](const Touch& touch) {
      noting('b')(touch);
      return true;
    };
    return node.addTouchListener(node, {began, noting('m'), noting('e'), noting('c')});
  }
  // Taking the notes also empties them, so each expectation sees its own tap alone.
  std::string tapAt(Vec2 location) {
    input().tap(location);
    return std::exchange(notes, {});
  }

  // Members are initialised in this order: the boxes must exist before the listeners that are put
  // on them.
  std::string notes;
  Node& back = addBox(scene(), {0, 0, 200, 200});
  Node& front = addBox(back, {100, 100, 200, 200});
  TouchListener& back_listener = listen(back, "B");
  TouchListener& front_listener = listen(front, "F");
};

TEST_F(InputTest, TouchesGoFromFrontToBackUntilSwallowed) {
  EXPECT_EQ(tapAt({150, 150}), "Fb Fe ");
  EXPECT_EQ(tapAt({50, 50}), "Bb Be ");
  front_listener.swallow = false;
  EXPECT_EQ(tapAt({150, 150}), "Fb Bb Fe Be ");
  // A negative z puts the front box behind its own parent, which now gets the touch first and
  // swallows it.
  front.setZOrder(-1);
  EXPECT_EQ(tapAt({150, 150}), "Bb Be ");
}

TEST_F(InputTest, WhatIsClippedHiddenOrOutsideTheTouchCircleHearsNothing) {
  back.setClipsChildren(true);
  EXPECT_EQ(tapAt({250, 250}), "");
  // (160, 160) is about 14 from the centre and so within the radius of 20, while (50, 50) is about
  // 141 away.
  input().setTouchCircle(TouchCircle{{150, 150}, 20});
  EXPECT_EQ(tapAt({50, 50}), "");
  EXPECT_EQ(tapAt({160, 160}), "Fb Fe ");
  back.setVisible(false);
  EXPECT_EQ(tapAt({160, 160}), "");
}

TEST_F(InputTest, ATouchIsCancelledByACaptureARemovalAndTheBackground) {
  const auto dragAround = [this](const std::function<void()>& interruption) {
    input().touch(TouchPhase::BEGAN, {150, 150});
    interruption();
    input().touch(TouchPhase::MOVED, {160, 160});
    input().touch(TouchPhase::ENDED, {160, 160});
    return std::exchange(notes, {});
  };
  // The new owner gets the rest of the touch without a began of its own. The removal comes last
  // because the other two cases need the front box in the tree.
  EXPECT_EQ(dragAround([this] { input().captureTouch(0, back); }), "Fb Fc Bm Be ");
  EXPECT_EQ(dragAround([] { director().handle(VisibilityEvent{false}); }), "Fb Fc ");
  EXPECT_EQ(dragAround([this] { front.removeFromParent(); }), "Fb Fc ");
}

TEST_F(InputTest, AListenerMayDropItselfAndItsNodeInItsOwnCallback) {
  // The text belongs to the closure, so reading it after the listener, the node and a whole frame
  // are gone proves that the running callback is kept alive.
  front_listener.began = [this, text = std::string(100, 'x')](const Touch&) {
    front.removeTouchListener(front_listener);
    back.removeFromParent();
    director().step(0);
    notes = text.substr(0, 1);
    return false;
  };
  EXPECT_EQ(tapAt({150, 150}), "x");
}

TEST_F(InputTest, TheWheelBubblesUpIsBlockedOrPinches) {
  double zoom = 1;
  scene().setMultiTouchListener(scene(), {.moved = [&](std::span<const Touch> fingers) {
                                  ASSERT_EQ(fingers.size(), 2);
                                  zoom *= distance(fingers[0].location, fingers[1].location) /
                                          distance(fingers[0].previous, fingers[1].previous);
                                }});
  // The boxes listen for touches here, so the wheel stops at them and does not reach the scene as
  // a pinch.
  input().wheel({150, 150}, {0, 1});
  EXPECT_EQ(zoom, 1);
  back_listener.wheel = [this](Vec2) { return (notes = "wheel"), true; };
  // Only the front box is under this point. It has no wheel handler, so the turn goes up to its
  // parent's.
  input().wheel({250, 250}, {0, 1});
  EXPECT_EQ(notes, "wheel");
  input().wheel({600, 400}, {0, 1});
  EXPECT_NEAR(zoom, 1.1, 1e-9);

  input().touch(TouchPhase::BEGAN, {500, 400}, 1);
  input().touch(TouchPhase::BEGAN, {600, 400}, 2);
  // The fingers go from 100 apart to 200, which doubles the 1.1 left by the wheel.
  input().touch(TouchPhase::MOVED, {700, 400}, 2);
  EXPECT_NEAR(zoom, 2.2, 1e-9);
}

TEST_F(InputTest, KeysGoToTheTextFocusAndThenToTheNewestHandler) {
  input().onKey(back, [this](Key) { return (notes += "old "), true; });
  input().onKey(front, [this](Key key) { return (notes += "new "), key == Key::ENTER; });
  input().setTextFocus(front, {.typed = [this](std::string_view text) { notes += text; },
                               .key = [](Key key) { return key == Key::LEFT; },
                               .lost = [this] { notes += "lost"; }});
  // The focus takes LEFT silently, ENTER stops at the newer handler, and BACK is declined by both
  // and ends at the older one.
  for (const Key key : {Key::LEFT, Key::ENTER, Key::BACK}) input().press(key);
  input().type("hi ");
  input().setTextFocus(back, {});
  EXPECT_EQ(notes, "new new old hi lost");
}

}  // namespace
}  // namespace tarvo::test
