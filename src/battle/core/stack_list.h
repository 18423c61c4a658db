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

  // Lends the room on the stack to the list's first reservation, and the heap to any after it outgrows that: unlike a
  // monotonic buffer it asks nothing of the runtime to be set up and taken down, which every walk of a list pays.
  class Room final : public std::pmr::memory_resource {
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
      if (!lent_ && bytes <= storage_.size() && alignment <= alignof(T)) {
        lent_ = true;
        return storage_.data();
      }
      return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* place, std::size_t bytes, std::size_t alignment) override {
      if (place == storage_.data()) {
        lent_ = false;
      } else {
        std::pmr::new_delete_resource()->deallocate(place, bytes, alignment);
      }
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    alignas(T) std::array<std::byte, INLINE_ITEMS * sizeof(T)> storage_;
    bool lent_ = false;
  };

  Room room_;
  std::pmr::vector<T> items_{&room_};
};

}  // namespace tarvo
