/*
 * Hands cells out of a waiting queue and back into it, keeps a cell's content centred, and turns a
 * refill asked for during a refill into a further pass of the same loop.
 */
#include "engine/widgets/table_cell.h"

namespace tarvo {
namespace {

// Only stops a callback that reloads its view every time it is called.
constexpr int MAX_REFILL_PASSES = 8;

}  // namespace

void TableViewCell::setContent(NodePtr content) {
  if (Node* old = this->content()) old->removeFromParent();
  content_ = std::move(content);
  if (!content_) return;
  content_->setAnchor({0.5, 0.5});
  addChild(content_);
  centerContent();
}

void TableViewCell::centerContent() {
  if (Node* node = content()) node->setPosition(center());
}

TableViewCell& CellPool::take(Node& parent, int index) {
  if (cells_.empty()) cells_.push_back(makeNode<TableViewCell>());
  // Holds the node while it has left the queue but not yet reached `parent`.
  const NodePtr node = std::move(cells_.front());
  cells_.pop_front();
  auto& cell = static_cast<TableViewCell&>(*node);
  cell.setIdx(index);
  cell.setVisible(true);
  parent.addChild(node);
  return cell;
}

void CellPool::give(TableViewCell& cell) { cells_.push_back(cell.detach()); }

void RefillGuard::run(const std::function<void()>& refill) {
  again_ = true;
  // A nested call only leaves `again_` set, and the outer loop then makes another pass.
  if (std::exchange(running_, true)) return;
  for (int pass = 0; pass < MAX_REFILL_PASSES && std::exchange(again_, false); ++pass) refill();
  running_ = again_ = false;
}

}  // namespace tarvo
