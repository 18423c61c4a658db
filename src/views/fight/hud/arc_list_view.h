// The hand of cards, fanned out on a wide arc whose top is this node's origin. It knows nothing of the battle.
// Changes of the layout go through a queue, so that one has finished moving the cards before the next begins.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "battle/core/trig.h"
#include "ui/cards/deck_cell.h"

namespace tarvo::fight {

class ArcListView final : public Node {
 public:
  static constexpr double ITEM_ANGLE = 4.5;  // degrees between neighbours
  static constexpr double ITEM_RADIANS = ITEM_ANGLE * RADIANS_PER_DEGREE;
  static constexpr double DO_LAYOUT_DURATION = 0.3;
  static constexpr double DO_INSERT_DURATION = 0.5;
  static constexpr double DO_GAIN_DURATION = 1;
  static constexpr double POPUP_CARD_DURATION = 0.3;
  static constexpr double GAIN_CARD_DURATION = 0.2;
  static constexpr double DO_SELECT_DURATION = 0.2;
  static constexpr double ITEM_SCALE = 0.4;
  static constexpr double HIGHLIGHT_OFFSET = 25;
  static constexpr int ADD_ACTION_TAG = 101;
  static constexpr int MOVE_ACTION_TAG = 102;

  enum class ITEM_STATE { NORMAL = 1, NEW = 2, SELECTED = 3, GAIN = 4, HIGHLIGHT = 5 };
  enum class OP {
    INSERT_ONE = 1,
    INSERT_MULTI = 2,
    REMOVE_ONE = 3,
    SELECT = 4,
    UNSELECT = 5,
    GAIN_ONE = 6,
    HIGHLIGHT = 7
  };

  // What the list keeps of a card, also in the cell's arc info.
  struct ArcInfo {
    DeckCell* item = nullptr;
    ITEM_STATE state = ITEM_STATE::NORMAL;
    bool action_doing = false;  // a layout animation moves it
    Vec2 new_position;          // resting on the arc
    Vec2 highlight_position;    // raised above that
    double radians_end = 0;     // anticlockwise from straight up
  };

  struct Shape {
    double radius = 1200;
    int size = 0;       // how many cards may be drawn in
    double mid = 0.75;  // the share of the fan that lies left of the top
    Vec2 card_start{200, -45};
  };
  using CellPtr = std::shared_ptr<DeckCell>;

  // `ext_action` plays the scene's pop-up of a card a moment before each drawn card takes off.
  explicit ArcListView(Shape shape, Callback<> ext_action = {}) : shape_(shape), ext_action_(std::move(ext_action)) {}

  // Drawn cards fly in one after another; those beyond the size are left out.
  void insertItems(const std::vector<CellPtr>& cells, std::optional<double> duration = std::nullopt);
  void insertItem(CellPtr cell, std::optional<double> duration = std::nullopt);
  // A card from a skill appears large over the hand, whatever the size; beyond it, the fan closes up.
  void gainItem(CellPtr cell, std::optional<double> duration = std::nullopt);
  void removeItem(const DeckCell& cell);
  void removeAllItems();

  // Lifts a resting card into a large preview; drops it back, raised; lowers every card.
  void selectItem(DeckCell& cell);
  void unselectItem(DeckCell& cell);
  void turnAllToNormal();

  std::vector<DeckCell*> getAllItems() const;
  // Places count from 1, from the left; 0 is no place.
  DeckCell* getItemByIndex(int index) const;
  int itemToIndex(const DeckCell& cell) const;
  // At once, without waiting for the queue.
  void removeItemByIndex(int index);
  int getCount() const { return static_cast<int>(item_list_.size()); }
  int getSize() const { return shape_.size; }
  void setSize(int size) { shape_.size = size; }
  // The cell's record while it is in this list.
  static const ArcInfo* arcInfoOf(const DeckCell& cell);
  // The card is on its way to a new place.
  bool isMoving(const DeckCell& cell) const;

 private:
  using InfoPtr = std::shared_ptr<ArcInfo>;
  struct Operation {
    OP kind;
    std::optional<double> duration;
  };

  ArcInfo* find(const DeckCell& cell) const;
  bool pushBackItem(const CellPtr& cell);
  void pushBackGainItem(const CellPtr& cell);
  double itemRadians() const;
  void place(ArcInfo& info, double radians) const;
  void queue(OP kind, std::optional<double> duration);
  void runQueue();
  void layOut(std::optional<double> duration);
  Action drawnFlight(const ArcInfo& info, double wait, double duration);
  Action gainedArrival(const ArcInfo& info, double wait, double duration) const;
  void runLayoutAction(ArcInfo& info, Action action);
  Action restAction(const ArcInfo& info, bool raised) const;
  static void runSelectAction(DeckCell& cell, const Action& action);

  Shape shape_;
  Callback<> ext_action_;
  std::vector<InfoPtr> item_list_;  // from the left
  std::deque<Operation> op_list_;
};

}  // namespace tarvo::fight
