#include "engine/clipping_node.h"

#include <cmath>

#include "engine/renderer.h"

namespace tarvo {

ClippingNode::ClippingNode(NodePtr stencil) { setStencil(std::move(stencil)); }

void ClippingNode::setStencil(NodePtr stencil) {
  if (stencil.get() == this->stencil()) return;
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

void TiledNode::setScrollSpeed(Vec2 speed) {
  scroll_speed_ = speed;
  setUpdating(speed != Vec2{});
}

NodePtr TiledNode::copy() const { return std::make_shared<TiledNode>(*this); }

void TiledNode::update(double dt) {
  scroll_ += scroll_speed_ * dt;
  scroll_ -= {std::ceil(scroll_.x), std::ceil(scroll_.y)};
}

void TiledNode::drawTree(Renderer& renderer) {
  if (tile_.width < 1 || tile_.height < 1) return;
  const Rect box{0, 0, width(), height()};
  renderer.clipped(box, [&] {
    for (double y = scroll_.y * tile_.height; y < box.height; y += tile_.height) {
      for (double x = scroll_.x * tile_.width; x < box.width; x += tile_.width) {
        if (!renderer.isInView({x, y, tile_.width, tile_.height})) continue;
        renderer.transformed(Affine::translation(Vec2{x, y} - tile_.origin()), [&] { Node::drawTree(renderer); });
      }
    }
  });
}

}  // namespace tarvo
