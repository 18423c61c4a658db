// The player's friends, the applications received, and each friend's private conversation with its unread count, for
// one game session. Everything travels on the chat connection; what happens meanwhile comes as the chat server's tips.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/facade.h"
#include "models/chat/friend_data.h"

namespace TarvoProto::chat_ntf {
class Ntf;
}
namespace TarvoProto::friends {
class FetchRsp;
}

namespace tarvo {

class MsgFriendProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.MsgFriendProxy";
  // How long the friend list is trusted before a reader's look fetches it again.
  static constexpr double REFRESH_SECONDS = 60;
  static constexpr int AGREE = 1;
  static constexpr int REFUSE = 2;

  // For the badges: unread lines, held applications and announced ones not yet fetched.
  int numberRemind() const;
  // Online friends, then applications, then offline friends; and whether a refresh went out.
  std::pair<std::vector<FriendData>, bool> listFriendAndApply();
  // The conversation as held now; the friend's new lines are asked for.
  std::vector<ChatDataVO> listFriendMsg(std::int64_t uid);
  // A friend, not an applicant.
  const FriendData* dataFriend(std::int64_t uid) const;

  void reqApply(std::int64_t uid);
  void reqHandleApply(int type, std::int64_t uid);
  void reqDelFriend(std::int64_t uid);
  void reqFetchFriendsAndApply();
  // True when something was sent: the full list when it is old, else the players that tips announced.
  bool reqRefreshFriendAndApply();
  void reqFetchApply(std::int64_t uid);
  void reqFetchFriendMsg(std::int64_t uid);
  void reqSendChatMsg(std::int64_t uid, const std::string& text);
  void reqFetchChatMsg(std::int64_t uid);

 private:
  void onCreate() override;
  void onFetch(const TarvoProto::friends::FetchRsp& reply);
  void onChatMsgNtfHandler(const TarvoProto::chat_ntf::Ntf& tip);
  void infoChanged() const;
  void chatChanged(std::int64_t uid) const;

  std::map<std::int64_t, FriendData> friend_list_;
  std::map<std::int64_t, FriendData> apply_list_;
  std::vector<std::int64_t> apply_remind_list_;
  std::vector<std::int64_t> friend_remind_list_;
  std::optional<double> fetch_f_and_a_t_stamp_;  // on the device's steady clock
  // The friend whose conversation is being fetched: another fetch waits for its reply, which would bring the same
  // lines.
  std::optional<std::int64_t> fetching_chat_;
};

inline MsgFriendProxy& retrieveMsgFriendProxy() { return retrieveProxy<MsgFriendProxy>(); }

}  // namespace tarvo
