// The world map under the guide's pointer steps, and the pulses of its landmarks.
#include <gmock/gmock.h>

#include "config/client_localize.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/text.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget.h"
#include "frame/facade.h"
#include "models/map/big_map_data.h"
#include "models/map/notifications.h"
#include "models/player/player_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "ui/home/currency_strip.h"
#include "ui/view_registry.h"
#include "views/map/big_map_scene.h"

namespace tarvo {
namespace {

class WorldMap : public test::PlayerTest {
 protected:
  WorldMap() {
    director().runScene(makeNode());
    viewRegistry().addElement<CurrencyStrip>("CurrencyStrip");
    scene_ = makeView<map::BigMapScene>({});
    made_at_ = scene_->getContainer().position();
    scene_->startWith(NoArgs{});
    director().advance(0.1);
  }
  Node& container() const { return scene_->getContainer(); }
  static void drag(Vec2 from, Vec2 by) {
    input().touch(TouchPhase::BEGAN, from);
    for (int step = 1; step <= 4; ++step) {
      input().touch(TouchPhase::MOVED, from + by * (step / 4.0));
      director().advance(1.0 / 60);
    }
    input().touch(TouchPhase::ENDED, from + by);
    director().advance(1.0 / 60);
  }

  std::shared_ptr<map::BigMapScene> scene_;
  Vec2 made_at_;
};

// During a pointer step one finger pans nothing while the wheel still zooms; the step brings the map back to where it
// was made, and once it closes a finger pans again.
TEST_F(WorldMap, AGuideStepHoldsTheMapWhereItWasMadeAndLeavesTheZoom) {
  const Vec2 middle = scene_->size().center();
  scene_->enterNewbieGuide();
  scene_->moveToCenter();
  EXPECT_EQ(container().position(), made_at_);
  drag(middle, {-120, -80});
  EXPECT_EQ(container().position(), made_at_);
  const double scale = container().scale();
  input().wheel(middle, {0, 1});
  director().advance(0.1);
  EXPECT_NE(container().scale(), scale);

  scene_->exitNewbieGuide();
  const Vec2 before = container().position();
  drag(middle, {-120, -80});
  EXPECT_NE(container().position(), before);
}

// The trial's landmark starts its pulse again on a second quick tap; the copies' runs a second pulse beside the first.
// Under its area's cloud a landmark takes no tap at all.
TEST_F(WorldMap, LandmarksPulseOnlyOnceTheirCloudIsGone) {
  struct Case {
    const char* landmark;
    const char* cloud;
    int pulses;
  };
  for (const Case& c : {Case{"cp_layer", "Image_cloud_2", 2}, Case{"trial_layer", "Image_cloud_4", 1}}) {
    SCOPED_TRACE(c.landmark);
    Node& landmark = scene_->get(c.landmark);
    scene_->moveDiff(scene_->diffToCenter(container().toLocal(landmark.worldBox().center())));
    scene_->get(c.cloud).setVisible(true);
    input().tap(landmark.worldBox().center());
    EXPECT_EQ(landmark.actionCount(), 0);
    scene_->get(c.cloud).setVisible(false);
    input().tap(landmark.worldBox().center());
    director().advance(0.05);
    input().tap(landmark.worldBox().center());
    EXPECT_EQ(landmark.actionCount(), c.pulses);
    director().advance(0.5);
  }
}

// A locked cloud of the player's level offers its exploring at its cost in action power; one of a higher level names
// that level and takes no tap. Its words are in the heaviest face.
TEST_F(WorldMap, ALockedCloudOffersItsCostOnlyAtItsLevel) {
  const int level = retrievePlayerProxy().playerLevel();
  auto& region = scene_->get<Widget>("Image_ck_5");
  const auto words = [&region] {
    std::vector<const Text*> texts;
    for (const NodePtr& child : region.children()) {
      if (const auto* text = dynamic_cast<const Text*>(child.get())) texts.push_back(text);
    }
    return texts;
  };
  sendNotification(NOTI_BIG_MAP_MAP_UPDATE, AreaInfo{.area_id = 5, .unlock_level = level, .unlock_food = 7});
  EXPECT_TRUE(region.isTouchEnabled());
  ASSERT_EQ(words().size(), 2U);
  EXPECT_EQ(words()[0]->text(), "7");
  EXPECT_EQ(words()[1]->text(), tr("BIG_MAP_EXPLORE_COST"));
  for (const Text* text : words()) {
    EXPECT_EQ(text->style().font, FONT_BLACK);
    EXPECT_DOUBLE_EQ(text->style().size, 26);
  }
  sendNotification(NOTI_BIG_MAP_MAP_UPDATE, AreaInfo{.area_id = 5, .unlock_level = level + 1, .unlock_food = 7});
  EXPECT_FALSE(region.isTouchEnabled());
  ASSERT_EQ(words().size(), 1U);
  EXPECT_EQ(words()[0]->text(), tr("BIG_MAP_UNLOCK_REQUIRE", level + 1));
}

// An event's marker, which may stand at any of the event places, covers neither a landmark nor a point.
TEST_F(WorldMap, NoEventPlaceLiesOnALandmarkOrAPoint) {
  constexpr double ROOM = 150;  // a landmark is 120 across, a marker about as wide
  std::vector<const Node*> others;
  for (const char* landmark : {"cp_layer", "hs_layer", "trial_layer"}) others.push_back(&scene_->get(landmark));
  for (int point = 1; const Node* node = scene_->tryGet(fmt::format("Node_{}", point)); ++point) others.push_back(node);
  int places = 0;
  for (int slot = 1; const Node* place = scene_->tryGet(fmt::format("Node_Challenge_{}", slot)); ++slot, ++places) {
    for (const Node* other : others) {
      EXPECT_GE(distance(place->position(), other->position()), ROOM) << place->name() << " by " << other->name();
    }
  }
  EXPECT_EQ(places, 18);
}

// The realm taken leaves the own castle out of the cells it counts, and a map of one cell does not fail.
TEST(WorldMapFigures, TheRealmTakenIsAShareOfTheOtherCells) {
  EXPECT_EQ(map::completionPercent(3, 10), 34);
  EXPECT_EQ(map::completionPercent(18, 19), 100);
  EXPECT_EQ(map::completionPercent(0, 1), 0);
  EXPECT_EQ(map::completionPercent(0, 0), 0);
}

// A point's panel goes left of a point too near the right edge, and keeps its bottom and its arrow on the overlay; a
// cloud's panel goes below a cloud too near the top.
TEST(WorldMapFigures, APanelFlipsWhereItHasNoRoom) {
  const Size overlay{1200, 720};
  const Size panel{430, 370};
  const map::PanelPlace right = map::placeBesidePoint({900, 10}, panel, overlay);
  EXPECT_TRUE(right.flipped);
  EXPECT_DOUBLE_EQ(right.position.x, 900 - 160 - 440);
  EXPECT_DOUBLE_EQ(right.position.y, 380.0 / 2);
  EXPECT_DOUBLE_EQ(right.arrow.y, 26);
  EXPECT_DOUBLE_EQ(right.arrow_at, 26);
  const map::PanelPlace roomy = map::placeBesidePoint({300, 360}, panel, overlay);
  EXPECT_FALSE(roomy.flipped);
  EXPECT_DOUBLE_EQ(roomy.arrow_at, 380.0 / 2);

  const map::PanelPlace below = map::placeOverTarget({600, 700}, {300, 200}, 0, overlay, 60);
  EXPECT_TRUE(below.flipped);
  EXPECT_DOUBLE_EQ(below.position.y, 700 - 60 - 200);
}

}  // namespace
}  // namespace tarvo
