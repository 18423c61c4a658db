// The seeded generator behind every draw that can change a battle. Its algorithm and its range mapping are our own, so
// one seed gives the same draws with any compiler and standard library. Never make two draws in one expression: their
// order would be the compiler's choice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tarvo {

class BattleRandom {
 public:
  explicit BattleRandom(std::uint64_t seed = 0) : state_(seed) {}

  void seed(std::uint64_t seed) { *this = BattleRandom(seed); }
  // Draws since seeding: the first thing to compare when two runs drift apart.
  std::uint64_t draws() const { return draws_; }

  // A whole number from [low, high]; low when the range is empty. Always one draw.
  int between(int low, int high);
  // A place in a list of `size` elements, counting from 0.
  std::size_t index(std::size_t size) { return static_cast<std::size_t>(between(0, static_cast<int>(size) - 1)); }
  // A fraction from [0, 1).
  double fraction();

  // One draw each, whatever the chance. A chance that is not a number fails.
  bool isHit(double ten_thousandths) { return between(1, 10000) <= ten_thousandths; }
  bool isHit_100(double percent) { return between(1, 100) <= percent; }

  // The same elements in random order, one draw per element.
  template <typename T>
  std::vector<T> arrayRandom(std::vector<T> list) {
    std::vector<T> result;
    result.reserve(list.size());
    while (!list.empty()) {
      const auto picked = list.begin() + static_cast<std::ptrdiff_t>(index(list.size()));
      result.push_back(std::move(*picked));
      list.erase(picked);
    }
    return result;
  }

  // Shuffles in place. With `count`, only that many leading places are drawn for.
  template <typename T>
  void permute(std::span<T> list, std::size_t count = SIZE_MAX) {
    for (std::size_t i = 0; i < list.size() && i < count; ++i) std::swap(list[i], list[i + index(list.size() - i)]);
  }

  // `count` distinct numbers from [low, high] in draw order, or nothing when the range holds too few.
  std::optional<std::vector<int>> getNRandom(int low, int high, int count, std::span<const int> excluded = {});

 private:
  std::uint64_t next();

  std::uint64_t state_;
  std::uint64_t draws_ = 0;
};

// A ring of fractions drawn ahead, for choices that must not disturb the battle's generator because their outcome
// goes into the record instead (deck order, fallback spawn places).
class RandomSequence {
 public:
  void buildRandomSequence(int count, std::uint64_t seed);
  // A whole number from [low, high] whose two ends are half as likely as the rest; low while nothing is built.
  int mRandom(int low, int high);

 private:
  std::vector<double> fractions_;
  std::size_t next_ = 0;
};

}  // namespace tarvo
