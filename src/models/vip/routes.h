#pragma once

#include <optional>
#include <string>

#include "frame/route.h"

namespace tarvo {

struct VIPNoticeArgs {
  std::string text;
};
inline constexpr Route<VIPNoticeArgs> VIP_NOTICE_LAYER{"app.views.store.VIPNoticeLayer"};

// The store, on its VIP page with the privileges of that level.
struct StoreArgs {
  bool vip_page = false;
  std::optional<int> vip;
};
inline constexpr Route<StoreArgs> STORE_LAYER{"app.views.store.StoreLayer"};

}  // namespace tarvo
