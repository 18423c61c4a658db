// Lists of a few pointers or numbers that live in their owner and reach the heap only when they grow long: a skill's
// units struck in one cast, a shot's units pierced.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace tarvo {

template <class T, std::size_t N>
class ShortList {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  ShortList() = default;
  ShortList(std::initializer_list<T> values) {
    for (const T& value : values) push_back(value);
  }

  T* begin() { return long_.empty() ? short_.data() : long_.data(); }
  T* end() { return begin() + size(); }
  const T* begin() const { return long_.empty() ? short_.data() : long_.data(); }
  const T* end() const { return begin() + size(); }
  std::size_t size() const { return long_.empty() ? short_size_ : long_.size(); }
  bool empty() const { return size() == 0; }
  T& operator[](std::size_t place) { return begin()[place]; }
  const T& operator[](std::size_t place) const { return begin()[place]; }
  T& back() { return end()[-1]; }
  template <class Value>
  bool contains(const Value& value) const {
    return std::find(begin(), end(), value) != end();
  }

  void push_back(const T& value) {
    if (long_.empty() && short_size_ < N) {
      short_[short_size_++] = value;
      return;
    }
    if (long_.empty()) long_.assign(short_.begin(), short_.end());
    long_.push_back(value);
  }
  // Keeps the order of the rest.
  void erase(const T* place) {
    if (!long_.empty()) {
      long_.erase(long_.begin() + (place - long_.data()));
      return;
    }
    std::copy(place + 1, static_cast<const T*>(end()), short_.begin() + (place - short_.data()));
    --short_size_;
  }
  // Keeps the room of a long list for the next time it grows.
  void clear() {
    short_size_ = 0;
    long_.clear();
  }

 private:
  // What every walk reads first comes first, so that the first few values share its cache line.
  std::vector<T> long_;  // all of them, once there are more than N
  std::size_t short_size_ = 0;
  std::array<T, N> short_{};
};

}  // namespace tarvo
