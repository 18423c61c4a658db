/*
 * Turns pushed chat notices into texts that scroll one at a time. Each notice goes through
 * onNotice, which may also refresh the growth fund activity and tell the red envelope model, and
 * its texts join the system or the normal queue. runNext takes the next text and opens the
 * marquee, whose on_done calls runNext again until both queues are empty. Scene changes switch the
 * whole thing on and off; while it is off, texts still queue.
 */
#include "models/broadcast/broadcast_proxy.h"

#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/item_info_config.h"
#include "frame/request.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/red_envelope/red_envelopes_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "proto/notice_ntf.h"

namespace tarvo {
namespace {

// The notice kinds that this model reads itself.
constexpr int SYSTEM_NOTICE = 14;
constexpr int DRAW_PACKET_NOTICE = 24;
constexpr int SEND_PACKET_NOTICE = 26;

ServerNotice noticeOf(const pb::msgcenter::NoticeEntry& entry) {
  const auto& arg = entry.arg();
  return {.kind = entry.type(),
          .name = arg.name(),
          .param = arg.has_param() ? std::optional(arg.param()) : std::nullopt,
          .param2 = arg.has_param2() ? std::optional(arg.param2()) : std::nullopt,
          .str_param3 = arg.strparam3()};
}

// Another player's red envelope, given or won, before its text is queued.
void tellRedEnvelopes(const ServerNotice& notice) {
  // The two handlers take their arguments in different orders. A missing number is passed as 0,
  // and a draw is passed on only if its first number is a row of the item table.
  if (notice.kind == SEND_PACKET_NOTICE) {
    retrieveRedEnvelopesProxy().onBroadcastGiveRedEnvelopes(notice.param.value_or(0), notice.param2.value_or(0),
                                                            notice.name);
  } else if (notice.kind == DRAW_PACKET_NOTICE && configReader().read(ITEM_INFO_CONFIG, notice.param.value_or(0))) {
    retrieveRedEnvelopesProxy().onBroadcastDrawRedEnvelopes(notice.name, notice.param.value_or(0),
                                                            notice.param2.value_or(0));
  }
}

}  // namespace

void BroadcastProxy::onCreate() {
  onPush(*this, pb::CS_MSGID_NOTICE_NTF,
         [this](const pb::notice_ntf::Ntf& push) { onNotice(noticeOf(push.ntfparam().noticentfmsg())); });
  retrieveUIManagerProxy().addSceneChangeEventCallFunc(*this, [this] { onSceneChange(); });
}

void BroadcastProxy::addMsgs(const std::vector<ServerNotice>& notices) {
  for (const ServerNotice& notice : notices) onNotice(notice);
}

void BroadcastProxy::addMsgs(const pb::msgcenter::LoginRsp& reply) {
  for (const auto& entry : reply.noticemsg().msgs()) onNotice(noticeOf(entry));
}

void BroadcastProxy::onNotice(const ServerNotice& notice) {
  NoticeOutcome outcome = readServerNotice(notice);
  if (outcome.grow_fund_news) {
    retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_GROWING_FUND, true, true);
    sendNotification(NOTI_ACTIVITY_CHANGE, ACTIVITY_ID_GROWING_FUND);
  }
  tellRedEnvelopes(notice);
  for (std::string& text : outcome.broadcasts) {
    // The kind of the notice, not its text, picks the queue, so all texts of one notice wait
    // together.
    notice.kind == SYSTEM_NOTICE ? addSystem(std::move(text)) : addNormal(std::move(text));
  }
}

void BroadcastProxy::setPlayerUID(std::int64_t uid) {
  if (uid == player_uid_) return;
  player_uid_ = uid;
  // Stopping puts the text on show back into its queue, so it must come before the clearing, or
  // the former player's text would survive.
  stopRunning();
  sys_msg_.clear();
  nor_msg_.clear();
}

void BroadcastProxy::addNormal(std::string text) {
  nor_msg_.push_back(std::move(text));
  if (!enabled_ || running_ || !checkScene()) return;
  running_ = true;
  runNext();
}

void BroadcastProxy::addSystem(std::string text) {
  sys_msg_.push_back(std::move(text));
  // A running system text is left to finish, and the new one waits its turn. A running normal text
  // does not hold it back.
  if (!enabled_ || (running_ && is_sys_) || !checkScene()) return;
  // A normal notice on the marquee is cut off and not shown again.
  running_ = true;
  runNext();
}

// With no scene it only answers false; on a loading or login scene it also disables the
// broadcasts, which stay off until a scene change enables them.
bool BroadcastProxy::checkScene() {
  const ManagedView* scene = retrieveUIManagerProxy().curScene();
  if (!scene) return false;
  if (scene->traits().is_loading_scene || scene->traits().is_login_scene) {
    disable();
    return false;
  }
  is_fight_scene_ = scene->traits().is_fight_scene;
  return true;
}

void BroadcastProxy::runNext() {
  cur_msg_.reset();
  sendNotification(NOTI_SCROLL_BROADCAST_STOP);
  // Normal texts get their turn only when no system text waits. The queue is chosen afresh for
  // each text, so a system text that arrives meanwhile goes next.
  std::deque<std::string>& queue = !sys_msg_.empty() ? sys_msg_ : nor_msg_;
  if (queue.empty()) {
    running_ = is_sys_ = false;
    return;
  }
  is_sys_ = &queue == &sys_msg_;
  cur_msg_ = std::move(queue.front());
  queue.pop_front();
  openView(SCROLL_BROADCAST_LAYER,
           {.text = *cur_msg_, .on_done = {*this, [this] { runNext(); }}, .compact = is_fight_scene_});
}

void BroadcastProxy::stopRunning() {
  if (!running_) return;
  sendNotification(NOTI_SCROLL_BROADCAST_STOP);
  // Uses is_sys_ to find the queue the text came from, so the flag is reset only afterwards. The
  // text will scroll again from its beginning.
  if (cur_msg_) (is_sys_ ? sys_msg_ : nor_msg_).push_front(std::move(*cur_msg_));
  running_ = is_sys_ = false;
  cur_msg_.reset();
}

void BroadcastProxy::enable() {
  enabled_ = true;
  if (running_ || !checkScene()) return;
  running_ = true;
  runNext();
}

void BroadcastProxy::disable() {
  enabled_ = false;
  stopRunning();
}

void BroadcastProxy::onSceneChange() {
  const ManagedView* scene = retrieveUIManagerProxy().curScene();
  if (!scene || scene->traits().is_loading_scene || scene->traits().is_login_scene) return disable();
  if (scene->traits().is_fight_scene) {
    stopRunning();
    is_fight_scene_ = true;
  } else {
    // A text begun in battle has the compact form. Stopping it requeues it, and enable() below
    // reopens it in the full form; between two ordinary scenes a running text is left alone.
    if (running_ && is_fight_scene_) stopRunning();
    is_fight_scene_ = false;
  }
  enable();
}

}  // namespace tarvo
