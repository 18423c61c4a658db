#include "models/bag/bag_proxy.h"

#include "base/log.h"
#include "config/constants.h"
#include "devserver/possessions.h"
#include "models/bag/item_manager_proxy.h"
#include "models/bag/notifications.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "models/player/player_proxy.h"
#include "models/screens/reveal_queue.h"
#include "proto/thing.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::Pair;
using Bag = test::PlayerTest;

constexpr int GOLD_POUCH = 101;
constexpr int SUPPLY_BOX = 723;

BagProxy& bag() { return retrieveBagProxy(); }

// Keeps the order of the list, so an ElementsAre on the result checks sorting as well as counts.
std::vector<std::pair<int, int>> contents(const ItemList& items) {
  std::vector<std::pair<int, int>> pairs;
  for (const BagItemVO& item : items) pairs.emplace_back(item.item_id, item.count);
  return pairs;
}

// Item 2 comes as 100 and 50 and is merged into 150 at its first place, unless the second argument
// keeps the stacks apart. The id -1 is dropped, 987654 is dropped with a log line, and trimming
// the resources leaves just 1001.
TEST(ItemLists, MergeEqualIdsAndSkipUnknownOnes) {
  const pb::ItemList sent = devserver::packItems({{2, 100}, {-1, 5}, {2, 50}, {987654, 1}, {1001, 1}});
  const LogCapture log;
  EXPECT_THAT(contents(utils::unpackItemList(sent)), ElementsAre(Pair(2, 150), Pair(1001, 1)));
  EXPECT_TRUE(log.contains("unknown item 987654"));
  EXPECT_THAT(contents(utils::unpackItemList(sent, true)), ElementsAre(Pair(2, 100), Pair(2, 50), Pair(1001, 1)));
  EXPECT_THAT(contents(utils::trimResItemList(utils::unpackItemList(sent))), ElementsAre(Pair(1001, 1)));
}

TEST(ItemLists, DescribeADrop) {
  EXPECT_EQ(utils::getDropDesByDropID(1), "Gives one of these: Gold*1000");
  EXPECT_EQ(utils::getDropDesByDropID(-1), "error drop id");
}

TEST_F(Bag, UsingAPackPaysForItAndOutlastsARestart) {
  restartOnDisk();
  grant("item 101 3");
  const auto& changes = hear(NOTI_BAG_ITEM_CHANGE);
  // Asking for 4 of 3 is refused in the return value, and the change list below, with its single
  // -2, shows that nothing was spent on it.
  EXPECT_TRUE(bag().reqUseItem(*bag().getItemVO(GOLD_POUCH), 4).is("BAG_ITEM_NOT_ENOUGH"));
  EXPECT_TRUE(bag().reqUseItem(*bag().getItemVO(GOLD_POUCH), 2));
  settle();
  EXPECT_THAT(changes, ElementsAre(ElementsAre(BagItemChange{GOLD_POUCH, -2})));
  EXPECT_THAT(contents(openedWith(GAIN_ITEM_LAYER).at(0).items), ElementsAre(Pair(ITEM_ID_GOLD, 2000)));

  restartOnDisk();
  EXPECT_EQ(bag().getItemNum(GOLD_POUCH), 1);
  // Two pouches gave 2 * 1000 gold on top of the 300 the player began with.
  EXPECT_EQ(retrievePlayerProxy().playerGold(), 2300);
}

TEST_F(Bag, ABoxGivesOnlyWhatItOffers) {
  grant("item 723 1");
  // Diamonds are not among the box's choices, so a tip floats and the box survives for the second
  // try. After that one its count is 0 and getItemVO() gives null.
  bag().reqUseItem(*bag().getItemVO(SUPPLY_BOX), 1, ITEM_ID_DIAMOND);
  settle();
  EXPECT_EQ(floated.size(), 1u);
  bag().reqUseItem(*bag().getItemVO(SUPPLY_BOX), 1, ITEM_ID_IRON);
  settle();
  EXPECT_EQ(bag().getItemNum(ITEM_ID_IRON), 20);
  EXPECT_EQ(bag().getItemVO(SUPPLY_BOX), nullptr);
}

TEST_F(Bag, NamesFullStacksAndSkipsUnknownItems) {
  bag().chgItems({{101, 9, true}, {987654, 1}, {102, 9, true}});
  EXPECT_THAT(floated, ElementsAre(testing::StartsWith("Gold Pouch,Gold Sack")));
  EXPECT_EQ(bag().getItemVO(987654), nullptr);
}

