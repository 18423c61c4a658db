/*
 * Opens a list of rows beside a switch, in a panel as large as the visible screen that closes the
 * list when tapped. build takes over the rows and the switch's tap, open works out the place and
 * adds the panel to the running scene, and pick reports a choice and closes. The switch is held
 * weakly and watched each frame while the list is open. open_ is true only while content_ exists,
 * which lets close use the panel unchecked.
 */
#include "ui/lists/drop_list.h"

#include "engine/director.h"
#include "engine/widgets/placement.h"

namespace tarvo {
namespace {

constexpr double TURN_SECONDS = 0.4;
constexpr int TURN_TAG = 1;
constexpr Vec2 HANG_OFFSET{6, -6};  // from the switch's bottom right corner to the list's top right

// The switch turns about its middle, even if its layout pins it by an edge.
void centerAnchor(Node& node) {
  // A switch 40 wide that is pinned by its left edge gets a shift of 20. The placement offsets
  // take the same shift, or the next layout would put the node back. A node already centred shifts
  // by 0, so a rebuild does no harm.
  const Vec2 shift = node.boundingBox().center() - node.position();
  node.setAnchor({0.5, 0.5});
  node.setPosition(node.position() + shift);
  auto* placement = node.component<Placement>();
  if (placement && placement->x) placement->x->offset += shift.x;
  if (placement && placement->y) placement->y->offset += shift.y;
}

}  // namespace

DropList::DropList() : content_(makeNode<Panel>()), list_view_(&content_->add<ListView>()) {
  content_->setName("DropList");
  content_->onTap(*this, [this] { close(); });
  list_view_->setAnchor({1, 1});
  list_view_->setBounceEnabled(false);
  list_view_->setScrollBarEnabled(false);
  list_view_->onSelect(*this, [this](ListEvent event, int index) {
    if (event == ListEvent::ON_SELECTED_ITEM_END) pick(index);
  });
}

void DropList::build(Widget& switch_node, std::vector<Row> rows, std::optional<int> selected, int show_count) {
  if (!content_) return;
  switch_ = switch_node.shared_from_this();
  centerAnchor(switch_node);
  switch_node.onTap(*this, [this] { clickSwitch(); });
  rows_ = std::move(rows);
  list_view_->removeAllItems();
  for (const Row& row : rows_) list_view_->addItem(row.cell).setName(std::string(CELL_NODE_NAME));
  highlight(selected);

  // Half a row shows that there is more below.
  const double shown = std::ssize(rows_) <= show_count ? static_cast<double>(rows_.size()) : show_count + 0.5;
  const Size row = rows_.empty() ? Size{} : rows_.back().cell->size();
  list_view_->setSize({row.width, row.height * shown});
}

void DropList::open() {
  const NodePtr node = switch_.lock();
  if (!content_ || !node || !node->isRunning()) return;
  open_ = true;
  turnSwitch(180);

  // It hangs below the switch, or stands above it where the screen has no room below.
  const Affine to_world = node->parent()->worldTransform();
  const double scale = std::hypot(to_world.a, to_world.b);
  const Vec2 below{node->width() / 2, -node->height() / 2};
  // The position is the switch's middle, thanks to centerAnchor. Unscaled, a 40 by 40 switch at
  // (100, 200) gives (126, 174): a list 150 high fits below, while one 200 high stands above from
  // (126, 226).
  const Vec2 hang_point = to_world.apply(node->position() + below * node->scale() + HANG_OFFSET);
  const bool room_below = hang_point.y - list_view_->height() * scale >= 0;
  const Vec2 above{node->width() / 2, node->height() / 2};
  const Vec2 stand_offset{HANG_OFFSET.x, -HANG_OFFSET.y};
  list_view_->setAnchor({1, room_below ? 1.0 : 0.0});
  list_view_->setPosition(room_below ? hang_point
                                     : to_world.apply(node->position() + above * node->scale() + stand_offset));
  list_view_->setScale(scale);
  content_->setSize(director().visibleSize());
  runningScene().addChild(content_, DISPLAY_PRIORITY::POPUP_TIPS);
  content_->scheduleUpdate([this, list = OwnerRef(*this), &popup = *content_](double) {
    // The scene can keep the panel after this object is gone, so the list is checked before any
    // member is read, and the panel is reached by its own reference.
    if (!list.alive()) return popup.removeFromParent();
    const NodePtr switch_node = switch_.lock();
    if (!switch_node || !switch_node->isRunning() || popup.size() != director().visibleSize()) close();
  });
}

void DropList::close() {
  if (!std::exchange(open_, false)) return;
  turnSwitch(0);
  content_->removeFromParent();
}

void DropList::releaseContent() {
  close();
  rows_.clear();
  content_ = nullptr;
}

void DropList::turnSwitch(double degrees) {
  const NodePtr node = switch_.lock();
  if (!node) return;
  node->stopActionsByTag(TURN_TAG);
  // The turn is measured from the present angle, so closing at 90 degrees on the way to 180 turns
  // back by just 90.
  node->runAction(action::rotateBy(TURN_SECONDS, degrees - node->rotation()), TURN_TAG);
}

void DropList::highlight(std::optional<int> index) {
  for (int row = 0; row < std::ssize(rows_); ++row) rows_[row].set_selected(row == index);
}

void DropList::pick(int index) {
  highlight(index);
  const OwnerRef self(*this);
  sendNotification(NOTI_DROPLIST_SELECTED, {this, index, rows_[index].data});
  // A handler of the notification may have destroyed this list, after which no member may be
  // touched.
  if (!self.alive()) return;
  close();
  on_select_(index);
}

}  // namespace tarvo
