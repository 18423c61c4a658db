// The payment channels of the store editions. Each sells the products of its own block of ids.
#include <cmath>

#include "base/log.h"
#include "base/table_text.h"
#include "config/client_localize.h"
#include "frame/channel_config.h"
#include "frame/facade.h"
#include "frame/prompts.h"
#include "frame/server_config.h"
#include "models/login/server_proxy.h"
#include "models/player/player_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/store/base_pay.h"
#include "models/store/notifications.h"
#include "platform/http_client.h"
#include "platform/phone_bridge.h"
#include "platform/settings_store.h"
#include "proto/recharge.h"

namespace tarvo {
namespace {

using namespace pb::recharge;
using namespace utils;

std::string uidText() { return std::to_string(retrievePlayerProxy().playerUID()); }
std::string serverIdText() { return std::to_string(retrieveServerProxy().getCurrentServerID()); }

// The SDKs of the publisher and of the store channel answer with a record literal whose `result` is the text "1".
void announceSdkResult(const std::string& text) {
  // Text that can't be parsed gives no reply and shows "Failure", just as a `result` other than
  // "1" does.
  const auto reply = fromTableLiteral(text);
  floatMsg(reply && reply->root().text("result") == "1" ? "Succeed" : "Failure");
}

// Queries the prices of the platform store unless the cache is still good from an earlier query of this channel.
class PricedPay : public BasePay {
 public:
  // The short way needs both flags. `first_price_` starts false and is set only in pricesLoaded(),
  // so the first request of each channel object goes to the platform even when the price cache is
  // marked good. Later requests answer at once for as long as the cache holds.
  void reqPrice() final {
    if (priceCache() && first_price_) return sendNotification(NOTI_STORE_UPDATE_INFO);
    queryPrices();
  }

 protected:
  // An override must end in pricesLoaded(), at once or from a callback. Otherwise the notification
  // is never sent and a screen that waits for the prices keeps waiting.
  virtual void queryPrices() = 0;
  // The notification comes last, so that a listener which reacts to it finds the flag set and the
  // prices already saved.
  void pricesLoaded() {
    first_price_ = true;
    serializePrice();
    sendNotification(NOTI_STORE_UPDATE_INFO);
  }

  // The base takes the goods first, because saved prices can only be laid over products that are
  // already listed.
  void priceList(int low, int high, const FetchStoreRsp& store) {
    BasePay::handleStoreInfo(low, high, store);
    unserializePrice();
  }

 private:
  bool first_price_ = false;
};

// A payment runs from handleOrderId() through the SDK to onPaid(), which records the order. The
// server's answer to the submission then reaches handleOrder(), which drops the record. The order
// id ties these steps together.
class ApplePay : public PricedPay {
 public:
  ApplePay() {
    // Orders left from an earlier run are taken up as soon as the channel exists. PelmoraApplePay
    // has no constructor of its own, so it goes through both steps as well.
    initUnfinishOrder();
    initPriceFile();
  }
  std::string_view name() const override { return "ApplePay"; }
  void handleStoreInfo(const FetchStoreRsp& store) override { priceList(1000, 2000, store); }

  Verdict handleOrderId(const GetOrderRsp& order) override {
    const RechargeVO* product = nullptr;
    // `product` may be used only after this check has passed; until then it can still be null.
    if (Verdict started = startPayment(order, product); !started) return started;
    const std::string order_id = order.orderid();
    // The order id is copied into the callback, because the payment can end long after this
    // function has returned and `order` is gone.
    const BridgeRecordCallback paid(
        *this, [this, order_id](BridgeRecord record) { onPaid(order_id, record["param1"], record["param2"]); });
    callOCStaticMethod(SDK_WARP_OC_CLS, "pay",
                       {{"mode", 2},
                        {"param1", std::string()},
                        {"param2", std::string()},
                        {"param3", std::string()},
                        {"product_name", std::string("no use")},
                        {"functionId", paid},
                        {"order_id", order_id},
                        {"recharge_id", product->id},
                        {"currency_num", product->currency_num},
                        {"productId", product->product_id},
                        {"uid", uidText()},
                        {"channelId", getPayChannelId(1)},
                        {"url", serverConfig().submitUrl()}});
    // This says that the payment was started, not that it was made. The outcome comes through
    // onPaid().
    return ALLOWED;
  }

