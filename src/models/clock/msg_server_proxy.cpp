/*
 * Keeps the server's time as a stamp plus the seconds measured since on the monotonic clock,
 * starting from the device's time until a reply brings the server's. The first time reply also
 * schedules the local reminders, which need the server's second of the day. A reply naming the
 * chat server drops the old socket and has the chat proxy create a new one.
 */
#include "models/clock/msg_server_proxy.h"

#include "base/log.h"
#include "base/numbers.h"
#include "base/scheduler.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/msg_info_config.h"
#include "config/time_text.h"
#include "frame/phone.h"
#include "frame/request.h"
#include "models/chat/msg_center_proxy.h"
#include "proto/server_info.h"

namespace tarvo {
namespace {

constexpr int DEFAULT_TICK_COUNT_OFFSET = 30;

// The `msg_type` of a reminder: its `type_param` is a second of the day, or seconds of absence.
constexpr int REMIND_DAILY = 1;
constexpr int REMIND_AFTER_ABSENCE = 2;

}  // namespace

void MsgServerProxy::onCreate() {
  startCounting(utils::getClineTimeStampInt());
  onReply(*this, pb::CSServerInfoCmd_Time, [this](const auto& reply) { onServerTime(reply); });
  onReply(*this, pb::CSServerInfoCmd_Fetch, [this](const auto& reply) {
    onChatServer({reply.servermsg().ip(), reply.servermsg().port()});
  });
}

void MsgServerProxy::reqServerTime() { request(*this, pb::CSServerInfoCmd_Time).send(); }

void MsgServerProxy::buildReqServerTime(Batch& batch, bool quietly) {
  request(*this, pb::CSServerInfoCmd_Time).quietly(quietly).addTo(batch);
}

void MsgServerProxy::reqFetchMsgSvrInfo() { request(*this, pb::CSServerInfoCmd_Fetch).send(); }

// The refresh goes back to zero with the new stamp, or seconds measured from the old one would be
// added to it until the next refresh.
void MsgServerProxy::startCounting(TimeStamp stamp) {
  cur_server_time_stamp_ = stamp;
  stamped_at_ = scheduler().now();
  server_refresh_time_ = 0;
}

// From 30, thirty ticks just lower the counter and the 31st measures again, about 3.1 s later. The
// elapsed time comes from the clock and not from counting ticks, so late ticks add no drift.
void MsgServerProxy::onTick() {
  if (--tick_count_ >= 0) return;
  tick_count_ = DEFAULT_TICK_COUNT_OFFSET;
  server_refresh_time_ = floorToInt(scheduler().now() - stamped_at_);
}

void MsgServerProxy::onServerTime(const pb::server_info::TimeRsp& reply) {
  if (reply.time() == 0) logWarn("=========error server time");
  startCounting(reply.time() == 0 ? utils::getClineTimeStampInt() : reply.time());
  server_time_zone_ = reply.timezone().empty() ? DEFAULT_TIME_ZONE : reply.timeoff();
  tick_count_ = DEFAULT_TICK_COUNT_OFFSET;
  if (std::exchange(is_first_time_, false)) handleLocalNotification();
}

void MsgServerProxy::onChatServer(Endpoint endpoint) {
  logInfo("The chat server is at {}:{}", endpoint.host, endpoint.port);
  chat_server_ = std::move(endpoint);
  socketMgr().closeSocket(CHATSVR_NAME);
  socketMgr().removeSocket(CHATSVR_NAME);
  retrieveMsgCenterProxy().createMsgSvrSocket();
}

// With the default zone of 28800 s, stamp 57600 gives 86400, which wraps to 0: midnight there.
int MsgServerProxy::secondOfDay() const {
  return static_cast<int>(floorMod(getCurServerTime() + server_time_zone_, SECONDS_PER_DAY));
}

TimeTable MsgServerProxy::getServerTimeTableByStamp(TimeStamp stamp) const {
  return utils::StampToTimeTableForTimeZone(stamp, server_time_zone_);
}

void MsgServerProxy::handleLocalNotification() const {
  for (const auto& row : configReader().rows(MSG_INFO_CONFIG)) {
    if (row.msg_type != REMIND_DAILY && row.msg_type != REMIND_AFTER_ABSENCE) continue;
    int delay = row.type_param;
    // Seconds until the next occurrence. For a reminder at 43200, a clock at 36000 gives 7200, and
    // one at 50000 gives 43200 + 86400 - 50000 = 79600. At the exact second it waits a whole day.
    if (row.msg_type == REMIND_DAILY) delay += (secondOfDay() < delay ? 0 : SECONDS_PER_DAY) - secondOfDay();
    utils::removeLocalNotification(row.id);
    utils::addLocalNotification(row.id, tr("NOTIFICATION_TITLE"), row.msg_words, delay);
  }
}

std::string utils::toNowTimeSpace(std::optional<TimeStamp> stamp) {
  return stamp ? sec2String(static_cast<double>(toNowTime(*stamp))) : "";
}

}  // namespace tarvo
