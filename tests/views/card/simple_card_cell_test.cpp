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

// The gradation flag bobs about its place of rest: refilling the face mid-bob, as the gallery does on every change,
// starts the bob again from there instead of from wherever the flag had risen to.
TEST_F(SimpleCardCellTest, TheGradationFlagBobsAboutItsPlaceHoweverOftenTheFaceIsFilled) {
  for (const char* gift : {"card 1 4", "item 132 1", "item 133 1", "item 134 1", "item 135 1"}) grant(gift);
  login();
  director().runScene(makeNode());
  std::optional<CardListEntry> flagged;
  for (const CardListEntry& entry : retrieveDeckProxy().getCardsFromAll()) {
    if (entry.have && retrieveDeckProxy().checkCardCanGradationUp(entry.id).readiness != RuneReadiness::NONE) {
      flagged = entry;
    }
  }
  ASSERT_TRUE(flagged);
  auto cell = makeNode<card::SimpleCardCell>();
  runningScene().addChild(cell);
  cell->setUpTipsEnabled(true);
  cell->setData(*flagged);
  const Node& flag = cell->get("Sprite_UpFlag");
  ASSERT_TRUE(flag.isVisible());
  const double rest = flag.position().y;
  for (int refill = 0; refill < 10; ++refill) {
    director().advance(0.5);  // near the top of the rise
    cell->setData(*flagged);
  }
  EXPECT_DOUBLE_EQ(flag.position().y, rest);
}

}  // namespace
}  // namespace tarvo
