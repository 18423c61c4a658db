/*
 * Puts counting texts, held buttons and tab pages on a test stage and moves them by hand, with
 * director().advance for time and input() for fingers. Each test attaches a helper to a label or
 * button, lets a known time pass, and compares the texts or call counts with figures worked out
 * from the pace it asked for. Waits are chosen to fall just before and just after a step is due,
 * so a change of pace shows up as a wrong count. The frame rate is shared through the director,
 * and the fixture puts it back when a test ends.
 */
#include "engine/input.h"
#include "engine/widgets/box.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "models/clock/msg_server_proxy.h"
#include "tests/support/engine/stage.h"
#include "ui/count_up.h"
#include "ui/hold_repeat.h"
#include "ui/tab_pages.h"
#include "ui/text_effects.h"

namespace tarvo {
namespace {

// The fixture is itself an Owner, so tests can hand over *this along with their callbacks.
class KitWidgetsTest : public test::StageTest, public Owner {
 protected:
  // shownAt leaves the director at the last rate it was given, so the rate goes back to 60 frames
  // a second here.
  ~KitWidgetsTest() override { director().setFrameInterval(1.0 / 60); }

  // The texts that a label shows after each of these moments, at a frame rate.
  template <class Start>
  std::vector<std::string> shownAt(double fps, const std::vector<double>& moments, Start start) {
    director().setFrameInterval(1 / fps);
    Text& label = scene().add<Text>();
    start(label);
    std::vector<std::string> shown;
    double now = 0;
    for (const double moment : moments) {
      // Moments count from the start while advance takes a length of time, so only the difference
      // is passed: 0.1 and then 0.25 advance by 0.1 and 0.15.
      director().advance(moment - now);
      now = moment;
      shown.push_back(label.text());
    }
    label.removeFromParent();
    return shown;
  }

