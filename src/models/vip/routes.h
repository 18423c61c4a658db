#pragma once

#include <string>

#include "frame/route.h"

namespace tarvo {

struct VIPNoticeArgs {
  std::string text;
};
inline constexpr Route<VIPNoticeArgs> VIP_NOTICE_LAYER{"app.views.store.VIPNoticeLayer"};

}  // namespace tarvo
