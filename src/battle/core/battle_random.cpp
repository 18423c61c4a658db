/*
 * Scrambles a 64-bit counter into draws, whose high bits `between` and `fraction` map to a range.
 * `getNRandom` draws through `between` and so moves the same state. `RandomSequence` fills its
 * ring from a temporary generator and afterwards only reads it round and round.
 */
#include "battle/core/battle_random.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/log.h"

namespace tarvo {

// SplitMix64.
std::uint64_t BattleRandom::next() {
  ++draws_;
  std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
  bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
  return bits ^ (bits >> 31);
}

int BattleRandom::between(int low, int high) {
  // Drawn before the range is checked, so that an empty range moves the state on too.
  const std::uint64_t bits = next() >> 32;
  if (high <= low) return low;
  const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
  // For [1, 6], bits of 0x80000000 are half of the scale: 6 / 2 = 3, which gives 4.
  return static_cast<int>(low + static_cast<std::int64_t>((bits * span) >> 32));
}

double BattleRandom::fraction() { return static_cast<double>(next() >> 11) * 0x1p-53; }

std::optional<std::vector<int>> BattleRandom::getNRandom(int low, int high, int count, std::span<const int> excluded) {
  std::vector<int> numbers;
  if (count <= 0) return numbers;

  std::set<int> taken;
  for (const int number : excluded) {
    if (number >= low && number <= high) taken.insert(number);
  }
  // Keeps the loop below from running for ever, since it redraws whenever a number is already
  // taken.
  if (std::int64_t{high} - low + 1 - std::ssize(taken) < count) {
    logWarn("GetNRandom bad args.");
    return std::nullopt;
  }
  while (std::ssize(numbers) < count) {
    const int number = between(low, high);
    if (taken.insert(number).second) numbers.push_back(number);
  }
  return numbers;
}

void RandomSequence::buildRandomSequence(int count, std::uint64_t seed) {
  // Scrambled, so that a battle seeded with the same number does not repeat these fractions.
  BattleRandom random(~seed);
  fractions_.resize(static_cast<std::size_t>(std::max(count, 0)));
  std::ranges::generate(fractions_, [&] { return random.fraction(); });
  next_ = 0;
}

int RandomSequence::mRandom(int low, int high) {
  if (fractions_.empty()) return low;
  const double fraction = fractions_[next_];
  next_ = (next_ + 1) % fractions_.size();
  // From [1, 3], fractions below 0.25 give 1, those below 0.75 give 2, the rest 3.
  return static_cast<int>(std::floor(fraction * (high - low) + low + 0.5));
}

}  // namespace tarvo
