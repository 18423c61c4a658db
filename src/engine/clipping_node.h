// Nodes that cut or repeat the drawing of their children. To cut to a node's own box, see `Node::setClipsChildren`.
#pragma once

#include "engine/node.h"

namespace tarvo {

// Shows its children only where a stencil node draws, or, inverted, only where it does not. Clips nest.
class ClippingNode : public Node {
 public:
  ClippingNode() = default;
  explicit ClippingNode(NodePtr stencil);

  // The stencil is placed like a child and can run actions, but is not seen.
  void setStencil(NodePtr stencil);
  Node* stencil() const { return parts().empty() ? nullptr : &part(0); }
  void setInverted(bool inverted) { inverted_ = inverted; }
  // Pixels of the stencil count when their alpha, from 0 to 1, is above this.
  void setAlphaThreshold(double threshold) { alpha_threshold_ = threshold; }

 protected:
  NodePtr copy() const override;
  void drawTree(Renderer& renderer) override;

 private:
  bool inverted_ = false;
  double alpha_threshold_ = 0.05;
};

// Fills its box with copies of what its children draw in one tile: chains, beams and trenches of any length.
class TiledNode : public Node {
 public:
  // `tile` is the area, in this node's space, that is repeated. The node starts with its size.
  explicit TiledNode(const Rect& tile);

 protected:
  NodePtr copy() const override;
  void drawTree(Renderer& renderer) override;

 private:
  Rect tile_;
};

}  // namespace tarvo
