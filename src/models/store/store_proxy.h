// The recharge store: its products for real money, orders through this edition's payment channel, and the entry that
// every feature takes when the player is short of diamonds.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/facade.h"
#include "models/store/base_pay.h"
#include "models/store/routes.h"

namespace tarvo {

class StoreProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.StoreProxy";

  // Fetches the VIP packages and then the goods; unless `no_show_layer`, the reply opens the store.
  void reqStoreInfo(bool is_vip_page = false, bool no_show_layer = false, StoreLayerParam layer_param = {},
                    std::function<void()> end_cb = {});
  // Floats the text (DIAMOND_NOT_ENOUGH when none is given; nothing when it is empty) and opens the store's goods.
  void handleDiamondShortage(std::optional<std::string> msg = std::nullopt);
  // A quiet fetch, once.
  void tryFetchStoreInfo();
  bool dataReady() const { return data_ready_; }

  // `param2` is where the store was opened from, as text. False when the channel asked nothing.
  bool reqOrder(int product_id, const OrderParams& params = {});
  bool submitOrder(const std::string& channel_id, const std::string& order_id, const OrderParams& params);
  void reqProductInfo();
  // Orders the product that gives that many diamonds, or with `is_open_layer` opens the store when none does.
  void reqPayByDiamond(int diamond, bool is_open_layer);

  // In display order: the cards that still run for more than three days come last.
  std::vector<const RechargeVO*> getRechargeData() const;
  const RechargeVO* getMonthCardData() const;
  const RechargeVO* getYearCardData() const;
  static bool _isMonthCardRechargeType(int id);
  static bool _isYearCardRechargeType(int id);

  BasePay& payHelper() const { return *pay_helper_; }

 private:
  void onCreate() override;
  void onStoreInfo();
  void onSubmitted(const std::string& order_id, int product_id);

  std::unique_ptr<BasePay> pay_helper_;
  bool data_ready_ = false;
  bool save_no_show_layer_ = false;
  bool save_vip_page_ = false;
  StoreLayerParam save_layer_param_{};
  std::function<void()> save_end_cb_func_{};
};

inline StoreProxy& retrieveStoreProxy() { return retrieveProxy<StoreProxy>(); }

}  // namespace tarvo
