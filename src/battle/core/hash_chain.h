// A fingerprint chained over a stream of values: each value, read as a double, is mixed into the hash in its turn by
// an exclusive or, a multiply and a rotation of the hash that the value before it left. That chain of dependent steps
// takes the processor some six cycles a value whatever else it could do meanwhile, so values may be noted ahead of
// their mixing and worked off a few at a time between pieces of other work, beside which the steps run for free.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tarvo {

class HashChain {
 public:
  // Writes the values of one `note`, in order, into the room that it made for them.
  class Writer {
   public:
    template <typename... Values>
    void add(Values... values) {
      ((*next_++ = std::bit_cast<std::uint64_t>(static_cast<double>(values))), ...);
    }

   private:
    friend class HashChain;
    explicit Writer(std::uint64_t* next) : next_(next) {}
    std::uint64_t* next_;
  };

  explicit HashChain(std::uint64_t hash = 0) : hash_(hash) {}

  // Starts the chain again from `hash`, with nothing noted.
  void restart(std::uint64_t hash = 0) {
    hash_ = hash;
    noted_ = mixed_ = 0;
  }

  // Makes room for exactly `count` values, to be mixed after those noted before them, and gives what writes them.
  Writer note(std::size_t count) {
    if (mixed_ == noted_) noted_ = mixed_ = 0;  // the room serves the next values
    if (noted_ + count > room_.size()) room_.resize(std::max(2 * room_.size(), noted_ + count));
    return Writer(room_.data() + std::exchange(noted_, noted_ + count));
  }

  // What is noted and not yet mixed is to be worked off over `parts` calls of `mixSome`; with no part, at once.
  void spreadOver(std::size_t parts) {
    const std::size_t left = noted_ - mixed_;
    if (parts == 0) {
      mixUpTo(noted_);
    } else {
      step_ = (left + parts - 1) / parts;
    }
  }

  // Mixes the next values noted, as many as the last `spreadOver` gave each part.
  void mixSome() { mixUpTo(std::min(noted_, mixed_ + step_)); }

  // Mixes up to `count` of the values not yet mixed, of those that `values` has written so far: a few at a time beside
  // the noting itself, whose loads of cold lines leave the processor waiting.
  void mixWritten(const Writer& values, std::size_t count) {
    const auto written = static_cast<std::size_t>(values.next_ - room_.data());
    mixUpTo(std::min(written, mixed_ + count));
  }

  // The hash of all that was noted, mixed or not.
  std::uint64_t hash() const {
    std::uint64_t hash = hash_;
    for (std::size_t index = mixed_; index < noted_; ++index) hash = mix(hash, room_[index]);
    return hash;
  }

 private:
  static std::uint64_t mix(std::uint64_t hash, std::uint64_t value) {
    return std::rotl((hash ^ value) * 0x9e3779b97f4a7c15, 29) + 1;
  }

  void mixUpTo(std::size_t end) {
    std::uint64_t hash = hash_;
#pragma GCC unroll 1
    for (std::size_t index = mixed_; index < end; ++index) hash = mix(hash, room_[index]);
    hash_ = hash;
    mixed_ = end;
  }

  std::uint64_t hash_;
  std::vector<std::uint64_t> room_;  // of which the first `noted_` are noted, and the first `mixed_` of those mixed
  std::size_t noted_ = 0;
  std::size_t mixed_ = 0;
  std::size_t step_ = 0;
};

}  // namespace tarvo
