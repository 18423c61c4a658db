// The recharge store. Features reach it through StoreProxy (reqStoreInfo, handleDiamondShortage), which fetches
// before it opens.
#pragma once

#include <optional>

#include "frame/route.h"

namespace tarvo {

// Where the store was opened from, as the constants of SYS_SOURCE_OF_REQUEST_CHARGE number it.
inline constexpr int FROM_FIRST_CHARGE_LAYER = 1;

struct StoreLayerParam {
  std::optional<int> from{};  // a SYS_SOURCE_OF_REQUEST_CHARGE
  std::optional<int> vip{};   // the VIP level whose page to show
};

struct StoreArgs {
  bool is_vip_page = false;
  StoreLayerParam layer_param{};
};
inline constexpr Route<StoreArgs> STORE_LAYER{"app.views.store.StoreLayer"};
// A choice of the way to pay; no screen opens it yet.
inline constexpr Route<> CARD_SELECT_LAYER{"app.views.store.CardSelectLayer"};

}  // namespace tarvo
