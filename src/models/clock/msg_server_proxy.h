// The game server's clock, against which every timed thing is measured, and the address of the chat server.
#pragma once

#include <optional>
#include <string>

#include "base/calendar.h"
#include "frame/facade.h"
#include "frame/socket_mgr.h"

namespace TarvoProto::server_info {
class TimeRsp;
}

namespace tarvo {

class MsgServerProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.MsgServerProxy";
  static constexpr int DEFAULT_TIME_ZONE = 8 * SECONDS_PER_HOUR;

  void reqServerTime();
  void buildReqServerTime(Batch& batch, bool quietly = false);
  // The answer makes the chat connection anew, even when it is up.
  void reqFetchMsgSvrInfo();

  // The device's time until the server has told its own. It moves in steps of about three seconds.
  TimeStamp getCurServerTime() const { return cur_server_time_stamp_ + server_refresh_time_; }
  // Seconds east of UTC.
  int serverTimeZone() const { return server_time_zone_; }
  // Seconds since the server's midnight.
  int secondOfDay() const;
  TimeTable getServerTimeTable() const { return getServerTimeTableByStamp(getCurServerTime()); }
  TimeTable getServerTimeTableByStamp(TimeStamp stamp) const;

  const std::optional<Endpoint>& chatServer() const { return chat_server_; }
  // What the chat login presents: the game login hands out a new one each time.
  const std::string& chatTicket() const { return chat_ticket_; }
  void setChatTicket(std::string ticket) { chat_ticket_ = std::move(ticket); }

  // The global tick, every 0.1 s.
  void onTick();

 private:
  void onCreate() override;
  void onServerTime(const pb::server_info::TimeRsp& reply);
  void onChatServer(Endpoint endpoint);
  void startCounting(TimeStamp stamp);
  void handleLocalNotification() const;

  TimeStamp cur_server_time_stamp_ = 0;
  double stamped_at_ = 0;  // on the monotonic clock: setting the device's does not move the server's
  TimeStamp server_refresh_time_ = 0;
  int server_time_zone_ = DEFAULT_TIME_ZONE;
  int tick_count_ = 0;
  bool is_first_time_ = true;
  std::optional<Endpoint> chat_server_;
  std::string chat_ticket_;
};

inline MsgServerProxy& retrieveMsgServerProxy() { return retrieveProxy<MsgServerProxy>(); }

inline TimeStamp serverNow() { return retrieveMsgServerProxy().getCurServerTime(); }

namespace utils {

// How long ago the stamp was: in seconds, and as a "3h ago" text, which is empty without a stamp.
inline TimeStamp toNowTime(TimeStamp stamp) { return serverNow() - stamp; }
std::string toNowTimeSpace(std::optional<TimeStamp> stamp);

}  // namespace utils
}  // namespace tarvo
