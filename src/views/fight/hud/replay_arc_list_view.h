// A hand shown face up in a replay: a straight row of cards that follows the record, the watched side's from the right
// end leftwards, the other side's from the left end rightwards. Layout changes wait in a queue until no card of the
// row moves, so that they run one after another.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/unit/unit_data.h"
#include "ui/view_base.h"

namespace tarvo::fight {

class ReplayArcListView final : public Node {
 public:
  static constexpr double DO_LAYOUT_DURATION = 0.3;
  static constexpr double DO_INSERT_DURATION = 0.5;
  static constexpr double DO_GAIN_DURATION = 1;
  static constexpr double GAIN_CARD_DURATION = 1.5;
  static constexpr double DO_SELECT_DURATION = 0.2;
  static constexpr double ITEM_SCALE = 0.7;
  static constexpr double GAIN_SHRINK = 0.4;
  static constexpr double SLOT_STEP = 80;
  static constexpr int ADD_ACTION_TAG = 101;

  enum class Direction { PLAYER = 1, OPPONENT = 2 };
  enum class ITEM_STATE { NORMAL = 1, NEW = 2, SELECTED = 3, GAIN = 4 };
  enum class OP { INSERT_MULTI = 2, REMOVE_ONE = 3, GAIN_ONE = 6 };

  struct Item {
    std::shared_ptr<ViewBase> card;  // a HeroFrame, or a gained card's DeckCell on its way in
    CardPtr unit;
    ITEM_STATE state = ITEM_STATE::NEW;
    bool action_doing = false;
    Vec2 new_position{};
  };

  // How a drawn card shows; by default a HeroFrame, which a gained card becomes too.
  using CardMaker = std::function<std::shared_ptr<ViewBase>(const CardPtr&)>;

  ReplayArcListView(int size, Direction direction, CardMaker drawn = {})
      : size_(size), direction_(direction), drawn_(std::move(drawn)) {}

  // Drawn cards; those beyond the size are refused.
  void insertItems(const std::vector<CardPtr>& units, std::optional<double> duration = std::nullopt);
  // A card that a skill gave, shown at `card` (a DeckCell) until it flies to its slot; not limited by the size.
  void gainItem(std::shared_ptr<ViewBase> card, CardPtr unit, std::optional<double> duration = std::nullopt);
  void removeItemById(int deck_index);
  // At once, outside the queue.
  void removeItemByIndex(int index);
  void removeAllItems();

  int getCount() const { return static_cast<int>(item_list_.size()); }
  int getSize() const { return size_; }
  void setSize(int size) { size_ = size; }
  // Places count from 1; none out of range.
  const Item* getItemByIndex(int index) const;
  bool busy() const;
  // Where the card at place `index` rests, from the row's origin.
  Vec2 slotOf(int index) const;

 private:
  void removeItem(std::size_t index);
  void queue(OP op, std::optional<double> duration);
  void checkAndDoNextOp();
  void doLayout(std::optional<double> duration);
  void insertAnimation(Item& item, double duration);
  void gainAnimation(Item& item, double wait, double duration);
  void runItemAction(Item& item, Action action);
  Item* find(const ViewBase& card);
  std::shared_ptr<ViewBase> makeFrame(const CardPtr& unit);

  struct Operation {
    OP op;
    std::optional<double> duration;
  };

  int size_;
  Direction direction_;
  CardMaker drawn_;
  Vec2 card_start_{direction_ == Direction::PLAYER ? -1000.0 : 1000.0, 0};
  std::vector<Item> item_list_;
  std::deque<Operation> op_list_;
};

}  // namespace tarvo::fight
