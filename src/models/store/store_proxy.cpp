/*
 * Connects the screens, the server's recharge replies and the one pay channel of this edition. A
 * store request is remembered in the save_ fields until the goods arrive, and onStoreInfo() then
 * opens the store or runs the callback. An order goes from reqOrder() to the server, and the reply
 * makes the channel start the payment. The reply to the later submission ends in onSubmitted().
 */
#include "models/store/store_proxy.h"

#include <algorithm>
#include <array>

#include "config/client_localize.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/cumu_charge_proxy.h"
#include "models/activity/recharge_day_proxy.h"
#include "models/store/notifications.h"
#include "models/store/pay_gather_proxy.h"
#include "proto/recharge.h"

namespace tarvo {
namespace {

using namespace pb::recharge;

// Card ids from the blocks of several channels: 1001 lies in ApplePay's, 2001 in GooglePay's and
// 4001 in PelmoraPay's.
constexpr std::array MONTH_CARD_IDS{1001, 2001, 3001, 3101, 4001, 5001};
constexpr std::array YEAR_CARD_IDS{1002, 2002, 3002, 3102, 4002, 5002};
constexpr int CARD_LAST_DAYS = 3;

}  // namespace

void StoreProxy::onCreate() {
  // Made before the handlers below are registered, since they use it without a check.
  pay_helper_ = makePayChannel();
  onReply(*this, pb::CSRechargeCmd_FetchStore, [this](const FetchStoreRsp& store) {
    // The channel takes the goods before anyone is told, so listeners and the opening store read
    // the new list.
    pay_helper_->handleStoreInfo(store);
    sendNotification(NOTI_STORE_GOODS_CHANGED);
    onStoreInfo();
  });
  onReply(*this, pb::CSRechargeCmd_GetOrder, [this](const GetOrderRsp& order) { pay_helper_->handleOrderId(order); });
  onReply(*this, pb::CSRechargeCmd_SubmitOrder,
          [this](const SubmitOrderRsp& submitted) { onSubmitted(submitted.orderid(), submitted.itemid1()); });
  // The server says that a recharge is done; what it brings arrives by the change push.
  onPush(*this, pb::CS_MSGID_RECHARGE_NTF, [] {});
}

void StoreProxy::reqStoreInfo(bool is_vip_page, bool no_show_layer, StoreLayerParam layer_param,
                              std::function<void()> end_cb) {
  // There is one set of saved fields, so a second request made before the goods arrive replaces
  // the wishes of the first, its callback included.
  save_no_show_layer_ = no_show_layer;
  Batch batch;
  retrieveActivityProxy().buildFetchVipPackage(batch);
  // The VIP pages are filled before the goods come.
  sendBatch(*this, std::move(batch), [this] { pay_helper_->reqStoreInfo(); });
  save_vip_page_ = is_vip_page;
  save_layer_param_ = layer_param;
  save_end_cb_func_ = std::move(end_cb);
}

void StoreProxy::onStoreInfo() {
  data_ready_ = true;
  if (!save_no_show_layer_) openView(STORE_LAYER, {.is_vip_page = save_vip_page_, .layer_param = save_layer_param_});
  if (save_end_cb_func_) save_end_cb_func_();
}

void StoreProxy::handleDiamondShortage(std::optional<std::string> msg) {
  // No message means the standard text, while an empty one shows nothing. The store is requested
  // in both cases.
  const std::string text = msg.value_or(tr("DIAMOND_NOT_ENOUGH"));
  if (!text.empty()) floatMsg(text);
  reqStoreInfo();
}

void StoreProxy::tryFetchStoreInfo() {
  if (!dataReady()) reqStoreInfo(false, true);
}

bool StoreProxy::reqOrder(int product_id, const OrderParams& params) {
  const bool asked = pay_helper_->reqOrderId(product_id, params);
  // The attempt is reported even if no order was asked for. param2 carries the source here, as
  // text.
  retrievePayGatherProxy().onReqCharge(params.param2);
  return asked;
}

bool StoreProxy::submitOrder(const std::string& channel_id, const std::string& order_id, const OrderParams& params) {
  return pay_helper_->submitOrder(channel_id, order_id, params);
}

void StoreProxy::onSubmitted(const std::string& order_id, int product_id) {
  // The channel settles its own record first, then the features that count recharges are
  // refreshed, and the screens are told last.
  pay_helper_->handleOrder(order_id, product_id);
  // What the recharge counts toward, quietly and without asking the time again.
  retrieveCumuChargeProxy().fetchData(false, false);
  retrieveRechargeDayProxy().fetchData(false, false);
  retrieveActivityProxy().reqFetchDoubleCard(true);
  sendNotification(NOTI_RECHARGE_SUBMIT_SUCCESS);
}

void StoreProxy::reqProductInfo() { pay_helper_->reqPrice(); }

void StoreProxy::reqPayByDiamond(int diamond, bool is_open_layer) {
  reqStoreInfo(false, true, {}, [this, diamond, is_open_layer] {
    // Only the first: two products of one amount would otherwise charge the player twice. A channel that sells
    // nothing asks for no order, and the player is shown the store instead.
    for (const RechargeVO& product : pay_helper_->getRechargeData()) {
      // Cards are passed over even when their amount matches. For 60 diamonds, a month card with
      // diamond_1 of 60 is skipped and the first ordinary product of 60 is ordered.
      if (product.diamond_1 != diamond || _isMonthCardRechargeType(product.id) || _isYearCardRechargeType(product.id)) {
        continue;
      }
      if (reqOrder(product.id)) return;
      break;
    }
    if (is_open_layer) openView(STORE_LAYER, {.is_vip_page = save_vip_page_, .layer_param = save_layer_param_});
  });
}

// Puts cards with more than CARD_LAST_DAYS left at the end: with 4 days left a card moves back,
// with 3 it keeps its place so that it can be renewed. The order within both groups stays. The
// pointers lead into the channel's own list, so fetch them again after NOTI_STORE_GOODS_CHANGED.
std::vector<const RechargeVO*> StoreProxy::getRechargeData() const {
  const ActivityProxy& activity = retrieveActivityProxy();
  std::vector<const RechargeVO*> first;
  std::vector<const RechargeVO*> last;
  for (const RechargeVO& product : pay_helper_->getRechargeData()) {
    const bool running = (_isMonthCardRechargeType(product.id) && activity.getMonthCardRemainDay() > CARD_LAST_DAYS) ||
                         (_isYearCardRechargeType(product.id) && activity.getYearCardRemainDay() > CARD_LAST_DAYS);
    (running ? last : first).push_back(&product);
  }
  first.insert(first.end(), last.begin(), last.end());
  return first;
}

// Null when the channel lists no such card, as before the first goods arrive. The pointer leads
// into the channel's list as well.
const RechargeVO* StoreProxy::getMonthCardData() const {
  const auto& products = pay_helper_->getRechargeData();
  const auto found = std::ranges::find_if(products, [](const RechargeVO& p) { return _isMonthCardRechargeType(p.id); });
  return found == products.end() ? nullptr : &*found;
}

const RechargeVO* StoreProxy::getYearCardData() const {
  const auto& products = pay_helper_->getRechargeData();
  const auto found = std::ranges::find_if(products, [](const RechargeVO& p) { return _isYearCardRechargeType(p.id); });
  return found == products.end() ? nullptr : &*found;
}

bool StoreProxy::_isMonthCardRechargeType(int id) {
  return std::ranges::find(MONTH_CARD_IDS, id) != MONTH_CARD_IDS.end();
}
bool StoreProxy::_isYearCardRechargeType(int id) { return std::ranges::find(YEAR_CARD_IDS, id) != YEAR_CARD_IDS.end(); }

}  // namespace tarvo
