// The treasure feast: tiers of treasure draws made while the activity runs, each received once. The table holds a few
// sets of tiers, which the cycles take in turn.
#include "proto/activity.h"

#include <algorithm>
#include <set>

#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/activity_treasure_feast_config.h"
#include "devserver/activities.h"
#include "devserver/claims.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/results.h"
#include "devserver/tasks.h"

namespace tarvo::devserver {
namespace {

// A row's id is its set times this plus its place, so 2003 is place 3 of set 2. Places start at 1
// and must stay below 1000.
constexpr int SET_STRIDE = 1000;
constexpr int REMIND_TREASURE_FEAST = 21;

struct TreasureFeast {
  int cycle = 0;  // of the activity, whose draws and claims these are
  int draws = 0;
  Claims received;  // by the tiers' places
  TARVO_STORED(TreasureFeast, cycle, draws, received)
};

// A view built anew for each call: the tiers point at config rows and state at the player's stored
// record. Writes through state therefore reach the record even from a const or copied Feast.
struct Feast {
  std::vector<const ActivityTreasureFeastRow*> tiers;  // place n at n - 1
  TreasureFeast* state = nullptr;

  // Tells whether enough draws were made, not whether the tier was received. A place outside the
  // set is never due.
  bool due(int place) const {
    return place >= 1 && place <= std::ssize(tiers) && state->draws >= tiers[place - 1]->extract_num;
  }
  bool anyWaiting() const {
    for (int place = 1; place <= std::ssize(tiers); ++place) {
      if (due(place) && !state->received.has(place)) return true;
    }
    return false;
  }
};

// None while the activity is not running.
std::optional<Feast> presentFeast(const Player& player) {
  const ActivityPeriod period = activityPeriod(player, ACTIVITY_ID_TREASURE_FEAST);
  if (period.time <= 0) return std::nullopt;
  // Being ordered and free of duplicates, this makes the sets take turns by rising number,
  // whatever the order of the rows.
  std::set<int> sets;
  for (const ActivityTreasureFeastRow& row : player.config().rows(ACTIVITY_TREASURE_FEAST_CONFIG)) {
    sets.insert(row.id / SET_STRIDE);
  }
  if (sets.empty()) return std::nullopt;
  // Cycles count from 1: with three sets, cycle 1 takes the first, cycle 3 the third, and cycle 4
  // the first again.
  const int set = *std::next(sets.begin(), (period.cycle - 1) % std::ssize(sets));
  Feast feast{.state = &player.state<TreasureFeast>()};
  for (int place = 1;; ++place) {
    const auto* row = player.config().read(ACTIVITY_TREASURE_FEAST_CONFIG, set * SET_STRIDE + place);
    // The first missing place ends the set, so places must be numbered without gaps or the later
    // tiers are not found.
    if (!row) break;
    feast.tiers.push_back(row);
  }
  // A new cycle drops the draws and claims of the old one the first time anything asks for the
  // feast.
  if (feast.state->cycle != period.cycle) *feast.state = {.cycle = period.cycle};
  return feast;
}

Feast runningFeast(const Player& player) {
  std::optional<Feast> feast = presentFeast(player);
  require(feast.has_value(), ERR_ACTIVITY_NOT_OPEN);
  return *feast;
}

void fetch(Call& call, const pb::Pad1&, pb::activity::TreasureFeastFetchRsp& reply) {
  const Feast feast = runningFeast(call);
  reply.set_boughtnum(feast.state->draws);
  reply.set_awardinfo(feast.state->received.oneBitMask(1));
  for (const ActivityTreasureFeastRow* row : feast.tiers) {
    auto& tier = *reply.add_awarditems();
    tier.set_awardid(row->id);
    tier.set_extractnum(row->extract_num);
    tier.set_dropid(row->drop_id);
  }
}

void award(Call& call, const pb::activity::TreasureFeastAwardReq& request, pb::activity::TreasureFeastAwardRsp& reply) {
  const Feast feast = runningFeast(call);
  const int place = request.awardid() % SET_STRIDE;
  // The whole id is compared because the place alone is ambiguous: 1002 and 2002 are both place 2,
  // but only the one from the present set may be claimed.
  require(place >= 1 && place <= std::ssize(feast.tiers) && feast.tiers[place - 1]->id == request.awardid(),
          ERR_ILLEGAL_REQ);
  feast.state->received.claim(place, feast.due(place));
  *reply.mutable_list() = giveDrop(call, feast.tiers[place - 1]->drop_id);
  reply.set_awardid(request.awardid());
}

}  // namespace

void noteTreasureDraws(const Player& player, int count) {
  const std::optional<Feast> feast = presentFeast(player);
  if (!feast || count <= 0) return;
  // Taken before the draws are added, so that a reminder goes out only when the first award starts
  // waiting. With tiers at 10 and 20, going from 8 draws to 13 reminds; going on to 23 with the
  // first still unclaimed does not.
  const bool waited = feast->anyWaiting();
  feast->state->draws += count;
  if (waited || !feast->anyWaiting()) return;
  pushRemind(player, REMIND_TREASURE_FEAST);
}

int treasureFeastStat(const Player& player) {
  const std::optional<Feast> feast = presentFeast(player);
  return feast && feast->anyWaiting() ? 1 : 0;
}

void installTreasureFeast(DevServer& server) {
  server.on(pb::CSActivityCmd_OnTreasureFeastFetch, fetch);
  server.on(pb::CSActivityCmd_OnTreasureFeastAward, award);
}

}  // namespace tarvo::devserver
