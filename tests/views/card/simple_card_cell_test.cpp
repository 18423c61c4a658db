// The gallery's card face.
#include "views/card/simple_card_cell.h"
#include "engine/director.h"
#include "models/deck/deck_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_base.h"

namespace tarvo {
namespace {

using SimpleCardCellTest = test::PlayerTest;

// The in-deck mark is a small badge in a corner, not a seal over the hero's picture.
TEST_F(SimpleCardCellTest, TheInDeckMarkLeavesThePortraitClear) {
  grant("deck 5");
  login();
  director().runScene(makeNode());
  std::optional<CardListEntry> picked;
  for (const CardListEntry& entry : retrieveDeckProxy().getCardsFromAll()) {
    if (entry.pick) picked = entry;
  }
  ASSERT_TRUE(picked);
  auto cell = makeNode<card::SimpleCardCell>();
  runningScene().addChild(cell);
  cell->setData(*picked);
  director().advance(0);
  const Node& mark = cell->get("Sprite_Picked");
  ASSERT_TRUE(mark.isVisible());
  const Rect card = cell->get("Panel_Cut").worldBox();
  const Rect box = mark.worldBox();
  EXPECT_FALSE(box.contains(card.center()));
  EXPECT_LT(box.width * box.height, card.width * card.height / 20);
}

}  // namespace
}  // namespace tarvo
