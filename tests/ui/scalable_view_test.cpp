#include "ui/scalable_view.h"

#include "engine/widgets/placement.h"
#include "engine/widgets/widget.h"
#include "tests/support/engine/gestures.h"
#include "tests/support/engine/stage.h"

namespace tarvo {
namespace {

using test::drag;
using test::IsAt;

// 2400 by 1440, with its bottom left corner at that of the window.
struct Map final : ScalableView {
  void onCreate() override { add().setSize({2400, 1440}); }
  Node& getContainer() override { return *children().front(); }
  double getScaleMin() const override { return 0.2; }
  double getScaleMax() const override { return 1.5; }
  Vec2 corner() { return getContainer().boundingBox().origin(); }
};

// The same land as a layout lays it out: centred in a holder of the window's size, which follows the window.
struct LaidOutMap final : ScalableView {
  void onCreate() override {
    auto& holder = add<Widget>();
    holder.setSize({1200, 720});
    auto& land = holder.add();
    land.setSize({2400, 1440});
    land.setAnchor({0.5, 0.5});
    Placement& centred = land.addComponent<Placement>();
    centred.x = centred.y = Length{.share = 0.5};
    centred.apply(land, holder.size());
  }
  Node& holder() { return *children().front(); }
  Node& getContainer() override { return *holder().children().front(); }
  double getScaleMin() const override { return 0.2; }
  double getScaleMax() const override { return 1.5; }
};

class ScalableViewTest : public test::StageTest, public Owner {
 protected:
  static void pinch(Vec2 middle, double from, double to) {
    for (const int id : {1, 2}) input().touch(TouchPhase::BEGAN, middle + Vec2{id == 1 ? -from : from, 0}, id);
    for (const auto phase : {TouchPhase::MOVED, TouchPhase::ENDED}) {
      for (const int id : {1, 2}) input().touch(phase, middle + Vec2{id == 1 ? -to : to, 0}, id);
    }
  }

  Map& map_ = scene().add<Map>();
};

TEST_F(ScalableViewTest, PansAlongAnEdgeAndGlidesOn) {
  drag({600, 300}, {-100, 100}, true);
  EXPECT_THAT(map_.corner(), IsAt(-100, 0));
  director().advance(1);
  EXPECT_NEAR(map_.corner().x, -195.6, 0.1);
  EXPECT_FALSE(map_.isFollowing());

  map_.setMovable(false);
  drag({600, 300}, {-100, 0}, true);
  director().advance(1);
  EXPECT_NEAR(map_.corner().x, -195.6, 0.1);
}

TEST_F(ScalableViewTest, ZoomsAboutTheFingersAndNeverUncoversTheWindow) {
  map_.moveDiff({-600, -360});
  input().wheel({400, 300}, {0, 2});
  EXPECT_NEAR(map_.getContainer().scale(), 1.21, 1e-9);
  EXPECT_THAT(map_.getContainer().toLocal({400, 300}), IsAt(1000, 660));

  pinch({600, 360}, 50, 400);
  EXPECT_EQ(map_.getContainer().scale(), 1.5);
  pinch({600, 360}, 400, 10);
  EXPECT_EQ(map_.getContainer().scale(), 0.5);
  EXPECT_THAT(map_.corner(), IsAt(0, 0));
}

TEST_F(ScalableViewTest, ASlideEndsAtTheEdgeUnlessATouchStopsIt) {
  int arrivals = 0;
  const Callback<> arrive{*this, [&] { ++arrivals; }};
  map_.autoMoveDiff({-5000, 0}, 0.5, arrive);
  director().advance(1);
  EXPECT_THAT(map_.corner(), IsAt(-1200, 0));

  map_.autoMoveDiff({1200, 0}, 0.5, arrive);
  director().advance(0.1);
  input().tap({600, 300});
  const Vec2 stopped = map_.corner();
  director().advance(1);
  EXPECT_EQ(map_.corner(), stopped);
  EXPECT_EQ(arrivals, 1);
}

// A window of a new shape leaves the land where it was panned, where the land's layout put it back in the middle.
TEST_F(ScalableViewTest, APanOutlastsANewWindowShape) {
  auto& map = scene().add<LaidOutMap>();
  map.moveDiff({-300, -200});
  const Vec2 panned = map.getContainer().position();
  map.holder().setSize({1000, 700});
  director().advance(0.1);
  EXPECT_THAT(map.getContainer().position(), IsAt(panned.x, panned.y));
}

// A window too wide for the land at the zoom the player chose shows it larger only while it keeps that shape: the
// player's zoom comes back with a window that it covers, and is the zoom that the view keeps meanwhile.
TEST_F(ScalableViewTest, AZoomThatAWindowForcesLastsOnlyWhileTheWindowHasThatShape) {
  director().setDesignResolution({1200, 720}, [](Size) { return FitPolicy::FIXED_HEIGHT; });
  const auto reshape = [this](Size frame) {
    director().setFrameSize(frame);
    map_.setSize(director().visibleSize());
    director().advance(0.1);
  };
  pinch({600, 360}, 400, 10);
  ASSERT_EQ(map_.getContainer().scale(), 0.5);
  reshape({3000, 720});
  EXPECT_DOUBLE_EQ(map_.getContainer().scale(), 1.25);
  EXPECT_EQ(map_.ownScale(), 0.5);
  const Rect land = map_.getContainer().boundingBox();
  EXPECT_TRUE(land.x <= 0 && land.y <= 0 && land.right() >= 3000 && land.top() >= 720);
  reshape({1800, 720});
  EXPECT_DOUBLE_EQ(map_.getContainer().scale(), 0.75);
  reshape({1200, 720});
  EXPECT_EQ(map_.getContainer().scale(), 0.5);
  EXPECT_EQ(map_.ownScale(), 0.5);

  reshape({3000, 720});
  pinch({600, 360}, 100, 140);
  EXPECT_EQ(map_.getContainer().scale(), 1.5);
  reshape({1200, 720});
  EXPECT_EQ(map_.getContainer().scale(), 1.5) << "a pinch is the player's own zoom";
}

}  // namespace
}  // namespace tarvo
