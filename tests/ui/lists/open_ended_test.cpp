// The views that place their own cells: the chat table, the carousel and the wheel.
#include <numbers>

#include "engine/label.h"
#include "tests/support/engine/gestures.h"
#include "tests/support/engine/stage.h"
#include "ui/lists/arc_table_view.h"
#include "ui/lists/custom_table_view.h"
#include "ui/lists/focus_scroll_view.h"

namespace tarvo {
namespace {

using test::drag;
using test::IsAt;
using test::pull;
using testing::ElementsAre;

class OpenEndedTest : public test::StageTest, public Owner {
 protected:
  // 300 high, with lines of 70; old enough to follow a drag.
  CustomTableView& chat(int lines, bool aged = true) {
    count_ = lines;
    auto& table = scene().add<CustomTableView>(Size{200, 300});
    // The table is never told a total; the false returned here is how it learns where the lines
    // end. count_ is read at each call, so a test can change the number of lines by setting it,
    // and a second chat() changes it for the first table too.
    table.setProvider(*this, [this](TableViewCell& cell, int index) {
      cell.hold<Node>().setSize({200, 70});
      return index < count_;
    });
    if (aged) director().advance(0.1);
    return table;
  }

  FocusScrollView& carousel(int count) {
    auto& view = scene().add<FocusScrollView>(Size{600, 200}, 3);
    // A carousel runs both ways, so has must refuse negative indexes as well as those past the
    // end.
    view.setSource(
        *this, {.has = [count](int index) { return index >= 0 && index < count; }, .fill = [](TableViewCell&, int) {}});
    view.onViewStop(*this, record());
    return view;
  }

  ArcTableView& wheel(const ArcRules& rules, int count, double span) {
    auto& view = scene().add<ArcTableView>(rules);
    view.setPosition(HUB);
    view.setTouchRadius(200, 400);
    view.setTableCellAngleHandler([span](int) { return span; });
    view.setTableAtCellHandler(*this, 300, [](TableViewCell& cell, int index) { cell.hold<Node>().setTag(index); });
    view.reloadData(count);
    return view;
  }
  // Turns degrees clockwise from the right into a point 300 from the hub. Heights grow upward, so
  // the sine is subtracted: 0 gives (400, 360), and 22 lies lower.
  static Vec2 onWheel(double clockwise) {
    const double radians = clockwise * std::numbers::pi / 180;
    return HUB + Vec2{std::cos(radians), -std::sin(radians)} * 300;
  }

  std::function<void(int)> record() {
    return [this](int value) { heard_.push_back(value); };
  }