  // The record is dropped only here, once the server has answered for the order. Until then it
  // stays on file to be submitted again.
  void handleOrder(const std::string& order_id, int product_id) override {
    BasePay::handleOrder(order_id, product_id);
    removeOrder(order_id);
  }

 protected:
  void queryPrices() override {
    // The callback only signals that the products are loaded. Its text is ignored, and onPrices()
    // then asks for each price separately.
    OCArgs args{{"functionId", BridgeCallback(*this, [this](const std::string&) { onPrices(); })}};
    int position = 0;
    for (const RechargeVO& product : getRechargeData()) {
      // The keys count from 1: three products are sent as productId1, productId2 and productId3.
      args["productId" + std::to_string(++position)] = product.product_id;
    }
    callOCStaticMethod(SDK_WARP_OC_CLS, "reqProductInfo", args);
  }

 private:
  void onPrices() {
    for (RechargeVO& product : rechargeData()) {
      const BridgeResult answer =
          callOCStaticMethod(SDK_WARP_OC_CLS, "getProductInfo", {{"productId", product.product_id}});
      // A product for which the platform gives no price keeps the one it has, from the table or
      // from the saved prices.
      if (const auto price = answer.members.find("price"); answer && price != answer.members.end()) {
        product.setInfo({price->second});
      }
    }
    pricesLoaded();
  }

  // The outcome is compared as exact text, and one that matches none of the three does nothing.
  // makePayChannel() builds ApplePay under the APPLE code and PelmoraApplePay under PELMORA, so
  // the channel test on success separates the two: only the first records the order and submits
  // it.
  void onPaid(const std::string& order_id, const std::string& outcome, const std::string& receipt) {
    if (outcome == "SUCCESS") {
      // The publisher's iOS edition is credited by its own server.
      if (getPayChannel(1) != SDK_CHANNEL::APPLE) return;
      recordPaidOrder(order_id, receipt);
    } else if (outcome == "CANCEL") {
      floatMsg(tr("STORE_PAY_CANCEL"));
    } else if (outcome == "FIELD") {
      floatMsg(tr("STORE_PAY_FAILED"));
    }
  }
};

// Shares the whole price and payment path of ApplePay; only the name and the block of ids differ
// here. A successful payment is not recorded, so no submission follows from it.
class PelmoraApplePay final : public ApplePay {
 public:
  std::string_view name() const override { return "PelmoraApplePay"; }
  void handleStoreInfo(const FetchStoreRsp& store) override { priceList(4400, 4500, store); }
};

// The Android editions ask the store SDK, which the frame has told of the product ids at start-up.
class AndroidPricedPay : public PricedPay {
 protected:
  // As on iOS, the callback is only a signal that the inventory is loaded; the prices are then
  // read one by one.
  void queryPrices() override {
    const BridgeCallback answered(*this, [this](const std::string&) { onPrices(); });
    callAndroidStaticMethod(SDK_WARP_CLS, "queryAllInventory", {answered}, Returns::BOOLEAN);
  }

 private:
  void onPrices() {
    for (RechargeVO& product : rechargeData()) {
      product.setInfo(
          {callAndroidStaticMethod(SDK_WARP_CLS, "getProductPrice", {product.product_id}, Returns::TEXT).value});
    }
    pricesLoaded();
  }
};

// Follows the same path as ApplePay, but the SDK's callback does not carry the proof of payment.
// onPaid() has to fetch it with further calls.
class GooglePay final : public AndroidPricedPay {
 public:
  GooglePay() {
    initUnfinishOrder();
    initPriceFile();
  }
  std::string_view name() const override { return "GooglePay"; }
  void handleStoreInfo(const FetchStoreRsp& store) override { priceList(2000, 3000, store); }

