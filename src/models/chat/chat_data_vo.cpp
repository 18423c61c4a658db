/*
 * Builds chat lines: `of` copies the speaker out of the server's message, and `create` flattens
 * that role into the line, which then stands on its own.
 */
#include "models/chat/chat_data_vo.h"

#include "models/player/player_proxy.h"
#include "proto/msgcenter.h"

namespace tarvo {

ChatRole ChatRole::of(const pb::msgcenter::RoleInfo& role) {
  return {.uid = role.uid(),
          .image = role.image(),
          .name = role.name(),
          .lv = role.lv(),
          .stage = role.stage(),
          .vip_level = role.viplv()};
}

ChatDataVO ChatDataVO::create(CHAT_TYPE type, std::string text, const ChatRole& role, std::optional<TimeStamp> time,
                              ChatUserData user_data) {
  return {.msg_type = type,
          .msg = std::move(text),
          .from_uid = role.uid,
          .from_name = role.name,
          .from_image = role.image,
          .from_lv = role.lv,
          .vip_level = role.vip_level,
          .stage = role.stage,
          .msg_time = time,
          .userData = std::move(user_data)};
}

// A uid of 0 is nobody, so a line without a speaker is never the player's own, even if playerUID()
// is 0 too.
bool ChatDataVO::isMe() const { return from_uid != 0 && from_uid == retrievePlayerProxy().playerUID(); }

}  // namespace tarvo
