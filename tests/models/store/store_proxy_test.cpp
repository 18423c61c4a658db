/*
 * These tests follow a purchase from the product list through the order, the phone's payment and
 * the submission to the credited diamonds, and check what is kept on disk meanwhile. A paid order
 * is written to the order file before the server answers, is submitted again on a timer, and
 * leaves when it is credited, refused by name, used up or expired. A second file caches the
 * platform's prices. Tests that prepare either file write it first and then log in, so that the
 * store starts from it. The last tests cover the recharge page that follows a won level and the
 * analytics sent on the way to a charge.
 */
#include "models/store/store_proxy.h"

#include <fmt/format.h>

#include "base/files.h"
#include "base/json.h"
#include "base/resources.h"
#include "config/client_localize.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "devserver/results.h"
#include "devserver/store_receipts.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/player/player_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/store/notifications.h"
#include "models/store/pay_gather_proxy.h"
#include "proto/activity.h"
#include "proto/analyze.h"
#include "proto/recharge.h"
#include "tests/support/frame/recording_phone.h"
#include "tests/support/models/fake_scene.h"
#include "tests/support/models/player_fixture.h"
#include "wire/channel_token.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Store = test::PlayerTest;

constexpr int POUCH = 2004;  // 300 diamonds, 300 more the first time and 30 after
constexpr int MONTH_CARD = 2001;

StoreProxy& store() { return retrieveStoreProxy(); }
Path ordersFile() { return resources().writablePath() / BasePay::ORDERS_FILE; }

// Keeps the order of the list, which the tests about sorting rely on.
std::vector<int> ids(const std::vector<const RechargeVO*>& products) {
  std::vector<int> list;
  for (const RechargeVO* product : products) list.push_back(product->id);
  return list;
}

TEST_F(Store, AShortageFloatsItsTextAndOpensTheGoodsOnceTheVipPagesAreIn) {
  store().handleDiamondShortage();
  settle();
  // An empty text floats nothing but still opens the store: two layers, one float.
  store().handleDiamondShortage("");
  settle();
  EXPECT_THAT(floated, ElementsAre("Not enough diamonds."));
  ASSERT_EQ(openedWith(STORE_LAYER).size(), 2u);
  EXPECT_FALSE(openedWith(STORE_LAYER).at(0).is_vip_page);
  EXPECT_FALSE(retrieveActivityProxy().listVIPData().empty());
  EXPECT_TRUE(store().dataReady());
}

TEST_F(Store, AQuietFetchHappensOnceAndOpensNothing) {
  store().tryFetchStoreInfo();
  settle();
  int fetches = 0;
  // Installed after the first fetch has settled, so the counter sees only a repeated one.
  server.on(pb::CSRechargeCmd_FetchStore, [&](auto&, const auto&, auto&) { ++fetches; });
  store().tryFetchStoreInfo();
  settle();
  EXPECT_EQ(fetches, 0);
  EXPECT_TRUE(openedWith(STORE_LAYER).empty());
  // Without a store, the products of its block show all the same, and cannot be ordered.
  EXPECT_EQ(store().payHelper().name(), "NullPay");
  EXPECT_EQ(store().getRechargeData().size(), 8u);
  // NullPay has nothing to pay with, so the order is refused at once.
  EXPECT_FALSE(store().reqOrder(POUCH));
}

// The month card starts at the front and moves to the back when four days remain, the first whole
// number above three.
TEST_F(Store, CardsStillRunningForMoreThanThreeDaysGoLast) {
  store().tryFetchStoreInfo();
  settle();
  EXPECT_EQ(ids(store().getRechargeData()).front(), MONTH_CARD);
  server.on(pb::CSActivityCmd_FetchDoubleCard, [](auto&, const auto&, pb::activity::FetchDoubleCardRsp& reply) {
    auto& card = *reply.mutable_doublecardinfo()->add_doublecards();
    card.set_type(1);
    card.set_remaindday(4);
  });
  retrieveActivityProxy().reqFetchDoubleCard(true);
  settle();
  EXPECT_EQ(ids(store().getRechargeData()).back(), MONTH_CARD);
  // The card is still found after it has moved in the list.
  EXPECT_EQ(store().getMonthCardData()->id, MONTH_CARD);
}

