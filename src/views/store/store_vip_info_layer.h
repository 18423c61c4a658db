// One VIP level's page of the store: what reaches it, what it allows and its gift pack.
#pragma once

#include "models/vip/vip_data.h"
#include "ui/items/item_lists.h"
#include "ui/view.h"

namespace tarvo::store {

class StoreVipInfoLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "store/StoreVipInfoLayer.csb"};

  void setData(const VIPData& data);
  // The gift was bought, or the player's level changed.
  void setGift(const VIPData& data);

 private:
  void onCreate() override;
  void updateDescription();
  void updateVIPGiftState();
  void buyClick();

  VIPData data_{};
  ItemAnimationList* rewards_ = nullptr;
};

}  // namespace tarvo::store
