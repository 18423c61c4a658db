// Short-lived lists whose first elements lie on the stack, for a walk during which the list walked may change.
#pragma once

#include <array>
#include <cstddef>
#include <memory_resource>
#include <span>
#include <vector>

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

}  // namespace tarvo