TEST(RechargeProduct, ShowsTheTablePriceAndTheBonusOfTheNextPurchase) {
  pb::recharge::Good goods;
  goods.set_id(POUCH);
  goods.set_currency_num(5);
  // A first purchase announces diamond_3, here 300, and not the 30 of diamond_2.
  goods.set_diamond_2(30);
  goods.set_diamond_3(300);
  RechargeVO first;
  first.initialize(goods, true);
  EXPECT_EQ(first.info->price, "5USD");
  EXPECT_EQ(first.getRechargeDesc(), "First purchase bonus: 300 diamonds");
  RechargeVO again;
  // A later purchase without a bonus falls back to the product's name.
  goods.set_diamond_2(0);
  again.initialize(goods, false);
  EXPECT_EQ(again.getRechargeDesc(), "Pouch of Diamonds");
  goods.set_id(987654);
  RechargeVO unknown;
  unknown.initialize(goods, true);
  // A product without a table row has no info, so code must test info before reading a price from
  // it.
  EXPECT_FALSE(unknown.info);
}

// An Android edition with the platform's store: the order, the payment and its submission.
class GoogleStore : public Store {
 protected:
  // The recording phone is already installed here, because member initializers run before the
  // constructor's body. The new login then takes place under this edition.
  GoogleStore() {
    test::useEdition("000000000", "000000200");
    login();
  }

  // Pays the newest order, as the platform store would.
  void pay(const std::string& order_id, std::string_view store_id = "example.tarvo.diamonds04") {
    payWith(devserver::storeReceipt(server, order_id, store_id));
  }
  void payWith(std::string receipt) {
    // The callback only tells that the payment ended; the receipt is then read through
    // getPayProperty. The answer must therefore be in place before the callback runs.
    phone.answers["getPayProperty"] = {.ok = true, .value = std::move(receipt)};
    phone.last_callback("OK");
  }

  int diamonds() const { return retrievePlayerProxy().playerDiamond(); }
  // Beside the float that each submission shows.
  std::size_t errorsShown() const {
    return confirms.size() +
           std::ranges::count_if(floated, [](const std::string& text) { return text != tr("SUBMIT_ORDER"); });
  }

  test::RecordingPhone& phone = test::RecordingPhone::install(PLATFORM_ANDROID);
};

TEST_F(GoogleStore, APaidOrderIsCreditedOnceAndLeavesTheOrderFile) {
  // Listening starts before the purchase, so that a second notification would show up as 2.
  const auto& succeeded = hear(NOTI_RECHARGE_SUBMIT_SUCCESS);
  store().tryFetchStoreInfo();
  settle();
  const int before = diamonds();
  ASSERT_TRUE(store().reqOrder(POUCH));
  settle();
  EXPECT_THAT(phone.calls.back(), HasSubstr("SdkWrapper.pay(<callback>,1001-1,example.tarvo.diamonds04,no use,5"));
  // The price travels as a floating-point number.
  EXPECT_THAT(phone.last_signature, HasSubstr(";Ljava/lang/String;FLjava/lang/String;"));
  pay("1001-1");
  // Read before settle(): the payment is on disk before the server has answered.
  EXPECT_THAT(readFile(ordersFile()).value_or(""), HasSubstr("1001-1"));
  settle();
  // The pouch's 300 diamonds and 300 more for the first purchase.
  EXPECT_EQ(diamonds(), before + 600);
  EXPECT_EQ(retrievePlayerProxy().playerVipLevel(), 2);
  EXPECT_EQ(succeeded, 1);
  EXPECT_THAT(floated, ElementsAre("Confirming your purchase...", "Purchase complete: 600 diamonds are yours."));
  EXPECT_TRUE(store().payHelper().ordersData().empty());
  // The file stays and holds an empty array once its last order is gone.
  EXPECT_EQ(*parseJson(readFile(ordersFile()).value_or("")), Json::array());
}

