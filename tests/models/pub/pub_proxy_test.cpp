/*
 * Checks the pub's draws: what can pay for them, what a fetch opens, and which counts a draw
 * moves. Before the first fetch the proxy answers from defaults, so tests that look at counts
 * fetch and settle first.
 */
#include "models/pub/pub_proxy.h"

#include "config/economy_codes.h"
#include "models/bag/bag_proxy.h"
#include "models/player/player_proxy.h"
#include "models/pub/notifications.h"
#include "models/pub/routes.h"
#include "proto/pub.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using Pub = test::PlayerTest;

PubProxy& pub() { return retrievePubProxy(); }

TEST_F(Pub, BeforeAFetchItAnswersForDayOneWithoutCounts) {
  EXPECT_EQ(pub().priceByType(DRAW_TYPE_TEN), 1000);
  EXPECT_EQ(pub().timesDrawCard2(), 99);
  EXPECT_EQ(pub().listDisplayItems().size(), 12u);
}

TEST_F(Pub, SummonsOrATicketPayWhereDiamondsAreShort) {
  grant("exactly 1 0");
  grant("item 160 12");
  EXPECT_TRUE(pub().isCanDrawCard(DRAW_TYPE_TEN));
  // Twelve summons pay for ten cards but not for five, which without diamonds needs the ticket
  // granted next.
  const Verdict five = pub().isCanDrawCard(DRAW_TYPE_FIVE);
  EXPECT_TRUE(five.is("SHOP_BUY_NOT_COIN_FOR_NAME"));
  grant("item 173 1");
  EXPECT_TRUE(pub().isCanDrawCard(DRAW_TYPE_FIVE));
  EXPECT_TRUE(pub().isCanDrawCardByTicket());
}

TEST_F(Pub, OpeningFetchesThenEveryFetchOpens) {
  pub().reqOpenPubLayer();
  settle();
  // The first fetch was part of opening; this plain one opens the scene again, which makes two.
  pub().reqFetch();
  settle();
  EXPECT_EQ(openedWith(PUB_SCENE).size(), 2u);
  EXPECT_EQ(pub().timesDrawCard2(), 30);
}

TEST_F(Pub, ADrawPaysAnnouncesItsItemsAndCountsTowardTheCycle) {
  grant("item 160 10");
  pub().reqFetch();
  settle();
  const auto& draws = hear(NOTI_PUB_OPEN_CARD);
  pub().reqDrawCard(DRAW_TYPE_TEN);
  settle();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].draw_type, DRAW_TYPE_TEN);
  EXPECT_EQ(draws[0].items.size(), 10u);
  // The ten summons are used up, one for each card drawn.
  EXPECT_EQ(retrieveBagProxy().getItemNum(ITEM_ID_SUMMON), 0);
  EXPECT_EQ(pub().timesDrawCard3(), 2);
}

TEST_F(Pub, ARefusedDrawChangesNoCount) {
  grant("exactly 1 0");
  pub().reqFetch();
  settle();
  pub().reqDrawCard(DRAW_TYPE_FIVE);
  settle();
  // The count still reads the 30 that the fetch brought, so the refusal costs no draw and only
  // floats a text.
  EXPECT_EQ(pub().timesDrawCard2(), 30);
  EXPECT_EQ(floated.size(), 1u);
}

}  // namespace
}  // namespace tarvo
