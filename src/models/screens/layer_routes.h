// The general layers that any feature may open.
#pragma once

#include <string>

#include "base/lifetime.h"
#include "frame/route.h"

namespace tarvo {

// The rules of a RULE_INFO_TYPE, or else those in a file of story/.
struct GameRuleArgs {
  int rule_type = 0;
  std::string rule_path = {};
};
inline constexpr Route<GameRuleArgs> GAME_RULE_LAYER{"app.views.common.GameRuleLayer"};

// A line of markup that crosses the top of the screen. Opened with a text, the band plays it and closes.
struct BroadcastArgs {
  std::string text;
  int repeats = 1;
  Callback<> on_done = {};
  bool compact = false;  // out of the way of a battle
};
inline constexpr Route<BroadcastArgs> SCROLL_BROADCAST_LAYER{"app.views.common.ScrollBroadcastLayer"};
inline namespace NotificationName {
// The band that scrolls leaves at once, without its callback.
inline constexpr Notification<> NOTI_SCROLL_BROADCAST_STOP{"noti_scroll_broadcast_stop"};
}  // namespace NotificationName

struct WebViewArgs {
  std::string url;
};
inline constexpr Route<WebViewArgs> WEB_VIEW_LAYER{"app.views.common.WebViewLayer"};

// These two go away by themselves.
struct MessageArgs {
  std::string message;
  std::string title = {};
};
inline constexpr Route<MessageArgs> MESSAGE_LAYER{"app.views.common.MessageLayer"};
inline constexpr Route<std::string> POPUP_TEXT_LAYER{"app.views.common.PopupTextLayer"};

}  // namespace tarvo