TEST_F(GoogleStore, AnAcceptedPurchaseRefreshesTheCumulativeThenTheDailyRechargesThenTheCards) {
  grant("activity 8 15");  // the daily recharges
  retrieveMsgServerProxy().reqServerTime();
  retrieveActivityProxy().reqActivityOpenTime();
  store().tryFetchStoreInfo();
  settle();
  std::vector<std::string> asked;
  // The handlers go in after the set-up has settled, so only the fetches that follow the purchase
  // are noted.
  server.on(pb::CSActivityCmd_CumulateRechargeFetch, [&](auto&, const auto&, auto&) { asked.push_back("cumulative"); });
  server.on(pb::CSActivityCmd_DailyRechargeFetch, [&](auto&, const auto&, auto&) { asked.push_back("daily"); });
  server.on(pb::CSActivityCmd_FetchDoubleCard, [&](auto&, const auto&, auto&) { asked.push_back("cards"); });
  store().reqOrder(POUCH);
  settle();
  pay("1001-1");
  settle();
  // The daily recharges' batch waits behind the cumulative's on the wire; the cards' fetch is a request of its own.
  EXPECT_THAT(asked, testing::UnorderedElementsAre("cumulative", "daily", "cards"));
  // Only the first place is fixed; the daily recharges and the cards may arrive either way round.
  EXPECT_EQ(asked.front(), "cumulative");
}

TEST_F(GoogleStore, AnUnansweredSubmissionIsSentAgainUntilTheServerAnswers) {
  store().tryFetchStoreInfo();
  settle();
  const int before = diamonds();
  store().reqOrder(POUCH);
  settle();
  // Swallows a single submission: the repeat below is answered without lifting the order.
  control("ignore CSRechargeCmd_SubmitOrder");
  pay("1001-1");
  settle();
  ASSERT_EQ(store().payHelper().ordersData().size(), 1u);
  // The count goes up when the order is sent, whether or not an answer comes.
  EXPECT_EQ(store().payHelper().ordersData()[0].count, 1);
  // Lets the timer's interval pass, so that the next pass submits the order again with the same
  // receipt.
  run(BasePay::UPDATE_ORDER_TIME);
  settle();
  EXPECT_EQ(diamonds(), before + 600);
  EXPECT_TRUE(store().payHelper().ordersData().empty());
}

TEST_F(GoogleStore, APaymentWithoutProofRecordsNothing) {
  store().tryFetchStoreInfo();
  settle();
  store().reqOrder(POUCH);
  settle();
  // The call itself succeeds, so it is the empty receipt that marks the payment as not made.
  phone.answers["getPayProperty"] = {.ok = true, .value = ""};
  phone.last_callback("cancelled");
  settle();
  EXPECT_TRUE(store().payHelper().ordersData().empty());
}

TEST_F(GoogleStore, AReceiptThatAnyoneCouldWriteCreditsNothing) {
  store().tryFetchStoreInfo();
  settle();
  const int before = diamonds();
  for (const std::string& forged : {std::string("paid:1001-1:example.tarvo.diamonds04"),
                                    // under the key that desktop clients are given for their channel logins
                                    channelToken(server.channelKey(), "store receipt:1001-1:example.tarvo.diamonds04"),
                                    devserver::storeReceipt(server, "1001-1", "forged")}) {
    store().reqOrder(POUCH);
    settle();
    payWith(forged);
    settle();
  }
  EXPECT_EQ(diamonds(), before);
}

