// What a player has recharged, and when: the activities that reward recharges read it, whatever store the diamonds
// were bought in.
#pragma once

#include <cstdint>
#include <vector>

#include "devserver/player.h"

namespace tarvo::devserver {

struct RechargePayment {
  std::int64_t at = 0;
  int diamonds = 0;
  TARVO_STORED(RechargePayment, at, diamonds)
};

struct RechargeLedger {
  std::vector<RechargePayment> payments;  // in the order they were credited
  std::vector<RechargePayment> spending;  // diamonds paid for anything
  TARVO_STORED(RechargeLedger, payments, spending)
};

// The store calls it once a paid order is credited, with the diamonds bought (not the bonus).
void noteRecharge(const Player& player, int diamonds);

bool hasRecharged(const Player& player);
// Diamonds bought from `from` (included) until now.
int rechargedSince(const Player& player, std::int64_t from);
// The server days, from `from` until now, on which the player recharged at least once.
int daysRechargedSince(const Player& player, std::int64_t from);
bool rechargedToday(const Player& player);

// Every payment in diamonds, whatever it bought.
void noteSpending(const Player& player, int diamonds);
int spentSince(const Player& player, std::int64_t from);

}  // namespace tarvo::devserver
