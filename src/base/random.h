#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// The general random generator, seeded from the clock. A battle never draws from it: it has its own.
namespace tarvo {

void seedRandom(std::uint64_t seed);
// Both bounds are included.
int randomInt(int low, int high);
double randomReal(double low = 0, double high = 1);

namespace utils {

// Draws the elements out one by one; `draw(1, n)` gives the position of the next among the n that are left.
template <typename T, typename Draw>
std::vector<T> tableRandomize(std::vector<T> list, Draw&& draw) {
  std::vector<T> shuffled;
  shuffled.reserve(list.size());
  while (!list.empty()) {
    const auto drawn = list.begin() + (draw(1, static_cast<int>(list.size())) - 1);
    shuffled.push_back(std::move(*drawn));
    list.erase(drawn);
  }
  return shuffled;
}

template <typename T>
std::vector<T> tableRandomize(std::vector<T> list) {
  return tableRandomize(std::move(list), randomInt);
}

// The first `count` elements, or all if there are fewer.
template <typename T>
std::vector<T> sliceTable(std::vector<T> list, std::size_t count) {
  if (count < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(count), list.end());
  return list;
}

}  // namespace utils
}  // namespace tarvo
