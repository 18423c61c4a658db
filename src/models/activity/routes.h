#pragma once

#include <optional>
#include <string>

#include "frame/route.h"
#include "models/screens/layer_routes.h"

namespace tarvo {

// Opened by ActivityProxy::reqActivity(), once the opening times are known.
struct ActivityLayerArgs {
  std::optional<int> activity_id{};  // by default the first of the menu
};
inline constexpr Route<ActivityLayerArgs> ACTIVITY_LAYER{"app.views.activity.ActivityLayer"};

// A rules file in the activities' own frame.
inline constexpr Route<GameRuleArgs> ACTIVITY_DETAIL_LAYER{"app.views.activity.ActivityDetailLayer"};

// The first charge's layer of its own, from the town's button; its model holds what it shows.
struct FirstChargeArgs {
  std::optional<int> from{};  // for the payment's analytics; by default the layer itself
};
inline constexpr Route<FirstChargeArgs> FIRST_CHARGE_LAYER{"app.views.activity.FirstChargeLayer"};

inline constexpr Route<> CUMU_CONSUME_LAYER{"app.views.activity.CumuConsumeActivityLayer"};
inline constexpr Route<> DAILY_SIGN_LAYER{"app.views.activity.DailySign.DailySignLayer"};

inline constexpr Route<> CLOSSED_BETA_TEST_ACTIVITY{"app.views.activity.ClossedBetaTestActivity"};

// The seven-day event, by default at its current day and first page.
struct SevenDayLayerArgs {
  std::optional<int> day{};
  std::optional<int> page{};
};
inline constexpr Route<SevenDayLayerArgs> SEVEN_DAY_LAYER{"app.views.sevenday.SevenDayLayer"};
inline constexpr Route<> SECOND_DAY_LOGIN_GIFT_LAYER{"app.views.activity.LoginGift.SecondDayLoginGiftLayer"};
inline constexpr Route<> SEVENTH_DAY_LOGIN_GIFT_LAYER{"app.views.activity.LoginGift.SeventhDayLoginGiftLayer"};

}  // namespace tarvo
