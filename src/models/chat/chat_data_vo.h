// One line of chat, of any channel, with who said it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "base/calendar.h"

namespace TarvoProto::msgcenter {
class RoleInfo;
}

namespace tarvo {

// The kinds of line; the numbers are the chat server's.
enum class CHAT_TYPE {
  NONE = 0,
  UNION_STORATE = 1,
  UNION_PLAYER = 2,
  WORLD = 3,
  SPECIAL_WORLD = 4,  // a line that a feature posts, such as a red envelope's tag
  SYSTEM = 10,
  FRIEND = 11,
  FIGHT = 100,  // a union duel invitation
  WORLD_FEE_TIPS = 101,
  UNION_NEW_MEMBER = 102,
  UNION_CONTRIBUTION = 103,
  UNION_EXCHANGE = 104,
  UNION_BUILD = 105,
  UNION_NOTICE = 106,
};

// Who said a line; an empty role belongs to nobody.
struct ChatRole {
  std::int64_t uid = 0;
  int image = 0;  // packed head, frame and picture
  std::string name;
  int lv = 0;
  int stage = 0;
  int vip_level = 0;

  static ChatRole of(const TarvoProto::msgcenter::RoleInfo& role);
};

struct DuelSeq {
  std::int64_t seq = 0;
  auto operator<=>(const DuelSeq&) const = default;
};
struct UnionItemEvent {
  int item_id = 0;
  int item_num = 0;
  std::string item_name;
  auto operator<=>(const UnionItemEvent&) const = default;
};
struct UnionBuildEvent {
  int build_type = 0;
  auto operator<=>(const UnionBuildEvent&) const = default;
};
struct UnionNoticeKind {
  int n_type = 0;
  int s_type = 0;
  auto operator<=>(const UnionNoticeKind&) const = default;
};
using ChatUserData = std::variant<std::monostate, DuelSeq, UnionItemEvent, UnionBuildEvent, UnionNoticeKind>;

struct ChatDataVO {
  CHAT_TYPE msg_type = CHAT_TYPE::NONE;
  std::string msg;  // markup of the server's or of our texts; a player's words are literal text
  std::int64_t from_uid = 0;
  std::string from_name;
  int from_image = 0;
  int from_lv = 0;
  int vip_level = 0;
  int stage = 0;
  std::optional<TimeStamp> msg_time;
  ChatUserData userData;

  static ChatDataVO create(CHAT_TYPE type, std::string text, const ChatRole& role,
                           std::optional<TimeStamp> time = std::nullopt, ChatUserData user_data = {});
  // Said by the player who is logged in.
  bool isMe() const;
};

}  // namespace tarvo
