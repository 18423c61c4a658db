// When the timed activities run.
#pragma once

#include <cstdint>

#include "devserver/player.h"
#include "proto/remind.pb.h"

namespace tarvo::devserver {

struct ActivityPeriod {
  bool isActive() const { return forever || time >= 0; }

  bool forever = false;
  int time = -1;             // seconds that it is still active
  int show = 0;              // seconds that it is still shown after its end
  int cycle = 1;             // keep an activity's progress by this
  std::int64_t started = 0;  // the present cycle's start; for one that never ends, 0
};

// 0 not recharged yet, 1 the reward waits, 2 collected.
int firstChargeFlag(const Player& player);
// The login-days rewards' mark of the login snapshot: 1 one waits, 0 none yet, 2 all claimed.
void describeLoginVipTips(const Player& player, pb::remind::RedTips& tips);
// The activities' part of the login snapshot: the first charge's state, the running cards and the sign-in's marks.
void describeActivityTips(const Player& player, pb::remind::RedTips& tips);
void describeCardTips(const Player& player, pb::remind::RedTips& tips);

// The login snapshot's state of the recharge gifts and of the treasure feast: 1 something waits, else 0.
int rechargeWelfareStat(const Player& player);
int treasureFeastStat(const Player& player);
// The treasure draw tells the feast of its draws; a recharge tells the gifts. Each reminds the client when a reward
// has newly come due.
void noteTreasureDraws(const Player& player, int count);
void remindRechargeWelfare(const Player& player, int diamonds);

// The festival's part of the login snapshot: the type of the festival that runs, or 0.
void describeFestivalTips(const Player& player, pb::remind::RedTips& tips);

// Once a request is answered, the reminders of what it made newly claimable: the seven-day event's targets, the
// growth fund's rewards.
void remindSevenDay(const Player& player);
void remindGrowingFund(const Player& player);
// Whether the daily recharges have something to claim; a recharge that makes it so for the newer one reminds the
// client.
bool dailyRechargeWaits(const Player& player);
bool newDailyRechargeWaits(const Player& player);
void remindNewDailyRecharge(const Player& player);

// Refuses the request for an id that the table lacks.
ActivityPeriod activityPeriod(const Player& player, int activity_id);

}  // namespace tarvo::devserver
