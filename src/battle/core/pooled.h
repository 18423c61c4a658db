// Objects that a battle makes and drops by the thousand (buffs, shots), kept in a pool of memory of their owner's, so
// that the room of a spent one serves the next instead of the heap.
#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <new>
#include <type_traits>
#include <utility>

namespace tarvo {

// Gives an object back to the pool it came from. The size is that of the class it was made as, which may be larger
// than the one the pointer names: the destructor must be virtual for such a pointer.
struct PooledDelete {
  std::pmr::memory_resource* pool = nullptr;
  std::size_t size = 0;
  std::size_t align = alignof(std::max_align_t);

  template <class T>
  void operator()(T* object) const {
    std::destroy_at(object);
    pool->deallocate(const_cast<std::remove_const_t<T>*>(object), size, align);
  }
};

template <class T>
using Pooled = std::unique_ptr<T, PooledDelete>;

// A pool for one owner: not shared between threads, and it must outlive every object made from it.
using ObjectPool = std::pmr::unsynchronized_pool_resource;

template <class T, class... Args>
Pooled<T> makePooled(std::pmr::memory_resource& pool, Args&&... args) {
  void* room = pool.allocate(sizeof(T), alignof(T));
  try {
    return Pooled<T>(::new (room) T(std::forward<Args>(args)...), PooledDelete{&pool, sizeof(T), alignof(T)});
  } catch (...) {
    pool.deallocate(room, sizeof(T), alignof(T));
    throw;
  }
}

}  // namespace tarvo
