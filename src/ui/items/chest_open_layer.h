// The opening of a reward chest: its items fly out one by one into a grid, each counting up the stock that it adds to.
// And the look into a chest that is not yet earned. The items are already the player's when the opening shows.
#pragma once

#include "models/bag/chest_routes.h"
#include "ui/items/item_cell.h"
#include "ui/items/item_lists.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/view.h"

namespace tarvo {

// How a gain fills the player's stock of an item: from `before` to `after`, out of `target` (0 for none).
struct ItemStock {
  int target = 0;
  int before = 0;
  int after = 0;
  bool can_upgrade = false;  // a card's pieces now reach its next star
};
// What a bar of the item fills toward when no storehouse caps it: its stack ceiling, unless that is one of the table's
// "no limit" ceilings (ten thousand and more), which only guard the count; 0 for none.
int barCeiling(const BagItemVO& item);
// Absent for a card, which fills no stock and shows no bar, and for pieces of a card that is neither owned nor in the
// upgrade table.
std::optional<ItemStock> stockAfterGain(const BagItemVO& item);

class ChestOpenItemCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "box_open/BoxOpenCell.csb"};

  void setData(const BagItemVO& item);
  // The cell pops in, and its numbers count up.
  void playCellAnimation(Callback<> on_end);
  // The final numbers at once; the end of a running animation never comes.
  void forceToEnd();
  Size getCellSize() const { return getResourceNode()->size(); }

 protected:
  void onCreate() override;

 private:
  void showProgress(double value);

  Bound<> node_item_{this, "Node_item"};
  Bound<Text> name_{this, "Text_name"};
  Bound<Text> num_{this, "Text_num"};
  Bound<LoadingBar> bar_{this, "LoadingBar"};
  Bound<Text> progress_{this, "Text_progress"};
  Bound<> arrow_{this, "Sprite_arrow"};
  Bound<> up_{this, "Text_up"};
  std::optional<ItemStock> stock_;
  Owner playing_;
};

class ChestOpenLayer final : public View<ChestOpenArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "box_open/BoxOpenLayer.csb", .full_screen = true};
  static constexpr std::string_view CELL_NAME = "chest_open_cell_name";
  static constexpr int VIEW_COLUMN_NUM = 2;
  static constexpr int AUTO_ADVANCE_STEPS = 60;

  void startView(const ChestOpenArgs& args) override;

  int currentIndex() const { return cur_index_; }
  bool isFinished() const { return is_finish_; }
  bool isPlaying() const { return playing_; }

 private:
  void onCreate() override;
  void countDownAutoAdvance();
  void onTouched();
  void began();
  void playNext();
  void reveal();
  void skipItem();
  void endItem(int index);
  void finish();
  void armAutoAdvance() { delay_check_ = AUTO_ADVANCE_STEPS; }
  void closeWithCallback();
  void scrollToItem(int index);
  void showRemaining();
  ChestOpenItemCell* cellOf(int index) const;

  ComScrollListView<ChestOpenItemCell, BagItemVO>* grid_ = nullptr;
  Bound<Text> text_num_{this, "Text_num"};
  Bound<> red_{this, "Sprite_red"};
  Bound<Text> tips_{this, "Text_tips"};
  ItemList items_;
  Callback<> end_cb_func_;
  int has_num_ = 0;
  int cur_index_ = 0;               // counts from 1; 0 before the first item
  std::optional<int> delay_check_;  // UI steps that the automatic advance still waits
  bool is_began_ = false;
  bool playing_ = false;
  bool is_finish_ = false;
  bool closed_ = false;
  Owner waits_;  // for the card displays
};

class ChestPreviewLayer final : public DialogView<ChestPreviewArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "common/ChestPreviewLayer.csb", .full_screen = true};
  static constexpr int SCROLLS_FROM = 4;  // items

  void startView(const ChestPreviewArgs& args) override;

 private:
  void onCreate() override;

  ItemAnimationList* list_ = nullptr;
};

}  // namespace tarvo