  Verdict handleOrderId(const GetOrderRsp& order) override {
    const RechargeVO* product = nullptr;
    if (Verdict started = startPayment(order, product); !started) return started;
    const std::string order_id = order.orderid();
    // Copied for the same reason as in ApplePay: the answer may come when `order` no longer
    // exists.
    const BridgeCallback paid(*this, [this, order_id](const std::string& result) { onPaid(order_id, result); });
    // The arguments go by position, so their order, number and types must match the SDK's method.
    // The cast makes the amount a double, where the plain field would be passed as an int.
    callAndroidStaticMethod(
        SDK_WARP_CLS, "pay",
        {paid, order_id, product->product_id, std::string("no use"), static_cast<double>(product->currency_num),
         uidText(), getPayChannelId(1), serverConfig().submitUrl(), std::string("2"), std::string("1"), std::string(),
         std::string(), std::string()},
        Returns::BOOLEAN);
    return ALLOWED;
  }

  // The base handles the credited order first, then its record goes, which ends the repeated
  // submissions.
  void handleOrder(const std::string& order_id, int product_id) override {
    BasePay::handleOrder(order_id, product_id);
    removeOrder(order_id);
  }

 private:
  // The result text is only logged; the proof decides. Property 0 becomes param1 of the recorded
  // order, and properties 1 and 2 become param2 and param3. Property 0 is read first because its
  // being empty is the sign that nothing was paid.
  void onPaid(const std::string& order_id, const std::string& result) {
    logInfo("***** sdk.pay callback: {} *****", result);
    auto proof = [](int index) {
      return callAndroidStaticMethod(SDK_WARP_CLS, "getPayProperty", {index}, Returns::TEXT).value;
    };
    std::string receipt = proof(0);
    // A cancelled or failed payment leaves no proof.
    if (receipt.empty()) return logInfo("GooglePay: order {} was not paid", order_id);
    recordPaidOrder(order_id, std::move(receipt), proof(1), proof(2));
  }
};

// Credited by the publisher's server: the client submits nothing.
class PelmoraPay final : public AndroidPricedPay {
 public:
  // There is no initUnfinishOrder() here, unlike in GooglePay, because this class records no paid
  // orders that would have to be submitted again.
  PelmoraPay() {
    setPriceCache(false);
    initPriceFile();
  }
  std::string_view name() const override { return "PelmoraPay"; }
  void handleStoreInfo(const FetchStoreRsp& store) override { priceList(4000, 4100, store); }
  // False keeps the base's contract: nothing was sent.
  bool submitOrder(const std::string&, const std::string&, const OrderParams&) override { return false; }

  Verdict handleOrderId(const GetOrderRsp& order) override {
    const RechargeVO* product = nullptr;
    if (Verdict started = startPayment(order, product); !started) return started;
    const PlayerProxy& player = retrievePlayerProxy();
    // The callback only shows the player a message. It changes no order and no product, so the
    // credit does not depend on it.
    callAndroidStaticMethod(
        PELMORA_SDK_WARP_CLS, "pelMoraTopup",
        {order.orderid(), serverIdText(), retrieveServerProxy().getCurrentServerName(), uidText(), player.playerName(),
         std::to_string(player.playerLevel()), product->product_id, product->product_name, getPayChannelId(1),
         BridgeCallback(*this, [](const std::string& text) { announceSdkResult(text); })},
        Returns::BOOLEAN);
    return ALLOWED;
  }
};

// Derives from BasePay directly, so reqPrice() is the base's: the products keep the table's prices
// and the notification goes out at once.
class VoskuPay final : public BasePay {
 public:
  std::string_view name() const override { return "VoskuPay"; }
  void handleStoreInfo(const FetchStoreRsp& store) override { BasePay::handleStoreInfo(5000, 5100, store); }
  bool submitOrder(const std::string&, const std::string&, const OrderParams&) override { return false; }

