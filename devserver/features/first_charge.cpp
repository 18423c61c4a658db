// The reward for a player's first recharge, whatever was bought.
#include "proto/activity.h"

#include "config/economy_codes.h"
#include "devserver/activities.h"
#include "devserver/claims.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/recharges.h"

namespace tarvo::devserver {
namespace {

constexpr int FIRST_CHARGE_DROP = 32001;
constexpr int THE_REWARD = 1;

enum FirstChargeFlag { NOT_RECHARGED = 0, WAITING = 1, COLLECTED = 2 };

struct FirstCharge {
  Claims claimed;
  TARVO_STORED(FirstCharge, claimed)
};

}  // namespace

int firstChargeFlag(const Player& player) {
  if (player.state<FirstCharge>().claimed.has(THE_REWARD)) return COLLECTED;
  return hasRecharged(player) ? WAITING : NOT_RECHARGED;
}

void installFirstCharge(DevServer& server) {
  server.on(pb::CSActivityCmd_FetchFirst, [](Call& call, const auto&, pb::activity::FetchFirstRsp& reply) {
    reply.set_flag(firstChargeFlag(call));
    *reply.mutable_list() = packItems(rollDrop(call, FIRST_CHARGE_DROP));
  });
  server.on(pb::CSActivityCmd_AwardFirst, [](Call& call, const auto&, pb::activity::AwardFirstRsp& reply) {
    call.state<FirstCharge>().claimed.claim(THE_REWARD, hasRecharged(call));
    *reply.mutable_list() = giveDrop(call, FIRST_CHARGE_DROP);
  });
  // Diamonds bought as the store's payment would credit them, for tests and journeys that skip the payment.
  server.onGrant("recharge", [](const Player& player, const auto& numbers) {
    give(player, ITEM_ID_DIAMOND, numbers.at(0));
    give(player, ITEM_ID_VIP_EXP, numbers.at(0));
    noteRecharge(player, numbers.at(0));
  });
}

}  // namespace tarvo::devserver