// Consumables lead although the pieces are asked for first. Among the pieces 4002 precedes 4001,
// so their order is not by id, and the ticket with a count of 0 is left out.
TEST_F(Bag, SortsConsumablesByIdAndTheRestByQuality) {
  bag().chgItems({{4001, 1}, {4002, 1}, {110, 1}, {103, 1}, {SUPPLY_BOX, 1}, {ITEM_ID_RANK_TICKET, 0}});
  EXPECT_THAT(contents(bag().getItemsByType({ITEM_TYPE_PIECE, ITEM_TYPE_CONSUMABLES})),
              ElementsAre(Pair(103, 1), Pair(110, 1), Pair(4002, 1), Pair(4001, 1)));
}

TEST_F(Bag, SpareCardsBecomePiecesAndAreShownOneByOne) {
  grant("item 1001 3");
  // One of the three brought the card; the other two became 30 pieces each.
  EXPECT_EQ(bag().getItemNum(4001), 60);

  EXPECT_TRUE(openedWith(CARD_TO_PIECE_LAYER).empty()) << "reveals wait unless a screen lets them run";
  {
    // The first card item brought the card itself, which is revealed before the pieces of the later ones.
    const RevealScope reveals(RevealScope::SHOW);
    ASSERT_EQ(openedWith(NEW_HERO_DISPLAY_LAYER).size(), 1u);
    EXPECT_TRUE(openedWith(CARD_TO_PIECE_LAYER).empty());
    // Closing the new card's layer lets the queue go on to the pieces.
    retrieveDeckProxy().onNewCardLayerExit();
    for (std::size_t count = 1; count <= 2; ++count) {
      // A copy of the list, since the callback opens the next layer while it runs. Each
      // end_cb_func releases one more reveal: one layer in the first round, two in the second.
      const std::vector<CardToPieceArgs> shown = openedWith(CARD_TO_PIECE_LAYER);
      ASSERT_EQ(shown.size(), count);
      shown.back().end_cb_func();
    }
  }

  bool ended = false;
  // With no scope open the end callback still runs at once, and the layer count stays at 2.
  bag().displayItems({1001}, {*this, [&] { ended = true; }});
  EXPECT_TRUE(ended);
  EXPECT_EQ(openedWith(CARD_TO_PIECE_LAYER).size(), 2u);
}

// The million arrives in a single push, so without the cap the queue would hold a copy for nearly
// every one of them.
TEST_F(Bag, AHugeCountOfPiecesFromTheServerIsRevealedAFewTimesOnly) {
  server.actAs(UID, [](const devserver::Player& me) {
    pb::thing::Ntf push;
    auto& item = *push.mutable_ntfparam()->mutable_change()->add_carditem();
    item.set_itemid(1001);
    item.set_num(1'000'000);
    me.push(pb::CS_MSGID_THING_NTF, push);
  });
  settle();
  EXPECT_EQ(retrieveRevealQueue().queued(Reveal::PIECE).size(), static_cast<std::size_t>(RevealQueue::MOST_COPIES));
}

TEST_F(Bag, AShortageOffersAPackBeforeTheSources) {
  const ItemCheck gold = retrieveItemManagerProxy().checkItemInfoAndTryFetchIfNeed(ITEM_ID_GOLD, 1000, true);
  EXPECT_FALSE(gold);
  // The 300 is the gold already held, not the 1000 asked for.
  EXPECT_EQ(openedWith(FETCH_INFO_LAYER).at(0).item_args->item_count, 300);

  grant("item 101 1");
  // With a pouch in the bag, the same shortage leads to the layer for using it.
  allowedOrExplain(refuse().shortOf(ITEM_ID_GOLD));
  EXPECT_EQ(openedWith(BAG_ITEM_USE_LAYER).at(0).data.item_id, GOLD_POUCH);
  EXPECT_FALSE(retrieveItemManagerProxy().tryFetchItem(0));
  // Diamonds have no source but the store, which only a refusal's own path opens.
  EXPECT_FALSE(retrieveItemManagerProxy().checkItemInfoAndTryFetchIfNeed(ITEM_ID_DIAMOND, 1'000'000, true));
  EXPECT_TRUE(openedWith(FETCH_INFO_LAYER).empty());
  EXPECT_FALSE(retrieveItemManagerProxy().tryFetchItem(ITEM_ID_DIAMOND));
}

}  // namespace
}  // namespace tarvo
