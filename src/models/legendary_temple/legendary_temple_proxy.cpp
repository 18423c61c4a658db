/*
 * Keeps the temple's event data and the player's access state, and turns server replies into
 * notices and screens. A fetch stores the event, the cycles and the invitations, then sets the
 * state flag; the flag, together with the remaining time, decides whether the event is shown.
 * Setting the flag can itself start a quiet fetch while the home scene is current, so the reply
 * handlers set data_ready_ first. The friend list is fetched separately, and an invitation copies
 * a friend from it to the invited list.
 */
#include "models/legendary_temple/legendary_temple_proxy.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/param_base_config.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/bag/bag_item.h"
#include "models/chat/msg_friend_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/legendary_temple/notifications.h"
#include "models/legendary_temple/routes.h"
#include "models/player/player_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/vip/vip_system_proxy.h"
#include "proto/morvath.h"

namespace tarvo {
namespace {

using namespace pb::morvath;

constexpr TimeStamp NO_END = -1;

TimeStamp inviteSeconds() { return configReader().param(Param::TEMPLE_INVITE_SECONDS); }

}  // namespace

LTFriendDataVO LTFriendDataVO::createWithCSCode(const Dependent& record) {
  return {.uid = record.uid(), .name = record.name(), .image = record.image(), .be_invite_stamp = record.presenttime()};
}

void LTFriendDataVO::toBeInvite(std::optional<TimeStamp> stamp) { be_invite_stamp = stamp.value_or(serverNow()); }

// With 3600 seconds configured, a stamp of 1000 and a server time of 2000, 2600 seconds remain;
// from 4600 on the answer is 0.
TimeStamp LTFriendDataVO::timeRemainInvited() const {
  if (!isInvited()) return 0;
  return std::max<TimeStamp>(inviteSeconds() + be_invite_stamp - serverNow(), 0);
}

void LegendaryTempleProxy::onCreate() {
  draw_price_ = configReader().param(Param::TEMPLE_DRAW_PRICE);
  be_invite_time_ = configReader().param(Param::TEMPLE_INVITE_SECONDS);
}

// ---- Queries.

bool LegendaryTempleProxy::isCanDrawByPrice() const { return retrievePlayerProxy().playerDiamond() >= draw_price_; }

TimeStamp LegendaryTempleProxy::getSysRemainTime() const {
  if (!legendary_config_) return 0;
  // Tested before the sum: once the event has opened, a length of -1 would clamp to 0, which reads
  // as an event that is over.
  if (legendary_config_->value_time == NO_END) return NO_END;
  return std::max<TimeStamp>(legendary_config_->open_time + legendary_config_->value_time - serverNow(), 0);
}

std::optional<int> LegendaryTempleProxy::getLegendaryHeroID() const {
  if (!cur_cycle_config_) return std::nullopt;
  return cur_cycle_config_->show_legend;
}

std::vector<int> LegendaryTempleProxy::listPartnerHeros() const {
  std::vector<int> heroes;
  for (const int hero : cur_partner_config_.show_hero) {
    // Ids of 0 or less, such as the default of an unfilled slot, are left out, so the list may be
    // empty.
    if (hero > 0) heroes.push_back(hero);
  }
  return heroes;
}

std::vector<LTFriendDataVO> LegendaryTempleProxy::listFriends() const {
  std::vector<LTFriendDataVO> friends;
  for (const auto& [uid, one] : lt_friends_) friends.push_back(one);
  return friends;
}

TimeStamp LegendaryTempleProxy::timeRemainBeInvited() const {
  if (!isBeInviteFriend()) return 0;
  return std::max<TimeStamp>(inviteSeconds() + be_invite_stamp_ - serverNow(), 0);
}

bool LegendaryTempleProxy::isCanOpenLTLayer() const { return retrieveVIPSystemProxy().isOpenLegendaryTemple(); }
bool LegendaryTempleProxy::isOpenSysByVip() const { return retrieveVIPSystemProxy().isCanDrawLegendaryTemple(); }
int LegendaryTempleProxy::timesInviteFriend() const { return retrieveVIPSystemProxy().timesLegendaryTempleInvite(); }

bool LegendaryTempleProxy::isOpenSysBySysFlag() const {
  return sys_state_flag_ != SYS_STATE_FLAG::NONE && sys_state_flag_ != SYS_STATE_FLAG::TIME_OVER;
}

bool LegendaryTempleProxy::isCanDisplayActivity() const {
  if (!data_ready_) return false;
  // An invited player is bound by the invitation's time, others by the event's. The result is
  // compared with 0 for inequality, since an endless event gives -1 and must still be shown.
  const TimeStamp left = isBeInviteFriend() ? timeRemainBeInvited() : getSysRemainTime();
  return left != 0 && isOpenSysBySysFlag();
}

Verdict LegendaryTempleProxy::isCanInviteFriend() const {
  // A quota of 0 is refused here with the VIP message; the next test would also catch it, but with
  // the message about used-up times.
  if (!isOpenSysByVip() || timesInviteFriend() == 0) return refuse("LEGENDARY_TEMPLE_CAN_NOT_INVITE_BY_VIP");
  if (timesInviteFriend() <= std::ssize(invite_friends_)) return refuse("LEGENDARY_TEMPLE_CAN_NOT_INVITE_BY_TIMES");
  return ALLOWED;
}

// 5400 seconds make 1.5 hours and are told as 2. The division is done in double, because an
// integer one would drop the half before ceil sees it.
int LegendaryTempleProxy::inviteHours() const {
  return static_cast<int>(std::ceil(static_cast<double>(be_invite_time_) / SECONDS_PER_HOUR));
}

// ---- Requests.

bool LegendaryTempleProxy::reqFetchData(bool open_layer, bool open_activity) {
  // The reply handler reads these flags, so when two fetches overlap the later call decides what
  // opens. The temple wins if both screens are asked for.
  is_open_layer_ = open_layer;
  is_open_activity_layer_ = !open_layer && open_activity;
  auto fetch = request(*this, pb::CSMorvathCmd_Fetch);
  fetch.quietly(!is_open_layer_ && !is_open_activity_layer_);
  fetch.onFailure([this](int result) { onFetchRefused(result); });
  return fetch.send([this](const FetchRsp& reply) { onFetchData(reply); });
}

void LegendaryTempleProxy::tryFetchData() {
  // Data once marked ready is not fetched again from here, which also ends the loop between this
  // method and setSysStateFlag.
  if (!data_ready_ && isOpenSysBySysFlag()) reqFetchData(false, false);
}

// The two codes of a temple that is over or not open to the player change its state without a word.
void LegendaryTempleProxy::onFetchRefused(int result) {
  if (result == RESULT_OVERDUE || result == RESULT_NOT_OPEN) {
    // The answer counts as data although no event is stored, so the config may still be empty
    // while data_ready_ is true.
    data_ready_ = true;
    setSysStateFlag(result == RESULT_OVERDUE ? SYS_STATE_FLAG::TIME_OVER : SYS_STATE_FLAG::NONE);
    return;
  }
  showErrorInfo(result);
}

void LegendaryTempleProxy::onFetchData(const FetchRsp& reply) {
  // Set before the flag below, which may call tryFetchData; left false, an open state would send
  // another fetch from the home scene.
  data_ready_ = true;
  const bool asked = is_open_layer_ || is_open_activity_layer_;
  if (reply.isoverdue() == 1) {
    // A background fetch forces the notice even if the state is unchanged; one made for a screen
    // announces only a change, and the player gets the message below.
    setSysStateFlag(SYS_STATE_FLAG::TIME_OVER, !asked);
    if (asked) floatMsg(tr("LEGENDARY_TEMPLE_OVERDUE"));
    return;
  }
  const LegendInfo& info = reply.legendinfotab();
  legendary_config_ = LegendaryConfig{.open_time = info.open_time(),
                                      .value_time = info.value_time(),
                                      .is_spe_legend = info.is_spe_legend(),
                                      .legend_unit_id = info.legend_unit_id(),
                                      .spe_open_time = info.spe_open_time(),
                                      .sep_value_time = info.sep_value_time()};
  be_invite_stamp_ = reply.presenttime();
  draw_times_ = reply.lotterytimes();
  invite_friends_.clear();
  for (const Dependent& record : reply.dependentsinfos())
    invite_friends_.push_back(LTFriendDataVO::createWithCSCode(record));
  const LegendCycle& cycle = reply.legendcycyletab();
  cur_cycle_config_ = LegendCycleConfig{.id = cycle.id(),
                                        .morvath = cycle.morvath(),
                                        .show_legend = cycle.show_legend(),
                                        .extra_drop = cycle.extra_drop()};
  const PartnerCycle& partner = reply.partnercycyletab();
  cur_partner_config_ = {.id = partner.id(),
                         .together_hero = partner.together_hero(),
                         .show_hero = {partner.show_hero1(), partner.show_hero2(), partner.show_hero3()},
                         .extra_drop = partner.extra_drop()};
  sendNotification(NOTI_LEGENDARY_TEMPLE_CHANGE);
  setSysStateFlag(static_cast<SYS_STATE_FLAG>(reply.type()), !asked);
  if (is_open_layer_) {
    openLTLayer();
  } else if (is_open_activity_layer_) {
    openLTActivityLayer();
  }
}

// The server decides whether the player may draw: the client only looks at the price.
bool LegendaryTempleProxy::reqDraw() {
  auto draw = request(*this, pb::CSMorvathCmd_Lottery);
  return draw.send([this](const LotteryRsp& reply) {
    draw_times_ = reply.lotterytimes();
    sendNotification(NOTI_LEGENDARY_TEMPLE_DRAW, {.items = utils::unpackItemList(reply.iteminfolist()),
                                                  .ex_items = utils::unpackItemList(reply.extraiteminfolist())});
  });
}

bool LegendaryTempleProxy::reqInviteFriend(std::int64_t uid) {
  save_invite_fuid_ = uid;
  auto invite = request(*this, pb::CSMorvathCmd_DependentsPresent);
  invite->set_frienduid(uid);
  return invite.send([this, uid] {
    // The list may have been fetched anew since the request, so the friend is looked up again by
    // uid. If it is gone, the local lists stay as they are but the chat message is still sent.
    if (const auto found = lt_friends_.find(uid); found != lt_friends_.end()) {
      found->second.toBeInvite();
      invite_friends_.push_back(found->second);
      sendNotification(NOTI_LEGENDARY_TEMPLE_INVITE_FRIEND_CHANGE);
    }
    retrieveMsgFriendProxy().reqSendChatMsg(uid, tr("LEGENDARY_TEMPLE_INVITE_FRIEND_MSG", inviteHours()));
  });
}

bool LegendaryTempleProxy::reqFetchFriendInfo(bool open) {
  is_open_friend_layer_ = open;
  auto list = request(*this, pb::CSMorvathCmd_FridList);
  return list.send([this](const FridListRsp& reply) {
    // The new list replaces the old one together with the stamps set locally, so the server's
    // presenttime counts from now on. A uid that comes twice keeps its first record, as emplace
    // does not overwrite.
    lt_friends_.clear();
    for (const Dependent& record : reply.dependentsinfos())
      lt_friends_.emplace(record.uid(), LTFriendDataVO::createWithCSCode(record));
    if (is_open_friend_layer_) openInviteFriendLayer();
  });
}

void LegendaryTempleProxy::reqOpenLTActivityLayer() {
  if (data_ready_) return openLTActivityLayer();
  reqFetchData(false, true);
}

void LegendaryTempleProxy::openLTLayer() { openView(LT_LAYER); }
void LegendaryTempleProxy::openInviteFriendLayer() { openView(LT_FRIEND_LIST_LAYER); }
void LegendaryTempleProxy::openLTActivityLayer() {
  // Before a cycle is known the page shows the default hero.
  openView(LT_ACTIVITY_LAYER, {.hero_id = getLegendaryHeroID().value_or(DEFAULT_HERO)});
}

// ---- The state.

void LegendaryTempleProxy::refreshSysTypeFlag() {
  // An invited player keeps BE_INVITE until the VIP level itself allows drawing; the rules below
  // would otherwise lower the state to LIMT or NONE.
  if (isBeInviteFriend()) {
    if (isOpenSysByVip()) setSysStateFlag(SYS_STATE_FLAG::OPEN);
    return;
  }
  if (isOpenSysByVip()) {
    setSysStateFlag(SYS_STATE_FLAG::OPEN);
  } else if (isCanOpenLTLayer()) {
    setSysStateFlag(SYS_STATE_FLAG::LIMT);
  } else {
    setSysStateFlag(SYS_STATE_FLAG::NONE);
  }
}

bool LegendaryTempleProxy::setSysStateFlag(SYS_STATE_FLAG value, bool force) {
  if (value == sys_state_flag_ && !force) return false;
  sys_state_flag_ = value;
  sendNotification(NOTI_LEGENDARY_TEMPLE_STATE_CHANGE);
  // A forced call gets here even with an unchanged state; tryFetchData then does nothing unless
  // the state is open and data is missing.
  if (retrieveUIManagerProxy().isCurHomeScene()) tryFetchData();
  return true;
}

}  // namespace tarvo
