// Short-lived lists that allocate only in a crowd.
#pragma once

#include <array>
#include <cstddef>
#include <memory_resource>
#include <span>
#include <vector>

#include "battle/core/battle_fwd.h"

namespace tarvo {

// A vector whose first elements lie on the stack.
template <typename T>
class StackList {
 public:
  StackList() { items_.reserve(INLINE_ITEMS); }
  explicit StackList(std::span<const T> items) : StackList() { items_.assign(items.begin(), items.end()); }

  std::pmr::vector<T>& items() { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  static constexpr std::size_t INLINE_ITEMS = 128;

  alignas(T) std::array<std::byte, INLINE_ITEMS * sizeof(T)> storage_;
  std::pmr::monotonic_buffer_resource memory_{storage_.data(), storage_.size()};
  std::pmr::vector<T> items_{&memory_};
};

// A copy of a list of units, for a walk during which the list itself may change: a hit can kill, summon or convert.
using UnitBuffer = StackList<BattleUnit*>;

// Calls `visit` with each unit of `units` as the list stood before the walk began. A list of one, as most target lists
// are, is walked without setting up a copy.
template <typename Visit>
void forEachOfCopy(std::span<BattleUnit* const> units, Visit&& visit) {
  if (units.empty()) return;
  if (units.size() == 1) {
    BattleUnit* const only = units.front();
    visit(*only);
    return;
  }
  for (BattleUnit* unit : UnitBuffer(units)) visit(*unit);
}

}  // namespace tarvo
