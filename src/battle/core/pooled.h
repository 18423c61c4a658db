// Objects that a battle makes and drops by the thousand (buffs, shots), kept in a pool of memory of their owner's, so
// that the room of a spent one serves the next instead of the heap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarvo {

// A pool for one owner: not shared between threads, and it must outlive every object made from it. Rooms of up to
// `LARGEST` bytes come in steps of `GRAIN`; a spent room waits on the list of its step for the next of that size, and
// a new one is cut from the current block. Rooms on a cache line (a unit's) are cut on one and wait on lists of their
// own. Larger rooms, or more strictly aligned ones, go to the standard pool behind it.
// `take` and `give` are the direct calls of `makePooled` and `PooledDelete`; the memory resource's calls serve
// containers.
class ObjectPool final : public std::pmr::memory_resource {
 public:
  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  ~ObjectPool() override = default;

  void* take(std::size_t size, std::size_t align) {
    if (!small(size, align)) return other(align).allocate(size, align);
    Spent*& waiting = spentOf(size, align);
    if (Spent* spent = waiting) {
      waiting = spent->next;
      return spent;
    }
    return cut((stepOf(size) + 1) * GRAIN, align > GRAIN ? LINE : GRAIN);
  }

  void give(void* room, std::size_t size, std::size_t align) noexcept {
    if (!small(size, align)) return other(align).deallocate(room, size, align);
    Spent*& waiting = spentOf(size, align);
    waiting = ::new (room) Spent{waiting};
  }

 private:
  static constexpr std::size_t GRAIN = alignof(std::max_align_t);
  static constexpr std::size_t LINE = 64;
  static constexpr std::size_t LARGEST = 4096;
  static constexpr std::size_t FIRST_BLOCK = 64 * 1024;
  static constexpr std::size_t LARGEST_BLOCK = 256 * 1024;

  struct Spent {
    Spent* next;
  };

  static bool small(std::size_t size, std::size_t align) { return size <= LARGEST && align <= LINE; }
  // Rooms more strictly aligned come from the heap, which keeps any alignment.
  std::pmr::memory_resource& other(std::size_t align) {
    return align > GRAIN ? *std::pmr::new_delete_resource() : static_cast<std::pmr::memory_resource&>(large_);
  }
  static std::size_t stepOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / GRAIN; }
  // A room cut on a cache line may serve any object of its size, but not the other way round.
  Spent*& spentOf(std::size_t size, std::size_t align) { return (align > GRAIN ? lined_ : spent_)[stepOf(size)]; }

  void* cut(std::size_t size, std::size_t align) {
    std::size_t skip = skipTo(align);
    if (static_cast<std::size_t>(end_ - free_) < skip + size) {
      newBlock();
      skip = skipTo(align);
    }
    free_ += skip;
    return std::exchange(free_, free_ + size);
  }

  std::size_t skipTo(std::size_t align) const {
    return (align - reinterpret_cast<std::uintptr_t>(free_) % align) % align;
  }

  void newBlock() {
    const std::size_t size = blocks_.empty() ? FIRST_BLOCK : std::min(LARGEST_BLOCK, 2 * block_size_);
    blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
    block_size_ = size;
    free_ = blocks_.back().get();
    end_ = free_ + size;
  }

  void* do_allocate(std::size_t size, std::size_t align) override { return take(size, align); }
  void do_deallocate(void* room, std::size_t size, std::size_t align) override { give(room, size, align); }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  std::array<Spent*, LARGEST / GRAIN> spent_{};
  std::array<Spent*, LARGEST / GRAIN> lined_{};
  std::byte* free_ = nullptr;  // the rest of the current block
  std::byte* end_ = nullptr;
  std::size_t block_size_ = 0;
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::pmr::unsynchronized_pool_resource large_;
};

// Gives an object back to the pool it came from. The size is that of the class it was made as, which may be larger
// than the one the pointer names: the destructor must be virtual for such a pointer.
struct PooledDelete {
  ObjectPool* pool = nullptr;
  std::size_t size = 0;
  std::size_t align = alignof(std::max_align_t);

  template <class T>
  void operator()(T* object) const {
    std::destroy_at(object);
    pool->give(const_cast<std::remove_const_t<T>*>(object), size, align);
  }
};

template <class T>
using Pooled = std::unique_ptr<T, PooledDelete>;

template <class T, class... Args>
Pooled<T> makePooled(ObjectPool& pool, Args&&... args) {
  void* room = pool.take(sizeof(T), alignof(T));
  try {
    return Pooled<T>(::new (room) T(std::forward<Args>(args)...), PooledDelete{&pool, sizeof(T), alignof(T)});
  } catch (...) {
    pool.give(room, sizeof(T), alignof(T));
    throw;
  }
}

}  // namespace tarvo
