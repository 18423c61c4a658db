// The cumulative spending: tiers of diamonds spent within the activity's present cycle.
#include "proto/activity.h"

#include <array>

#include "config/constants.h"
#include "devserver/activities.h"
#include "devserver/claims.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/recharges.h"

namespace tarvo::devserver {
namespace {

// The total of diamonds that reaches the tier, and the drop it pays.
struct SpendingTier {
  int spent = 0;
  int drop_id = 0;
};
// Tier n is the nth, with the id 1000 * cycle + n.
constexpr std::array TIERS{SpendingTier{200, 32501},  SpendingTier{500, 32502},  SpendingTier{1000, 32503},
                           SpendingTier{2000, 32504}, SpendingTier{5000, 32505}, SpendingTier{10000, 32506}};
constexpr int SHOWN_UNIT = 12;
// Used only for the ids sent to the client: tier 2 of cycle 3 is 3002. The tiers themselves are
// the same in each cycle.
constexpr int CYCLE_STRIDE = 1000;

// The claims belong to the stored cycle and are cleared when the activity moves on to another.
struct CumuConsume {
  int cycle = 0;
  Claims claimed;
  TARVO_STORED(CumuConsume, cycle, claimed)
};

// The spent total is read once per request, so the tiers, the masks and the reply agree with one
// another. The state pointer leads to the stored record.
struct Cycle {
  ActivityPeriod period;
  int spent = 0;
  CumuConsume* state = nullptr;
};

// Both handlers start here, which refuses them while the activity is closed and clears the claims
// of an earlier cycle before anyone reads them.
Cycle presentCycle(const Player& player) {
  Cycle cycle{.period = activityPeriod(player, ACTIVITY_ID_CUMU_CONSUME)};
  require(cycle.period.time > 0, ERR_ACTIVITY_NOT_OPEN);
  cycle.spent = spentSince(player, cycle.period.started);
  cycle.state = &player.state<CumuConsume>();
  if (cycle.state->cycle != cycle.period.cycle) *cycle.state = {.cycle = cycle.period.cycle};
  return cycle;
}

// There is no range check here, so the caller must keep the tier between 1 and the size of TIERS.
bool reached(const Cycle& cycle, int tier) { return cycle.spent >= TIERS[static_cast<std::size_t>(tier - 1)].spent; }

void fetch(Call& call, const pb::Pad1&, pb::activity::CarnivalDiamondFetchRsp& reply) {
  const Cycle cycle = presentCycle(call);
  std::uint32_t reached_mask = 0;
  for (int tier = 1; tier <= std::ssize(TIERS); ++tier) {
    auto& row = *reply.mutable_carnivaldiamondinfo()->add_cardiamond();
    row.set_id(cycle.period.cycle * CYCLE_STRIDE + tier);
    row.set_use_diamond(TIERS[static_cast<std::size_t>(tier - 1)].spent);
    row.set_drop_id(TIERS[static_cast<std::size_t>(tier - 1)].drop_id);
    row.set_unit_id(SHOWN_UNIT);
    // Tier n sets bit n - 1. With 1200 spent, tiers 1 to 3 are reached and the mask is 7.
    if (reached(cycle, tier)) reached_mask |= 1U << (tier - 1);
  }
  reply.set_curcycle(cycle.period.cycle);
  reply.set_diamonnum(cycle.spent);
  // The reached mask still includes tiers already claimed; the claims go out separately in the
  // next field, and the client needs both to tell which awards are open.
  reply.set_awardmark(static_cast<std::int32_t>(reached_mask));
  reply.set_haveawardmark(cycle.state->claimed.oneBitMask(0));
}

void award(Call& call, const pb::activity::CarnivalDiamondAwardReq& request,
           pb::activity::CarnivalDiamondAwardRsp& reply) {
  const Cycle cycle = presentCycle(call);
  const int tier = request.index();
  // This must come before reached(), which indexes TIERS without a check of its own.
  require(tier >= 1 && tier <= std::ssize(TIERS), ERR_ILLEGAL_REQ);
  // The claim is recorded before the drop below is given, and it takes the spending test as its
  // condition.
  cycle.state->claimed.claim(tier, reached(cycle, tier));
  reply.set_index(tier);
  *reply.mutable_itemlist() = giveDrop(call, TIERS[static_cast<std::size_t>(tier - 1)].drop_id);
}

}  // namespace

void installCumuConsume(DevServer& server) {
  server.on(pb::CSActivityCmd_CarnivalDiamondFetch, fetch);
  server.on(pb::CSActivityCmd_CarnivalDiamondAward, award);
}

}  // namespace tarvo::devserver
