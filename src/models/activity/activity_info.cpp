/*
 * Works out an activity's period from two numbers stored together: the seconds left, and the
 * server time at which they were reported. Nothing counts down; each question is answered from
 * that pair.
 */
#include "models/activity/activity_info.h"

#include <algorithm>

#include "base/log.h"
#include "config/config_reader.h"
#include "models/clock/msg_server_proxy.h"

namespace tarvo {

std::optional<ActivityInfoVO> ActivityInfoVO::create(int id) {
  if (const ActivityRow* row = configReader().read(ACTIVITY_CONFIG, id)) return ActivityInfoVO{.id = id, .config = row};
  logWarn("Error activity id {}", id);
  return std::nullopt;
}

void ActivityInfoVO::setCycle(int number) {
  if (isRecurring()) cycle = number;
}

void ActivityInfoVO::setTimeInfo(int time, TimeStamp now, int show) {
  remain_time = time;
  refresh_stamp = now;
  remain_show_time = show;
}

int ActivityInfoVO::timeRemain() const {
  if (remain_time <= 0 || refresh_stamp <= 0) return 0;
  // With 100 seconds reported 30 seconds ago this gives 70, and once the 100 have passed it stays
  // at 0.
  return static_cast<int>(std::max<TimeStamp>(remain_time - utils::toNowTime(refresh_stamp), 0));
}

std::optional<TimeStamp> ActivityInfoVO::endTime() const {
  if (remain_time <= 0 || refresh_stamp <= 0) return std::nullopt;
  return refresh_stamp + remain_time;
}

TimeStamp ActivityInfoVO::getOpenTime() const {
  // The part already elapsed is the full length less the rest: with a value_time of 500 and 200
  // left at stamp 1000, the start is 1000 - 300 = 700.
  return remain_time > 0 && refresh_stamp > 0 ? refresh_stamp - (config->value_time - remain_time) : 0;
}

}  // namespace tarvo
