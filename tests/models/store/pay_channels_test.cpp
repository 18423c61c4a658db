// Each store edition's own payment: what it asks the phone, what it keeps, and what it submits.
#include <fmt/format.h>

#include "devserver/store_receipts.h"
#include "models/player/player_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/store/store_proxy.h"
#include "proto/recharge.h"
#include "tests/support/frame/recording_phone.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

StoreProxy& store() { return retrieveStoreProxy(); }

// The fourth product of each block is the pouch of 300 diamonds.
constexpr int POUCH_OFFSET = 3;

// The channel id and the platform together select the payment: 000000600 gives PelmoraApplePay on
// an iPhone, PelmoraPay on Android and NullPay on Windows. The product block starts at
// first_product, so Apple's pouch is 1001 + 3 = 1004.
struct Edition {
  const char* pay_channel_id;
  PlatformKind platform;
  std::string_view channel;
  int first_product;
};

class Channel : public test::PlayerTest {
 protected:
  // The phone's kind and the edition are set first, so that the login and the store's fetch
  // already run under them. Call this before reading anything from the store.
  void open(const Edition& edition) {
    phone.kind = edition.platform;
    test::useEdition("000000000", edition.pay_channel_id);
    login();
    store().tryFetchStoreInfo();
    settle();
  }

  // Orders the block's pouch; the stand-in numbers a player's orders from 1.
  std::string orderPouch(const Edition& edition) {
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(store().reqOrder(edition.first_product + POUCH_OFFSET));
    settle();
    return fmt::format("{}-{}", retrievePlayerProxy().playerUID(), ++orders_);
  }

  // From now on the stand-in only counts the submissions.
  const int& countSubmissions() {
    // The reference stays bound to the running count, so a caller can take it before the payment
    // and read it after settle(). A copy would stay at its first value.
    server.on(pb::CSRechargeCmd_SubmitOrder, [this](auto&, const auto&, auto&) { ++submitted_; });
    return submitted_;
  }

 private:
  // Must rise in step with the orders the server accepts, or the ids that orderPouch() returns no
  // longer match: for player 1001 they run 1001-1, 1001-2 and so on.
  int orders_ = 0;
  int submitted_ = 0;

 protected:
  // Android is only the starting kind; open() changes it to the edition's.
  test::RecordingPhone& phone = test::RecordingPhone::install(PLATFORM_ANDROID);
};

const Edition APPLE{"000000300", PLATFORM_IPHONE, "ApplePay", 1001};
const Edition PELMORA_APPLE{"000000600", PLATFORM_IPHONE, "PelmoraApplePay", 4401};
const Edition PELMORA{"000000600", PLATFORM_ANDROID, "PelmoraPay", 4001};
const Edition VOSKU{"000000700", PLATFORM_ANDROID, "VoskuPay", 5001};
const Edition MYCARD{"000000500", PLATFORM_ANDROID, "MycardPay", 3001};

class EveryChannel : public Channel, public testing::WithParamInterface<Edition> {};

TEST_P(EveryChannel, SellsOnlyItsOwnBlockOfProducts) {
  open(GetParam());
  EXPECT_EQ(store().payHelper().name(), GetParam().channel);
  const auto products = store().getRechargeData();
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(products.empty());
  for (const RechargeVO* product : products) {
    // The lower bound lies one below the first product: for Apple, ids 1000 to 1099 pass.
    EXPECT_GE(product->id, GetParam().first_product - 1);
    EXPECT_LT(product->id, GetParam().first_product + 99);
  }
}

// The publisher's edition has no store on a desktop.
INSTANTIATE_TEST_SUITE_P(Editions, EveryChannel,
                         testing::Values(APPLE, PELMORA_APPLE, PELMORA, VOSKU, MYCARD,
                                         Edition{"000000600", PLATFORM_WINDOWS, "NullPay", 2001}),
                         [](const auto& edition) { return std::string(edition.param.channel); });

