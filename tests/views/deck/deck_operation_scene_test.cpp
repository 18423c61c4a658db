// The deck editor's scene while its slots follow the deck.
#include "views/deck/deck_operation_scene.h"
#include "engine/director.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/rank_list/rank_card_cell.h"

namespace tarvo {
namespace {

constexpr double FRAME = 1.0 / 60;

class DeckOperationSceneTest : public test::PlayerTest {
 protected:
  DeckOperationSceneTest() {
    director().runScene(makeNode());
    viewRegistry().add<deck::DeckOperationScene>(DECK_OPERATION_SCENE);
  }

  void pass(double seconds) {
    for (double left = seconds; left > 0; left -= FRAME) {
      server.poll(FRAME);
      director().advance(FRAME);
    }
  }
};

// A removed card leaves its slot as it slides away; a card of a later slot that changes meanwhile is redrawn from
// itself, not from a deck that is one shorter than the slots still shown.
TEST_F(DeckOperationSceneTest, ACardChangedWhileAnotherLeavesTheDeckIsRedrawnInItsSlot) {
  grant("deck 5 8 10");
  login();
  const std::shared_ptr<ViewBase> scene = viewRegistry().newUIView(DECK_OPERATION_SCENE.path);
  scene->startWith(std::any{});
  pass(1);
  DeckProxy& decks = retrieveDeckProxy();
  const std::vector<CardPtr> shown = decks.getCurrDeckList();
  ASSERT_EQ(shown.size(), 3U);
  decks.removeCardFromCurrDeck(shown[1]);
  const CardPtr last = shown[2];
  last->star += 1;
  sendNotification(NOTI_CARD_STAR_UP, last);
  const auto* third = scene->find<rank_list::RankCardCell>("card_cell3");
  ASSERT_NE(third, nullptr) << "the removed card's slot has not been laid out again yet";
  pass(2);
  EXPECT_EQ(decks.getCurrDeckList().size(), 2U);
  EXPECT_NE(scene->find<rank_list::RankCardCell>("card_cell2"), nullptr);
}

}  // namespace
}  // namespace tarvo
