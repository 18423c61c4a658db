/*
 * Carries duel invitations between the server and the chat. Requests to apply, cancel, fight or
 * refuse go out from here, and their replies or the server's pushes become notifications, dialogs
 * or changes in the message centre. The wait for an answer begins with the reply to an application
 * and ends on a cancel reply, a refusal or a made match. onCreate() must run first, since it
 * registers the push handler and the match command.
 */
#include "models/fight/solo_proxy.h"

#include "base/log.h"
#include "config/client_localize.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/chat/msg_center_proxy.h"
#include "models/chat/notifications.h"
#include "models/chat/routes.h"
#include "models/qualifying/fight_proxy.h"
#include "models/qualifying/notifications.h"
#include "proto/solo.h"

namespace tarvo {

namespace {

using namespace pb::solo;

// A plain cast, so both enums must keep the same numbers; a change in one has to be made in the
// other.
pb::solo::SoloType wireType(tarvo::SoloType type) { return static_cast<pb::solo::SoloType>(type); }

ChatRole roleOf(const LmSolo& solo) { return ChatRole::of(solo.roleinfo()); }

}  // namespace

void SoloProxy::onCreate() {
  tarvo::onPush(*this, pb::CS_MSGID_SOLO_NTF, [this](const Ntf& push) { onPush(push); });
  // An accepted duel comes as a made match, which the match client hears. Any made match ends the wait of the
  // player's own invitation.
  retrieveFightProxy();
  // The command is registered with this proxy as its owner and passes on only the end of the wait,
  // not the match itself.
  facade().registerCommand(NOTI_QUALIFYING_MATCH_OK, *this, [] { sendNotification(NOTI_CHAT_MSG_SOLO_STOP_INVATE); });
}

void SoloProxy::applyReq(tarvo::SoloType type, std::optional<std::int64_t> friend_uid) {
  // Kept in a member because the reply handler reads it: the notification names the type applied
  // for last.
  apply_type_ = type;
  auto apply = request(*this, pb::CSSoloCmd_Apply);
  apply->set_type(wireType(type));
  // Without a friend the field stays unset, which the receiver can tell apart from a uid of 0.
  if (friend_uid) apply->set_frienduid(*friend_uid);
  // The wait is announced on the reply, not when the request leaves.
  apply.send([this] { sendNotification(NOTI_CHAT_MSG_SOLO_START_INVATE, static_cast<int>(*apply_type_)); });
}

void SoloProxy::cancelReq(tarvo::SoloType type) {
  auto cancel = request(*this, pb::CSSoloCmd_Cancel);
  cancel->set_type(wireType(type));
  cancel.send([] { sendNotification(NOTI_CHAT_MSG_SOLO_STOP_INVATE); });
}

// `uid` answers a friend's invitation, as onInvited() does; `solo_id` names an offer by its
// number. No reply is handled here, because the battle arrives as a made match.
void SoloProxy::fightReq(tarvo::SoloType type, std::optional<std::int64_t> uid, std::optional<std::int64_t> solo_id) {
  auto fight = request(*this, pb::CSSoloCmd_Fight);
  fight->set_type(wireType(type));
  if (uid) fight->set_uid(*uid);
  if (solo_id) fight->set_soloid(*solo_id);
  fight.send();
}

// Used both when the player declines and when onInvited() declines during a battle; the type tells
// the other side which it was.
void SoloProxy::refuseReq(SoloRefuseType type, std::int64_t uid) {
  auto refuse = request(*this, pb::CSSoloCmd_Refuse);
  refuse->set_type(static_cast<RefuseType>(type));
  refuse->set_uid(uid);
  refuse.quietly().send([] { logDebug("the duel was refused"); });
}

void SoloProxy::fetchLm() {
  request(*this, pb::CSSoloCmd_FetchLm).quietly().send([](const FetchLmRsp& reply) {
    // The offers are gathered first and merged in one call, which is also made with an empty list
    // when the reply holds none.
    std::vector<UnionDuelOffer> offers;
    for (const LmSolo& solo : reply.solos()) {
      offers.push_back({.role = roleOf(solo),
                        .seq = solo.soloid(),
                        .time = solo.has_time() ? std::optional<TimeStamp>(solo.time()) : std::nullopt});
    }
    retrieveMsgCenterProxy().mergeLMMsg(offers);
  });
}

void SoloProxy::onPush(const Ntf& push) {
  logDebug("msg.body.SoloNtf.cmd: {}", static_cast<int>(push.cmd()));
  // Only the part that belongs to the command is read in each case below.
  const Ntf::Param& param = push.ntfparam();
  switch (push.cmd()) {
    case Ntf::CSSoloNtfCmd_Apply:
      return onInvited(param.apply().roleinfo().uid(), param.apply().roleinfo().name());
    case Ntf::CSSoloNtfCmd_Refuse:
      return onRefused(param.refuse().type());
    case Ntf::CSSoloNtfCmd_Cancel:
      return sendNotification(NOTI_SOLO_CANCEL);
    case Ntf::CSSoloNtfCmd_LmApply:
      return retrieveMsgCenterProxy().pushSoloMsg(roleOf(param.lmapply()), param.lmapply().soloid());
    case Ntf::CSSoloNtfCmd_LmCancel:
      return retrieveMsgCenterProxy().deleteSoloMsg(param.lmcancel().soloid());
    case Ntf::CSSoloNtfCmd_LmFight:
      return retrieveMsgCenterProxy().changeSoloMsg(param.lmfight().firstname(), param.lmfight().secondname(),
                                                    param.lmfight().soloid());
    default:
      logWarn("SoloProxy:S2CNftMsg sub func not found : {}", static_cast<int>(push.cmd()));
  }
}

// During a battle an invitation is declined at once, and the player sees nothing of it.
void SoloProxy::onInvited(std::int64_t uid, const std::string& name) {
  // The flag is read when the invitation arrives; one that is already on screen is not affected by
  // a later change.
  if (!can_solo_) return refuseReq(SoloRefuseType::FIGHT, uid);
  openView(CHAT_SOLO_INVITE_LAYER, {.name = name,
                                    .confirm_handle = {*this, [this, uid] { fightReq(tarvo::SoloType::FRIEND, uid); }},
                                    .cancel_handle = {*this, [this, uid] { refuseReq(SoloRefuseType::COMM, uid); }}});
}

void SoloProxy::onRefused(int type) {
  logDebug("the duel was refused: {}", type);
  // Other refusal types show no message, but the wait still ends below, so the inviter is not left
  // waiting.
  if (type == CSSoloRefuseType_Comm) floatMsg(tr("SOLO_REFUSE"));
  if (type == CSSoloRefuseType_Fight) floatMsg(tr("SOLO_IN_FIGHT"));
  sendNotification(NOTI_CHAT_MSG_SOLO_STOP_INVATE);
}

}  // namespace tarvo