// The server's refusal names the order only when it will never take it.
TEST_F(GoogleStore, ARefusedSubmissionLeavesOnlyWhenTheServerNamesTheOrder) {
  store().tryFetchStoreInfo();
  settle();
  store().reqOrder(POUCH);
  settle();
  pay("1001-1", "forged");
  settle();
  ASSERT_EQ(store().payHelper().ordersData().size(), 1u);
  EXPECT_EQ(errorsShown(), 1u);

  control("ignore CSRechargeCmd_SubmitOrder");
  run(BasePay::UPDATE_ORDER_TIME);
  settle();
  pb::recharge::Rsp refusal;
  refusal.set_cmd(pb::recharge::Req::CSRechargeCmd_SubmitOrder);
  refusal.set_result(devserver::ERR_ILLEGAL_REQ);
  // Naming the order here is what makes the client drop it; the first refusal lacked this.
  refusal.mutable_rspparam()->mutable_submitorderrsp()->set_orderid("1001-1");
  // Pushed under the submission's reply id, so that the client handles it as the answer to a
  // submission.
  server.deliver(retrievePlayerProxy().playerUID(), Envelope::push(pb::CSRechargeCmd_SubmitOrder.replyId(), refusal));
  settle();
  EXPECT_TRUE(store().payHelper().ordersData().empty());
  EXPECT_EQ(errorsShown(), 2u);
}

TEST_F(GoogleStore, OrdersOfAnotherPlayerStayInTheFile) {
  // The record belongs to player 77 and expires far in the future, so neither its age nor its
  // count of 2 is a reason to drop it.
  const Json others = Json::array({Json{{"uid", 77},
                                        {"order_id", "77-3"},
                                        {"param1", "paid:77-3:x"},
                                        {"count", 2},
                                        {"finish", false},
                                        {"expired", 4102444800}}});
  ASSERT_TRUE(writeFileAtomic(ordersFile(), others.dump()));
  login();
  store().tryFetchStoreInfo();
  settle();
  store().reqOrder(POUCH);
  settle();
  pay("1001-1");
  settle();
  // The player's own order has come and gone, and the foreign record is unchanged, its count
  // included.
  EXPECT_EQ(*parseJson(readFile(ordersFile()).value_or("")), others);
}

TEST_F(GoogleStore, AnOrderIsSubmittedTenTimesAtMostAndNotAfterItsDay) {
  std::int64_t now = 1'900'000'000;
  // The clock reads now by reference, so changing the variable later moves the store's time.
  setPayClockForTests([&now] { return now; });
  const std::int64_t uid = retrievePlayerProxy().playerUID();
  const auto record = [uid](std::string id, int count, std::int64_t expired, bool finish = false) {
    return Json{{"uid", uid},     {"order_id", std::move(id)}, {"param1", "paid"},
                {"count", count}, {"finish", finish},          {"expired", expired}};
  };
  // Each record tests one limit: nine submissions leave room for a tenth, an expiry equal to now
  // is not yet past, a finished record is dropped, and the last is far from both limits.
  ASSERT_TRUE(writeFileAtomic(ordersFile(),
                              Json::array({record("ninth", 9, now + 1000), record("last-second", 0, now),
                                           record("finished", 0, now + 1000, true), record("waiting", 3, now + 1000)})
                                  .dump()));
  login();
  // The link stays up and nothing is answered.
  control("silence game");
  // Merely creating the proxy loads the file and submits its orders; no store fetch is needed.
  retrieveStoreProxy();
  settle();
  // The tenth submission and the one in the record's last second still go; a finished record never does.
  std::vector<std::pair<std::string, int>> held;
  for (const PaidOrder& order : store().payHelper().ordersData()) held.emplace_back(order.order_id, order.count);
  // Each order sent has its count raised by one: 9 to 10, 0 to 1 and 3 to 4.
  EXPECT_THAT(held, ElementsAre(std::pair{"ninth", 10}, std::pair{"last-second", 1}, std::pair{"waiting", 4}));
  // A second later the next pass drops the tenth and the expired one, whether or not the silent link still takes it.
  now += 1;
  // At now + 1 the first record has used its ten submissions and the second is a second past its
  // expiry, while the last still has 999 seconds.
  run(BasePay::UPDATE_ORDER_TIME);
  settle();
  held.clear();
  for (const PaidOrder& order : store().payHelper().ordersData()) held.emplace_back(order.order_id, order.count);
  // Only the id is compared, because the count depends on whether the link took another
  // submission.
  EXPECT_THAT(held, ElementsAre(testing::Field(&std::pair<std::string, int>::first, "waiting")));
  // The clock refers to a local variable of this test and must not outlive it.
  setPayClockForTests({});
}

