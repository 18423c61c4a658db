// The drafting deck strip, which its scene keeps on show while a recovery replaces the models.
#include <gmock/gmock.h>

#include "engine/director.h"
#include "engine/widgets/text.h"
#include "models/card_drafting/cd_proxy.h"
#include "models/deck/deck_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "views/card_drafting/cd_views.h"

namespace tarvo {
namespace {

using testing::StartsWith;

class DeckStrip : public test::PlayerTest {};

TEST_F(DeckStrip, ShowsTheDraftedDeckAndAnEmptyOneOnceItsModelIsReplaced) {
  director().runScene(makeNode());
  auto& strip = runningScene().add<card_drafting::CDDeckDetail>();
  ASSERT_EQ(retrieveCDProxy().addCardToDeck(DeckProxy::makeUnitDataByID(2)).index, 1);
  strip.setData(&retrieveCDProxy().deck());
  const std::string cost = strip.get<Text>("Deck_CostText").text();
  EXPECT_THAT(cost, testing::Not(StartsWith("0/"))) << "the card's cost counts";

  login();
  settle();
  strip.updateView();
  EXPECT_THAT(strip.get<Text>("Deck_CostText").text(), StartsWith("0/"));
  EXPECT_EQ(strip.getCell(1), nullptr);
}

}  // namespace
}  // namespace tarvo
