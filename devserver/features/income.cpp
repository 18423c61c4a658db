/*
 * Keeps each player's income as a rate per hour and an amount not yet collected, both by item id.
 * No timer runs: incomeOf adds what has accrued since the last look, so the setters and the
 * handlers go through it before touching either map. Fractions stay in the pending amounts, and
 * only whole items are shown or paid out.
 */
#include "proto/income.h"

#include <algorithm>

#include "base/calendar.h"
#include "base/numbers.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/town.h"

namespace tarvo::devserver {
namespace {

using pb::income::ItemsRsp;

struct Income {
  std::map<int, int> hourly;      // by item id
  std::map<int, double> pending;  // as of `counted_at`
  std::int64_t counted_at = 0;

  TARVO_STORED(Income, hourly, pending, counted_at)
};

Income& incomeOf(const Player& player) {
  Income& income = player.state<Income>();
  // Moves the mark to now and takes the time since the old one; a clock set back counts as 0
  // seconds. On first use the mark is 0, but no rate is set yet, so nothing accrues.
  const auto seconds = std::max<std::int64_t>(player.now() - std::exchange(income.counted_at, player.now()), 0);
  for (const auto& [item_id, count] : income.hourly) {
    // At 120 an hour, 90 seconds add 3.
    income.pending[item_id] += static_cast<double>(count * seconds) / SECONDS_PER_HOUR;
  }
  return income;
}

pb::ItemList wholeItems(const std::map<int, double>& amounts) {
  Items items;
  for (const auto& [item_id, amount] : amounts) items.push_back({item_id, floorToInt(amount)});
  return packItems(items);
}

}  // namespace

// The old rate is settled up to now before the new one replaces it.
void setHourlyIncome(const Player& player, int item_id, int count) { incomeOf(player).hourly[item_id] = count; }

void addIncome(const Player& player, int item_id, int count) { incomeOf(player).pending[item_id] += count; }

void installIncome(DevServer& server) {
  server.on(pb::CSIncomeCmd_Fetch, [](Call& call, const auto&, ItemsRsp& reply) {
    *reply.mutable_iteminfolist() = wholeItems(incomeOf(call).pending);
  });
  server.on(pb::CSIncomeCmd_GetRsc, [](Call& call, const auto& request, ItemsRsp& reply) {
    double& pending = incomeOf(call).pending[request.type()];
    // With 7.6 pending and room for 5, 5 are taken and 2.6 stay for later.
    const int taken = std::min(floorToInt(pending), storageRoom(call, request.type()));
    pending -= taken;
    *reply.mutable_iteminfolist() = give(call, {{request.type(), taken}});
  });
  server.on(pb::CSIncomeCmd_GetHourRsc, [](Call& call, const auto&, ItemsRsp& reply) {
    std::map<int, double> output = buildingOutput(call);
    for (const auto& [item_id, count] : incomeOf(call).hourly) output[item_id] += count;
    *reply.mutable_iteminfolist() = wholeItems(output);
  });

  server.onGrant("income",
                 [](const Player& player, const auto& numbers) { addIncome(player, numbers.at(0), numbers.at(1)); });
  server.onGrant("hourly", [](const Player& player, const auto& numbers) {
    setHourlyIncome(player, numbers.at(0), numbers.at(1));
  });
}

}  // namespace tarvo::devserver
