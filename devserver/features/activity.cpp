/*
 * Works out where each activity stands at the moment of asking: running, on show after its end,
 * pausing or not yet begun. Nothing is scheduled; activityPeriod() derives it from the table row,
 * the clock and the shared ActivityCalendar, which holds the world's opening and any granted
 * starts. A client command lists all the activities, and a grant restarts chosen ones from now.
 */
#include "proto/activity.h"

#include <algorithm>

#include "base/calendar.h"
#include "base/lookup.h"
#include "config/config_reader.h"
#include "config/tables/activity_config.h"
#include "devserver/activities.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

// In `open_time`. Any other negative number is the delay after the world's opening; a positive one is a date.
constexpr int ALWAYS = -1;
constexpr int WITH_THE_WORLD = -2;
constexpr int ONE_OFF = 1;

struct ActivityCalendar {
  // The world opens at the midnight before its first visitor.
  void start(const Player& nobody) {
    opened = std::int64_t{serverDay(nobody)} * SECONDS_PER_DAY - DevServer::TIME_ZONE;
  }

  std::int64_t opened = 0;
  std::map<int, std::int64_t> granted;  // first starts that override the table

  TARVO_STORED(ActivityCalendar, opened, granted)
};

// A granted start wins over the table. Otherwise an `open_time` of -3600 means one hour after the
// opening, and WITH_THE_WORLD means the opening itself.
std::int64_t firstStart(const ActivityCalendar& calendar, const ActivityRow& row) {
  const std::int64_t delay = row.open_time == WITH_THE_WORLD ? 0 : -row.open_time;
  return lookupOr(calendar.granted, row.id, row.open_time > 0 ? row.open_time : calendar.opened + delay);
}

bool comesAgain(const ActivityRow& row) { return row.type != ONE_OFF && (row.space_time > 0 || row.next_time > 0); }

}  // namespace

ActivityPeriod activityPeriod(const Player& player, int activity_id) {
  const ActivityRow& row = required(player.config().read(ACTIVITY_CONFIG, activity_id));
  if (row.open_time == ALWAYS) return {.forever = true};
  std::int64_t elapsed = player.now() - firstStart(player.shared<ActivityCalendar>(), row);
  if (elapsed < 0) return {};

  ActivityPeriod period;
  if (comesAgain(row)) {
    // One round is the running time, the show time and the pause. With 100, 20 and 30 a round
    // lasts 150, so 340 seconds after the start two rounds are over and 40 seconds of the third
    // have passed: `time` is 60 and `show` is 20.
    const int length = row.value_time + row.show_time + row.space_time;
    period.cycle += static_cast<int>(elapsed / length);
    elapsed %= length;
  }
  period.started = player.now() - elapsed;
  if (elapsed < row.value_time) period.time = static_cast<int>(row.value_time - elapsed);
  // The clamp holds this at the full show time while the activity runs, lets it count down
  // afterwards and leaves 0 in the pause.
  period.show = static_cast<int>(std::clamp<std::int64_t>(row.value_time + row.show_time - elapsed, 0, row.show_time));
  return period;
}

void installActivity(DevServer& server) {
  server.on(pb::CSActivityCmd_OpenTime, [](Call& call, const auto&, auto& reply) {
    for (const ActivityRow& row : call.config().rows(ACTIVITY_CONFIG)) {
      const ActivityPeriod period = activityPeriod(call, row.id);
      auto& entry = *reply.mutable_activityinfo()->add_activities();
      entry.set_id(row.id);
      entry.set_time(period.time);
      entry.set_forever(period.forever);
      entry.set_show(period.show);
      entry.set_cycle(period.cycle);
    }
  });
  server.onGrant("activity", [](const Player& player, const auto& numbers) {
    // The calendar is shared, so a grant to one player moves the start for everyone.
    for (const int id : numbers) player.shared<ActivityCalendar>().granted[id] = player.now();
  });
}

}  // namespace tarvo::devserver
