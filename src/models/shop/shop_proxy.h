// The nine coin shops, and the daily purchases of food and action power for diamonds. The server decides the goods
// and every limit; this model shows its state and refuses what the player plainly cannot pay.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/shop/shop_data.h"

namespace TarvoProto::shop {
class PerStore;
class BuyRsp;
}  // namespace TarvoProto::shop

namespace tarvo {

struct ShopMenuEntry {
  int id = 0;
  bool opened = false;
  bool operator==(const ShopMenuEntry&) const = default;
};

class ShopProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.ShopProxy";

  // Fetches every shop; the reply opens the shop screen at that shop.
  void reqOpenShopLayer(std::optional<int> page = std::nullopt);
  void reqRefreshShopItems(int shop_type, RefreshType refresh_type);
  void reqBuyShopItems(int shop_type, int shopitem_id);
  // The reply opens the food purchase, or says why it cannot; `no_pop_msg` keeps the price table's end quiet.
  void reqFetchFoodInfo(bool no_pop_msg = false);
  void reqBuyFood();
  void reqFetchActInfo(bool no_pop_msg = false);
  void reqBuyActPower();
  void reqOpenFoodLayerIfCan() { reqFetchFoodInfo(true); }
  void reqFetchUnionShopInfo();

  // The checks of the screens, before they send.
  Verdict checkRefresh(int shop_type) const;
  Verdict checkBuy(int shop_type, int shopitem_id) const;

  const ShopData* dataShopByType(int shop_id) const;
  std::vector<ShopMenuEntry> listMenuData() const;
  bool isShopOpen(int shop_id) const;
  int timesTodayBuyFood() const { return today_buy_times_; }
  int timesTodayBuyAct() const { return today_buy_act_; }
  int timesMaxBuyFood() const;
  int timesMaxBuyAct() const { return max_act_times_; }
  int timesTodayRemain() const { return timesMaxBuyFood() - today_buy_times_; }
  int timesActRemain() const { return timesMaxBuyAct() - today_buy_act_; }

 private:
  void onCreate() override;
  void putShop(const TarvoProto::shop::PerStore& record);
  void onBought(const TarvoProto::shop::BuyRsp& reply);
  void onFoodCount(int today);
  void onActCount(int today);

  std::optional<std::map<int, ShopData>> stores_;
  int today_buy_times_ = 0;
  int today_buy_act_ = 0;
  int max_act_times_ = 0;
  bool is_no_pop_msg_ = false;
  bool is_open_shop_ = false;
  std::optional<int> save_page_;
};

inline ShopProxy& retrieveShopProxy() { return retrieveProxy<ShopProxy>(); }

}  // namespace tarvo
