// Drawing by weight, without putting back.
#pragma once

#include <functional>
#include <vector>

#include "base/random.h"

namespace tarvo::utils {

// `count` of the entries, or all in their order when there are no more. `weight` is a member or a function, and
// `draw(1, total)` gives a whole number.
template <typename T, typename Weight, typename Draw>
std::vector<T> chanceRandom(std::vector<T> entries, Weight weight, std::size_t count, Draw&& draw) {
  if (entries.size() <= count) return entries;
  int total = 0;
  for (const T& entry : entries) total += std::invoke(weight, entry);

  std::vector<T> chosen;
  while (chosen.size() < count) {
    auto pick = entries.begin();
    if (total > 0) {
      int left = draw(1, total);
      while ((left -= std::invoke(weight, *pick)) > 0) ++pick;
    }
    total -= std::invoke(weight, *pick);
    chosen.push_back(std::move(*pick));
    entries.erase(pick);
  }
  return chosen;
}

template <typename T, typename Weight>
std::vector<T> chanceRandom(std::vector<T> entries, Weight weight, std::size_t count = 1) {
  return chanceRandom(std::move(entries), weight, count, randomInt);
}

}  // namespace tarvo::utils
