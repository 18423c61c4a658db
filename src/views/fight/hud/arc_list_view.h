// The hand of cards, fanned out on a wide arc whose top is this node's origin. It knows nothing of the battle.
// Changes of the layout go through a queue, so that one has finished moving the cards before the next begins.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "ui/cards/deck_cell.h"

namespace tarvo::fight {

class ArcListView final : public Node {
 public:
  static constexpr double ITEM_SCALE = 0.4;

  struct Shape {
    double radius = 1200;
    int size = 0;       // how many cards may be drawn in
    double mid = 0.75;  // the share of the fan that lies left of the top
    Vec2 card_start{200, -45};
  };
  using CellPtr = std::shared_ptr<DeckCell>;

  // `on_popup` is called a moment before each drawn card takes off.
  explicit ArcListView(Shape shape, Callback<> on_popup = {}) : shape_(shape), on_popup_(std::move(on_popup)) {}

  // Drawn cards fly in one after another; those beyond the size are left out.
  void insertItems(const std::vector<CellPtr>& cells, std::optional<double> duration = std::nullopt);
  void insertItem(CellPtr cell, std::optional<double> duration = std::nullopt) {
    insertItems({std::move(cell)}, duration);
  }
  // A card from a skill appears large over the hand, whatever the size.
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
  void setHandSize(int size) { shape_.size = size; }
  // The card is on its way to a new place.
  bool isMoving(const DeckCell& cell) const;

 private:
  enum class State { NORMAL, NEW, SELECTED, GAIN, HIGHLIGHT };

  struct Item {
    DeckCell* cell;
    State state;
    bool action_doing = false;
    double angle = 0;  // degrees anticlockwise from straight up
  };

  Item* find(const DeckCell& cell);
  Vec2 pointAt(double angle, bool raised) const;
  void queueLayout(std::optional<double> duration);
  void runQueue();
  void layOut(std::optional<double> duration);
  Action drawnFlight(const Item& item, double wait, double duration);
  Action gainedArrival(const Item& item, double wait, double duration) const;
  void runLayoutAction(Item& item, Action action);
  Action restAction(const Item& item, bool raised) const;
  static void runSelectAction(DeckCell& cell, const Action& action);

  Shape shape_;
  Callback<> on_popup_;
  std::vector<Item> item_list_;                // from the left
  std::deque<std::optional<double>> op_list_;  // the waiting layout passes, by the time that they give an arrival
};

}  // namespace tarvo::fight
