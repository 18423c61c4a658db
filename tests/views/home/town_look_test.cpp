// What a stocked town shows as it plays on: nothing in its scenery reads as a stray letter, and the ranked matches'
// bubble bobs alike at every window size, drawn again no more often than it moves a unit.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/director.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "tests/views/home/town_fixture.h"
#include "ui/timeline_node.h"
#include "ui/view_base.h"
#include "views/home/home_scene.h"

namespace tarvo::home {
namespace {

class TownLook : public TownTest {
 protected:
  void enterTown() {
    grant("level 30");
    login();
    town_ = makeNode<HomeScene>();
    town_->startWith(NoArgs{});
    pass(2);
  }

  // The heights of the ranked matches' bubble, shown for the free matches' hours, above its rest, at each frame where
  // it is drawn in another place within `seconds`.
  std::vector<double> bubbleMoves(double seconds) {
    town_->checkFreeMatchTimes();
    const TimelineNode* bubble = town_->getElementNode("qualifying_time_tips1");
    if (!bubble) {
      ADD_FAILURE() << "no bubble";
      return {};
    }
    const Node& frame = *bubble->findChildByName("Image_1");
    const double rest = frame.worldBox().y;
    std::vector<double> moves;
    double was = rest;
    for (double left = seconds; left > 0; left -= FRAME) {
      director().advance(FRAME);
      if (const double now = frame.worldBox().y; now != was) moves.push_back(now - rest), was = now;
    }
    return moves;
  }

  std::shared_ptr<HomeScene> town_;
};

// The flock that drifts over the hills passes behind the activities' buttons: birds drawn as letters read there as a
// stray "v" beside a button's words.
TEST_F(TownLook, TheFlockIsDrawnAsBirdsNotLetters) {
  enterTown();
  Node* flock = town_->getElementNode("home_anim_2");
  ASSERT_NE(flock, nullptr);
  int birds = 0;
  flock->forEachNode([&birds](Node& node) {
    EXPECT_EQ(dynamic_cast<Text*>(&node), nullptr) << node.name() << " writes letters";
    if (dynamic_cast<Image*>(&node) && node.isShown()) ++birds;
  });
  EXPECT_EQ(birds, 3);
}

// Moving a little at every frame, the bubble had its window drawn again at every frame, and it looked smoother at
// larger windows, whose pixels are smaller than its units: it moves by whole units, on the beat of the other slow
// loops.
TEST_F(TownLook, TheRankedBubbleBobsByWholeUnitsOnTheBeat) {
  enterTown();
  constexpr double SECONDS = 4;
  const std::vector<double> moves = bubbleMoves(SECONDS);
  EXPECT_GE(moves.size(), 12U) << "it bobs";
  EXPECT_LE(moves.size(), SECONDS * 20) << "on the beat";
  EXPECT_TRUE(std::ranges::all_of(moves, [](double height) { return height == std::round(height); }));
}

}  // namespace
}  // namespace tarvo::home
