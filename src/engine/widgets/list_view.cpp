#include "engine/widgets/list_view.h"

#include "base/log.h"
#include "engine/widgets/placement.h"

namespace tarvo {
namespace {

constexpr double TURN_SPEED = 300;  // a flick this fast turns the page
constexpr double TURN_SHARE = 0.2;  // and so does a drag over this much of it

}  // namespace

ListView::ListView(ScrollDirection direction, Size size) : ScrollView(direction, size) {
  content().setRules({.flow = direction == ScrollDirection::HORIZONTAL ? Box::Flow::ROW : Box::Flow::COLUMN});
}

Node& ListView::addItem(NodePtr item) {
  if (!item) {
    logError("ListView {} was given no item", path());
    item = makeNode();
  }
  if (auto* placement = item->component<Placement>()) placement->x = placement->y = std::nullopt;
  content().addChild(item, 0);
  return *item;
}

Node& ListView::addCopyOf(const Node& model) {
  const NodePtr item = model.clone();
  item->setVisible(true);
  return addItem(item);
}

// Children keep the order of their arrival, so those behind the new one arrive again.
void ListView::insertItem(int index, NodePtr item) {
  const std::vector<NodePtr> later(items().begin() + std::clamp(index, 0, itemCount()), items().end());
  addItem(std::move(item));
  for (const NodePtr& node : later) content().addChild(node->detach());
}

void ListView::removeItem(int index) {
  if (Node* node = item(index)) node->removeFromParent();
}

void ListView::scrollToItem(int index, double seconds) {
  if (const Node* node = item(index)) scrollToNode(*node, seconds);
}

ListView& ListView::onSelect(const Owner& owner, std::function<void(ListEvent, int)> callback) {
  on_select_.reset({owner, std::move(callback)});
  return *this;
}

void ListView::select(ListEvent event, const Touch& touch) {
  for (int index = 0; index < itemCount(); ++index) {
    if (item(index)->isVisible() && item(index)->hitTest(touch.location)) return on_select_(event, index);
  }
}

int restingPage(int pressed_page, double scroll, double speed, double pitch) {
  if (pitch <= 0) return pressed_page;
  const int nearest = static_cast<int>(std::lround(scroll / pitch));
  if (nearest != pressed_page) return nearest;
  if (std::abs(speed) > TURN_SPEED) return nearest + (speed > 0 ? 1 : -1);
  const double pulled = scroll - nearest * pitch;
  return std::abs(pulled) > TURN_SHARE * pitch ? nearest + (pulled > 0 ? 1 : -1) : nearest;
}

PageView::PageView(ScrollDirection direction, Size size) : ListView(direction, size) { setScrollBarEnabled(false); }

Panel& PageView::addPage() { return static_cast<Panel&>(addItem(makeNode<Panel>(size()))); }

int PageView::currentPage() const {
  if (itemCount() == 0) return -1;
  if (pitch() <= 0) return 0;
  return std::clamp(static_cast<int>(std::lround(along(scroll()) / pitch())), 0, itemCount() - 1);
}

void PageView::scrollToPage(int index, double seconds) { scrollTo(onAxis(index * pitch()), seconds); }

PageView& PageView::onPageChanged(const Owner& owner, std::function<void(int)> callback) {
  on_page_changed_.reset({owner, std::move(callback)});
  return *this;
}

void PageView::arrange() {
  const int page = reported_page_;
  for (const NodePtr& each : std::vector(items())) each->setSize(size());
  ListView::arrange();
  scrollToPage(page, 0);
}

void PageView::onPressed(const Touch& touch) {
  pressed_page_ = currentPage();
  ListView::onPressed(touch);
}

void PageView::onReleased(Vec2 velocity) {
  const int page = restingPage(pressed_page_, along(scroll()), along(velocity), pitch());
  if (along(scroll()) != page * pitch()) scrollToPage(page);
}

bool PageView::onWheel(Vec2 notches) {
  const double turn = notches.x - notches.y;
  if (!isMoving() && turn != 0) scrollToPage(currentPage() + (turn > 0 ? 1 : -1));
  return itemCount() > 1;
}

void PageView::onMoved() {
  const int page = currentPage();
  if (page >= 0 && std::exchange(reported_page_, page) != page) on_page_changed_(page);
}

}  // namespace tarvo
