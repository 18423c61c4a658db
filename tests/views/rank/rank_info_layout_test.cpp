// A player's card: the button beside a deck's caption holds its title on its face, above the lip at its foot.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/layout/layout.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

namespace tarvo {
namespace {

TEST(RankInfoLayout, TheTreasuresButtonHoldsItsTitle) {
  director().runScene(makeNode());
  const NodePtr layer = loadLayout("rankList/RanKInfoLayer.csb", director().visibleSize());
  const auto* button = layer->find<Button>("Panel_treasure");
  ASSERT_NE(button, nullptr);
  const Size title = button->title().textSize();
  EXPECT_LE(title.height, button->height() - button->lip());
  EXPECT_LE(title.width, button->width());
}

}  // namespace
}  // namespace tarvo
