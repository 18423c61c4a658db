/*
 * Draws children through a stencil's mask or repeated tile by tile. Both classes override
 * `drawTree` and hand the renderer closures in which the nodes are drawn. The stencil is kept as a
 * part, so the walk over the children does not draw it.
 */
#include "engine/clipping_node.h"

#include "engine/renderer.h"

namespace tarvo {

ClippingNode::ClippingNode(NodePtr stencil) { setStencil(std::move(stencil)); }

void ClippingNode::setStencil(NodePtr stencil) {
  if (stencil.get() == this->stencil()) return;
  // `stencil()` reads part 0, so the old one has to leave before the new one is adopted.
  if (Node* old = this->stencil()) old->removeFromParent();
  if (stencil) adoptPart(std::move(stencil));
}

NodePtr ClippingNode::copy() const { return std::make_shared<ClippingNode>(*this); }

void ClippingNode::drawTree(Renderer& renderer) {
  const auto drawStencil = [&] {
    if (stencil()) renderer.drawNode(*stencil());
  };
  renderer.stenciled(drawStencil, alpha_threshold_, inverted_, [&] {
    for (const NodePtr& each : children()) renderer.drawNode(*each);
  });
}

TiledNode::TiledNode(const Rect& tile) : tile_(tile) { setSize(tile.size()); }

NodePtr TiledNode::copy() const { return std::make_shared<TiledNode>(*this); }

void TiledNode::drawTree(Renderer& renderer) {
  // The loops below step by the tile's size and would not end with a size of zero.
  if (tile_.width < 1 || tile_.height < 1) return;
  const Rect box{0, 0, width(), height()};
  renderer.clipped(box, [&] {
    for (double y = 0; y < box.height; y += tile_.height) {
      for (double x = 0; x < box.width; x += tile_.width) {
        if (!renderer.isInView({x, y, tile_.width, tile_.height})) continue;
        // With a tile that starts at x 10, a child at 15 lands at 105 in the cell at 100.
        renderer.transformed(Affine::translation(Vec2{x, y} - tile_.origin()), [&] { Node::drawTree(renderer); });
      }
    }
  });
}

}  // namespace tarvo
