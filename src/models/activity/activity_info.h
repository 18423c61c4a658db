// The state of one timed activity.
#pragma once

#include <optional>

#include "base/calendar.h"
#include "config/tables/activity_config.h"

namespace tarvo {

struct ActivityInfoVO {
  // Nothing for an id that the table lacks.
  static std::optional<ActivityInfoVO> create(int id);

  bool isDone() const { return state_flag > 0; }
  // It comes round in cycles; the others stay in their first.
  bool isRecurring() const { return config->type != 1; }
  void setCycle(int number);
  void setTimeInfo(int time, TimeStamp now, int show = 0);
  // The seconds left of the active period, and the server time at which it began; both 0 outside one.
  int timeRemain() const;
  TimeStamp getOpenTime() const;
  // The server time at which the active period ends; none outside one.
  std::optional<TimeStamp> endTime() const;

  int id = 0;
  const ActivityRow* config = nullptr;
  bool open = false;        // it is shown
  bool red = false;         // something can be claimed
  bool is_new = false;      // not looked at in this cycle
  bool is_outdate = false;  // its active period is over, though it may still be shown
  int state_flag = 0;       // at login: 0 nothing, 1 claimable, 2 claimed
  int cycle = 1;

  // As last reported, and when.
  int remain_time = 0;
  int remain_show_time = 0;
  TimeStamp refresh_stamp = 0;
};

}  // namespace tarvo
