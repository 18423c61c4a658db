// The growth fund: bought once for diamonds from a VIP level, it pays for levels reached and for the number of
// players on the server who bought it.
#include "proto/activity.h"

#include <set>

#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/activity_grow_info.h"
#include "config/tables/param_base_config.h"
#include "devserver/activities.h"
#include "devserver/claims.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/tasks.h"

namespace tarvo::devserver {
namespace {

constexpr int KIND_STRIDE = 1000;
constexpr int BY_LEVEL = 1;
constexpr int REMIND_GROW_FUND = 17;

struct GrowingFund {
  bool bought = false;
  Claims claimed;      // by reward id
  std::set<int> told;  // rewards that a reminder has said are reached
  TARVO_STORED(GrowingFund, bought, claimed, told)
};

// Everyone's, on the server.
struct FundBuyers {
  int count = 0;
  TARVO_STORED(FundBuyers, count)
};

// Bit n of a kind's mask for its reward KIND_STRIDE * kind + n.
std::int32_t claimedMask(const GrowingFund& fund, int kind) {
  std::uint32_t mask = 0;
  for (const int id : fund.claimed.tiers()) {
    if (id / KIND_STRIDE == kind && id % KIND_STRIDE < 32) mask |= 1U << (id % KIND_STRIDE);
  }
  return static_cast<std::int32_t>(mask);
}

void fetch(Call& call, const pb::Pad1&, pb::activity::GrowthFundFetchRsp& reply) {
  const GrowingFund& fund = call.state<GrowingFund>();
  reply.set_isbought(fund.bought ? 1 : 0);
  reply.set_boughtnum(call.shared<FundBuyers>().count);
  reply.set_fundinfofirst(claimedMask(fund, BY_LEVEL));
  reply.set_fundinfosecond(claimedMask(fund, BY_LEVEL + 1));
}

void buy(Call& call, const pb::Pad1&, pb::activity::BuyGrowthFundRsp&) {
  GrowingFund& fund = call.state<GrowingFund>();
  require(!fund.bought, ERR_ALREADY_CLAIMED);
  require(call.state<Role>().vip_lv >= call.config().param(Param::GROWING_FUND_VIP_LEVEL), ERR_VIP_NOT_ENOUGH);
  pay(call, ITEM_ID_DIAMOND, call.config().param(Param::GROWING_FUND_PRICE));
  fund.bought = true;
  ++call.shared<FundBuyers>().count;
}

bool reached(const Player& player, const ActivityGrowInfoRow& row) {
  return (row.type_reward == BY_LEVEL ? levelOf(player) : player.shared<FundBuyers>().count) >= row.type_num;
}

void award(Call& call, const pb::activity::GrowthFundAwardReq& request, pb::activity::GrowthFundAwardRsp& reply) {
  const ActivityGrowInfoRow& row = required(call.config().read(ACTIVITY_GROW_INFO, request.awardid()), ERR_ILLEGAL_REQ);
  GrowingFund& fund = call.state<GrowingFund>();
  require(fund.bought, ERR_NOT_FINISHED);
  fund.claimed.claim(row.id, reached(call, row));
  reply.set_awardid(row.id);
  *reply.mutable_list() = give(call, {{row.item_id, row.item_num}});
}

}  // namespace

void remindGrowingFund(const Player& player) {
  GrowingFund* fund = player.existing<GrowingFund>();
  if (!fund || !fund->bought) return;
  bool fresh = false;
  for (const ActivityGrowInfoRow& row : player.config().rows(ACTIVITY_GROW_INFO)) {
    if (!fund->claimed.has(row.id) && reached(player, row)) fresh = fund->told.insert(row.id).second || fresh;
  }
  if (!fresh) return;
  pushRemind(player, REMIND_GROW_FUND);
}

void installGrowingFund(DevServer& server) {
  server.on(pb::CSActivityCmd_GrowthFundFetch, fetch);
  server.on(pb::CSActivityCmd_BuyGrowthFund, buy);
  server.on(pb::CSActivityCmd_GrowthFundAward, award);
  // Buyers of other players, for tests and journeys.
  server.onGrant("fund_buyers",
                 [](const Player& player, const auto& numbers) { player.shared<FundBuyers>().count += numbers.at(0); });
}

}  // namespace tarvo::devserver
