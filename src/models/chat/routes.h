#pragma once

#include <optional>
#include <string>

#include "base/lifetime.h"
#include "frame/route.h"

namespace tarvo {

// The tab to open at: 1 world (also without one), 2 union, 3 friends, 4 mail.
struct ChatLayerArgs {
  std::optional<int> page;
};
inline constexpr Route<ChatLayerArgs> CHAT_LAYER{"app.views.chat.ChatLayer"};

// A friend's invitation to a duel, answered or declined.
struct ChatSoloInviteArgs {
  std::string name;
  Callback<> confirm_handle{};
  Callback<> cancel_handle{};
};
inline constexpr Route<ChatSoloInviteArgs> CHAT_SOLO_INVITE_LAYER{"app.views.chat.ChatSoloInviteLayer"};

}  // namespace tarvo
