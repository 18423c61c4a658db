/*
 * Draws integers and reals from one Mersenne Twister that the current Runtime makes on first use,
 * so a new Runtime begins with a new seed.
 */
#include "base/random.h"

#include <chrono>
#include <random>

#include "base/runtime.h"

namespace tarvo {
namespace {

// Seeded with the time in whole seconds.
struct Generator {
  std::mt19937_64 bits{static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count())};
};

}  // namespace

void seedRandom(std::uint64_t seed) { service<Generator>().bits.seed(seed); }

int randomInt(int low, int high) {
  // An empty or reversed range gives `low` without a draw, so the sequence does not advance.
  return high <= low ? low : std::uniform_int_distribution(low, high)(service<Generator>().bits);
}

double randomReal(double low, double high) {
  return low + (high - low) * std::generate_canonical<double, 53>(service<Generator>().bits);
}

}  // namespace tarvo
