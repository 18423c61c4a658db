/*
 * Keeps a dated ledger of the diamonds each player bought and spent, and answers sums, day counts
 * and yes-or-no questions by walking it. Entries are only appended here, never merged, so any
 * starting time can be asked about.
 */
#include "devserver/recharges.h"

#include <algorithm>
#include <set>

#include "base/calendar.h"
#include "devserver/activities.h"
#include "devserver/dev_server.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

// The shift comes before the division so that days turn at the server's midnight, not at UTC's.
// With a shift of 28800 seconds, stamp 57599 falls on day 0 and 57600 on day 1.
int dayOf(std::int64_t stamp) { return static_cast<int>((stamp + DevServer::TIME_ZONE) / SECONDS_PER_DAY); }

}  // namespace

void noteRecharge(const Player& player, int diamonds) {
  if (diamonds <= 0) return;
  // Asked before the payment is entered, since the entry can change the answer: the reminder goes
  // out only when this payment made the reward wait.
  const bool new_daily_waited = newDailyRechargeWaits(player);
  player.state<RechargeLedger>().payments.push_back({.at = player.now(), .diamonds = diamonds});
  remindRechargeWelfare(player, diamonds);
  if (!new_daily_waited && newDailyRechargeWaits(player)) remindNewDailyRecharge(player);
}

bool hasRecharged(const Player& player) { return !player.state<RechargeLedger>().payments.empty(); }

int rechargedSince(const Player& player, std::int64_t from) {
  int total = 0;
  for (const RechargePayment& payment : player.state<RechargeLedger>().payments) {
    if (payment.at >= from) total += payment.diamonds;
  }
  return total;
}

int daysRechargedSince(const Player& player, std::int64_t from) {
  // The set drops repeats: three payments over two days count as 2.
  std::set<int> days;
  for (const RechargePayment& payment : player.state<RechargeLedger>().payments) {
    if (payment.at >= from) days.insert(dayOf(payment.at));
  }
  return static_cast<int>(days.size());
}

void noteSpending(const Player& player, int diamonds) {
  if (diamonds > 0) player.state<RechargeLedger>().spending.push_back({.at = player.now(), .diamonds = diamonds});
}

int spentSince(const Player& player, std::int64_t from) {
  int total = 0;
  for (const RechargePayment& payment : player.state<RechargeLedger>().spending) {
    if (payment.at >= from) total += payment.diamonds;
  }
  return total;
}

bool rechargedToday(const Player& player) {
  const auto& payments = player.state<RechargeLedger>().payments;
  return std::ranges::any_of(payments,
                             [&](const RechargePayment& payment) { return dayOf(payment.at) == serverDay(player); });
}

}  // namespace tarvo::devserver
