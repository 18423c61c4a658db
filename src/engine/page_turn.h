// A leaf of a book that curls over from right to left.
#pragma once

#include "engine/node.h"

namespace tarvo {

// Its box is the right-hand page, hinged at its left edge. Turn it with `action::tween` on `setProgress`.
class PageTurn : public Node {
 public:
  // `front` is laid out as a right-hand page and `back` as a left-hand one, each in a box of `page` at the origin.
  PageTurn(Size page, NodePtr front, NodePtr back);

  // From 0, lying on the right, to 1, lying on the left.
  void setProgress(double progress) { progress_ = progress; }

 protected:
  NodePtr copy() const override;
  void drawTree(Renderer& renderer) override;

 private:
  double progress_ = 0;
};

}  // namespace tarvo
