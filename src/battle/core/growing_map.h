// A map that only grows, for lookups made in every tick: open addressing over a table whose size is a power of two,
// reached by a multiplicative hash, so that a lookup takes no division and, mostly, one cache line of the table. The
// table is kept at most half full: most lookups of the battle's subjects find nothing, and a miss walks on to the
// first free slot, which at three quarters full lies about eight slots on, at half full two. The
// values lie apart, in the order in which they came, so that a reference to one holds while the map grows, and a walk
// over the map goes in that order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <tuple>
#include <utility>
#include <vector>

namespace tarvo {

// `Hash` gives any 64 bits of the key; the map spreads them itself.
template <typename Key, typename Value, typename Hash>
class GrowingMap {
 public:
  using Entry = std::pair<const Key, Value>;

  Value* find(const Key& key) {
    if (slots_.empty()) return nullptr;
    for (std::size_t place = placeOf(key);; place = (place + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[place];
      if (!slot.value) return nullptr;
      if (slot.key == key) return slot.value;
    }
  }
  const Value* find(const Key& key) const { return const_cast<GrowingMap&>(*this).find(key); }

  // The key's value, made from `made` if the key is new.
  template <typename... Made>
  Value& tryEmplace(const Key& key, Made&&... made) {
    if (Value* found = find(key)) return *found;
    if ((entries_.size() + 1) * 2 > slots_.size()) grow();
    Entry& entry = entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                         std::forward_as_tuple(std::forward<Made>(made)...));
    file(entry);
    return entry.second;
  }
  Value& operator[](const Key& key) { return tryEmplace(key); }

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  struct Slot {
    Key key{};
    Value* value = nullptr;  // none: the slot is free
  };

  std::size_t placeOf(const Key& key) const {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(Hash{}(key)) * 0x9e3779b97f4a7c15ULL) >> shift_);
  }

  void file(Entry& entry) {
    std::size_t place = placeOf(entry.first);
    while (slots_[place].value) place = (place + 1) & (slots_.size() - 1);
    slots_[place] = {entry.first, &entry.second};
  }

  void grow() {
    const std::size_t size = slots_.empty() ? 8 : slots_.size() * 2;
    slots_.assign(size, Slot{});
    shift_ = 64;
    for (std::size_t bits = size; bits > 1; bits /= 2) --shift_;
    for (Entry& entry : entries_) file(entry);
  }

  std::vector<Slot> slots_;
  std::deque<Entry> entries_;
  int shift_ = 64;  // 64 less the table's bits
};

}  // namespace tarvo
