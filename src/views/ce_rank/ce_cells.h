// The rows of the combat-power ranking and gifts, which both the activity screen's pages and the combat-power dialog
// list.
#pragma once

#include "models/ce_rank/ce_rank_proxy.h"
#include "ui/items/item_lists.h"
#include "ui/view.h"

namespace tarvo::ce_rank {

// About five reward slots show at once; more than that scroll.
void fillRewardStrip(ItemAnimationList& strip, ItemList items);

class CERankCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/CERankCell.csb"};

  void setData(const CERankDataVO& place);

 private:
  void onCreate() override;

  ItemAnimationList* items_ = nullptr;
};

class CEGiftCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/CEGiftCell.csb"};

  void setData(const CEGiftDataVO* tier);

 private:
  void onCreate() override;

  ItemAnimationList* items_ = nullptr;
  int power_ = 0;
};

}  // namespace tarvo::ce_rank
