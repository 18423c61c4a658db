// The cell that recycling views hand round, and the pool where cells wait for their next turn.
#pragma once

#include <deque>

#include "engine/node.h"

namespace tarvo {

// A holder that stands for one index at a time. It keeps its children between turns.
class TableViewCell : public Node {
 public:
  int getIdx() const { return index_; }
  void setIdx(int index) { index_ = index; }

  // The cell's content, centred in it: made the first time, or when the cell last held another class.
  template <class T, class... Args>
  T& hold(Args&&... args) {
    if (T* kept = content<T>(); kept && typeid(*kept) == typeid(T)) return *kept;
    auto made = makeNode<T>(std::forward<Args>(args)...);
    setContent(made);
    return *made;
  }
  // Null while it holds none, or another class.
  template <class T = Node>
  T* content() const {
    return content_ && content_->parent() == this ? dynamic_cast<T*>(content_.get()) : nullptr;
  }
  void setContent(NodePtr content);

 protected:
  void onSizeChanged() override { centerContent(); }
  void onChildrenChanged() override { centerContent(); }

 private:
  void centerContent();

  int index_ = 0;
  NodePtr content_;
};

// First in, first out. A waiting cell is off the scene, so its actions and timers stand still.
class CellPool {
 public:
  // The cell that has waited longest, or a new one, added to `parent`.
  TableViewCell& take(Node& parent, int index);
  void give(TableViewCell& cell);

 private:
  std::deque<NodePtr> cells_;
};

// Runs a view's refill so that its callbacks may ask for another: that one follows the present one instead of
// cutting in.
class RefillGuard {
 public:
  void run(const std::function<void()>& refill);
  // Whether another refill was asked for, so that the present one may as well stop.
  bool interrupted() const { return again_; }

 private:
  bool running_ = false;
  bool again_ = false;
};

}  // namespace tarvo
