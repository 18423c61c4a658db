#include "models/shop/shop_proxy.h"

#include "config/constants.h"
#include "config/economy_codes.h"
#include "models/bag/routes.h"
#include "models/player/player_proxy.h"
#include "models/shop/notifications.h"
#include "models/shop/routes.h"
#include "models/vip/routes.h"
#include "proto/shop.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using Shops = test::PlayerTest;

ShopProxy& shops() { return retrieveShopProxy(); }

// Each pair in goods is an offer's id and its blimit; the two counters become the shop's used free
// and paid refreshes.
pb::shop::PerStore record(int shop_id, std::vector<std::pair<int, int>> goods, int free_used = 0, int paid_used = 0) {
  pb::shop::PerStore shop;
  shop.set_storetype(shop_id);
  shop.set_hadfreshfreetimes(free_used);
  shop.set_hadfreshpaytimes(paid_used);
  for (const auto& [id, lock] : goods) {
    auto& entry = *shop.mutable_goodinfo()->add_goods();
    entry.set_id(id);
    entry.set_blimit(lock);
  }
  return shop;
}

// The war shop's only offer has blimit 0, so the shop stays out of the menu, yet it is still the
// page that opens because it was asked for.
TEST_F(Shops, AFetchOpensTheScreenAtTheAskedShopAndListsOnlyShopsWithAnOpenOffer) {
  server.on(pb::CSStoreCmd_Fetch, [](auto&, const auto&, pb::shop::FetchRsp& reply) {
    auto& list = *reply.mutable_perstoreinfo();
    *list.add_perstore() = record(SHOP_ID_DIAMOND, {{2003, 1}, {2001, 1}, {987654, 1}});
    *list.add_perstore() = record(SHOP_ID_WAR, {{5001, 0}});
    *list.add_perstore() = record(SHOP_ID_HONOR, {{1001, 1}});
  });
  shops().reqOpenShopLayer(SHOP_ID_WAR);
  settle();
  EXPECT_EQ(openedWith(SHOP_LAYER).at(0).page, SHOP_ID_WAR);
  // The reply named the diamond shop before the honor shop, so the menu's order is its own.
  EXPECT_THAT(shops().listMenuData(),
              ElementsAre(ShopMenuEntry{SHOP_ID_HONOR, false}, ShopMenuEntry{SHOP_ID_DIAMOND, true}));
  const auto& offers = shops().dataShopByType(SHOP_ID_DIAMOND)->listShopItems();
  // Of the three goods sent, 987654 is dropped and the others are sorted by id, which puts 2001
  // before 2003.
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_EQ(offers[0].shopitem_id, 2001);
  // A shop that the reply left out gives null, so callers must test the pointer.
  EXPECT_EQ(shops().dataShopByType(SHOP_ID_TRIAL), nullptr);
}

// The price follows play_reset_times: 20 with no paid refresh, 30 after two, and 100 after forty,
// when a refresh is still on offer.
TEST(ShopRefresh, FreeWithinTheVipAllowanceThenPricedByTheDaysPaidRefreshes) {
  ShopData shop;
  shop.initialized(record(SHOP_ID_DIAMOND, {{2001, 1}}));
  EXPECT_EQ(shop.isCanRefreshShop()->price, 20);
  shop.play_reset_times = 2;
  EXPECT_EQ(shop.isCanRefreshShop()->price, 30);
  shop.play_reset_times = 40;
  EXPECT_EQ(shop.isCanRefreshShop()->type, RefreshType::PAY);
  EXPECT_EQ(shop.isCanRefreshShop()->price, 100);
}

