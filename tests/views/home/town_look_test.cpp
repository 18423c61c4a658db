// What a stocked town shows as it plays on: the collect bubbles of the buildings behind the road stand clear of the
// activities and the town's buttons however the town is scrolled, nothing in its scenery reads as a stray letter,
// and the ranked matches' bubble bobs alike at every window size, drawn again no more often than it moves a unit.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/director.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/input_event.h"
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

// Boxes of the shown nodes named in `names`, or of the shown children of `parent` whose names begin with `prefix`.
std::vector<Rect> shownBoxes(const Node& town, std::initializer_list<std::string_view> names) {
  std::vector<Rect> boxes;
  for (const std::string_view name : names) {
    if (const Node* node = town.find(name); node && node->isShown()) boxes.push_back(node->worldBox());
  }
  return boxes;
}
std::vector<Rect> shownChildren(const Node& parent, std::string_view prefix) {
  std::vector<Rect> boxes;
  for (const NodePtr& child : parent.children()) {
    if (child->name().starts_with(prefix) && child->isShown()) boxes.push_back(child->worldBox());
  }
  return boxes;
}

// With many activities open their last row runs over the town's left end, where the sawmill and the gold mine
// stand behind the road: their bubbles touched that row, and slid under the ranking, achievement and help buttons
// as the town scrolled.
TEST_F(TownLook, TheCollectBubblesBehindTheRoadStandClearOfTheActivitiesAndTheButtons) {
  grant("building 1005 5");
  grant("building 1009 3");
  grant("building 1008 3");
  grant("vip 3");
  grant("festival 171224");
  openActivities("4 5 6 7 8 9 10 11 12 13 14 15 16 17 18");
  enterTown();
  pass(300);  // there is wood and gold to collect
  constexpr double SCROLL_STEP = 60;
  constexpr int BOB_LOOKS = 4;
  int looked = 0;
  for (const Size window : {Size{1200, 720}, Size{1350, 560}, Size{1920, 1080}}) {
    director().handle(ResizeEvent{window});
    pass(0.5);
    const std::vector<Rect> rows = shownChildren(town_->get("Panel_activity_menu"), "Image_");
    ASSERT_GE(rows.size(), 9U) << "three rows of activities";
    const std::vector<Rect> buttons =
        shownBoxes(*town_, {"Button_rank", "Button_achievement", "Button_help", "Panel_trophy"});
    ASSERT_EQ(buttons.size(), 4U);
    town_->moveDiff({10000, 0});  // the town's left end, where it opens
    for (int step = 0; step < 12; ++step) {
      for (int look = 0; look < BOB_LOOKS; ++look) {
        pass(1.0 / BOB_LOOKS);
        for (const std::string_view building : {"FileNode_1009", "FileNode_1008"}) {
          const Node* button = town_->get(building).find("Button_bubble");
          ASSERT_NE(button, nullptr) << building;
          if (!button->isShown()) continue;
          ++looked;
          Rect bubble = button->worldBox();
          for (const Rect& part : shownChildren(*button->parent(), "")) bubble = bubble.united(part);
          const auto touches = [&bubble](const Rect& box) { return bubble.intersects(box); };
          EXPECT_FALSE(std::ranges::any_of(rows, touches) || std::ranges::any_of(buttons, touches))
              << building << "'s bubble at " << window.width << "x" << window.height << ", scrolled by "
              << step * SCROLL_STEP;
        }
      }
      town_->moveDiff({-SCROLL_STEP, 0});
    }
  }
  EXPECT_GT(looked, 100) << "bubbles seen, until the town scrolled them out of view";
}

// Moved into the header, the trophies stand clear of its other figures at their widest.
TEST_F(TownLook, TheTrophiesStandInTheHeaderClearOfItsOtherFigures) {
  enterTown();
  town_->get<Text>("text_trophy").setText("99999");
  town_->get<Text>("BitmapFontLabel_ce").setText("9999999");
  pass(0.1);
  const Rect trophies = town_->get("Panel_trophy").worldBox();
  EXPECT_EQ(town_->get("Panel_header").worldBox().united(trophies), town_->get("Panel_header").worldBox());
  for (const std::string_view other : {"text_level", "LoadingBar_exp", "BitmapFontLabel_ce", "Button_vip"}) {
    const Node& node = town_->get(other);
    const Rect box = other == "BitmapFontLabel_ce" ? node.parent()->worldBox() : node.worldBox();
    EXPECT_FALSE(trophies.intersects(box)) << other;
  }
}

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