  Text& label_ = scene().add<Text>();
};

TEST_F(KitWidgetsTest, WhatCountsStepsLooksTheSameAtAnyFrameRate) {
  const std::vector<double> moments{0.1, 0.25, 0.5, 1};
  // 600 over 60 steps is 10 a step at 60 steps a second, whatever the frame rate: 0.1 s makes 6
  // steps and shows 60, and 0.25 s makes 15 and shows 150.
  const auto roll = [](Text& label) { utils::makeUpdateScrollText(label, {.to = 600, .frames = 60}); };
  const auto counts = [this](Text& label) {
    // Each step adds 90 / 45 = 2 once 6 steps of delay are over. At 0.1 s the delay has just run
    // out and 0 shows; at 0.25 s it is 15 - 6 = 9 steps and 18; at 0.5 s, 24 steps and 48; at 1 s
    // the 45 steps are done.
    scene().add<CountUpLayer>().add(label, {.to = 90, .steps = 45, .delay_steps = 6}).start();
  };
  const std::vector<std::string> rolled{"60", "150", "300", "600"};
  const std::vector<std::string> counted{"0", "18", "48", "90"};
  for (const double fps : {30.0, 60.0, 144.0}) {
    EXPECT_EQ(shownAt(fps, moments, roll), rolled) << fps;
    EXPECT_EQ(shownAt(fps, moments, counts), counted) << fps;
  }
}

TEST_F(KitWidgetsTest, ASkippedCountUpShowsEveryEndAndEndsOnce) {
  Text& second = scene().add<Text>();
  auto& counts = scene().add<CountUpLayer>();
  int ends = 0;
  // A label shows its starting number as soon as it is added, before start(). The second waits 100
  // steps, about 1.7 s, so it is still at 0 when the tap comes.
  counts.add(label_, {.from = 10, .to = 250, .format = "+%d"}).add(second, {.to = 7, .delay_steps = 100});
  EXPECT_EQ(label_.text(), "+10");
  counts.start({*this, [&] { ++ends; }});
  director().advance(0.1);
  EXPECT_TRUE(counts.isCounting());
  EXPECT_EQ(second.text(), "0");

  // The tap brings every label to its end, even one whose delay has not run out. After that skip()
  // has nothing left to do and returns false.
  input().tap(scene().center());
  EXPECT_EQ(label_.text(), "+250");
  EXPECT_EQ(second.text(), "7");
  EXPECT_FALSE(counts.skip());
  // Long enough for the second label's delay to have passed, so an end reported again by the old
  // schedule would be caught.
  director().advance(3);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(counts.isCounting());
}

// Once its numbers stand at their ends the layer over the result takes no touch, and is not counted as covering what
// lies behind it.
TEST_F(KitWidgetsTest, ACountUpCoversWhatLiesBehindOnlyWhileItCounts) {
  auto& behind = scene().add<Button>();
  behind.setSize(scene().size());
  behind.setPosition(scene().center());
  int taps = 0;
  behind.onTap(*this, [&taps] { ++taps; });
  auto& counts = scene().add<CountUpLayer>();
  counts.add(label_, {.to = 250});
  counts.start();
  // While it counts the layer is the sole receiver at this point, so the button behind gets no
  // touch.
  EXPECT_EQ(input().receiversAt(scene().center()), std::vector<Node*>{&counts});
  director().advance(3);
  EXPECT_EQ(input().receiversAt(scene().center()), std::vector<Node*>{&behind});
  input().tap(scene().center());
  EXPECT_EQ(taps, 1);
}

TEST_F(KitWidgetsTest, RolledNumbersCountInTurnAtTheirRollsPace) {
  Text& second = scene().add<Text>();
  auto& counts = scene().add<CountUpLayer>();
  int ends = 0;
  // With true as the second argument the numbers take turns. The first needs 30 / 10 = 3 steps,
  // and the second holds at 5 for those, then takes two steps of 2 to reach 9. The sixth sample
  // shows that nothing moves after the end.
  counts.add(label_, CountUpLayer::rolled({.to = 30, .step = 10}, true));
  counts.add(second, CountUpLayer::rolled({.from = 5, .to = 9, .format = "%d hp", .step = 2}, true));
  counts.start({*this, [&] { ++ends; }});
  std::vector<std::string> shown;
  for (int step = 0; step < 6; ++step) {
    director().advance(1.0 / 60);
    shown.push_back(label_.text() + " " + second.text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"10 5 hp", "20 5 hp", "30 5 hp", "30 7 hp", "30 9 hp", "30 9 hp"}));
  EXPECT_EQ(ends, 1);
}

TEST_F(KitWidgetsTest, ACountUpOfNothingEndsAtOnce) {
  int ends = 0;
  // With no label added there is no step to wait for, so the end is reported within start()
  // itself. A caller has to be ready for that.
  scene().add<CountUpLayer>().start({*this, [&] { ++ends; }});
  EXPECT_EQ(ends, 1);
}

TEST_F(KitWidgetsTest, ACountDownToADeadlineFollowsTheServerClockAndEndsOnce) {
  int ends = 0;
  utils::setTextCountDownTo(label_, serverNow() + 3, {.on_end = [&] { ++ends; }});
  EXPECT_EQ(label_.text(), "00:00:03");
  // 1.5 s remain and the label shows 2, so a part of a second is rounded up and zero appears only
  // when the time is out.
  director().advance(1.5);
  EXPECT_EQ(label_.text(), "00:00:02");
  director().advance(2);
  EXPECT_EQ(label_.text(), "00:00:00");
  director().advance(2);
  EXPECT_EQ(ends, 1);

  // A deadline already passed shows zero rather than a negative time, and its end is still
  // reported, by the time the next 0.1 s has gone.
  utils::setTextCountDownTo(label_, serverNow() - 10, {.format = "%m:%02s", .on_end = [&] { ++ends; }});
  EXPECT_EQ(label_.text(), "0:00");
  director().advance(0.1);
  EXPECT_EQ(ends, 2);
}

TEST_F(KitWidgetsTest, HeldAgainstNeededIsGreenWhenEnough) {
  // Holding exactly what is needed counts as enough.
  EXPECT_TRUE(utils::setHeldNeeded(label_, 30, 30));
  EXPECT_EQ(label_.text(), "30/30");
  EXPECT_EQ(label_.style().color, GOOD_TEXT_COLOR.color);
  EXPECT_FALSE(utils::setHeldNeeded(label_, 29, 30));
  EXPECT_EQ(label_.style().color, BAD_TEXT_COLOR.color);
}

class HoldToRepeatTest : public KitWidgetsTest {
 protected:
  HoldToRepeatTest() {
    plus_.setSize({80, 80});
    plus_.setPosition(scene().center());
    // The handler's result says whether to go on. The count goes up before it is compared, so a
    // limit of 3 lets three steps through and the third one stops the repeat.
    holdToRepeat(plus_, *this, [this] { return ++steps_ < limit_; });
  }

