/*
 * Carries a purchase from the order request to the server's confirmation and keeps paid orders on
 * disk until they are settled. recordPaidOrder stores an order and handleUnfinishOrder submits it,
 * at once and again on a timer, until a removal, its expiry or the submission limit ends it.
 * initUnfinishOrder sets the order file's path and loads it, so it has to run before orders can be
 * written. A second file caches product prices, and both files take their expiry from the same
 * clock.
 */
#include "models/store/base_pay.h"

#include <algorithm>
#include <charconv>

#include "base/calendar.h"
#include "base/log.h"
#include "base/resources.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/recharge_config.h"
#include "frame/analytics.h"
#include "frame/channel_config.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/player/player_proxy.h"
#include "models/store/notifications.h"
#include "proto/recharge.h"

namespace tarvo {
namespace {

using namespace pb::recharge;

// One clock for order and price expiry. While the function is empty, payClockNow falls back to the
// client's own time.
std::function<std::int64_t()>& payClock() {
  static std::function<std::int64_t()> clock;
  return clock;
}

// Reads the leading digits: "12ab" gives 12. Text without a leading number, or with one too large,
// gives 0, as from_chars then leaves the value untouched.
std::int64_t toNumber(std::string_view text) {
  std::int64_t number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

// Serves both the order request and the submission. A parameter without a value stays unset in the
// message, which differs from being set to an empty text.
void fill(const OrderParams& params, auto& block) {
  if (params.param1) block.set_param1(*params.param1);
  if (params.param2) block.set_param2(*params.param2);
  if (params.param3) block.set_param3(*params.param3);
  if (params.param4) block.set_param4(*params.param4);
  if (params.param5) block.set_param5(*params.param5);
}

Json orderToJson(const PaidOrder& order) {
  Json record{{"uid", order.uid},     {"order_id", order.order_id}, {"param1", order.param1},
              {"count", order.count}, {"finish", order.finish},     {"expired", order.expired}};
  // Written only when present, so that orderFromJson reads an absent parameter back as absent.
  if (order.param2) record["param2"] = *order.param2;
  if (order.param3) record["param3"] = *order.param3;
  return record;
}

std::optional<PaidOrder> orderFromJson(const Json& record) {
  if (!record.is_object()) return std::nullopt;
  const auto uid = jsonMember<std::int64_t>(record, "uid");
  const auto order_id = jsonMember<std::string>(record, "order_id");
  const auto param1 = jsonMember<std::string>(record, "param1");
  const auto count = jsonMember<int>(record, "count");
  const auto finish = jsonMember<bool>(record, "finish");
  const auto expired = jsonMember<std::int64_t>(record, "expired");
  // All but param2 and param3 are required. One missing member rejects the record, and
  // unserializeOrders then sets the whole file aside.
  if (!uid || !order_id || !param1 || !count || !finish || !expired) return std::nullopt;
  return PaidOrder{
      *uid,   *order_id, *param1, jsonMember<std::string>(record, "param2"), jsonMember<std::string>(record, "param3"),
      *count, *finish,   *expired};
}

}  // namespace

std::int64_t payClockNow() { return payClock() ? payClock()() : utils::getClineTimeStampInt(); }
void setPayClockForTests(std::function<std::int64_t()> clock) { payClock() = std::move(clock); }

std::int64_t payChannelIdNumber() { return toNumber(utils::getPayChannelId(1)); }

const RechargeVO* BasePay::getRechargeVOById(int id) const {
  const auto found = std::ranges::find(recharge_data_, id, &RechargeVO::id);
  return found == recharge_data_.end() ? nullptr : &*found;
}

bool BasePay::reqStoreInfo() { return request(*this, pb::CSRechargeCmd_FetchStore).send(); }

void BasePay::handleStoreInfo(int low, int high, const FetchStoreRsp& store) {
  std::vector<RechargeVO> products;
  for (const Good& goods : store.goods()) {
    // The range includes low and excludes high: 100 and 200 take ids 100 to 199.
    if (goods.id() < low || goods.id() >= high) continue;
    // Goods that are not among the player's recharge items are passed on as not yet bought.
    const bool bought = std::ranges::any_of(store.rechageinfo().rechargeitems(),
                                            [&](const auto& item) { return item.goodid() == goods.id(); });
    products.emplace_back().initialize(goods, !bought);
  }
  // Replaced as a whole, so pointers from getRechargeVOById must not be kept across a store reply.
  recharge_data_ = std::move(products);
}

// Sends nothing to the server: the prices at hand are announced as they are.
void BasePay::reqPrice() { sendNotification(NOTI_STORE_UPDATE_INFO); }

bool BasePay::reqOrderId(int product_id, const OrderParams& params) {
  auto order = request(*this, pb::CSRechargeCmd_GetOrder);
  order->set_channelid(payChannelIdNumber());
  order->set_itemid1(product_id);
  fill(params, *order);
  return order.send();
}

Verdict BasePay::handleOrderId(const GetOrderRsp&) { return ALLOWED; }

Verdict BasePay::startPayment(const GetOrderRsp& order, const RechargeVO*& product) const {
  // Written even on a refusal, so the caller's product is null then.
  product = getRechargeVOById(order.itemid1());
  if (!product) return refuse("INVALID_PRODUCT_ID");
  utils::logViewedContent(product->id, product->currency);
  return ALLOWED;
}

bool BasePay::submitOrder(const std::string& channel_id, const std::string& order_id, const OrderParams& params) {
  floatMsg(tr("SUBMIT_ORDER"));
  auto submit = request(*this, pb::CSRechargeCmd_SubmitOrder);
  submit->set_channelid(toNumber(channel_id));
  submit->set_orderid(order_id);
  fill(params, *submit);
  // A refusal that names the order is final, and it is never submitted again. Any other failure leaves it for the
  // next pass: a paid order is not forgotten on a passing fault of the server.
  submit.onFailure([this](int result, const SubmitOrderRsp& refused) {
    // Without a reply the order's fate is unknown: it stays listed for the next pass, and no error
    // is shown.
    if (result == NO_REPLY) return;
    if (refused.has_orderid()) removeOrder(refused.orderid());
    showErrorInfo(result);
  });
  return submit.send();
}

void BasePay::handleOrder(const std::string&, int product_id) {
  const RechargeRow* row = configReader().read(RECHARGE_CONFIG, product_id);
  if (!row) return;
  // The table's numbers; but a first purchase brings the first purchase's bonus, and the message says what came.
  const RechargeVO* product = getRechargeVOById(product_id);
  // With diamond_1 60, diamond_2 6 and diamond_3 60, a first purchase reports 120 and a later one
  // 66. A product missing from the store list counts as a later one; a bonus of 0 picks the
  // message without a number.
  const int bonus = product && product->isFirst() ? row->diamond_3 : row->diamond_2;
  floatMsg(bonus != 0 ? tr("PURCHASE_SUCCESS", row->diamond_1 + bonus) : tr("PURCHASE_SUCCESS1"));
}

void BasePay::removeOrder(const std::string& order_id) {
  const auto found = std::ranges::find(orders_data_, order_id, &PaidOrder::order_id);
  // An unknown id leaves the file untouched. A removal is written at once, so that the order does
  // not come back after a restart.
  if (found == orders_data_.end()) return;
  orders_data_.erase(found);
  serializeOrders();
}

void BasePay::initPriceFile() {
  price_file_path_ = resources().writablePath() / PRICE_FILE;
  std::error_code ignored;
  // A file that exists is left as it is, since it may hold prices from an earlier run.
  if (!std::filesystem::exists(price_file_path_, ignored)) serializePrice();
}

void BasePay::serializePrice() {
  Json prices = Json::object();
  for (const RechargeVO& product : recharge_data_) {
    if (product.info) prices[std::to_string(product.id)] = product.info->price;
  }
  // With no prices known, an empty object without an expiry is written, and unserializePrice takes
  // that as nothing cached.
  if (!prices.empty()) {
    prices["expired"] = payClockNow() + ORDER_LIFETIME;
    price_cache_ = true;
  }
  if (const auto written = utils::serializeTableJson(prices, price_file_path_); !written)
    logWarn("{}", written.error());
}

void BasePay::unserializePrice() {
  const auto text = readFile(price_file_path_);
  if (!text) return;
  const auto prices = parseJson(*text);
  if (!prices || !prices->is_object()) {
    logWarn("{} is no price list: set aside", PRICE_FILE);
    // Moved out of the way so that the next start does not stumble over it again.
    return setAside(price_file_path_);
  }
  const auto expired = jsonMember<std::int64_t>(*prices, "expired");
  if (!expired) return;
  // Stale from the very second of expiry on. Without products there is nothing to put the prices
  // on, so the store must be loaded first.
  if (payClockNow() >= *expired || recharge_data_.empty()) {
    price_cache_ = false;
    return;
  }
  price_cache_ = true;
  for (RechargeVO& product : recharge_data_) {
    const auto cached = jsonMember<std::string>(*prices, std::to_string(product.id));
    // Only products that already have their info take a cached price, and an empty one never
    // replaces what is there.
    if (product.info && cached && !cached->empty()) product.info->price = *cached;
  }
}

void BasePay::initUnfinishOrder() {
  file_path_ = resources().writablePath() / ORDERS_FILE;
  std::error_code ignored;
  // The path must be set before this, as serializeOrders does nothing without one. The file is
  // then loaded before the first pass, which runs at once and does not wait for the timer.
  if (!std::filesystem::exists(file_path_, ignored)) serializeOrders();
  unserializeOrders();
  handleUnfinishOrder();
  connect_time_tick_ = scheduler().every(*this, UPDATE_ORDER_TIME, [this] { handleUnfinishOrder(); });
}

// Builds a new list of what is still to be submitted; an order not moved into it is dropped.
void BasePay::handleUnfinishOrder() {
  const std::int64_t now = payClockNow();
  const std::int64_t uid = retrievePlayerProxy().playerUID();
  const std::string channel_id = utils::getPayChannelId(1);
  std::vector<PaidOrder> kept;
  for (PaidOrder& order : orders_data_) {
    // Another player's paid orders wait for that player's next login.
    if (order.uid != uid) {
      kept.push_back(std::move(order));
      continue;
    }
    // The order still goes out in the second it expires and is dropped after it. Were MAX_COUNT 3,
    // three passes would submit it and the fourth would drop it.
    if (order.finish || now > order.expired || order.count >= MAX_COUNT) continue;
    // Only a submission that left counts towards the limit: a link that is down for ten passes must not use up what
    // was paid for.
    if (submitOrder(channel_id, order.order_id, {order.param1, order.param2, order.param3})) ++order.count;
    kept.push_back(std::move(order));
  }
  // The file learns of it with the next record or removal.
  orders_data_ = std::move(kept);
}

void BasePay::recordPaidOrder(const std::string& order_id, std::string param1, std::optional<std::string> param2,
                              std::optional<std::string> param3) {
  // Bound to the current player's id, so a pass under another login skips it.
  orders_data_.push_back({.uid = retrievePlayerProxy().playerUID(),
                          .order_id = order_id,
                          .param1 = std::move(param1),
                          .param2 = std::move(param2),
                          .param3 = std::move(param3),
                          .expired = payClockNow() + ORDER_LIFETIME});
  // On disk before it leaves as well: a crash after the server has it must not lose what the player paid for.
  serializeOrders();
  // Submits this player's older waiting orders along with the new one.
  handleUnfinishOrder();
  // Stores the raised counts and the orders that the pass dropped.
  serializeOrders();
}

void BasePay::serializeOrders() const {
  // Nothing can be written until initUnfinishOrder has set the path.
  if (file_path_.empty()) return;
  Json list = Json::array();
  for (const PaidOrder& order : orders_data_) list.push_back(orderToJson(order));
  if (const auto written = utils::serializeTableJson(list, file_path_); !written) logWarn("{}", written.error());
}

void BasePay::unserializeOrders() {
  const auto parsed = parseJson(readFile(file_path_).value_or(""));
  orders_data_.clear();
  // An empty object is accepted as a list without orders.
  if (parsed && parsed->is_object() && parsed->empty()) return;
  bool foreign = !parsed || !parsed->is_array();
  if (!foreign) {
    for (const Json& record : *parsed) {
      if (auto order = orderFromJson(record)) {
        // Readable records are kept even when others are not. Of three with one broken, two are
        // loaded, the old file is set aside and a new one is written with those two.
        orders_data_.push_back(std::move(*order));
      } else {
        foreign = true;
      }
    }
  }
  if (!foreign) return;
  // Kept beside, for somebody to look at: it may hold orders that were paid for.
  logWarn("BasePay order_data is not a list of orders: {} set aside", ORDERS_FILE);
  // Must come before the rewrite, which would otherwise overwrite the file that is to be kept.
  setAside(file_path_);
  serializeOrders();
}

}  // namespace tarvo