  Verdict handleOrderId(const GetOrderRsp& order) override {
    const RechargeVO* product = nullptr;
    if (Verdict started = startPayment(order, product); !started) return started;
    const PlayerProxy& player = retrievePlayerProxy();
    // The SDK gets the amount twice, in hundredths and in whole units. A currency_num of 5 gives
    // "500" here and "5" from the division below, which is exact because the value was just
    // multiplied by 100.
    const int unit_price = product->currency_num * 100;
    callAndroidStaticMethod(
        VOSKU_SDK_WARP_CLS, "voskuPay",
        {order.orderid(), 1, product->product_name, product->product_name, product->product_name,
         std::to_string(unit_price), product->getRechargeDesc(), std::to_string(unit_price / 100), product->product_id,
         uidText() + "_" + getPayChannelId(), uidText(), player.playerName(), serverIdText(),
         BridgeCallback(*this, [](const std::string& text) { announceSdkResult(text); })},
        Returns::BOOLEAN);
    return ALLOWED;
  }
};

// Paid on its web page, which the server's order authorises.
class MycardPay final : public BasePay {
 public:
  // Chooses the page at compile time. The matching setting can still replace the address without a
  // new build.
  static constexpr bool IS_TEST = false;

  std::string_view name() const override { return "MycardPay"; }
  void handleStoreInfo(const FetchStoreRsp& store) override { BasePay::handleStoreInfo(3000, 3100, store); }
  bool submitOrder(const std::string&, const std::string&, const OrderParams&) override { return false; }

  Verdict handleOrderId(const GetOrderRsp& order) override {
    const RechargeVO* product = nullptr;
    if (Verdict started = startPayment(order, product); !started) return started;
    const std::string page =
        IS_TEST ? settingsStore().getString("mycard_test_url", "https://test.mycard.invalid/MyCardPay/")
                : settingsStore().getString("mycard_url", "https://pay.mycard.invalid/MyCardPay/");
    // The code comes from outside: encoded, it cannot add to the address.
    openView(WEB_VIEW_LAYER, {.url = page + "?" + encodeForm({{"AuthCode", order.param1()}})});
    // Returned once the page is opened. No outcome comes back to this class from the page.
    return ALLOWED;
  }
};

// Editions without a store: the products show, and nothing can be bought.
class NullPay final : public BasePay {
 public:
  std::string_view name() const override { return "NullPay"; }
  // This block is the lower part of GooglePay's 2000 to 3000, so such an edition shows products
  // from that range.
  void handleStoreInfo(const FetchStoreRsp& store) override { BasePay::handleStoreInfo(2000, 2100, store); }
  // False makes StoreProxy::reqPayByDiamond() fall back to opening the store, if its caller allows
  // that.
  bool reqOrderId(int, const OrderParams&) override { return false; }
  bool submitOrder(const std::string&, const std::string&, const OrderParams&) override { return false; }
  void handleOrder(const std::string&, int) override {}
};

}  // namespace

// The result is never null: a code that matches nothing gives NullPay, and StoreProxy relies on
// this by using the channel without a check. PELMORA is the one code that also needs the platform,
// since its Android and iOS channels differ; on neither platform it ends in NullPay too.
std::unique_ptr<BasePay> makePayChannel() {
  const std::string code = getPayChannel(1);
  if (code == SDK_CHANNEL::GOOGLE) return std::make_unique<GooglePay>();
  if (code == SDK_CHANNEL::APPLE) return std::make_unique<ApplePay>();
  if (code == SDK_CHANNEL::MYCARD) return std::make_unique<MycardPay>();
  if (code == SDK_CHANNEL::PELMORA && isAndroid()) return std::make_unique<PelmoraPay>();
  if (code == SDK_CHANNEL::PELMORA && isIOS()) return std::make_unique<PelmoraApplePay>();
  if (code == SDK_CHANNEL::VOSKU) return std::make_unique<VoskuPay>();
  return std::make_unique<NullPay>();
}

}  // namespace tarvo
