// The player's currencies as the town shows them, for any screen: gold, wood and food against the warehouses'
// capacity, rolling when they change, diamonds, a tap on a gauge that tells what the resource yields, and a "+" beside
// each that leads to where more is had.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "ui/view.h"

namespace tarvo {

class HomeResLoadingBarAgent;

// In a layout, <CurrencyStrip name="Node_Currencies" at="right-10,top-12"/>; in code, parent.add<CurrencyStrip>().
// It follows the player's holdings by itself while it is on screen.
//   strip_->show({ITEM_ID_GOLD, ITEM_ID_DIAMOND});
//   strip_->onAdd(ITEM_ID_GOLD, [] { openView(SHOP_LAYER); });
class CurrencyStrip final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/CurrencyStrip.csb"};

  // Which of gold, wood, food and diamonds are shown, in this order from the left. All four at first.
  void show(const std::vector<int>& item_ids);
  // What the "+" of that currency opens; without a handler it is hidden. Diamonds open the store unless told.
  void onAdd(int item_id, std::function<void()> handler);
  // Shows the holdings now; a change of a gauge rolls to it.
  void refresh();
  // The icons of food, diamonds and gold shine once, then again every five seconds for as long as the strip lives.
  void playShine();

 private:
  void onCreate() override;
  void onEnter() override;
  void wantTips(int item_id);
  void showTips();

  std::map<int, HomeResLoadingBarAgent*> gauges_;
  std::map<int, std::function<void()>> add_;
  std::optional<int> want_tips_;
};

}  // namespace tarvo
