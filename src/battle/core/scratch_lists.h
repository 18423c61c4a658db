// Lists lent for one walk and given back with their room. A walk that may change what it walks (a death, a buff that
// brings or takes others) walks a copy; lent lists make that copy without an allocation once the battle is warm.
// Walks nest, so each lease has a list of its own.
#pragma once

#include <utility>
#include <vector>

namespace tarvo {

template <class T>
class ScratchLists {
 public:
  class Lease {
   public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Lease(ScratchLists& owner, std::vector<T> list) : owner_(&owner), list_(std::move(list)) {}
    Lease(Lease&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)), list_(std::move(other.list_)) {}
    Lease& operator=(Lease&&) = delete;
    ~Lease() {
      if (owner_) owner_->giveBack(std::move(list_));
    }

    std::vector<T>& operator*() { return list_; }
    const std::vector<T>& operator*() const { return list_; }
    std::vector<T>* operator->() { return &list_; }
    const std::vector<T>* operator->() const { return &list_; }
    auto begin() { return list_.begin(); }
    auto end() { return list_.end(); }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }
    bool empty() const { return list_.empty(); }
    std::size_t size() const { return list_.size(); }

   private:
    ScratchLists* owner_;
    std::vector<T> list_;
  };

  // An empty list.
  Lease lend() {
    if (spare_.empty()) return Lease(*this, {});
    Lease lease(*this, std::move(spare_.back()));
    spare_.pop_back();
    return lease;
  }

  template <class Range>
  Lease copyOf(const Range& range) {
    Lease lease = lend();
    lease->assign(std::begin(range), std::end(range));
    return lease;
  }

 private:
  void giveBack(std::vector<T> list) {
    list.clear();
    spare_.push_back(std::move(list));
  }

  std::vector<std::vector<T>> spare_;
};

}  // namespace tarvo
