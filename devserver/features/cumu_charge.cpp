// The cumulative recharge: tiers of diamonds bought within the activity's present cycle. The table holds a few sets of
// tiers, which the cycles take in turn.
#include "proto/activity.h"

#include <set>

#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/activity_cumu_charge_config.h"
#include "devserver/activities.h"
#include "devserver/claims.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/recharges.h"

namespace tarvo::devserver {
namespace {

// Row ids are the set's number times this stride plus the tier, so id 2003 is tier 3 of set 2.
constexpr int CYCLE_STRIDE = 1000;

// Tier numbers in the claims mean something only together with the cycle, so the two are stored
// and replaced as one.
struct CumuCharge {
  int cycle = 0;  // of the activity, whose claims these are
  Claims claimed;
  TARVO_STORED(CumuCharge, cycle, claimed)
};

// One request's view of the activity. The rows belong to the config and state points into the
// player's record, so a claim made through it changes what is stored.
struct Cycle {
  ActivityPeriod period;
  int table_cycle = 0;
  std::vector<const ActivityCumuChargeRow*> tiers;  // tier n at n - 1
  CumuCharge* state = nullptr;
};

// Refuses the request while the activity is not running.
Cycle presentCycle(const Player& player) {
  Cycle cycle{.period = activityPeriod(player, ACTIVITY_ID_CUMU_CHARGE)};
  require(cycle.period.time > 0, ERR_ACTIVITY_NOT_OPEN);
  std::set<int> sets;
  for (const ActivityCumuChargeRow& row : player.config().rows(ACTIVITY_CUMU_CHARGE_CONFIG)) {
    sets.insert(row.id / CYCLE_STRIDE);
  }
  // This also keeps the remainder below from dividing by zero.
  require(!sets.empty(), ERR_CONFIG_NOT_FOUND);
  // Activity cycles count from 1 while the sets are taken in ascending order from 0. With sets 1,
  // 2 and 3, cycle 3 takes set 3 and cycle 4 gives (4 - 1) % 3 = 0, which is set 1 again.
  cycle.table_cycle = *std::next(sets.begin(), (cycle.period.cycle - 1) % std::ssize(sets));
  // Tiers must be numbered from 1 without a gap, since the first missing id ends the list.
  for (int index = 1;; ++index) {
    const auto* row = player.config().read(ACTIVITY_CUMU_CHARGE_CONFIG, cycle.table_cycle * CYCLE_STRIDE + index);
    if (!row) break;
    cycle.tiers.push_back(row);
  }
  cycle.state = &player.state<CumuCharge>();
  // The first request in a new cycle drops the old claims. This has to happen before the state is
  // read, or last cycle's awards would count as taken in this one.
  if (cycle.state->cycle != cycle.period.cycle) *cycle.state = {.cycle = cycle.period.cycle};
  return cycle;
}

// The range is tested first, so an outside tier is simply not due and never indexes the list.
bool due(const Player& player, const Cycle& cycle, int tier) {
  return tier >= 1 && tier <= std::ssize(cycle.tiers) &&
         rechargedSince(player, cycle.period.started) >= cycle.tiers[tier - 1]->recharge_diamond;
}

void fetch(Call& call, const pb::Pad1&, pb::activity::CumulateRechargeFetchRsp& reply) {
  const Cycle cycle = presentCycle(call);
  for (const ActivityCumuChargeRow* tier : cycle.tiers) {
    auto& row = *reply.mutable_rechargetabinfo()->add_rows();
    row.set_id(tier->id);
    row.set_recharge_diamond(tier->recharge_diamond);
    row.set_drop_id(tier->drop_id);
    row.set_show_unit_id(tier->show_unit_id);
  }
  // The client gets the number of the table's set here, not the activity's own cycle, which may be
  // larger.
  reply.set_curcycle(cycle.table_cycle);
  reply.set_diamonnum(rechargedSince(call, cycle.period.started));
  reply.set_cumulaterecharawardmark(cycle.state->claimed.twoBitMask(static_cast<int>(cycle.tiers.size()),
                                                                    [&](int tier) { return due(call, cycle, tier); }));
}

void award(Call& call, const pb::activity::CumulateRechargeAwardReq& request,
           pb::activity::CumulateRechargeAwardRsp& reply) {
  const Cycle cycle = presentCycle(call);
  const int tier = request.index();
  // An unknown tier gets its own error here, and the drop lookup below relies on the range.
  require(tier >= 1 && tier <= std::ssize(cycle.tiers), ERR_ILLEGAL_REQ);
  // The claim is made before the drop is given and is told whether the tier is due.
  cycle.state->claimed.claim(tier, due(call, cycle, tier));
  giveDrop(call, cycle.tiers[tier - 1]->drop_id);
  reply.set_index(tier);
}

}  // namespace

void installCumuCharge(DevServer& server) {
  server.on(pb::CSActivityCmd_CumulateRechargeFetch, fetch);
  server.on(pb::CSActivityCmd_CumulateRechargeAward, award);
}

}  // namespace tarvo::devserver
