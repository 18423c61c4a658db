// The use of items that shows nothing.
#include "models/bag/routes.h"
#include "tests/support/engine/stage.h"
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

}  // namespace
}  // namespace tarvo
