// The dialog of what the player has just received.
#include "engine/input.h"
#include "models/bag/routes.h"
#include "tests/support/engine/stage.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/common/reward_views.h"

namespace tarvo {
namespace {

class GainItemLayerTest : public test::StageTest, public Owner {
 protected:
  GainItemLayerTest() { common::registerGainViews(viewRegistry()); }

  ViewBase& open(size_t count) {
    openView(GAIN_ITEM_LAYER, {common::sampleItems(count), {*this, [this] { ++ends_; }}});
    return *scene().find<ViewBase>(GAIN_ITEM_LAYER.path);
  }

  int ends_ = 0;
};

TEST_F(GainItemLayerTest, ASingleSlotTakesAFifthOfTheAreaAndOneRow) {
  const Node& panel = open(1).get("Panel_tab");
  EXPECT_EQ(panel.size(), Size(525.0 / 5, 105));
}

// The first tap leaves everything in place as the opening ends; the idle loop belongs to a play that ran to its end.
TEST_F(GainItemLayerTest, ATapSkipsToTheEndAndTheNextClosesOnce) {
  ViewBase& layer = open(7);
  director().advance(0.1);
  input().tap({20, 20});
  EXPECT_TRUE(layer.get("Panel_tab").find("scroll_item_cell")->isVisible());
  EXPECT_FALSE(layer.timeline().isPlaying());
  EXPECT_EQ(ends_, 0);
  director().advance(0.5);
  input().tap({20, 20});
  input().tap({20, 20});
  director().advance(0.1);
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(scene().find(GAIN_ITEM_LAYER.path), nullptr);
}

TEST_F(GainItemLayerTest, AWholePlayEndsInTheIdleLoop) {
  ViewBase& layer = open(2);
  director().advance(6);
  EXPECT_EQ(layer.timeline().currentAnimation(), "action2");
  EXPECT_TRUE(layer.timeline().isPlaying());
  EXPECT_EQ(ends_, 0);
}

}  // namespace
}  // namespace tarvo
