// Where a player stands with the tasks and achievements. Deeds are counted by countTask() of possessions.h, which,
// like every change that a goal may look at, calls noteProgress(): once the request is answered, a reminder goes to
// the client for each kind that has something newly claimable.
#pragma once

#include <set>

#include "config/economy_codes.h"
#include "devserver/player.h"
#include "proto/remind.pb.h"

namespace tarvo::devserver {

// For the main tasks whose target is a place: a level that has been won, a map point that has been explored.
void reachTaskGoal(const Player& player, TASK_TYPE type, int place_id);
// The places of that kind reached so far.
const std::set<int>& taskGoalsReached(const Player& player, TASK_TYPE type);

struct ProgressReport {
  void finish(const Player& player) const;
};
inline void noteProgress(const Player& player) { player.gathered<ProgressReport>(); }

// The reminder types of the game server.
enum RemindType {
  REMIND_DAILY_JOB = 7,
  REMIND_ACHIEVEMENT = 8,
  REMIND_RED_TIPS = 9,
  REMIND_CHALLENGE_STAR = 10,
  REMIND_TASK = 11,
  REMIND_FOREVER_FIGHT_ACTIVITY = 27,
};
void pushRemind(const Player& player, const pb::remind::RemindMsg& remind);
// A reminder of that type that carries nothing more.
void pushRemind(const Player& player, int type);

// The login's snapshot, and whether something has newly become claimable since the last reminder.
void describeTaskTips(const Player& player, pb::remind::RedTips& tips);
void describeAchievementTips(const Player& player, pb::remind::RedTips& tips);
void describeTempleTips(const Player& player, pb::remind::RedTips& tips);
void describeChallengeTips(const Player& player, pb::remind::RedTips& tips);
void remindTasks(const Player& player);
void pushLoginSnapshot(const Player& player);
void remindAchievements(const Player& player);

}  // namespace tarvo::devserver
