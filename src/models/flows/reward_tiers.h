// Rewards in tiers, each reached, claimed, or neither: the login days of an event, gifts for time online, recharge
// targets. A feature fills the tiers from its rows, decodes the server's states, and claims through them:
//
//   tiers_.applyOneBit(reply.claimedmask(), {.first_bit = 1}, [&](const RewardTier& tier) { return reached(tier); });
//   return tiers_.claim(id, claimRequest(id), [](const AwardRsp& reply) { return utils::unpackItemList(reply.list());
//   },
//                       [this](bool red_changed) { tell(red_changed); });
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "frame/request.h"
#include "frame/verdict.h"
#include "models/bag/bag_item.h"

namespace tarvo {

// As the servers number them.
enum class TierState { NOT_REACHED = 0, CLAIMABLE = 1, CLAIMED = 2 };

// A server's mask is 32 bits; a negative value is read as its unsigned equivalent.
std::uint32_t maskFromWire(std::int64_t value);

// One bit a tier. Tier n (counted from 1) owns bit first_bit + n - 1, bit 0 being the lowest: features differ on
// whether tier 1 sits at bit 0 or at bit 1. A tier without a bit reads as unset.
struct OneBitMask {
  int first_bit = 0;

  bool isSet(std::int64_t wire, int number) const;
  std::int64_t with(std::int64_t wire, int number) const;  // the bit set; unchanged for a tier without one
};

// Two bits a tier: tier n owns bits 2n - 2 (low) and 2n - 1 (high), its TierState; tiers beyond 16 and the value 3
// read as not reached.
TierState twoBitState(std::int64_t wire, int number);
std::int64_t withTwoBitState(std::int64_t wire, int number, TierState state);

// Refuses with REWARD_TIER_UNKNOWN (no state), REWARD_TIER_NOT_REACHED or REWARD_TIER_CLAIMED: for a feature that
// keeps its tiers' states in records of its own.
Verdict canClaimTier(std::optional<TierState> state);

struct RewardTier {
  int id = 0;      // as replies and claims name it
  int number = 0;  // its place in the server's masks, from 1
  int target = 0;  // what must be reached: a count, a level, seconds
  ItemList items{};
  TierState state = TierState::NOT_REACHED;
};

// Where the claimed tiers go when listed for the screen; features differ.
enum class ClaimedOrder { ASCENDING, DESCENDING };
struct TierOrder {
  bool claimable_first = false;  // else claimable and not reached together, by id
  ClaimedOrder claimed = ClaimedOrder::ASCENDING;
};

class RewardTiers {
 public:
  // By ascending id; a second tier of one id is logged and skipped.
  void add(RewardTier tier);
  void clear() { tiers_.clear(); }

  const std::vector<RewardTier>& all() const { return tiers_; }
  const RewardTier* find(int id) const;
  std::vector<const RewardTier*> ordered(TierOrder order = {}) const;

  // The states from a one-bit mask of claims: an unclaimed tier is claimable once reached.
  void applyOneBit(std::int64_t claimed, OneBitMask coding, const std::function<bool(const RewardTier&)>& reached);
  void applyTwoBit(std::int64_t states);
  // States by tier id, as some replies list them; a tier left out is not reached, an unknown id is logged and skipped.
  void applyStates(const std::vector<std::pair<int, int>>& states);
  // An unknown id is logged and changes nothing. False then.
  bool setState(int id, TierState state);

  // The red flag: some tier can be claimed.
  bool hasClaimable() const;
  // Refuses with REWARD_TIER_UNKNOWN, REWARD_TIER_NOT_REACHED or REWARD_TIER_CLAIMED.
  Verdict canClaim(int id) const;

  // Marks the tier claimed. True when the red flag changed with it.
  bool onClaimed(int id);

  // Whether a claim shows what was gained before the feature tells of the change, or after; features differ.
  enum class Shown { BEFORE_NEWS, AFTER_NEWS };

  // Checks, then sends the claim; on its reply onClaimed(), the items that `gained` reads from it shown and `changed`
  // called with whether the red flag changed, in the order `shown` says. A refusal leaves every tier as it was. The
  // tiers must live as long as the request's owner.
  template <typename RequestBlock, typename ReplyBlock, typename Gained>
  Verdict claim(int id, Request<RequestBlock, ReplyBlock> request, Gained gained, std::function<void(bool)> changed,
                Shown shown = Shown::BEFORE_NEWS) {
    if (Verdict verdict = canClaim(id); !verdict) return verdict;
    request.send([this, id, gained, changed = std::move(changed), shown](const ReplyBlock& reply) {
      ItemList items = gained(reply);
      const bool red_changed = onClaimed(id);
      if (shown == Shown::BEFORE_NEWS) showGained(std::move(items));
      if (changed) changed(red_changed);
      if (shown == Shown::AFTER_NEWS) showGained(std::move(items));
    });
    return ALLOWED;
  }

 private:
  static void showGained(ItemList items);
  RewardTier* findMutable(int id);

  std::vector<RewardTier> tiers_;
};

}  // namespace tarvo
