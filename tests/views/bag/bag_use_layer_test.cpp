// The use of items that shows nothing, the dialog that uses a number of one item, and the details of one item.
#include "engine/input.h"
#include "frame/feature_registry.h"
#include "models/bag/bag_item.h"
#include "models/bag/routes.h"
#include "tests/support/engine/stage.h"
#include "ui/view_base.h"
#include "ui/view_registry.h"
#include "views/bag/bag_views.h"

namespace tarvo {
namespace {

class BagUseLayerTest : public test::StageTest {
 protected:
  BagUseLayerTest() { bag::registerUseLayers(viewRegistry()); }
};

TEST_F(BagUseLayerTest, OpensWithoutAnErrorAndShowsNothing) {
  const std::size_t before = scene().children().size();
  openView(BAG_USE_LAYER);
  EXPECT_EQ(scene().children().size(), before);
  EXPECT_EQ(scene().find(BAG_USE_LAYER.path), nullptr);
}

// The use is asked at once, so the dialog goes too, as soon as it has popped in.
TEST_F(BagUseLayerTest, AUseTappedWhileTheDialogPopsInClosesItAsThePopInEnds) {
  openView(BAG_ITEM_USE_LAYER, {utils::makeItemData(101, 0)});
  auto* layer = scene().find<ViewBase>(BAG_ITEM_USE_LAYER.path);
  ASSERT_NE(layer, nullptr);
  director().advance(0.2);
  const Node& use = layer->get("Button_Use");
  input().tap(use.toWorld(Vec2{use.width() / 2, use.height() / 2}));
  EXPECT_NE(scene().find(BAG_ITEM_USE_LAYER.path), nullptr);
  director().advance(0.4);
  EXPECT_EQ(scene().find(BAG_ITEM_USE_LAYER.path), nullptr);
}

class ItemInfoLayerTest : public test::StageTest {
 protected:
  ItemInfoLayerTest() {
    featureRegistry().listBuilt("bag");
    bag::registerViews(viewRegistry());
  }

  ViewBase& open(int item_id) {
    openView(BAG_ITEM_INFO_LAYER, {utils::makeItemData(item_id, 3)});
    director().advance(0.5);
    auto* layer = scene().find<ViewBase>(BAG_ITEM_INFO_LAYER.path);
    EXPECT_NE(layer, nullptr);
    return *layer;
  }
};

// The dialog ends a margin below what the item says, or below its button where it has one: a ticket, which is only
// spent, leaves no empty band where the button would be.
constexpr double MARGIN = 60;

TEST_F(ItemInfoLayerTest, AnItemWithNothingToDoEndsBelowWhatItSays) {
  ViewBase& ticket = open(169);
  EXPECT_FALSE(ticket.get("Button_Use").isVisible());
  EXPECT_LE(ticket.get("Panel_Item").worldBox().y - ticket.get("Panel").worldBox().y, MARGIN);
}

TEST_F(ItemInfoLayerTest, AnItemToUseHasItsButtonBelowWhatItSays) {
  ViewBase& pouch = open(101);
  const Rect use = pouch.get("Button_Use").worldBox();
  EXPECT_TRUE(pouch.get("Button_Use").isVisible());
  EXPECT_GT(pouch.get("Panel_Item").worldBox().y, use.top());
  EXPECT_LE(use.y - pouch.get("Panel").worldBox().y, MARGIN);
}

}  // namespace
}  // namespace tarvo