TEST_F(Shops, BuyingPaysOnceMarksTheOfferSoldAndShowsWhatCame) {
  grant("item 1 5000");
  shops().reqOpenShopLayer();
  settle();
  // Taken by value, because the purchase and the refresh below change the shop's list while the
  // old price and item are still needed.
  const ShopItemData offer = shops().dataShopByType(SHOP_ID_DIAMOND)->listShopItems().at(0);
  const int diamonds = retrievePlayerProxy().playerDiamond();
  const auto& bought = hear(NOTI_SHOP_ITEMS_CHANGE);
  ASSERT_TRUE(shops().checkBuy(SHOP_ID_DIAMOND, offer.shopitem_id));
  shops().reqBuyShopItems(SHOP_ID_DIAMOND, offer.shopitem_id);
  settle();
  EXPECT_THAT(bought, ElementsAre(offer.shopitem_id));
  EXPECT_EQ(retrievePlayerProxy().playerDiamond(), diamonds - offer.coin_price);
  // The second check refuses with a reason and sends nothing.
  EXPECT_TRUE(shops().checkBuy(SHOP_ID_DIAMOND, offer.shopitem_id).is("SHOP_ITEM_SOLD_OUT"));
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).at(0).items.at(0).item_id, offer.item_id);

  // A refresh brings fresh offers for 20 diamonds.
  const auto& changed = hear(NOTI_SHOP_CHANGE);
  ASSERT_TRUE(shops().checkRefresh(SHOP_ID_DIAMOND));
  shops().reqRefreshShopItems(SHOP_ID_DIAMOND, RefreshType::PAY);
  settle();
  EXPECT_EQ(changed, 1);
  // The 20 is the price at zero paid refreshes; the counter goes up to 1 only with this refresh.
  EXPECT_EQ(retrievePlayerProxy().playerDiamond(), diamonds - offer.coin_price - 20);
  EXPECT_EQ(shops().dataShopByType(SHOP_ID_DIAMOND)->play_reset_times, 1);
}

// The union shop's cells open by the level of the player's union: its first three at level 1, the next at 3, 4, 5...
TEST_F(Shops, TheUnionShopsCellsOpenByTheLevelOfThePlayersUnion) {
  grant("level 30");
  // Asks for the shop again at each call, so the cells reflect the union as it is then.
  const auto unlocked = [this] {
    shops().reqOpenShopLayer(SHOP_ID_UNION);
    settle();
    std::vector<bool> cells;
    for (const ShopItemData& offer : shops().dataShopByType(SHOP_ID_UNION)->listShopItems()) {
      cells.push_back(offer.isUnlock());
    }
    return cells;
  };
  EXPECT_THAT(unlocked(), ElementsAre(false, false, false, false, false, false, false, false));
  control("union found Ashguard");
  control("union level 3");
  // Level 3 opens the first three cells and the fourth; the fifth waits for level 4.
  EXPECT_THAT(unlocked(), ElementsAre(true, true, true, true, false, false, false, false));
}

TEST_F(Shops, FoodRunsOutAtTheVipAllowance) {
  grant("item 1 5000");
  shops().reqFetchFoodInfo();
  settle();
  EXPECT_EQ(openedWith(FOOD_SHOP_LAYER).size(), 1u);
  for (int bought = 0; bought < 2; ++bought) shops().reqBuyFood();
  settle();
  EXPECT_EQ(shops().timesTodayBuyFood(), 2);
  shops().reqOpenFoodLayerIfCan();
  settle();
  // Still the layer from the first fetch: with both purchases used, asking again brings the VIP
  // notice instead.
  EXPECT_EQ(openedWith(FOOD_SHOP_LAYER).size(), 1u);
  EXPECT_EQ(openedWith(VIP_NOTICE_LAYER).size(), 1u);
}

TEST_F(Shops, ActionPowerStopsAtThePriceTablesEndQuietlyWhenAsked) {
  // Ten purchases already made put the player at the end of the price table.
  server.on(pb::CSStoreCmd_FetchActPower, [](auto&, const auto&, auto& reply) { reply.set_todaybuytimes(10); });
  shops().reqFetchActInfo(true);
  settle();
  EXPECT_TRUE(floated.empty());
  shops().reqFetchActInfo();
  settle();
  EXPECT_THAT(floated, ElementsAre("No more purchases today."));
  EXPECT_TRUE(openedWith(ACT_POWER_SHOP_LAYER).empty());
}

// An offer's row names its shop: one that this build lacks opens no dialog, where it threw.
TEST(ShopRoutes, OnlyTheNineShopsHaveABuyDialog) {
  // Zero and SHOP_ID_MAX + 1 lie just outside the valid ids, and both give null.
  EXPECT_EQ(shopExchangeRoute(0), nullptr);
  EXPECT_EQ(shopExchangeRoute(SHOP_ID_MAX + 1), nullptr);
  ASSERT_NE(shopExchangeRoute(SHOP_ID_MAX), nullptr);
  EXPECT_EQ(shopExchangeRoute(SHOP_ID_MAX)->path, "app.views.shop.EquipShopExchangeLayer");
}

}  // namespace
}  // namespace tarvo
