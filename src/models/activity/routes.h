#pragma once

#include <optional>
#include <string>

#include "frame/route.h"

namespace tarvo {

// Opened by ActivityProxy::reqActivity(), once the opening times are known.
struct ActivityLayerArgs {
  std::optional<int> activity_id{};  // by default the first of the menu
};
inline constexpr Route<ActivityLayerArgs> ACTIVITY_LAYER{"app.views.activity.ActivityLayer"};

struct ActivityDetailArgs {
  std::string rule_path{};
};
inline constexpr Route<ActivityDetailArgs> ACTIVITY_DETAIL_LAYER{"app.views.activity.ActivityDetailLayer"};

inline constexpr Route<> CLOSSED_BETA_TEST_ACTIVITY{"app.views.activity.ClossedBetaTestActivity"};

}  // namespace tarvo
