// The recharge gifts: each single recharge earns one claim of the richest gift whose amount it reaches, up to that
// gift's limit, while the activity runs. The table holds a few sets of gifts, which the cycles take in turn.
#include "proto/activity.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/lookup.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/activity_recharge_welfare_config.h"
#include "devserver/activities.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/recharges.h"
#include "devserver/results.h"
#include "devserver/tasks.h"

namespace tarvo::devserver {
namespace {

// A gift's id divided by this names its set: 1001 and 1002 belong to set 1, 2001 to set 2.
constexpr int SET_STRIDE = 1000;
constexpr int REMIND_RECHARGE_WELFARE = 22;

struct RechargeWelfare {
  int cycle = 0;             // of the activity, whose claims these are
  std::map<int, int> taken;  // gift id to claims made
  TARVO_STORED(RechargeWelfare, cycle, taken)
};

// A view built anew for each request. The rows point into the config and state points at the
// player's stored record, so even a const Gifts can change the claims.
struct Gifts {
  ActivityPeriod period;
  std::vector<const ActivityRechargeWelfareRow*> rows;  // by amount, the smallest first
  RechargeWelfare* state = nullptr;

  // The gift that a recharge of so many diamonds earns: the richest whose amount it reaches.
  const ActivityRechargeWelfareRow* earnedBy(int diamonds) const {
    // The rows ascend by amount, so the last one that passes is the richest. With amounts 60, 300
    // and 980, a recharge of 500 ends on 300, and one of 50 earns null.
    const ActivityRechargeWelfareRow* earned = nullptr;
    for (const ActivityRechargeWelfareRow* row : rows) {
      if (diamonds >= row->welfare_recharge) earned = row;
    }
    return earned;
  }

  // Counted from the ledger on each call, not stored. Payments from before this period don't
  // count, and the sum stops at the gift's limit. The addresses can be compared because the gifts
  // passed in come from the same config rows.
  int earned(const Player& player, const ActivityRechargeWelfareRow& gift) const {
    int count = 0;
    for (const RechargePayment& payment : player.state<RechargeLedger>().payments) {
      count += payment.at >= period.started && earnedBy(payment.diamonds) == &gift;
    }
    return std::min(count, gift.welfare_limited);
  }
  int taken(const ActivityRechargeWelfareRow& gift) const { return lookupOr(state->taken, gift.id, 0); }
  // Never below zero, even if the limit in the table has dropped under the claims already made: 3
  // taken of a limit of 2 gives 0, not -1.
  int waiting(const Player& player, const ActivityRechargeWelfareRow& gift) const {
    return std::max(0, earned(player, gift) - taken(gift));
  }
};

// None while the activity is not running.
std::optional<Gifts> presentGifts(const Player& player) {
  Gifts gifts{.period = activityPeriod(player, ACTIVITY_ID_RECHARGE_SPECIAL_GIFT)};
  if (gifts.period.time <= 0) return std::nullopt;
  std::set<int> sets;
  for (const ActivityRechargeWelfareRow& row : player.config().rows(ACTIVITY_RECHARGE_WELFARE_CONFIG)) {
    sets.insert(row.id / SET_STRIDE);
  }
  if (sets.empty()) return std::nullopt;
  // The set is ordered, so cycle 1 takes the lowest set. With three sets, cycle 4 gives (4 - 1) %
  // 3 = 0 and starts over with the first.
  const int set = *std::next(sets.begin(), (gifts.period.cycle - 1) % std::ssize(sets));
  for (const ActivityRechargeWelfareRow& row : player.config().rows(ACTIVITY_RECHARGE_WELFARE_CONFIG)) {
    if (row.id / SET_STRIDE == set) gifts.rows.push_back(&row);
  }
  // earnedBy relies on this order. Among gifts of equal amount the table's order stays, and the
  // later one wins.
  std::ranges::stable_sort(gifts.rows, {}, &ActivityRechargeWelfareRow::welfare_recharge);
  gifts.state = &player.state<RechargeWelfare>();
  // Claims of an earlier cycle are dropped here, before anything reads them. A mere look at the
  // gifts is therefore enough to reset the stored record.
  if (gifts.state->cycle != gifts.period.cycle) *gifts.state = {.cycle = gifts.period.cycle, .taken = {}};
  return gifts;
}

Gifts runningGifts(const Player& player) {
  std::optional<Gifts> gifts = presentGifts(player);
  require(gifts.has_value(), ERR_ACTIVITY_NOT_OPEN);
  return *gifts;
}

void fetch(Call& call, const pb::Pad1&, pb::activity::RechargeWelfareFetchRsp& reply) {
  const Gifts gifts = runningGifts(call);
  for (const ActivityRechargeWelfareRow* row : gifts.rows) {
    auto& gift = *reply.add_awarditems();
    gift.set_awardid(row->id);
    gift.set_welfarerecharge(row->welfare_recharge);
    gift.set_welfarelimited(row->welfare_limited);
    gift.set_dropid(row->drop_id);
    auto& counts = *reply.add_items();
    counts.set_id(row->id);
    counts.set_hadgottimes(gifts.taken(*row));
    counts.set_cangettimes(gifts.waiting(call, *row));
  }
}

void award(Call& call, const pb::activity::RechargeWelfareAwardReq& request,
           pb::activity::RechargeWelfareAwardRsp& reply) {
  const Gifts gifts = runningGifts(call);
  const auto row = std::ranges::find(gifts.rows, request.awardid(), &ActivityRechargeWelfareRow::id);
  require(row != gifts.rows.end(), ERR_ILLEGAL_REQ);
  // The limit is tested first because waiting is also 0 once it is reached; the other way round, a
  // player with no claims left would be told the recharge is missing.
  require(gifts.taken(**row) < (*row)->welfare_limited, ERR_TIMES_LIMIT);
  require(gifts.waiting(call, **row) > 0, ERR_NOT_FINISHED);
  // This writes through the pointer into the player's stored record, so the claim outlasts this
  // request.
  ++gifts.state->taken[(*row)->id];
  *reply.mutable_list() = giveDrop(call, (*row)->drop_id);
  reply.set_awardid((*row)->id);
}

}  // namespace

int rechargeWelfareStat(const Player& player) {
  const std::optional<Gifts> gifts = presentGifts(player);
  if (!gifts) return 0;
  return std::ranges::any_of(gifts->rows, [&](const auto* row) { return gifts->waiting(player, *row) > 0; }) ? 1 : 0;
}

// The payment must already be in the ledger, since earned counts from there. With a limit of 2 and
// both claims taken, a third recharge leaves earned at 2 and nothing is pushed.
void remindRechargeWelfare(const Player& player, int diamonds) {
  const std::optional<Gifts> gifts = presentGifts(player);
  const ActivityRechargeWelfareRow* gift = gifts ? gifts->earnedBy(diamonds) : nullptr;
  if (!gift || gifts->earned(player, *gift) <= gifts->taken(*gift)) return;
  pushRemind(player, REMIND_RECHARGE_WELFARE);
}

void installRechargeWelfare(DevServer& server) {
  server.on(pb::CSActivityCmd_OnRechargeWelfareFetch, fetch);
  server.on(pb::CSActivityCmd_OnRechargeWelfareAward, award);
}

}  // namespace tarvo::devserver
