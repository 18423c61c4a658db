// How a model speaks to the player without seeing a view: floating messages, confirm boxes and the busy indicator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/lifetime.h"
#include "frame/notification.h"
#include "frame/route.h"

namespace tarvo {

struct ConfirmNotice {
  std::string error_str;
  Callback<> callback{};
};

// One thing that the player is kept waiting for.
struct BusyReason {
  std::string reason;    // the name of a connection
  std::string msg_id{};  // what is awaited on it
  bool swallow_touch = true;
};

inline namespace NotificationName {
inline constexpr Notification<std::string> NOTI_MESSAGE_SHOW{"noti_message_show"};
inline constexpr Notification<ConfirmNotice> NOTI_CONFIRM_SHOW{"noti_confirm_show"};
inline constexpr Notification<BusyReason> NOTI_NET_LOADING_SHOW{"noti_net_loading_show"};
inline constexpr Notification<BusyReason> NOTI_NET_LOADING_HIDE{"noti_net_loading_hide"};
}  // namespace NotificationName

struct ConfirmBoxArgs {
  std::string msg{};
  bool is_rich = false;
  Callback<> confirm_handle{};
  Callback<> cancel_handle{};
  bool auto_close = false;   // Without it the box stays open after a button.
  bool panel_close = false;  // With auto_close, a touch beside the box cancels.
  std::optional<std::string> text_confirm{};
  std::optional<std::string> text_cancel{};
  bool is_single = false;  // No cancel button.
};

inline constexpr Route<ConfirmBoxArgs> CONFIRM_BOX{"app.views.common.ConfirmBox"};

// A line that rises and fades by itself.
void floatMsg(std::string text);

// The one-button system notice, above every dialog and the guide.
void showConfirm(std::string text, Callback<> on_confirm = {});

// A yes-or-no question in a box that closes itself. Open CONFIRM_BOX for the other options.
void askPlayer(std::string question, Callback<> on_confirm, Callback<> on_cancel = {});

// Each show is matched by one hide of the same reason; requests and connects do both by themselves.
void showBusy(std::string_view reason, std::string_view awaited = {});
void hideBusy(std::string_view reason, std::string_view awaited = {});

}  // namespace tarvo