  Button& plus_ = scene().add<Button>();
  int steps_ = 0;
  int limit_ = 1000;
};

TEST_F(HoldToRepeatTest, RepeatsFasterWhileHeldAndStopsAtTheRelease) {
  input().touch(TouchPhase::BEGAN, plus_.worldBox().center());
  EXPECT_EQ(steps_, 1);
  // The press itself makes the first step, and the first repeat is due between 0.39 and 0.41 s.
  director().advance(0.39);
  EXPECT_EQ(steps_, 1);
  director().advance(0.02);
  EXPECT_EQ(steps_, 2);
  director().advance(1);
  // The two steps made before this second are left out, so the two seconds can be compared alone.
  const int in_a_second = steps_ - 2;
  director().advance(1);
  EXPECT_GT(steps_ - 2 - in_a_second, in_a_second);  // sooner each time
  input().touch(TouchPhase::ENDED, plus_.worldBox().center());
  const int released = steps_;
  director().advance(1);
  EXPECT_EQ(steps_, released);
}

TEST_F(HoldToRepeatTest, StopsWhenTheHandlerSaysSoOrTheFingerLeaves) {
  limit_ = 3;
  input().touch(TouchPhase::BEGAN, plus_.worldBox().center());
  director().advance(3);
  EXPECT_EQ(steps_, 3);
  input().touch(TouchPhase::ENDED, plus_.worldBox().center());

  limit_ = 1000;
  input().touch(TouchPhase::BEGAN, plus_.worldBox().center());
  // The button reaches 40 to each side of its middle, so 300 is well off it. The press has already
  // made step 4, and no repeat follows.
  input().touch(TouchPhase::MOVED, plus_.worldBox().center() + Vec2{300, 0});
  director().advance(2);
  EXPECT_EQ(steps_, 4);
}

// The count dialog's pace: nothing at the press, a second to the first repeat, then a twentieth less each time.
TEST_F(HoldToRepeatTest, AReleasedPaceStepsAtATapsEndAndShortensByAStep) {
  Button& minus = scene().add<Button>();
  minus.setSize({80, 80});
  minus.setPosition(scene().center() + Vec2{0, 200});
  int down = 0;
  holdToRepeat(
      minus, *this, [&down] { return ++down < 1000; },
      {.first_delay = 1, .interval = 0.25, .least_interval = 0.05, .speed_up_by = 0.05, .step_on_release = true});
  const Vec2 at = minus.worldBox().center();
  input().touch(TouchPhase::BEGAN, at);
  EXPECT_EQ(down, 0);
  input().touch(TouchPhase::ENDED, at);
  EXPECT_EQ(down, 1);

  down = 0;
  input().touch(TouchPhase::BEGAN, at);
  std::vector<int> after;
  // The interval is shortened before its first use, so the waits are about 1, 0.2, 0.15, 0.1, 0.05
  // and 0.05 s, held at the last by least_interval. Steps fall near 1, 1.2, 1.35, 1.45, 1.5 and
  // 1.55 s, and most samples sit just before or just after one of them.
  for (const double wait : {0.99, 0.02, 0.19, 0.02, 0.13, 0.02, 0.08, 0.02, 0.03, 0.02, 0.05}) {
    director().advance(wait);
    after.push_back(down);
  }
  EXPECT_EQ(after, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 6}));
  input().touch(TouchPhase::ENDED, at);
  EXPECT_EQ(down, 6);  // the release of a hold that repeated adds nothing

  // Slid off before the first repeat: the repeat stops, and the release still counts the tap.
  down = 0;
  input().touch(TouchPhase::BEGAN, at);
  input().touch(TouchPhase::MOVED, at + Vec2{300, 0});
  director().advance(2);
  input().touch(TouchPhase::ENDED, at + Vec2{300, 0});
  EXPECT_EQ(down, 1);
}