  static constexpr Vec2 HUB{100, 360};
  int count_ = 0;
  std::vector<int> heard_;
};

TEST_F(OpenEndedTest, AChatSitsOnTheBottomEdgeUnlessItIsShort) {
  CustomTableView& table = chat(50);
  table.jumpToIndex(20, true);
  EXPECT_EQ(table.getCellByIndex(20)->worldBox().y, 0);
  EXPECT_EQ(table.getCellByIndex(21), nullptr);
  // A rate of -1 makes the end hard: the move is cut to what is left. The result tells whether
  // anything moved, so the next call returns false.
  EXPECT_TRUE(table.moveDiff(10000, true, -1));
  EXPECT_EQ(table.getCellByIndex(49)->worldBox().y, 0);
  EXPECT_FALSE(table.moveDiff(5, true, -1));
  // Lines of 70 in a height of 300: four leave 20 uncovered, so a fifth is needed.
  EXPECT_EQ(table.content().children().size(), 5);

  count_ = 2;
  table.jumpToIndex(1, true);
  // Two lines take 140 and hang from the top edge instead of resting on the bottom.
  EXPECT_EQ(table.getCellByIndex(0)->worldBox().top(), 300);
  for (const double by : {120, -120}) {
    drag({100, 150}, {0, by}, true);
    director().advance(2);
    EXPECT_NEAR(table.getCellByIndex(0)->worldBox().top(), 300, 1) << "a spring back halves its gap to a point";
  }

  count_ = 0;
  // With no lines at all, a drag and a move both have to pass without touching a cell.
  table.reloadData();
  drag({100, 150}, {0, 100}, true);
  EXPECT_FALSE(table.moveDiff(5, false));
}

TEST_F(OpenEndedTest, APullPastAnEndMeetsTheGripFromTheFirstStep) {
  CustomTableView& table = chat(50);
  table.jumpToIndex(49, true);  // the end is not known yet: nothing has asked past it
  pull({100, 100}, {0, 100});
  // Past the end a pull keeps 0.4 of its length: 100 becomes 40. At the other end of a short table
  // the top goes from 300 to 260 in the same way.
  EXPECT_NEAR(table.getCellByIndex(49)->worldBox().y, 40, 1e-6);
  input().touch(TouchPhase::ENDED, {100, 200});
  director().advance(2);
  EXPECT_NEAR(table.getCellByIndex(49)->worldBox().y, 0, 1);

  CustomTableView& short_one = chat(3);
  short_one.reloadData();
  pull({100, 200}, {0, -100});
  EXPECT_NEAR(short_one.getCellByIndex(0)->worldBox().top(), 260, 1e-6);
}

TEST_F(OpenEndedTest, AReleasedDragGlidesOnItsLastStepLessEachFrame) {
  CustomTableView& table = chat(50);
  table.reloadData(10);
  // The line followed has to stay on the table throughout, since getCellByIndex gives null for one
  // that has left.
  const auto line = [&table] { return table.getCellByIndex(14)->worldBox().y; };
  const double start = line();
  drag({100, 100}, {0, 100}, true);
  const double released = line();
  EXPECT_NEAR(released - start, 100, 1e-6);
  director().advance(1.0 / 60);
  EXPECT_NEAR(line() - released, 20, 1e-6) << "the first frame repeats the last step of the drag";

  double glide = 0;
  // Adds up 20 + 17 + 14.45 and so on while a step is at least 1, about 127 in all. The first 20
  // is the frame already checked, since the sum is measured from the release.
  for (double step = 20; step >= 1; step *= 0.85) glide += step;
  director().advance(3);
  EXPECT_NEAR(line() - released, glide, 1e-6);
}

TEST_F(OpenEndedTest, ANewViewDoesNotFollowADragAtOnce) {
  CustomTableView& table = chat(50, false);
  table.reloadData(10);
  const double start = table.getCellByIndex(11)->worldBox().y;
  pull({100, 100}, {0, 50});  // five steps of 10 in 5/60 s
  EXPECT_EQ(table.getCellByIndex(11)->worldBox().y, start);
  // The pull ended 5/60 s, about 0.083, after the view was made, and was too early to move it.
  // Another 0.05 brings the age to 0.133, enough for the next touch to count.
  director().advance(0.05);
  input().touch(TouchPhase::MOVED, {100, 160});
  // The first step of 10 is within a tap's tolerance; what followed was held.
  EXPECT_NEAR(table.getCellByIndex(11)->worldBox().y - start, 50, 1e-6) << "the first step takes all that was held";
}

TEST_F(OpenEndedTest, AClampedMoveTakesBackItsRateOfWhatPassesTheEnd) {
  CustomTableView& table = chat(50);
  table.jumpToIndex(49, true);
  EXPECT_FALSE(table.moveDiff(30, true, -1)) << "a hard stop at the end";
  EXPECT_TRUE(table.moveDiff(30, true));
  // The default rate takes back 0.6 of what passes the end: 30 becomes 12.
  EXPECT_NEAR(table.getCellByIndex(49)->worldBox().y, 12, 1e-6);
  EXPECT_TRUE(table.moveDiff(-30, true));
  EXPECT_NEAR(table.getCellByIndex(49)->worldBox().y, -18, 1e-6) << "back from the end, the move is whole";
  // Without clamping the whole 40 is added, though it ends 22 past the edge.
  EXPECT_TRUE(table.moveDiff(40, false));
  EXPECT_NEAR(table.getCellByIndex(49)->worldBox().y, 22, 1e-6);
}

TEST_F(OpenEndedTest, APullAtTheTopFetchesOlderLines) {
  CustomTableView& table = chat(10);
  table.reloadData();
  table.onCellTouched(*this, record());
  const TableViewCell* oldest = table.getCellByIndex(0);
  drag({100, 250}, {0, -150});
  ASSERT_TRUE(table.isAutoBounceTop());
  director().advance(1);

  count_ += 10;
  // Ten older lines come in front, so each cell on show must be known by an index 10 higher, and
  // the cell that was 0 is kept as 10. count_ has to grow first, because the move below makes the
  // table ask for more lines.
  table.cellIndexMoveOffset(10);
  table.moveDiff(-5, false);
  EXPECT_EQ(table.getCellByIndex(10), oldest);
  EXPECT_NEAR(table.getCellByIndex(9)->worldBox().y, 295, 1);
  input().tap({100, 200});
  EXPECT_THAT(heard_, ElementsAre(11));
}

// The carousel takes a step of a drag at most every tenth of a second.
TEST_F(OpenEndedTest, ACarouselRestsOnACellAndStopsAtItsEnds) {
  FocusScrollView& view = carousel(6);
  std::vector<int> focused;
  view.onFocusChanged(*this, [&](int index) { focused.push_back(index); });
  view.reloadView(2);
  EXPECT_NEAR(view.cellAtIndex(3)->scale(), 0.577, 0.001);
  // Three cells of 200 share the width of 600: with 2 in the middle, 3 stands at 500 and 4 is not
  // made yet.
  EXPECT_EQ(view.cellAtIndex(4), nullptr);

  drag({400, 100}, {-130, 0}, true);
  director().advance(1);
  EXPECT_THAT(view.cellAtIndex(2)->worldBox().center(), IsAt(300, 100)) << "a swipe quicker than a step moves nothing";

  const auto step = [](Vec2 to, double after) {
    // Time passes before the finger moves, so a step tells how long after the last one the move
    // comes.
    director().advance(after);
    input().touch(TouchPhase::MOVED, to);
  };
  input().touch(TouchPhase::BEGAN, {400, 100});
  step({330, 100}, 0.05);
  EXPECT_THAT(view.cellAtIndex(2)->worldBox().center(), IsAt(300, 100));
  // 0.05 and 0.06 s add up to more than a tenth, so this move counts, and it takes the full 130
  // from 400: cell 3 goes from 500 to 370.
  step({270, 100}, 0.06);
  EXPECT_THAT(view.cellAtIndex(3)->worldBox().center(), IsAt(370, 100)) << "the step takes all the finger went";
  director().advance(0.3);
  input().touch(TouchPhase::ENDED, {270, 100});
  director().advance(1);
  EXPECT_THAT(view.cellAtIndex(3)->worldBox().center(), IsAt(300, 100)) << "a slow release snaps without a glide";

  input().touch(TouchPhase::BEGAN, {550, 100});
  step({500, 100}, 0.11);
  director().advance(0.1);
  input().touch(TouchPhase::ENDED, {500, 100});
  director().advance(1.0 / 60);
  // The step took cell 3 from 300 to 250, and the first frame of the glide takes 50 more.
  EXPECT_THAT(view.cellAtIndex(3)->worldBox().center(), IsAt(200, 100)) << "a glide repeats the last step";
  director().advance(2);
  // The glide's sum stays below 50 / (1 - 0.8) = 250, so cell 4 goes from 450 to a little over 200
  // and cell 5 to a little over 400. Cell 4 is the nearer to 300.
  EXPECT_THAT(view.cellAtIndex(4)->worldBox().center(), IsAt(300, 100))
      << "a glide of 50 x (1 + 0.8 + ...) ends nearer 4";

  view.onClickCell(*this, [&](TableViewCell&, int index) { view.scrollToIndex(index); });
  input().tap({500, 100});
  director().advance(1);
  // The reload to 2 is no change of focus, while the stops do include 2.
  EXPECT_THAT(focused, ElementsAre(3, 4, 5));
  EXPECT_THAT(heard_, ElementsAre(2, 3, 4, 5));

  view.scrollToIndex(0, 0.5);
  director().advance(0.45);
  EXPECT_EQ(heard_.back(), 5);
  director().advance(0.1);
  EXPECT_EQ(heard_.back(), 0);
  EXPECT_THAT(view.cellAtIndex(0)->worldBox().center(), IsAt(300, 100));
  view.scrollByOffset(10'000);
  director().advance(2);
  EXPECT_THAT(view.cellAtIndex(5)->worldBox().center(), IsAt(300, 100)) << "the last cell stops in the middle";
}

TEST_F(OpenEndedTest, AWheelCentresCellsAndKeepsWithinItsOverscroll) {
  ArcTableView& view = wheel({.overscroll = 6}, 20, 10);
  EXPECT_FALSE(view.runItemCenterByIndex(20));
  view.runItemCenterByIndex(9);
  // At angle 0 the first cell starts 30 degrees above the middle. The centre of cell 9 is 9 x 10 +
  // 5 = 95 along, so the wheel turns by 30 - 95 = -65. Cells 6 to 12 then have their centres from
  // -30 to 30.
  EXPECT_EQ(view.angle(), -65);
  EXPECT_TRUE(view.getCellByIndex(6) && view.getCellByIndex(12) && !view.getCellByIndex(5) && !view.getCellByIndex(13));
  EXPECT_THAT(view.getCellByIndex(9)->content()->toWorld({}), IsAt(400, 360));

  view.onSettled(*this, record());
  // With 9 in the middle, cell 11 covers 15 to 25 degrees, so a tap at 22 picks it and brings it
  // to the middle.
  input().tap(onWheel(22));
  director().advance(1);
  // The drag turns the wheel by 28 degrees, from -85 to -57. Cell 8 is then 2 degrees off the
  // middle, the nearest, and the wheel settles on it.
  drag(onWheel(-14), onWheel(14) - onWheel(-14));
  director().advance(1);
  EXPECT_THAT(heard_, ElementsAre(11, 8));
  EXPECT_EQ(view.getCenterIndexAndOffset(), 8);

  view.runToAngle(0);
  pull(onWheel(-20), onWheel(20) - onWheel(-20));
  // The pull asks for 40 degrees past the start and gets the 6 that overscroll allows.
  EXPECT_EQ(view.angle(), 6);
  EXPECT_FALSE(view.hitTest(HUB + Vec2{200, 0}));
}

TEST_F(OpenEndedTest, AWheelWithoutAFillerNamesItsCells) {
  auto& view = scene().add<ArcTableView>();
  view.reloadData(3);
  const auto* label = dynamic_cast<const Label*>(view.getCellByIndex(1)->content());
  // No cell handler was set, so the view makes a label by itself; the cast gives null if it is
  // anything else.
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->name(), "123");
  EXPECT_EQ(label->text(), "arcTableViewCell index:1");
}

TEST_F(OpenEndedTest, AnArcByWaitsItsTimeAndLeavesTheNodeAsItWas) {
  Node& node = scene().add();
  node.setPosition({10, 20});
  int ends = 0;
  // ArcBy holds up the sequence for its 0.5 s, so the call comes between 0.4 and 0.6 s.
  node.runAction(action::sequence({ArcBy(0.5), action::call(*this, [&ends] { ++ends; })}));
  director().advance(0.4);
  EXPECT_EQ(ends, 0);
  director().advance(0.2);
  EXPECT_EQ(ends, 1);
  EXPECT_THAT(node.position(), test::IsAt(10, 20));
  EXPECT_EQ(node.rotation(), 0);
}

TEST_F(OpenEndedTest, ACyclicWheelRepeatsItsEntries) {
  ArcTableView& view = wheel({.cyclic = true}, 12, 30);
  view.runToAngle(375);
  // Indexes run on without end and may be negative; the entry is the index brought into 0 to 11.
  // For -13 that is -13 + 24 = 11, and the middle cell at this angle, -12, is entry 0.
  EXPECT_EQ(view.getCellByIndex(-13)->content()->tag(), 11);
  EXPECT_EQ(view.getCenterIndexAndOffset(), 0);
  view.reloadData(0);
  // With no entries a tap finds nothing, and there is no centre to name.
  input().tap(onWheel(0));
  EXPECT_EQ(view.getCenterIndexAndOffset(), std::nullopt);
}

}  // namespace
}  // namespace tarvo