TEST_F(GoogleStore, AForeignOrderFileIsSetAsideNotTrusted) {
  // Valid JSON, but an object where the store expects an array of orders.
  ASSERT_TRUE(writeFileAtomic(ordersFile(), R"({"orders": "none"})"));
  login();
  retrieveStoreProxy();
  EXPECT_TRUE(store().payHelper().ordersData().empty());
  // The old content remains available under the file's name with .corrupt added. The path is
  // copied first, because += changes its operand.
  EXPECT_TRUE(readFile(Path(ordersFile()) += ".corrupt").has_value());
}

Path priceFile() { return resources().writablePath() / BasePay::PRICE_FILE; }

// Looks the product up anew at each call, so it shows the current price. The store must have been
// fetched before, or there is no product to read.
std::string pouchPrice() { return store().payHelper().getRechargeVOById(POUCH)->info->price; }

TEST_F(GoogleStore, AFreshPriceFileShowsAtOnceAndThePlatformIsStillAskedOnce) {
  // Prices are keyed by product id, with the expiry beside them in the same object.
  ASSERT_TRUE(writeFileAtomic(priceFile(), R"({"2004": "$4.99", "2005": "", "expired": 4102444800})"));
  login();
  store().tryFetchStoreInfo();
  settle();
  EXPECT_EQ(pouchPrice(), "$4.99");
  EXPECT_EQ(store().payHelper().getRechargeVOById(2005)->info->price, "16USD");  // an empty cached text is no price
  phone.calls.clear();
  store().reqProductInfo();
  // A price from the file is shown but does not count as the platform's answer, so the query still
  // goes out.
  EXPECT_THAT(phone.calls, ElementsAre(HasSubstr("queryAllInventory")));
  // As with payments, the callback only reports that the query is done, and the price is read by a
  // separate call that must already have its answer.
  phone.answers["getProductPrice"] = {.ok = true, .value = "US$ 4.99"};
  phone.last_callback("1");
  EXPECT_EQ(pouchPrice(), "US$ 4.99");
  // Answered once, and still fresh: the next asking only tells the screen.
  const int& told = hear(NOTI_STORE_UPDATE_INFO);
  phone.calls.clear();
  store().reqProductInfo();
  EXPECT_TRUE(phone.calls.empty());
  // The screen is still notified although the phone was not asked.
  EXPECT_EQ(told, 1);
}

TEST_F(GoogleStore, AStaleOrForeignPriceFileLeavesTheTablesPrices) {
  // The expiry of 1 is long past, so the cached $4.99 gives way to the table's 5USD.
  ASSERT_TRUE(writeFileAtomic(priceFile(), R"({"2004": "$4.99", "expired": 1})"));
  login();
  store().tryFetchStoreInfo();
  settle();
  EXPECT_EQ(pouchPrice(), "5USD");
  EXPECT_FALSE(store().payHelper().priceCache());

  // Text that cannot be parsed is set aside as .corrupt, while the merely stale file above just
  // leaves the cache empty.
  ASSERT_TRUE(writeFileAtomic(priceFile(), "[1, 2"));
  login();
  store().tryFetchStoreInfo();
  settle();
  EXPECT_EQ(pouchPrice(), "5USD");
  EXPECT_TRUE(readFile(Path(priceFile()) += ".corrupt").has_value());
}

using Scene = test::FakeLayer;