TEST_F(HoldToRepeatTest, APaceThatStopsOnADragStopsForAMoveThatStaysOnTheButton) {
  Button& minus = scene().add<Button>();
  minus.setSize({80, 80});
  minus.setPosition(scene().center() + Vec2{0, 200});
  int down = 0;
  holdToRepeat(minus, *this, [&down] { return ++down < 1000; },
               {.first_delay = 1, .interval = 0.2, .step_on_release = true, .stop_on_drag = true});
  const Vec2 at = minus.worldBox().center();
  input().touch(TouchPhase::BEGAN, at);
  director().advance(1.01);
  ASSERT_EQ(down, 1);
  // A move of 30 is still on the button, which reaches 40 from its middle, so it is the drag and
  // not leaving the button that stops the repeat.
  input().touch(TouchPhase::MOVED, at + Vec2{30, 0});
  director().advance(2);
  input().touch(TouchPhase::ENDED, at + Vec2{30, 0});
  EXPECT_EQ(down, 1) << "neither the held time nor the release adds any";

  // Within a tap's tolerance it goes on.
  input().touch(TouchPhase::BEGAN, at);
  input().touch(TouchPhase::MOVED, at + Vec2{5, 5});
  director().advance(1.01);
  EXPECT_EQ(down, 2);
  input().touch(TouchPhase::ENDED, at);
}

TEST_F(KitWidgetsTest, ATabsPageIsMadeWhenFirstShownAndKept) {
  Node& bar = scene().add<Node>();
  Node& holder = scene().add<Node>();
  holder.setSize({300, 200});
  auto& model = scene().add<Button>();
  // The model serves as a pattern for the tabs and is hidden itself.
  TabPages tabs(*this, bar, holder, &model);
  int made = 0;
  const auto page = [&made] {
    ++made;
    return makeNode();
  };
  tabs.addTab("One", page);
  tabs.addTab("Two", page);
  // The gate is asked with a tab's index. It turns away only index 2, the tab added next.
  tabs.setGate([](int index) { return index != 2; });
  tabs.addTab("Locked", page);
  EXPECT_FALSE(model.isVisible());
  EXPECT_EQ(made, 0);

  tabs.select(0);
  tabs.select(1);
  tabs.select(0);
  // The refused tab changes nothing: 0 stays selected, and its page is never made, so page(2) is
  // null. Going back to 0 used the page kept from before, which leaves two made.
  tabs.select(2);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(tabs.selected(), 0);
  EXPECT_TRUE(tabs.page(0)->isVisible());
  EXPECT_FALSE(tabs.page(1)->isVisible());
  EXPECT_EQ(tabs.page(0)->size(), holder.size());
  EXPECT_EQ(tabs.page(2), nullptr);
  EXPECT_TRUE(tabs.tab(0).isSelected());
  EXPECT_EQ(tabs.tab(1).title().text(), "Two");

  tabs.setRedDot(1, true);
  EXPECT_TRUE(tabs.hasRedDot(1));
  tabs.setRedDot(1, false);
  EXPECT_FALSE(tabs.hasRedDot(1));
  EXPECT_FALSE(tabs.hasRedDot(0));
}

TEST_F(KitWidgetsTest, TabsThatWouldOverrunTheirRowShareItsWidth) {
  auto& bar = scene().add<Box>(Box::Rules{.flow = Box::Flow::ROW, .gap = {10, 0}});
  bar.setSize({520, 50});
  Node& holder = scene().add<Node>();
  auto& model = scene().add<Button>();
  model.setSize({120, 50});
  TabPages tabs(*this, bar, holder, &model);
  for (const char* title : {"One", "Two", "Three", "Four"}) tabs.addTab(title, [] { return makeNode(); });
  // Four tabs of 120 and three gaps of 10 take 510 of the row's 520.
  EXPECT_EQ(tabs.tab(0).width(), 120);  // four fit as they are
  tabs.setRedDot(3, true);
  tabs.addTab("Five", [] { return makeNode(); });
  // Five at full width would need 5 x 120 + 4 x 10 = 640, so each gets (520 - 40) / 5 = 96, the
  // earlier ones included.
  for (int index = 0; index < tabs.size(); ++index) EXPECT_EQ(tabs.tab(index).width(), 96) << index;
  // The dot was put on while the tab was 120 wide, and has to move when the tab shrinks: 8 in from
  // the right edge is now 88.
  const auto* dot = dynamic_cast<const Image*>(tabs.tab(3).children().back().get());
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->position().x, 96 - 8);  // still in the tab's corner
}

}  // namespace
}  // namespace tarvo
