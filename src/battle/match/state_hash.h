// A fingerprint of a battle's present state, for telling whether two runs are the same battle.
#pragma once

#include <cstdint>

#include "battle/core/battle_fwd.h"
#include "battle/core/hash_chain.h"

namespace tarvo {

// Covers the clock, the generator, every unit and projectile, and the cards. Power is left out: in a ranked match each
// client pays only for its own cards. Pass the previous tick's hash as `chain` to fingerprint a whole battle.
std::uint64_t stateHash(const BattleEngine& engine, std::uint64_t chain = 0);

// Notes in `chain` the values that stateHash mixes, so that its hash is stateHash(engine, its hash before). The engine
// works off a chain of its own (BattleEngine::tickHashes) between its updates of objects in the next tick.
void noteState(HashChain& chain, const BattleEngine& engine);

}  // namespace tarvo
