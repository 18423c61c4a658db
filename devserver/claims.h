// Which reward tiers a player has claimed, checked and stored in one place for every feature that has tiers. A feature
// keeps a Claims in its state and answers with the mask its client reads:
//
//   gift.claims.claim(id, online >= GIFTS[id - 1].need_time);
//   reply.set_claimedmask(gift.claims.oneBitMask(1));
//
// A refused request keeps nothing, so a refused claim leaves every mask as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <set>

#include "devserver/player.h"

namespace tarvo::devserver {

class Claims {
 public:
  bool has(int tier) const { return tiers_.contains(tier); }
  const std::set<int>& tiers() const { return tiers_; }

  // Refuses a tier that is not due (ERR_NOT_FINISHED) or already taken (ERR_ALREADY_CLAIMED), else records it.
  void claim(int tier, bool due);
  void clear() { tiers_.clear(); }

  // Tier n (from 1) at bit first_bit + n - 1; tiers without a bit are left out. Negative once bit 31 is set.
  std::int32_t oneBitMask(int first_bit = 0) const;
  // Two bits for each tier 1 to `count` (at most 16): 2 claimed, 1 due, 0 neither.
  std::int32_t twoBitMask(int count, const std::function<bool(int)>& due) const;

  // Stored as the plain list of tiers. A number, as a chain claimed in order was once kept, reads as tiers 1 to it.
  friend void to_json(Json& stored, const Claims& claims) { stored = claims.tiers_; }
  friend void from_json(const Json& stored, Claims& claims);

 private:
  std::set<int> tiers_;
};

}  // namespace tarvo::devserver
