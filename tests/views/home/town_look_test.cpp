// What a stocked town shows as it plays on: the bubbles of the buildings behind the road stand clear of the activities
// and the town's buttons however the town is scrolled, nothing in its scenery reads as a stray letter,
// and the ranked matches' bubble bobs alike at every window size, drawn again no more often than it moves a unit.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/director.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "platform/input_event.h"
#include "tests/views/home/town_fixture.h"
#include "ui/timeline_node.h"
#include "ui/view_base.h"
#include "views/home/building_agent.h"
#include "views/home/home_scene.h"

namespace tarvo::home {
namespace {

Rect shownExtent(Node& bubble);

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

  // A stocked town whose activities fill three rows: wood and gold wait at the sawmill and the gold mine, the academy
  // reminds of a magic card to raise and the hero battle of a level to win.
  void enterStockedTown() {
    grant("building 1005 5");
    grant("building 1009 3");
    grant("building 1008 3");
    grant("building 1003 1");
    grant("vip 3");
    grant("festival 171224");
    openActivities("4 5 6 7 8 9 10 11 12 13 14 15 16 17 18");
    declareTownFeatures();
    enterTown();
    pass(300);
    town_->buildingAgent(1003)->showBuildingRemindBubble();
  }

  std::vector<std::pair<std::string_view, Node*>> bubbles() const {
    return {{"the sawmill's", town_->get("FileNode_1009").find("Button_bubble")->parent()},
            {"the gold mine's", town_->get("FileNode_1008").find("Button_bubble")->parent()},
            {"the academy's", town_->get("FileNode_1003").find("Node_mbb")},
            {"the hero battle's", &town_->get("Node_hb_tips")}};
  }

  // Walks the town from its left end to its right in steps of `step_size`, and at each step, a few times through the
  // bubbles' bob, hands `look` each bubble that stands in the window with the box of what it shows; `at_step` runs once
  // a step after that. Each is given how far the town has scrolled.
  template <typename Look, typename AtStep>
  void walkTown(double step_size, const Look& look, const AtStep& at_step) {
    constexpr int BOB_LOOKS = 4;
    const Rect view = town_->get("Panel_UI").worldBox();
    town_->moveDiff({10000, 0});  // the town's left end, where it opens
    const Node& container = town_->getContainer();
    for (double scrolled = 0;; scrolled += step_size) {
      for (int time = 0; time < BOB_LOOKS; ++time) {
        pass(1.0 / BOB_LOOKS);
        for (const auto& [whose, bubble] : bubbles()) {
          if (!bubble->isShown()) continue;
          const Rect box = shownExtent(*bubble);
          if (box.right() > view.x && box.x < view.right()) look(whose, box, view, scrolled);
        }
      }
      at_step(scrolled);
      const double was = container.position().x;
      town_->moveDiff({-step_size, 0});
      if (container.position().x == was) break;  // at the town's right end
    }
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

// What a bubble on a building shows: the boxes of its shown parts, together.
Rect shownExtent(Node& bubble) {
  Rect extent;
  bool any = false;
  bubble.forEachNode([&](Node& part) {
    const Rect box = part.worldBox();
    if (!part.isShown() || box.width <= 0 || box.height <= 0) return;
    extent = any ? extent.united(box) : box;
    any = true;
  });
  return extent;
}

// With many activities open their rows run over the buildings behind the road, and the online gift and the ranking,
// achievement and help buttons stand over the town's left end: the bubbles on those buildings touched the last row,
// slid under the buttons and the gift, and the hero battle's under the first two rows at the right as the town
// scrolled.
TEST_F(TownLook, TheBubblesBehindTheRoadStandClearOfTheActivitiesAndTheButtons) {
  enterStockedTown();
  constexpr double SCROLL_STEP = 60;
  std::map<std::string_view, int> looked;
  for (const Size window : {Size{1200, 720}, Size{1350, 560}, Size{1920, 1080}, Size{960, 640}}) {
    director().handle(ResizeEvent{window});
    pass(0.5);
    std::vector<Rect> hud = shownChildren(town_->get("Panel_activity_menu"), "");
    const std::size_t entries = hud.size();
    ASSERT_GE(entries, 12U) << "three rows of activities";
    for (const Rect& box : shownBoxes(*town_, {"Button_rank", "Button_achievement", "Button_help", "Panel_trophy"}))
      hud.push_back(box);
    for (const Rect& box : shownBoxes(town_->get("Node_online"), {"Button_ol_gift", "Image_status"}))
      hud.push_back(box);
    ASSERT_EQ(hud.size(), entries + 6) << "the activities, the buttons and the online gift";
    const auto look = [&](std::string_view whose, const Rect& box, const Rect&, double scrolled) {
      ++looked[whose];
      EXPECT_FALSE(std::ranges::any_of(hud, [&box](const Rect& over) { return box.intersects(over); }))
          << whose << " bubble at " << window.width << "x" << window.height << ", scrolled by " << scrolled;
    };
    walkTown(SCROLL_STEP, look, [](double) {});
  }
  for (const auto& [whose, bubble] : bubbles()) EXPECT_GT(looked[whose], 40) << whose << " bubble, seen in view";
}

// Scrolled end to end, no bubble stands cut by the window's edge: a collect bubble gives way to its small bubble at the
// edge, and the reminders' bubbles, the hero battle's beside the hall and the academy's, wait until they are whole in
// view. The hero battle's stood cut at the right edge, and with no online gift at the left edge the sawmill's half out
// of view there.
TEST_F(TownLook, NoBubbleStandsCutByTheWindowsEdge) {
  enterStockedTown();
  constexpr double SCROLL_STEP = 25;
  std::map<std::string_view, int> looked;
  struct Look {
    Size window;
    bool gift = true;
  };
  for (const auto& [window, gift] :
       {Look{{1200, 720}}, Look{{1350, 560}}, Look{{1920, 1080}}, Look{{960, 640}}, Look{{1350, 560}, false}}) {
    town_->get("Node_online").setVisible(gift);
    director().handle(ResizeEvent{window});
    pass(0.5);
    const auto look = [&](std::string_view whose, const Rect& box, const Rect& view, double scrolled) {
      ++looked[whose];
      EXPECT_TRUE(box.x >= view.x && box.right() <= view.right())
          << whose << " bubble, " << box.x << " to " << box.right() << " at " << window.width << "x" << window.height
          << ", scrolled by " << scrolled;
    };
    const auto own_or_small = [&](double scrolled) {
      for (const auto& [id, whose] : {std::pair{1009, "the sawmill's"}, {1008, "the gold mine's"}}) {
        const bool own = town_->get(fmt::format("FileNode_{}", id)).find("Button_bubble")->isShown();
        const bool small = town_->getElementNode(fmt::format("{}_{}", HomeScene::RES_SMALL_BUBBLE, id)) != nullptr;
        EXPECT_NE(own, small) << whose << " bubble or its small bubble, at " << window.width << "x" << window.height
                              << ", scrolled by " << scrolled;
      }
    };
    walkTown(SCROLL_STEP, look, own_or_small);
  }
  for (const auto& [whose, bubble] : bubbles()) EXPECT_GT(looked[whose], 40) << whose << " bubble, seen in view";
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
