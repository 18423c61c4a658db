#include "views/fight/hud/arc_list_view.h"

#include <algorithm>
#include <cmath>

#include "battle/core/trig.h"
#include "frame/sound_manager.h"
#include "views/fight/battlefield.h"

namespace tarvo::fight {
namespace {

using namespace action;

constexpr double ITEM_ANGLE = 4.5;
constexpr double HIGHLIGHT_OFFSET = 25;
constexpr double DO_LAYOUT_DURATION = 0.3;
constexpr double DO_INSERT_DURATION = 0.5;
constexpr double DO_GAIN_DURATION = 1;
constexpr double POPUP_CARD_DURATION = 0.3;
constexpr double GAIN_CARD_DURATION = 0.2;
constexpr double DO_SELECT_DURATION = 0.2;
constexpr int ADD_ACTION_TAG = 101;
constexpr int MOVE_ACTION_TAG = 102;

constexpr Vec2 GAIN_POSITION{100, 200};
constexpr Vec2 PREVIEW_POSITION{100, 350};
constexpr double PREVIEW_SCALE = 0.9;
constexpr Bezier DRAW_CURVE{{200, 250}, {70, 250}, {70, 0}};

}  // namespace

void ArcListView::insertItems(const std::vector<CellPtr>& cells, std::optional<double> duration) {
  for (const CellPtr& cell : cells) {
    if (getCount() >= shape_.size) break;
    item_list_.push_back({cell.get(), State::NEW});
    cell->setPosition(shape_.card_start);
    cell->setRotation(90);
    cell->setScale(0.2);
    cell->setVisible(false);  // it waits inside the pile
    addChild(cell);
  }
  queueLayout(duration);
}

void ArcListView::gainItem(CellPtr cell, std::optional<double> duration) {
  item_list_.push_back({cell.get(), State::GAIN});
  cell->setPosition(GAIN_POSITION);
  cell->setScale(1);
  addChild(std::move(cell));
  queueLayout(duration);
}

void ArcListView::removeItem(const DeckCell& cell) {
  const Item* item = find(cell);
  if (!item) return;
  item->cell->removeFromParent();
  item_list_.erase(item_list_.begin() + (item - item_list_.data()));
  queueLayout(DO_LAYOUT_DURATION);
}

void ArcListView::removeAllItems() {
  removeAllChildren();
  item_list_.clear();
}

std::vector<DeckCell*> ArcListView::getAllItems() const {
  std::vector<DeckCell*> cells;
  for (const Item& item : item_list_) cells.push_back(item.cell);
  return cells;
}

DeckCell* ArcListView::getItemByIndex(int index) const {
  return index >= 1 && index <= getCount() ? item_list_[index - 1].cell : nullptr;
}

int ArcListView::itemToIndex(const DeckCell& cell) const {
  const auto found = std::ranges::find(item_list_, &cell, &Item::cell);
  return found == item_list_.end() ? 0 : static_cast<int>(found - item_list_.begin()) + 1;
}

void ArcListView::removeItemByIndex(int index) {
  DeckCell* cell = getItemByIndex(index);
  if (!cell) return;
  cell->removeFromParent();
  item_list_.erase(item_list_.begin() + (index - 1));
  layOut(DO_LAYOUT_DURATION);
}

bool ArcListView::isMoving(const DeckCell& cell) const {
  return std::ranges::any_of(item_list_, [&](const Item& item) {
    return item.cell == &cell && (item.action_doing || item.state == State::NEW || item.state == State::GAIN);
  });
}

ArcListView::Item* ArcListView::find(const DeckCell& cell) {
  const auto found = std::ranges::find(item_list_, &cell, &Item::cell);
  return found == item_list_.end() ? nullptr : &*found;
}

Vec2 ArcListView::pointAt(double angle, bool raised) const {
  const double reach = shape_.radius + (raised ? HIGHLIGHT_OFFSET : 0);
  const double radians = angle * RADIANS_PER_DEGREE;
  return {-reach * std::sin(radians), reach * std::cos(radians) - shape_.radius};
}

void ArcListView::queueLayout(std::optional<double> duration) {
  op_list_.push_back(duration);
  runQueue();
}

void ArcListView::runQueue() {
  while (!op_list_.empty() && std::ranges::none_of(item_list_, &Item::action_doing)) {
    const std::optional<double> duration = op_list_.front();
    op_list_.pop_front();
    layOut(duration);
  }
}

void ArcListView::layOut(std::optional<double> duration) {
  double stagger = DO_LAYOUT_DURATION;
  double angle = (getCount() - 1) * shape_.mid * ITEM_ANGLE;
  for (Item& item : item_list_) {
    item.angle = angle;
    angle -= ITEM_ANGLE;
    if (item.state == State::NEW || item.state == State::GAIN) {
      const bool drawn = item.state == State::NEW;
      duration = duration.value_or(drawn ? DO_INSERT_DURATION : DO_GAIN_DURATION);
      runLayoutAction(item, drawn ? drawnFlight(item, stagger, *duration) : gainedArrival(item, stagger, *duration));
      stagger += *duration;
    } else if (item.state != State::SELECTED) {
      item.cell->stopActionsByTag(MOVE_ACTION_TAG);  // two moves at once would add up
      runLayoutAction(item,
                      parallel({moveTo(DO_LAYOUT_DURATION, pointAt(item.angle, item.state == State::HIGHLIGHT)),
                                rotateTo(DO_LAYOUT_DURATION, -item.angle), scaleTo(DO_SELECT_DURATION, ITEM_SCALE)}));
    }
  }
}

Action ArcListView::drawnFlight(const Item& item, double wait, double duration) {
  return sequence(
      {delay(wait), call(*this, [this] { on_popup_(); }), delay(POPUP_CARD_DURATION), show(),
       call(*this, [] { soundManager().playEffect("drow_card.mp3"); }),
       parallel({bezierTo(duration, DRAW_CURVE), scaleTo(duration, ITEM_SCALE), rotateTo(duration, -item.angle)}),
       moveTo(duration / 2, pointAt(item.angle, false))});
}

Action ArcListView::gainedArrival(const Item& item, double wait, double duration) const {
  soundManager().playEffect("get_newcard.mp3");
  addOneShotEffect(*item.cell, "Effect/UItexiao/chouka.csb", item.cell->center() + Vec2{0, 72}).setSpeeder(2);
  return sequence({delay(wait + GAIN_CARD_DURATION),
                   parallel({moveTo(duration / 2, pointAt(item.angle, false)), scaleTo(DO_SELECT_DURATION, ITEM_SCALE),
                             rotateTo(DO_SELECT_DURATION, -item.angle)})});
}

void ArcListView::runLayoutAction(Item& item, Action action) {
  item.action_doing = true;
  const Action arrive = call(*this, [this, cell = item.cell] {
    Item& arrived = *find(*cell);
    arrived.action_doing = false;
    if (arrived.state == State::NEW || arrived.state == State::GAIN) arrived.state = State::NORMAL;
    runQueue();
  });
  item.cell->runAction(sequence({std::move(action), arrive}), ADD_ACTION_TAG);
}

Action ArcListView::restAction(const Item& item, bool raised) const {
  return parallel({moveTo(DO_SELECT_DURATION, pointAt(item.angle, raised)), scaleTo(DO_SELECT_DURATION, ITEM_SCALE),
                   rotateTo(DO_SELECT_DURATION, -item.angle)});
}

void ArcListView::runSelectAction(DeckCell& cell, const Action& action) {
  cell.stopActionsByTag(MOVE_ACTION_TAG);
  cell.runAction(action, MOVE_ACTION_TAG);
}

void ArcListView::selectItem(DeckCell& cell) {
  Item* item = find(cell);
  if (!item || (item->state != State::NORMAL && item->state != State::HIGHLIGHT)) return;
  item->state = State::SELECTED;
  cell.hideDown(false);
  runSelectAction(cell, parallel({moveTo(DO_SELECT_DURATION, PREVIEW_POSITION),
                                  scaleTo(DO_SELECT_DURATION, PREVIEW_SCALE), rotateTo(DO_SELECT_DURATION, 0)}));
}

void ArcListView::unselectItem(DeckCell& cell) {
  const Item* item = find(cell);
  if (!item || item->state != State::SELECTED) return;
  cell.hideDown(true);
  // The hand may be laid out anew while the card comes down.
  const Action settle = call(*this, [this, &cell] {
    Item& landed = *find(cell);
    landed.state = State::HIGHLIGHT;
    cell.runAction(parallel({moveTo(0.1, pointAt(landed.angle, true)), rotateTo(0.1, -landed.angle)}), MOVE_ACTION_TAG);
  });
  runSelectAction(cell, sequence({restAction(*item, true), settle}));
}

void ArcListView::turnAllToNormal() {
  for (Item& item : item_list_) {
    if (item.state != State::SELECTED && item.state != State::HIGHLIGHT) continue;
    item.state = State::NORMAL;
    item.cell->hideDown(true);
    if (item.action_doing) {
      queueLayout(DO_LAYOUT_DURATION);  // it comes down once it has arrived
    } else {
      runSelectAction(*item.cell, restAction(item, false));
    }
  }
}

}  // namespace tarvo::fight
