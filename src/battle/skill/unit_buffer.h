// A list of units on the stack, for walks during which the battle's own lists may change: a hit can kill, summon or
// convert. It allocates only in a crowd.
#pragma once

#include <array>
#include <cstddef>
#include <memory_resource>
#include <vector>

#include "battle/core/battle_fwd.h"

namespace tarvo {

class UnitBuffer {
 public:
  UnitBuffer() { units_.reserve(INLINE_UNITS); }
  explicit UnitBuffer(const UnitList& units) : UnitBuffer() { units_.assign(units.begin(), units.end()); }

  void push_back(BattleUnit* unit) { units_.push_back(unit); }
  auto begin() const { return units_.begin(); }
  auto end() const { return units_.end(); }

 private:
  static constexpr std::size_t INLINE_UNITS = 128;

  alignas(BattleUnit*) std::array<std::byte, INLINE_UNITS * sizeof(BattleUnit*)> storage_;
  std::pmr::monotonic_buffer_resource memory_{storage_.data(), storage_.size()};
  std::pmr::vector<BattleUnit*> units_{&memory_};
};

}  // namespace tarvo