// Level 13 is followed by the first charge's page.
TEST_F(Store, AWonLevelsPageWaitsForTheCelebrationOfTheSceneItOpensIn) {
  PayGatherProxy& pages = retrievePayGatherProxy();
  // The first charge's activity is switched on, so that its page can follow the won level.
  retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_FIRST_CHARGE, true, true);
  Scene chapters("app.views.herobattle.HeroBattleChapterScene");
  {
    // The inner scope ends this owner's life before the second half of the test.
    const Owner celebration;
    pages.onHeroBattleFightEnd(13);
    // The hold has to be in place before the scene arrives, since arrival would otherwise open the
    // page at once.
    pages.holdPages(celebration);
    retrieveUIManagerProxy().onSceneChange(chapters);
    settle();
    EXPECT_TRUE(openedWith(FIRST_CHARGE_LAYER).empty());
    EXPECT_TRUE(pages.hasWaitingPage());
    // Releasing the hold opens the waiting page without another scene change.
    pages.releasePages();
    settle();
    EXPECT_EQ(openedWith(FIRST_CHARGE_LAYER).size(), 1u);
    EXPECT_FALSE(pages.hasWaitingPage());
  }
  // With no celebration running, or its holder gone, the page opens on arrival.
  {
    // Destroyed at the end of this scope without a call to releasePages(), so the hold must end
    // with its owner.
    const Owner gone;
    pages.holdPages(gone);
  }
  pages.onHeroBattleFightEnd(13);
  retrieveUIManagerProxy().onSceneChange(chapters);
  settle();
  // The list of opened layers accumulates: one from the release above and one from this arrival.
  EXPECT_EQ(openedWith(FIRST_CHARGE_LAYER).size(), 2u);
}

// The page waits through loading scenes for the town or the chapters; any other scene drops it. One waits at a time.
TEST_F(Store, AWonLevelsPagePassesLoadingScenesAndIsDroppedByAnother) {
  PayGatherProxy& pages = retrievePayGatherProxy();
  retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_FIRST_CHARGE, true, true);
  // It is this flag that tells a loading scene from one that drops the page.
  test::FakeScene loading("app.views.loading.LoadingScene", {.is_loading_scene = true});
  test::FakeScene arena("app.views.arena.ArenaScene");
  test::FakeScene home("app.views.home.HomeScene");
  const auto arrive = [this](test::FakeScene& scene) {
    retrieveUIManagerProxy().onSceneChange(scene);
    settle();
  };
  pages.onHeroBattleFightEnd(13);
  arrive(loading);
  EXPECT_TRUE(pages.hasWaitingPage());
  arrive(arena);
  EXPECT_FALSE(pages.hasWaitingPage());
  arrive(home);
  // The arena has already dropped the page, so reaching the town later opens nothing.
  EXPECT_TRUE(openedWith(FIRST_CHARGE_LAYER).empty());

  pages.onHeroBattleFightEnd(13);
  // A second win while a page is waiting does not queue another.
  pages.onHeroBattleFightEnd(13);
  arrive(loading);
  arrive(home);
  EXPECT_EQ(openedWith(FIRST_CHARGE_LAYER).size(), 1u);
  // A further trip through loading to the town shows that the opened page is not kept for a second
  // time.
  arrive(loading);
  arrive(home);
  EXPECT_EQ(openedWith(FIRST_CHARGE_LAYER).size(), 1u);
}

TEST_F(Store, OnlyAnOrderFromTheFirstChargePageCountsAsItsClick) {
  std::vector<std::string> pushed;
  server.on(pb::CSAnalyzeCmd_Push,
            [&](auto&, const pb::analyze::PushReq& push, auto&) { pushed.push_back(push.type()); });
  // A charge without an origin pushes nothing. The origin "1" gives the click, and onGotoCharge()
  // gives the opening, so three calls make two events.
  retrievePayGatherProxy().onReqCharge(std::nullopt);
  retrievePayGatherProxy().onReqCharge("1");
  retrievePayGatherProxy().onGotoCharge();
  settle();
  EXPECT_THAT(pushed, ElementsAre("CSAnalyzeType_ClickRecharge", "CSAnalyzeType_OpenRecharge"));
}

}  // namespace
}  // namespace tarvo
