/*
 * Decodes the server's reward states into tiers and answers what can be claimed and in which order
 * tiers are listed. The mask functions work on plain numbers and know nothing of the tiers; the
 * apply methods use them to overwrite the state of every tier held. Tiers must therefore be added
 * before states are applied, since a state for an absent tier is not kept for later.
 */
#include "models/flows/reward_tiers.h"

#include <algorithm>

#include "base/log.h"
#include "models/bag/routes.h"

namespace tarvo {
namespace {

constexpr int MASK_BITS = 32;
constexpr int TWO_BIT_TIERS = MASK_BITS / 2;

// The range check comes before any shift, because shifting 32 bits by 32 or more is undefined.
// With first_bit 1, tier 31 owns bit 31 and tier 32 has none.
std::optional<int> bitOf(int number, int first_bit) {
  const int bit = first_bit + number - 1;
  if (number < 1 || bit < 0 || bit >= MASK_BITS) return std::nullopt;
  return bit;
}

TierState stateFrom(int value) {
  return value == 1 ? TierState::CLAIMABLE : value == 2 ? TierState::CLAIMED : TierState::NOT_REACHED;
}

}  // namespace

// The conversion wraps modulo 2^32, so -1 becomes a mask with all 32 bits set.
std::uint32_t maskFromWire(std::int64_t value) { return static_cast<std::uint32_t>(value); }

bool OneBitMask::isSet(std::int64_t wire, int number) const {
  const auto bit = bitOf(number, first_bit);
  return bit && (maskFromWire(wire) >> *bit & 1U) != 0;
}

std::int64_t OneBitMask::with(std::int64_t wire, int number) const {
  const auto bit = bitOf(number, first_bit);
  return bit ? static_cast<std::int64_t>(maskFromWire(wire) | 1U << *bit) : wire;
}

TierState twoBitState(std::int64_t wire, int number) {
  if (number < 1 || number > TWO_BIT_TIERS) return TierState::NOT_REACHED;
  return stateFrom(static_cast<int>(maskFromWire(wire) >> (2 * number - 2) & 3U));
}

std::int64_t withTwoBitState(std::int64_t wire, int number, TierState state) {
  if (number < 1 || number > TWO_BIT_TIERS) return wire;
  const int low = 2 * number - 2;
  // Both bits are cleared before the new state goes in: CLAIMED (2) laid over CLAIMABLE (1) would
  // give 3, which reads as not reached. Tier 3 has its low bit at 4, so CLAIMED is written as 2 <<
  // 4 = 32.
  const std::uint32_t cleared = maskFromWire(wire) & ~(3U << low);
  return static_cast<std::int64_t>(cleared | static_cast<std::uint32_t>(state) << low);
}

void RewardTiers::add(RewardTier tier) {
  if (find(tier.id)) return logWarn("[RewardTiers] A second tier {} is left out", tier.id);
  const auto place = std::ranges::upper_bound(tiers_, tier.id, {}, &RewardTier::id);
  tiers_.insert(place, std::move(tier));
}

const RewardTier* RewardTiers::find(int id) const {
  const auto found = std::ranges::find(tiers_, id, &RewardTier::id);
  return found == tiers_.end() ? nullptr : &*found;
}

RewardTier* RewardTiers::findMutable(int id) { return const_cast<RewardTier*>(find(id)); }

// The pointers lead into tiers_, so add() or clear() makes the list invalid.
std::vector<const RewardTier*> RewardTiers::ordered(TierOrder order) const {
  std::vector<const RewardTier*> listed;
  for (const RewardTier& tier : tiers_) listed.push_back(&tier);
  // Lower ranks come first. With tiers 1 and 2 claimed, 3 not reached and 4 claimable, the default
  // order is 3, 4, 1, 2; with claimable_first and DESCENDING it is 4, 3, 2, 1.
  const auto rank = [order](const RewardTier* tier) {
    if (tier->state == TierState::CLAIMED) return 2;
    return order.claimable_first && tier->state == TierState::NOT_REACHED ? 1 : 0;
  };
  std::ranges::stable_sort(listed, [&](const RewardTier* a, const RewardTier* b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    const bool descending = rank(a) == 2 && order.claimed == ClaimedOrder::DESCENDING;
    return descending ? a->id > b->id : a->id < b->id;
  });
  return listed;
}

void RewardTiers::applyOneBit(std::int64_t claimed, OneBitMask coding,
                              const std::function<bool(const RewardTier&)>& reached) {
  for (RewardTier& tier : tiers_) {
    // The claimed bit wins: `reached` is not asked about a tier that is already claimed.
    if (coding.isSet(claimed, tier.number)) {
      tier.state = TierState::CLAIMED;
    } else {
      tier.state = reached(tier) ? TierState::CLAIMABLE : TierState::NOT_REACHED;
    }
  }
}

void RewardTiers::applyTwoBit(std::int64_t states) {
  for (RewardTier& tier : tiers_) tier.state = twoBitState(states, tier.number);
}

void RewardTiers::applyStates(const std::vector<std::pair<int, int>>& states) {
  // Everything is reset first, or a tier missing from the list would keep its former state.
  for (RewardTier& tier : tiers_) tier.state = TierState::NOT_REACHED;
  for (const auto& [id, state] : states) setState(id, stateFrom(state));
}

bool RewardTiers::setState(int id, TierState state) {
  RewardTier* tier = findMutable(id);
  if (!tier) {
    logWarn("[RewardTiers] The server speaks of the unknown tier {}", id);
    return false;
  }
  tier->state = state;
  return true;
}

bool RewardTiers::hasClaimable() const {
  return std::ranges::any_of(tiers_, [](const RewardTier& tier) { return tier.state == TierState::CLAIMABLE; });
}

Verdict canClaimTier(std::optional<TierState> state) {
  if (!state) return refuse("REWARD_TIER_UNKNOWN");
  if (*state == TierState::CLAIMED) return refuse("REWARD_TIER_CLAIMED");
  if (*state == TierState::NOT_REACHED) return refuse("REWARD_TIER_NOT_REACHED");
  return ALLOWED;
}

Verdict RewardTiers::canClaim(int id) const {
  const RewardTier* tier = find(id);
  return canClaimTier(tier ? std::optional(tier->state) : std::nullopt);
}

bool RewardTiers::onClaimed(int id) {
  // The flag must be read before the state changes. Claiming one of two claimable tiers returns
  // false, claiming the last returns true.
  const bool red_before = hasClaimable();
  setState(id, TierState::CLAIMED);
  return hasClaimable() != red_before;
}

void RewardTiers::showGained(ItemList items) { utils::showGainItemsLayer(std::move(items)); }

}  // namespace tarvo
