/*
 * Keeps the player's friends and open applications in step with the chat server. Requests change
 * the two maps in their success handlers, and a full fetch replaces both at once. A tip removes a
 * friend or raises an unread count on the spot, but a new player is just noted by id, and the next
 * look at the list turns the id into a fetch. Readers get the held state at once and learn of
 * newer data by notification.
 */
#include "models/chat/msg_friend_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "base/scheduler.h"
#include "config/client_localize.h"
#include "frame/error_display.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/chat/notifications.h"
#include "models/clock/msg_server_proxy.h"
#include "proto/chat_ntf.h"
#include "proto/friends.h"

namespace tarvo {
namespace {

using namespace pb::friends;

// The kinds of the chat server's tips that concern friends.
constexpr int APPLIED_TIP = 1;
constexpr int AGREED_TIP = 2;
constexpr int REMOVED_TIP = 3;
constexpr int PRIVATE_LINE_TIP = 4;
// Whole conversation, or the newest lines.
constexpr int FETCH_ALL = 0;
constexpr int FETCH_NEWEST = 1;

template <typename Repeated>
auto toVector(const Repeated& values) {
  return std::vector<typename Repeated::value_type>(values.begin(), values.end());
}

}  // namespace

void MsgFriendProxy::onCreate() {
  onPush(*this, pb::CS_MSGID_CHAT_NTF, [this](const pb::chat_ntf::Ntf& tip) { onChatMsgNtfHandler(tip); });
}

int MsgFriendProxy::numberRemind() const {
  // Friends who accepted are noted in friend_remind_list_ and add nothing here. With 2 held
  // applications, 1 announced and 3 unread lines the badge shows 6.
  int count = static_cast<int>(apply_list_.size() + apply_remind_list_.size());
  for (const auto& [uid, friend_data] : friend_list_) count += friend_data.unread_num;
  return count;
}

std::pair<std::vector<FriendData>, bool> MsgFriendProxy::listFriendAndApply() {
  // The refresh goes out first but the list is built from what is held, in ascending uid within
  // each group; the flag tells the caller that newer data may follow.
  const bool refreshing = reqRefreshFriendAndApply();
  std::vector<FriendData> online;
  std::vector<FriendData> offline;
  for (const auto& [uid, friend_data] : friend_list_) (friend_data.online ? online : offline).push_back(friend_data);
  std::vector<FriendData> listed = std::move(online);
  for (const auto& [uid, applicant] : apply_list_) listed.push_back(applicant);
  listed.insert(listed.end(), offline.begin(), offline.end());
  return {std::move(listed), refreshing};
}

std::vector<ChatDataVO> MsgFriendProxy::listFriendMsg(std::int64_t uid) {
  const auto found = friend_list_.find(uid);
  if (found == friend_list_.end()) return {};
  reqFetchChatMsg(uid);
  return found->second.msgs;
}

const FriendData* MsgFriendProxy::dataFriend(std::int64_t uid) const {
  const auto found = friend_list_.find(uid);
  return found != friend_list_.end() ? &found->second : nullptr;
}

void MsgFriendProxy::reqApply(std::int64_t uid) {
  auto apply = request(*this, pb::CSFriendCmd_App);
  apply->set_frduid(uid);
  apply.send([] { floatMsg(tr("FRIEND_APPLY_SUCCEED")); });
}

void MsgFriendProxy::reqHandleApply(int type, std::int64_t uid) {
  auto answer = request(*this, pb::CSFriendCmd_AppDeal);
  answer->set_type(type);
  answer->set_frduid(uid);
  answer.send([this, type, uid](const AppDealRsp& reply) {
    floatMsg(tr("FRIEND_HANDLE_APPLY_SUCCEED"));
    // An agreed applicant becomes a friend at once only if his record is held here; otherwise he
    // comes with a later fetch. The erase below must follow the move, as it frees the record, and
    // it serves a refusal too.
    if (const auto applicant = apply_list_.find(uid); type == AGREE && applicant != apply_list_.end()) {
      FriendData& added = friend_list_[uid] = std::move(applicant->second);
      added.online = reply.isonline() == 1;
      added.is_friend = true;
    }
    apply_list_.erase(uid);
    infoChanged();
  });
}

void MsgFriendProxy::reqDelFriend(std::int64_t uid) {
  auto remove = request(*this, pb::CSFriendCmd_Del);
  remove->set_frduid(uid);
  remove.send([this, uid] {
    floatMsg(tr("FRIEND_DELETE_SUCCEED"));
    friend_list_.erase(uid);
    infoChanged();
  });
}

void MsgFriendProxy::reqFetchFriendsAndApply() {
  request(*this, pb::CSFriendCmd_Fetch).send([this](const FetchRsp& reply) { onFetch(reply); });
}

void MsgFriendProxy::onFetch(const FetchRsp& reply) {
  std::map<std::int64_t, FriendData> applicants;
  for (const Player& info : reply.applist().apps()) applicants[info.uid()] = FriendData::createWithCSCode(info, false);
  std::map<std::int64_t, FriendData> friends;
  for (const Player& info : reply.friendlist().frds()) {
    // A known friend starts from the old record, so whatever initializeWithCSCode leaves alone is
    // kept across fetches. Friends absent from the reply are dropped when the maps are replaced.
    const auto held = friend_list_.find(info.uid());
    FriendData& kept = friends[info.uid()] = held != friend_list_.end() ? std::move(held->second) : FriendData{};
    kept.initializeWithCSCode(info, true);
  }
  apply_list_ = std::move(applicants);
  friend_list_ = std::move(friends);
  // The age counts from the reply, so after a failed fetch the next look asks again. The noted ids
  // can go because the full lists replace them.
  fetch_f_and_a_t_stamp_ = scheduler().now();
  apply_remind_list_.clear();
  friend_remind_list_.clear();
  infoChanged();
}

bool MsgFriendProxy::reqRefreshFriendAndApply() {
  // A list stamped at 100 is still fresh at 160 and due just after. On this path the noted ids
  // stay until onFetch clears them.
  if (!fetch_f_and_a_t_stamp_ || scheduler().now() > *fetch_f_and_a_t_stamp_ + REFRESH_SECONDS) {
    reqFetchFriendsAndApply();
    return true;
  }
  if (friend_remind_list_.empty() && apply_remind_list_.empty()) return false;
  // std::exchange empties the list before the first request, so a second look does not ask for the
  // same ids again. An announced application leaves the badge here and returns with its record.
  for (const std::int64_t uid : std::exchange(friend_remind_list_, {})) reqFetchFriendMsg(uid);
  for (const std::int64_t uid : std::exchange(apply_remind_list_, {})) reqFetchApply(uid);
  return true;
}

void MsgFriendProxy::reqFetchApply(std::int64_t uid) {
  auto fetch = request(*this, pb::CSFriendCmd_SingleApp);
  fetch->set_frduid(uid);
  fetch.send([this](const SingleAppRsp& reply) {
    apply_list_[reply.appinfo().uid()] = FriendData::createWithCSCode(reply.appinfo(), false);
    infoChanged();
  });
}

void MsgFriendProxy::reqFetchFriendMsg(std::int64_t uid) {
  auto fetch = request(*this, pb::CSFriendCmd_SingleFrd);
  fetch->set_frduid(uid);
  fetch.send([this](const SingleFrdRsp& reply) {
    // A new record: a conversation held for that player is dropped.
    friend_list_[reply.frdinfo().uid()] = FriendData::createWithCSCode(reply.frdinfo(), true);
    infoChanged();
  });
}

void MsgFriendProxy::reqSendChatMsg(std::int64_t uid, const std::string& text) {
  // Taken before sending, so the line carries the time it was said, not the time of the reply. It
  // joins the conversation after the server accepts it, and the friend is looked up again because
  // he may be gone by then.
  const TimeStamp sent_at = serverNow();
  auto line = request(*this, pb::CSFriendCmd_ChatSend);
  line->set_frduid(uid);
  line->set_msg(text);
  line.send([this, uid, text, sent_at] {
    const auto friend_data = friend_list_.find(uid);
    if (friend_data == friend_list_.end()) return;
    friend_data->second.addMsg(text, true, sent_at);
    chatChanged(uid);
    sendNotification(NOTI_CHAT_MSG_SEND_SUCCEED);
  });
}

void MsgFriendProxy::reqFetchChatMsg(std::int64_t uid) {
  const auto found = friend_list_.find(uid);
  if (found == friend_list_.end() || fetching_chat_) return;
  const FriendData& friend_data = found->second;
  if (friend_data.is_fetch && friend_data.unread_num == 0) return;
  auto fetch = request(*this, pb::CSFriendCmd_ChatRecv);
  fetch->set_frduid(uid);
  // A first fetch asks for the whole conversation with a count of 0. After that, 3 unread lines
  // give FETCH_NEWEST with 3, and none sends nothing.
  fetch->set_flag(friend_data.is_fetch ? FETCH_NEWEST : FETCH_ALL);
  fetch->set_msgnum(friend_data.is_fetch ? friend_data.unread_num : 0);
  // Set before sending because the handlers clear it. The reply, a failure and an unsent request
  // must each clear it, or reqFetchChatMsg would return early for every friend from then on.
  fetching_chat_ = uid;
  const bool sent = fetch
                        .onFailure([this](int result) {
                          fetching_chat_.reset();
                          showErrorInfo(result);
                        })
                        .send([this, uid](const ChatRecvRsp& reply) {
                          fetching_chat_.reset();
                          const auto friend_now = friend_list_.find(uid);
                          if (friend_now == friend_list_.end()) return;
                          friend_now->second.addMsgs(toVector(reply.msgs()), true);
                          chatChanged(uid);
                        });
  if (!sent) fetching_chat_.reset();
}

void MsgFriendProxy::onChatMsgNtfHandler(const pb::chat_ntf::Ntf& tip) {
  if (tip.cmd() != pb::chat_ntf::Ntf::CSChatNtfCmd_tip) return;
  const pb::chat_ntf::ChatMsg& said = tip.ntfparam().chatmsg();
  const std::int64_t uid = said.frduid();
  switch (said.type()) {
    case APPLIED_TIP:
      // Each push counts in the badge until the list is fetched.
      apply_remind_list_.push_back(uid);
      return infoChanged();
    case AGREED_TIP:
      friend_remind_list_.push_back(uid);
      return infoChanged();
    case REMOVED_TIP:
      friend_list_.erase(uid);
      return infoChanged();
    case PRIVATE_LINE_TIP:
      if (const auto found = friend_list_.find(uid); found != friend_list_.end()) {
        // Just the count goes up: the text comes when the conversation is next read.
        ++found->second.unread_num;
        chatChanged(uid);
      }
      return;
    default:
      return;  // the mail's and the public channels' tips have their own models
  }
}

void MsgFriendProxy::infoChanged() const { sendNotification(NOTI_FRIEND_INFO_CHANGE); }

void MsgFriendProxy::chatChanged(std::int64_t uid) const { sendNotification(NOTI_FRIEND_CHAT_CHANGE, uid); }

}  // namespace tarvo
