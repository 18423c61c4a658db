// The payment channels: one per store edition, chosen once by the store model. The base keeps the channel's products,
// sends the three recharge requests, and keeps the paid orders that the server has not yet credited in orders.json,
// submitting them again every 600 s and whenever a channel is made, until the server answers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/json.h"
#include "base/lifetime.h"
#include "base/scheduler.h"
#include "frame/verdict.h"
#include "models/store/recharge_vo.h"

namespace TarvoProto::recharge {
class FetchStoreRsp;
class GetOrderRsp;
}  // namespace TarvoProto::recharge

namespace tarvo {

// The five free parameters of an order or a submission; each channel gives them its own meaning.
struct OrderParams {
  std::optional<std::string> param1, param2, param3, param4, param5;
};

// A paid order that the server has not yet credited.
struct PaidOrder {
  std::int64_t uid = 0;
  std::string order_id;
  std::string param1;  // the platform's proof of payment
  std::optional<std::string> param2, param3;
  int count = 0;  // submissions sent
  bool finish = false;
  std::int64_t expired = 0;  // device clock, seconds

  bool operator==(const PaidOrder&) const = default;
};

class BasePay : public Owner {
 public:
  static constexpr const char* ORDERS_FILE = "orders.json";
  static constexpr const char* PRICE_FILE = "price.json";
  static constexpr double UPDATE_ORDER_TIME = 600;
  static constexpr int MAX_COUNT = 10;
  static constexpr std::int64_t ORDER_LIFETIME = 86400;

  virtual ~BasePay() = default;
  virtual std::string_view name() const = 0;

  const std::vector<RechargeVO>& getRechargeData() const { return recharge_data_; }
  const RechargeVO* getRechargeVOById(int id) const;
  const std::vector<PaidOrder>& ordersData() const { return orders_data_; }
  bool priceCache() const { return price_cache_; }

  // Without a handler: the store model hears the reply.
  bool reqStoreInfo();
  virtual void handleStoreInfo(const TarvoProto::recharge::FetchStoreRsp& store) = 0;
  // Lays the platform store's prices over the table's, then NOTI_STORE_UPDATE_INFO. A channel without a platform
  // store keeps the table's and tells at once: a screen waiting for the prices would otherwise wait for ever.
  virtual void reqPrice();
  // False when nothing was asked.
  virtual bool reqOrderId(int product_id, const OrderParams& params = {});
  // Starts the platform's payment for the server's order.
  virtual Verdict handleOrderId(const TarvoProto::recharge::GetOrderRsp& order);
  // False when nothing was sent.
  virtual bool submitOrder(const std::string& channel_id, const std::string& order_id, const OrderParams& params);
  // The server has credited it.
  virtual void handleOrder(const std::string& order_id, int product_id);
  void removeOrder(const std::string& order_id);

 protected:
  void handleStoreInfo(int low, int high, const TarvoProto::recharge::FetchStoreRsp& store);
  std::vector<RechargeVO>& rechargeData() { return recharge_data_; }

  void initPriceFile();
  void serializePrice();
  void unserializePrice();
  void setPriceCache(bool valid) { price_cache_ = valid; }

  void initUnfinishOrder();
  // Submits every order of this player that may still be, and drops the rest of this player's.
  void handleUnfinishOrder();
  // The platform has been paid: keeps the order until the server credits it, and submits it.
  void recordPaidOrder(const std::string& order_id, std::string param1, std::optional<std::string> param2 = {},
                       std::optional<std::string> param3 = {});
  // Common to every channel that takes payments: an order for a product of another channel starts nothing.
  Verdict startPayment(const TarvoProto::recharge::GetOrderRsp& order, const RechargeVO*& product) const;

 private:
  void serializeOrders() const;
  void unserializeOrders();

  std::vector<RechargeVO> recharge_data_;
  std::vector<PaidOrder> orders_data_;
  bool price_cache_ = false;
  Path price_file_path_;
  Path file_path_;
  Timer connect_time_tick_;
};

// The channel of this edition, by its pay channel code and the platform.
std::unique_ptr<BasePay> makePayChannel();

// The device clock, for the expiry of orders and prices; tests move it.
std::int64_t payClockNow();
void setPayClockForTests(std::function<std::int64_t()> clock);

std::int64_t payChannelIdNumber();

}  // namespace tarvo
