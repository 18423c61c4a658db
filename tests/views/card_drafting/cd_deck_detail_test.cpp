// The drafting screen and its deck strip, which its scene keeps on show while a recovery replaces the models.
#include <gmock/gmock.h>

#include "engine/director.h"
#include "engine/widgets/text.h"
#include "models/card_drafting/cd_proxy.h"
#include "models/deck/deck_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "ui/timeline_node.h"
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

// Once revealed, a card of the highest quality keeps both its glows, under it and over it, going until the next offer.
TEST_F(DeckStrip, AnOfferedCardOfTheHighestQualityKeepsItsGlowsGoing) {
  constexpr int RARE_HERO = 3;  // of unit quality 4
  director().runScene(makeNode());
  auto& drafting = runningScene().add<card_drafting::CDLayer>();
  drafting.doCellSize({1200, 720});
  drafting.showCards({DeckProxy::makeUnitDataByID(RARE_HERO)});
  director().advance(3);
  for (const char* place : {"Node_Below_1", "Node_Light_1"}) {
    const auto glows = drafting.get(place).children();
    ASSERT_EQ(glows.size(), 1) << place;
    const auto* glow = dynamic_cast<const TimelineNode*>(glows.front().get());
    ASSERT_NE(glow, nullptr) << place;
    EXPECT_TRUE(glow->timeline().isPlaying()) << place;
  }
}

}  // namespace
}  // namespace tarvo
