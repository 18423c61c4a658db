// Rows and grids of reward slots. See docs/cells.md.
//
//   BoundTo<ItemAnimationList> awards_{this, "Panel_award"};
//   awards_->configure({.centered = true}).reload(items);
#pragma once

#include "ui/items/item_cell.h"
#include "ui/lists/scroll_cell_lists.h"

namespace tarvo {

// What the list and the grid share: their slots in view can appear one after another.
class AnimatedItemSlots : public ComScrollListView<ItemAnimationCell> {
 public:
  using SlotHandler = Callback<const BagItemVO&, ItemAnimationCell&>;

  // `each` runs after every slot, and may pause. Slots beyond `most` show at the end, without animation.
  void playItemList(SlotHandler each = {}, Callback<> on_finish = {}, std::optional<int> most = std::nullopt);
  // Holds between two slots.
  void pause() { paused_ = true; }
  void resume();
  // Shows every slot. A play that was running finishes.
  void stopToEnd();
  bool isPlaying() const { return playing_; }

  void showRemainCell();

 protected:
  using ComScrollListView::ComScrollListView;

  bool can_touch_ = true;

 private:
  void advance();
  void endSlot(ItemAnimationCell& cell, int index);
  void finish();

  Owner play_;
  SlotHandler each_;
  Callback<> on_finish_;
  int next_ = 0;
  int most_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool slot_running_ = false;
};

struct ItemListOptions {
  ScrollDirection direction = ScrollDirection::HORIZONTAL;
  bool centered = false;  // while all fit; it then takes no touches either
  // The room of one slot, or how many share the panel's length. By default it follows the panel's breadth.
  std::optional<Size> cell_size{};
  std::optional<double> cells_in_view{};
  bool scale = false;  // slots are as high as their room; otherwise they only shrink to fit it
  bool reuse = true;
};

// Slots of another kind come from makeCellsWith(); onCreate() and onUpdate() set them up.
class ItemAnimationList final : public AnimatedItemSlots {
 public:
  static ItemAnimationList& on(Node& holder);
  explicit ItemAnimationList(TableView& table);

  ItemAnimationList& configure(const ItemListOptions& options);
  void setCellSize(Size size);
  void reload(ItemList items);

 private:
  Size cellSize() const;
  void applyOptions();

  ItemListOptions options_;
};

// As many columns as its panel has room for when it is made.
class ItemAnimationGrid final : public AnimatedItemSlots {
 public:
  static ItemAnimationGrid& on(Node& holder, std::string slot_layout = {});
  ItemAnimationGrid(TableView& table, std::string slot_layout);

  void reload(ItemList items);
};

// A few slots spread evenly over a width.
class ItemsList final : public Node {
 public:
  static constexpr double CELL_HEIGHT = ItemCell::SIDE;

  ItemsList(double width, ItemList items) : items_(std::move(items)) { setSize({width, CELL_HEIGHT}); }

 private:
  void initialize() override;

  ItemList items_;
};

}  // namespace tarvo
