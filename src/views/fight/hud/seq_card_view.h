// The cards that the enemy plays: each is revealed large, moves back as later ones come, and fades.
#pragma once

#include <deque>
#include <list>

#include "battle/unit/unit_data.h"
#include "engine/node.h"

namespace tarvo::fight {

// It keeps its own time, so it goes on while the battle is paused.
class SeqCardView final : public Node {
 public:
  void addUnit(CardPtr card);

 private:
  enum class State { QUEUING, TOP_DISPLAY, NON_TOP_DISPLAY, DEQUEUE };

  struct Entry {
    Node* clipping_card = nullptr;
    State state = State::QUEUING;
    double display_elapsed = 0;
    double opacity = OPAQUE;
    double opacity_step = 0;  // a second
  };

  void initialize() override { setUpdating(true); }
  void update(double dt) override;
  void layOut();
  void reveal(const CardPtr& card);
  void dismissAll();
  static void removeCard(Entry& entry);

  std::deque<CardPtr> card_list_;
  std::list<Entry> display_card_list_;  // oldest first
};

}  // namespace tarvo::fight
