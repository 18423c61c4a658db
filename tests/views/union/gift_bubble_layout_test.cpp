// The union's daily gift bubble: the line between two gifts runs across the bubble.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/layout/layout.h"
#include "engine/widgets/image.h"

namespace tarvo {
namespace {

TEST(GiftBubbleLayout, TheLineBetweenTwoGiftsIsDrawnAlongItsWholeLength) {
  director().runScene(makeNode());
  const NodePtr layer = loadLayout("union/UnionDailyGiftDesLayer.csb", director().visibleSize());
  const auto* line = layer->find<Panel>("Image_cutline");
  ASSERT_NE(line, nullptr);
  EXPECT_DOUBLE_EQ(line->pictureBox().width, line->width());
}

}  // namespace
}  // namespace tarvo
