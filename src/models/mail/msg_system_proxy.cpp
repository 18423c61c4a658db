/*
 * Keeps the held mails and the unread count in step with the server and tells the screens through
 * notifications. Fetch replies end in onPage, which stores the page and stamps its time, and claim
 * replies end in onClaimed. A push from the chat connection carries no mail into the list; it only
 * raises the count, and reqFetchMsgIfNeed reads that count together with the stamp to decide
 * whether to ask again.
 */
#include "models/mail/msg_system_proxy.h"

#include <algorithm>

#include "frame/request.h"
#include "models/bag/routes.h"
#include "models/mail/notifications.h"
#include "models/player/player_proxy.h"
#include "proto/chat_ntf.h"
#include "proto/timemsg.h"

namespace tarvo {
namespace {

using namespace pb::timemsg;

constexpr int NEW_MAIL_TIP = 5;

}  // namespace

void MsgSystemProxy::onCreate() {
  onPush(*this, pb::CS_MSGID_CHAT_NTF, [this](const pb::chat_ntf::Ntf& tip) {
    if (tip.ntfparam().chatmsg().type() == NEW_MAIL_TIP) onReceiveSysMsg();
  });
}

// The pointer leads into sysmsgs_, so it must not be kept across a fetch: onPage replaces or
// shifts the elements.
const SystemMsgData* MsgSystemProxy::find(std::int64_t key) const {
  const auto mail = std::ranges::find(sysmsgs_, key, &SystemMsgData::msg_key);
  return mail == sysmsgs_.end() ? nullptr : &*mail;
}

void MsgSystemProxy::reqFetchUnread() {
  request(*this, pb::CSTimeMsgCmd_FetchUnread).quietly().send([this](const FetchUnreadRsp& reply) {
    unread_num_ = std::max(0, reply.unreadnum());
    sendNotification(NOTI_SYSTEM_MSG_NEW, false);
  });
}

void MsgSystemProxy::reqFetchMsg() {
  auto fetch = request(*this, pb::CSTimeMsgCmd_Fetch);
  fetch->set_hadreadnum(0);
  fetch.quietly().send([this](const FetchRsp& reply) { onPage(reply, false); });
}

void MsgSystemProxy::reqFetchMoreMsg() {
  auto fetch = request(*this, pb::CSTimeMsgCmd_Fetch);
  // The number of mails held tells the server how many to pass over.
  fetch->set_hadreadnum(static_cast<int>(sysmsgs_.size()));
  fetch.quietly().send([this](const FetchRsp& reply) { onPage(reply, true); });
}

void MsgSystemProxy::reqAward(std::int64_t key) {
  auto claim = request(*this, pb::CSTimeMsgCmd_Award);
  claim->set_msgkey(key);
  claim.quietly().send([this](const AwardRsp& reply) { onClaimed(reply.msgkey()); });
}

bool MsgSystemProxy::reqFetchMsgIfNeed() {
  // A list that was never fetched counts as stale. With a stamp of 100, a call at 160 still finds
  // it fresh and one at 161 does not.
  const bool stale = !fetch_stamp_ || utils::getClineTimeStampInt() - *fetch_stamp_ > FETCH_AGAIN_AFTER;
  if (!stale && unread_num_ <= 0) return false;
  reqFetchMsg();
  return true;
}

bool MsgSystemProxy::reqFetchMoreMsgIfNeed() {
  // With 20 mails held another page may follow; with 23 the last page was a short one, so nothing
  // is asked.
  if (sysmsgs_.size() % FETCH_SYSMSG_EACH_NUMBER != 0) return false;
  reqFetchMoreMsg();
  return true;
}

void MsgSystemProxy::onReceiveSysMsg() { setUnread(unread_num_ + 1, false); }

void MsgSystemProxy::onPage(const FetchRsp& reply, bool further) {
  std::vector<SystemMsgData> page;
  const std::string& reader = retrievePlayerProxy().playerName();
  for (const TimeMsg& mail : reply.timemsgs()) page.push_back(SystemMsgData::createWithCSCode(mail, reader));
  // Each mail goes in front of those before it: the page stands reversed, above what was held.
  std::ranges::reverse(page);
  // If the server sends 9, 8 and then 7, 6, the list goes from 8, 9 to 6, 7, 8, 9.
  if (further) {
    sysmsgs_.insert(sysmsgs_.begin(), page.begin(), page.end());
  } else {
    sysmsgs_ = std::move(page);
  }
  fetch_stamp_ = utils::getClineTimeStampInt();
  if (further) {
    sendNotification(NOTI_SYSTEM_MSG_CHANGE_MORE, reply.timemsgs_size());
  } else {
    sendNotification(NOTI_SYSTEM_MSG_CHANGE);
  }
  if (reply.unreadnum() != unread_num_) setUnread(reply.unreadnum(), false);
}

void MsgSystemProxy::onClaimed(std::int64_t key) {
  const auto mail = std::ranges::find(sysmsgs_, key, &SystemMsgData::msg_key);
  // The list may have been replaced while the claim was under way. Then no items are shown, but
  // the notification and the count still follow.
  if (mail != sysmsgs_.end()) {
    mail->flag_award = static_cast<int>(MailAward::CLAIMED);
    utils::showGainItemsLayer(mail->award_list);
  }
  sendNotification(NOTI_SYSTEM_MSG_ONE_CHANGE, key);
  if (unread_num_ > 0) setUnread(unread_num_ - 1, true);
}

void MsgSystemProxy::setUnread(int count, bool after_claim) {
  unread_num_ = std::max(0, count);
  sendNotification(NOTI_SYSTEM_MSG_NEW, after_claim);
}

}  // namespace tarvo
