// The names of the six connections, and which server speaks which messages.
#pragma once

#include <string_view>

#include "wire/command.h"

namespace tarvo {

inline constexpr std::string_view PATCH_NAME = "patch_server";
inline constexpr std::string_view AUTH_NAME = "auth_server";
inline constexpr std::string_view CHATSVR_NAME = "chat_server";
inline constexpr std::string_view PVP_NAME = "pvp_server";
inline constexpr std::string_view PVP_PING_NAME = "pvp_ping_server";
inline constexpr std::string_view GAME_NAME = "game_server";

// By the ranges of proto/envelope.proto.
constexpr std::string_view serverOf(MsgId id) {
  if (id < 20) return PATCH_NAME;
  if (id < 100) return AUTH_NAME;
  if (id < 200) return CHATSVR_NAME;
  if (id < 1000) return PVP_NAME;
  return GAME_NAME;
}

}  // namespace tarvo
