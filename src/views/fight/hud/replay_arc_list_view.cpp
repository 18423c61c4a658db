/*
 * Keeps a row of cards in step with its item list by laying the whole row out again after each
 * change. Inserting, gaining and removing by id change the list at once and queue a layout, which
 * runs when no card is moving. doLayout then gives every item its slot and lets the item's state
 * choose the animation. The end of an animation marks its item as idle and calls checkAndDoNextOp,
 * which is what keeps the queue going.
 */
#include "views/fight/hud/replay_arc_list_view.h"

#include <algorithm>

#include "engine/director.h"
#include "frame/sound_manager.h"
#include "ui/cards/hero_frame.h"
#include "views/fight/battlefield.h"

namespace tarvo::fight {
namespace {

using namespace action;

constexpr Vec2 GAIN_APPENDED{100, 200};
constexpr Vec2 GAIN_EFFECT_AT{0, 72};
constexpr int OPPONENT_LAST_SLOT = 8;

}  // namespace

Vec2 ReplayArcListView::slotOf(int index) const {
  // Place 1 is at 480 for the player, place 2 at 400 and place 7 at 0. For the opponent place 1 is
  // at -560 and place 8 at 0.
  if (direction_ == Direction::PLAYER) return {480 - SLOT_STEP * (index - 1), 0};
  return {-SLOT_STEP * (OPPONENT_LAST_SLOT - index), 0};
}

std::shared_ptr<ViewBase> ReplayArcListView::makeFrame(const CardPtr& unit) {
  auto frame = makeNode<HeroFrame>();
  frame->initialize(unit);
  return frame;
}

void ReplayArcListView::insertItems(const std::vector<CardPtr>& units, std::optional<double> duration) {
  for (const CardPtr& unit : units) {
    // The count grows with each card added, so with room for two out of three the first two enter
    // and the last is dropped.
    if (getCount() >= size_) break;
    std::shared_ptr<ViewBase> frame = drawn_ ? drawn_(unit) : makeFrame(unit);
    frame->setAnchor({0.5, 0.5});
    frame->setPosition(card_start_);
    addChild(frame);
    item_list_.push_back({.card = std::move(frame), .unit = unit, .state = ITEM_STATE::NEW});
  }
  // The layout is queued even if no card fitted.
  queue(OP::INSERT_MULTI, duration);
}

void ReplayArcListView::gainItem(std::shared_ptr<ViewBase> card, CardPtr unit, std::optional<double> duration) {
  card->setAnchor({0.5, 0.5});
  card->setPosition(GAIN_APPENDED);
  card->setScale(1);
  addChild(card);
  item_list_.push_back({.card = std::move(card), .unit = std::move(unit), .state = ITEM_STATE::GAIN});
  queue(OP::GAIN_ONE, duration);
}

// The card vanishes at once, and only the closing of the gap waits in the queue. An unknown
// deck_index does nothing.
void ReplayArcListView::removeItemById(int deck_index) {
  const auto found =
      std::ranges::find_if(item_list_, [deck_index](const Item& item) { return item.unit->deck_index == deck_index; });
  if (found != item_list_.end()) removeItem(static_cast<std::size_t>(found - item_list_.begin()));
}

void ReplayArcListView::removeItem(std::size_t index) {
  item_list_[index].card->removeFromParent();
  item_list_.erase(item_list_.begin() + static_cast<std::ptrdiff_t>(index));
  queue(OP::REMOVE_ONE, DO_LAYOUT_DURATION);
}

void ReplayArcListView::removeItemByIndex(int index) {
  if (index < 1 || index > getCount()) return;
  item_list_[index - 1].card->removeFromParent();
  item_list_.erase(item_list_.begin() + (index - 1));
  // This cuts into moves under way: runItemAction stops a card's current move and sends it to its
  // new slot.
  doLayout(DO_LAYOUT_DURATION);
}

void ReplayArcListView::removeAllItems() {
  for (Item& item : item_list_) item.card->removeFromParent();
  item_list_.clear();
  // Layouts still queued were meant for the cards just removed.
  op_list_.clear();
}

const ReplayArcListView::Item* ReplayArcListView::getItemByIndex(int index) const {
  return index >= 1 && index <= getCount() ? &item_list_[index - 1] : nullptr;
}

bool ReplayArcListView::busy() const { return std::ranges::any_of(item_list_, &Item::action_doing); }

ReplayArcListView::Item* ReplayArcListView::find(const ViewBase& card) {
  const auto found = std::ranges::find_if(item_list_, [&card](const Item& item) { return item.card.get() == &card; });
  return found == item_list_.end() ? nullptr : &*found;
}

void ReplayArcListView::queue(OP op, std::optional<double> duration) {
  op_list_.push_back({op, duration});
  checkAndDoNextOp();
}

void ReplayArcListView::checkAndDoNextOp() {
  // A layout normally sets cards moving, which makes the row busy and ends the loop after one
  // step. On an empty row nothing moves, and the loop drains the queue.
  while (!op_list_.empty() && !busy()) {
    const Operation next = op_list_.front();
    op_list_.pop_front();
    doLayout(next.duration);
  }
}

// Cards drawn enter at once; gained ones wait their turn, one after another.
void ReplayArcListView::doLayout(std::optional<double> duration) {
  // The wait adds up along the row. With default times, one drawn card followed by two gained ones
  // gives the gained cards waits of 0.3 + 0.5 = 0.8 and then 1.8 seconds.
  double wait = DO_LAYOUT_DURATION;
  for (int index = 1; Item & item : item_list_) {
    item.new_position = slotOf(index++);
    switch (item.state) {
      case ITEM_STATE::NORMAL:
        runItemAction(item, moveTo(DO_LAYOUT_DURATION, item.new_position));
        break;
      case ITEM_STATE::NEW: {
        const double time = duration.value_or(DO_INSERT_DURATION);
        insertAnimation(item, time);
        wait += time;
        break;
      }
      case ITEM_STATE::GAIN: {
        const double time = duration.value_or(DO_GAIN_DURATION);
        gainAnimation(item, wait, time);
        wait += time;
        break;
      }
      case ITEM_STATE::SELECTED:
        break;
    }
  }
}

void ReplayArcListView::insertAnimation(Item& item, double duration) {
  // One after the other: by default the card scales for 0.5 seconds, then slides for 0.25.
  runItemAction(item, sequence({scaleTo(duration, ITEM_SCALE), moveTo(duration / 2, item.new_position)}));
}

// The gained card shows large by the side of the screen, then flies to its slot and becomes a frame like the others.
void ReplayArcListView::gainAnimation(Item& item, double wait, double duration) {
  const Size screen = director().visibleSize();
  item.card->setPosition(toLocal({screen.width - 200, screen.height / 3}));
  addOneShotEffect(*item.card, "Effect/UItexiao/chouka.csb", item.card->size().center() + GAIN_EFFECT_AT);
  soundManager().playEffect("get_newcard.mp3");
  // The frame takes the gained card's place and its entry once it has arrived.
  ViewBase* card = item.card.get();
  const Action become_frame = call(*this, [this, card] {
    Item* arrived = find(*card);
    if (!arrived) return;
    std::shared_ptr<ViewBase> frame = makeFrame(arrived->unit);
    frame->setAnchor({0.5, 0.5});
    frame->setPosition(card->position());
    frame->setScale(ITEM_SCALE);
    addChild(frame);
    arrived->card = std::move(frame);
    // Both fields must be set before checkAndDoNextOp: a card still marked as moving would block
    // the queue, and one still in GAIN would play its entrance again at the next layout.
    arrived->action_doing = false;
    arrived->state = ITEM_STATE::NORMAL;
    card->removeFromParent();
    checkAndDoNextOp();
  });
  item.action_doing = true;
  // By default the card stays large for the wait plus 1.5 seconds, then flies for 0.5 while it
  // shrinks within the first 0.2.
  item.card->runAction(
      sequence({delay(wait + GAIN_CARD_DURATION),
                parallel({moveTo(duration / 2, item.new_position), scaleTo(DO_SELECT_DURATION, GAIN_SHRINK)}),
                become_frame}),
      ADD_ACTION_TAG);
}

void ReplayArcListView::runItemAction(Item& item, Action action) {
  item.action_doing = true;
  // Stopping the earlier sequence also drops its closing call, so only the latest move marks the
  // card as arrived.
  item.card->stopActionsByTag(ADD_ACTION_TAG);
  const Action arrive = call(*this, [this, card = item.card.get()] {
    if (Item* arrived = find(*card)) {
      arrived->action_doing = false;
      // A drawn card becomes NORMAL here, so that later layouts only move it.
      if (arrived->state == ITEM_STATE::NEW) arrived->state = ITEM_STATE::NORMAL;
    }
    checkAndDoNextOp();
  });
  item.card->runAction(sequence({std::move(action), arrive}), ADD_ACTION_TAG);
}

}  // namespace tarvo::fight
