/*
 * Keeps the set of claimed tiers as the single record: a claim is checked before it is inserted,
 * and the masks are worked out from the set at each call.
 */
#include "devserver/claims.h"

#include <algorithm>

#include "devserver/results.h"

namespace tarvo::devserver {
namespace {

constexpr int MASK_BITS = 32;

}  // namespace

void Claims::claim(int tier, bool due) {
  // Asked first, so a tier already taken is refused as such even when it is no longer due.
  require(!has(tier), ERR_ALREADY_CLAIMED);
  require(due, ERR_NOT_FINISHED);
  tiers_.insert(tier);
}

void from_json(const Json& stored, Claims& claims) {
  claims.tiers_.clear();
  if (!stored.is_number_integer()) {
    stored.get_to(claims.tiers_);
    return;
  }
  for (int tier = 1; tier <= stored.get<int>(); ++tier) claims.tiers_.insert(tier);
}

std::int32_t Claims::oneBitMask(int first_bit) const {
  std::uint32_t mask = 0;
  for (const int tier : tiers_) {
    const int bit = first_bit + tier - 1;
    if (tier >= 1 && bit >= 0 && bit < MASK_BITS) mask |= 1U << bit;
  }
  return static_cast<std::int32_t>(mask);
}

std::int32_t Claims::twoBitMask(int count, const std::function<bool(int)>& due) const {
  std::uint32_t mask = 0;
  for (int tier = 1; tier <= std::min(count, MASK_BITS / 2); ++tier) {
    // With a count of 3, tier 1 claimed and tier 2 due, the states 2, 1 and 0 give 2 | 1 << 2 = 6.
    const std::uint32_t state = has(tier) ? 2 : due(tier) ? 1 : 0;
    mask |= state << (2 * tier - 2);
  }
  return static_cast<std::int32_t>(mask);
}

}  // namespace tarvo::devserver
