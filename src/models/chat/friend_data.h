// One friend, or one player who applied to be a friend, with the private conversation held this session.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/chat/chat_data_vo.h"

namespace TarvoProto::friends {
class Player;
class PrivateLine;
}  // namespace TarvoProto::friends

namespace tarvo {

struct FriendData {
  std::int64_t uid = 0;
  int level = 0;
  std::string name;
  int image = 1;  // packed head, frame and picture
  int vip_lv = 0;
  bool online = false;
  int stage = 0;       // of the ranked match; 0 when not reported
  int unread_num = 0;  // private lines from this friend not yet fetched
  std::vector<ChatDataVO> msgs;
  bool is_friend = false;
  bool is_fetch = false;  // the conversation was fetched this session

  static FriendData createWithCSCode(const TarvoProto::friends::Player& info, bool is_friend);
  // Takes the server's record; the conversation and whether it was fetched stay.
  void initializeWithCSCode(const TarvoProto::friends::Player& info, bool is_friend);

  // Lines that the server gave, in its order: the unread count is then 0.
  void addMsgs(const std::vector<TarvoProto::friends::PrivateLine>& lines, bool fetched);
  void addMsg(std::string text, bool is_mine, TimeStamp time);
  bool isFriend() const { return is_friend; }
};

}  // namespace tarvo