TEST_F(Channel, ApplesPaymentIsKeptAndSubmittedOnceAndACancelKeepsNothing) {
  open(APPLE);
  const int before = retrievePlayerProxy().playerDiamond();
  const std::string paid = orderPouch(APPLE);
  EXPECT_THAT(phone.calls.back(), HasSubstr(".pay{"));
  EXPECT_THAT(phone.calls.back(), HasSubstr(fmt::format("order_id={}", paid)));
  const std::string receipt =
      devserver::storeReceipt(server, paid, store().getRechargeData()[POUCH_OFFSET]->product_id);
  phone.last_record_callback({{"param1", "SUCCESS"}, {"param2", receipt}});
  // Checked before settle(): the order is kept as soon as the phone reports success, and goes once
  // the server has credited it.
  ASSERT_EQ(store().payHelper().ordersData().size(), 1u);
  settle();
  // 300 diamonds for the pouch and 300 more for a first purchase.
  EXPECT_EQ(retrievePlayerProxy().playerDiamond(), before + 600);
  EXPECT_TRUE(store().payHelper().ordersData().empty());

  floated.clear();
  orderPouch(APPLE);
  // One callback is answered twice, as a cancel and as a failure; each floats its own text and
  // neither leaves an order behind.
  phone.last_record_callback({{"param1", "CANCEL"}});
  phone.last_record_callback({{"param1", "FIELD"}});
  settle();
  EXPECT_THAT(floated, ElementsAre("User cancel", "Pay failed"));
  EXPECT_TRUE(store().payHelper().ordersData().empty());
  EXPECT_EQ(retrievePlayerProxy().playerDiamond(), before + 600);

  // The platform's word is what counts: a success without a receipt is still kept, for the server to judge.
  orderPouch(APPLE);
  phone.last_record_callback({{"param1", "SUCCESS"}});
  EXPECT_EQ(store().payHelper().ordersData().size(), 1u);
}

// Success with a receipt neither keeps the order nor sends a submission in this edition, unlike
// Apple's own above.
TEST_F(Channel, ThePublishersIPhoneEditionSubmitsNothingOfItsOwn) {
  open(PELMORA_APPLE);
  orderPouch(PELMORA_APPLE);
  const int& sent = countSubmissions();
  phone.last_record_callback({{"param1", "SUCCESS"}, {"param2", "receipt"}});
  settle();
  EXPECT_TRUE(store().payHelper().ordersData().empty());
  EXPECT_EQ(sent, 0);
}

TEST_F(Channel, TheStoreChannelIsToldThePriceInHundredthsAndOnlyTheTextOneIsASuccess) {
  open(VOSKU);
  const std::string paid = orderPouch(VOSKU);
  const RechargeVO& pouch = *store().getRechargeData()[POUCH_OFFSET];
  // The zeros are appended as text, so a price of 5 is passed as 500; the plain 5 follows later in
  // the same call.
  EXPECT_THAT(phone.calls.back(), HasSubstr(fmt::format("voskuPay({},1,{},{},{},{}00,", paid, pouch.product_name,
                                                        pouch.product_name, pouch.product_name, pouch.currency_num)));
  EXPECT_THAT(phone.calls.back(), HasSubstr(fmt::format(",{},{},", pouch.currency_num, pouch.product_id)));
  const int& sent = countSubmissions();
  // Only the text "1" counts as success. The number 1, the text "0", an empty answer and one that
  // is no record all fail.
  for (const char* answer : {R"({result = "1"})", "", "not a record", "{result = 1}", R"({result = "0"})"}) {
    phone.last_callback(answer);
  }
  settle();
  EXPECT_THAT(floated, ElementsAre("Succeed", "Failure", "Failure", "Failure", "Failure"));
  // Even the successful answer submits nothing from the client.
  EXPECT_EQ(sent, 0);
}

TEST_F(Channel, ThePublishersAndroidEditionIsToldWhoPays) {
  open(PELMORA);
  const std::string paid = orderPouch(PELMORA);
  const PlayerProxy& player = retrievePlayerProxy();
  EXPECT_THAT(phone.calls.back(), HasSubstr(fmt::format("pelMoraTopup({},", paid)));
  // The player's id, name and level must follow one another in this order.
  EXPECT_THAT(phone.calls.back(),
              HasSubstr(fmt::format(",{},{},{},", player.playerUID(), player.playerName(), player.playerLevel())));
  phone.last_callback(R"({result = "1"})");
  EXPECT_EQ(floated.back(), "Succeed");
}

TEST_F(Channel, TheWebPageCarriesTheOrdersCodeEncoded) {
  open(MYCARD);
  const std::string paid = orderPouch(MYCARD);
  const auto pages = openedWith(WEB_VIEW_LAYER);
  ASSERT_EQ(pages.size(), 1u);
  // The stand-in's code holds a slash, which must not reach the address as it stands.
  EXPECT_THAT(pages[0].url, HasSubstr("/MyCardPay/?AuthCode=auth%2F" + paid));
  // Opening the page does not yet mean that anything was paid, so no order is kept.
  EXPECT_THAT(store().payHelper().ordersData(), IsEmpty());
}

TEST_F(Channel, AnOrderForAnotherBlocksProductStartsNoPayment) {
  open(VOSKU);
  const std::size_t calls = phone.calls.size();
  pb::recharge::GetOrderRsp foreign;
  // The order is for product 2004, while this edition's block starts at 5001.
  foreign.set_itemid1(2004);
  foreign.set_orderid("1001-9");
  EXPECT_FALSE(store().payHelper().handleOrderId(foreign));
  // Compared with the count taken beforehand, because opening the store may already have called
  // the phone.
  EXPECT_EQ(phone.calls.size(), calls);
}

}  // namespace
}  // namespace tarvo
