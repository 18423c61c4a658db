/*
 * Plays reward slots one after another and lays them out in rows, grids or an even spread. A play
 * is a chain: advance() starts a slot, the slot's callback reaches endSlot(), and that calls
 * advance() again until no slot is left and finish() restores touches and clipping. Callbacks of a
 * play are tied to play_, so dropping them cuts the chain. Both reloads end a running play before
 * they change the items.
 */
#include "ui/items/item_lists.h"

namespace tarvo {

// AnimatedItemSlots

void AnimatedItemSlots::playItemList(SlotHandler each, Callback<> on_finish, std::optional<int> most) {
  // A slot still animating for an earlier play must not report to this one.
  play_.dropCallbacks();
  each_ = std::move(each);
  on_finish_ = std::move(on_finish);
  most_ = most.value_or(count());
  next_ = 0;  // a list scrolled off its first slot plays none, and shows them all at once
  playing_ = true;
  paused_ = slot_running_ = false;
  table_.setTouchEnabled(false);
  table_.setClipsChildren(!table_.isAtStart() || !table_.isAtEnd());  // a slot pops beyond its room
  forEachCell([this](ItemAnimationCell& cell, int index) { cell.setVisible(index > most_); });
  advance();
}

void AnimatedItemSlots::resume() {
  paused_ = false;
  advance();
}

void AnimatedItemSlots::stopToEnd() { playing_ ? finish() : showRemainCell(); }

void AnimatedItemSlots::showRemainCell() {
  forEachCell([](ItemAnimationCell& cell, int) { cell.setVisible(true); });
}

void AnimatedItemSlots::advance() {
  // The one gate for starting a slot. If a pause is lifted while a slot is still animating,
  // slot_running_ turns resume() away here and endSlot() carries on later; otherwise two slots
  // would run at once.
  if (!playing_ || paused_ || slot_running_) return;
  ItemAnimationCell* cell = next_ < most_ ? getCellByIndex(next_) : nullptr;
  if (!cell) return finish();
  slot_running_ = true;
  cell->setVisible(true);
  // next_ has moved on and slot_running_ is set before play() runs, because a slot without the
  // "next" event calls back from inside play().
  cell->play({play_, [this, cell, index = next_++] { endSlot(*cell, index); }});
}

void AnimatedItemSlots::endSlot(ItemAnimationCell& cell, int index) {
  const OwnerRef this_play = play_;
  // The handler gets a copy of the item, which stays valid if it reloads the list.
  if (index < count()) each_(BagItemVO(entries()[index]), cell);
  // The handler may have ended this play or begun another; going on would push the new play
  // forward a slot too early.
  if (!this_play.alive()) return;
  slot_running_ = false;
  advance();
}

void AnimatedItemSlots::finish() {
  play_.dropCallbacks();
  playing_ = false;
  each_ = {};
  showRemainCell();
  table_.setTouchEnabled(can_touch_);
  table_.setClipsChildren(true);
  // Comes last and is taken out first, so the callback finds the list at rest and can start a new
  // play.
  std::exchange(on_finish_, {})();
}

// ItemAnimationList

ItemAnimationList& ItemAnimationList::on(Node& holder) {
  auto& table = hostedIn<TableView>(holder, ScrollDirection::HORIZONTAL);
  return table.addComponent<ItemAnimationList>(table);
}

ItemAnimationList::ItemAnimationList(TableView& table) : AnimatedItemSlots(table) {
  setCellName("item_cell_name");
  makeCellsWith([&table] {
    auto cell = makeNode<ItemAnimationCell>();
    // A slot cut off at the list's edge then opens no tips from its hidden part.
    cell->addCheckTargetRect(table);
    return cell;
  });
}

ItemAnimationList& ItemAnimationList::configure(const ItemListOptions& options) {
  options_ = options;
  applyOptions();
  return *this;
}

void ItemAnimationList::setCellSize(Size size) {
  options_.cell_size = size;
  applyOptions();
}

// An explicit size wins over cells_in_view. A row 400 by 100 with 4 in view gives each slot 100 by
// 100.
Size ItemAnimationList::cellSize() const {
  using Plain = ScrollItemList<ItemAnimationCell>;
  if (options_.cell_size) return *options_.cell_size;
  const bool is_row = options_.direction == ScrollDirection::HORIZONTAL;
  const double breadth = is_row ? table_.height() : table_.width();
  const double step = options_.cells_in_view ? (is_row ? table_.width() : table_.height()) / *options_.cells_in_view
                                             : breadth * (Plain::DEFAULT_SIDE + Plain::GAP) / Plain::DEFAULT_SIDE;
  return is_row ? Size{step, breadth} : Size{breadth, step};
}

void ItemAnimationList::applyOptions() {
  const Size room = cellSize();
  // In a room of 60 by 100, `scale` gives 100 / 85, about 1.18, while the default gives 60 / 85,
  // about 0.71.
  const double scale =
      options_.scale ? room.height / ItemCell::SIDE : std::min(1.0, std::min(room.width, room.height) / ItemCell::SIDE);
  setReuse(options_.reuse);
  table_.setDirection(options_.direction);
  table_.setRules({.cell_size = room, .cell_scale = scale > 0 ? scale : 1, .centered = options_.centered});
}

void ItemAnimationList::reload(ItemList items) {
  stopToEnd();
  applyOptions();  // the panel may have been resized
  AnimatedItemSlots::reload(std::move(items));
  const Size room = cellSize();
  const double spare = options_.direction == ScrollDirection::HORIZONTAL ? table_.width() - room.width * count()
                                                                         : table_.height() - room.height * count();
  // A centred row 400 wide with slots of 100 stays still for 3 items (100 to spare) and scrolls
  // for 5 (100 too few). finish() uses this value to give touches back.
  can_touch_ = !options_.centered || spare <= 1;
  table_.setTouchEnabled(can_touch_);
}

// ItemAnimationGrid

ItemAnimationGrid& ItemAnimationGrid::on(Node& holder, std::string slot_layout) {
  TableView& table = ScrollItemGrid<ItemAnimationCell>::tableOn(holder);
  return table.addComponent<ItemAnimationGrid>(table, std::move(slot_layout));
}

ItemAnimationGrid::ItemAnimationGrid(TableView& table, std::string slot_layout) : AnimatedItemSlots(table) {
  setCellName("scroll_item_cell");
  makeCellsWith([layout = std::move(slot_layout)] { return makeView<ItemAnimationCell>({.layout = layout}); });
}

void ItemAnimationGrid::reload(ItemList items) {
  stopToEnd();
  AnimatedItemSlots::reload(std::move(items));
}

// ItemsList

void ItemsList::initialize() {
  for (size_t index = 0; index < items_.size(); ++index) {
    auto& cell = add<ItemCell>();
    cell.setName("item_cell_name");
    cell.setAnchor({0.5, 0});
    // The middle of each equal share: 4 items over 400 stand at 50, 150, 250 and 350.
    cell.setPosition(width() / items_.size() * (index + 0.5), 0);
    cell.setData(items_[index]);
  }
}

}  // namespace tarvo
