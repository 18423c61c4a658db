/*
 * Holds the player's cards in a fan along an arc and animates them in, out and aside. Inserting,
 * gaining or removing a card changes item_list_ at once, then queues an operation; runQueue starts
 * a layout pass when no card is still under way. layOut gives the cards their places and starts
 * their moves, and the callback at the end of a move runs the queue again. Lifting and lowering a
 * card bypass the queue and use an action tag of their own, so that they can be replaced without
 * cutting short a layout move.
 */
#include "views/fight/hud/arc_list_view.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "battle/core/trig.h"
#include "frame/sound_manager.h"
#include "views/fight/battlefield.h"

namespace tarvo::fight {
namespace {

using namespace action;

// A gained card appears large above the hand, and a held card is shown larger still, higher up.
constexpr Vec2 GAIN_POSITION{100, 200};
constexpr double GAIN_SCALE = 1;
constexpr Vec2 PREVIEW_POSITION{100, 350};
constexpr double PREVIEW_SCALE = 0.9;
// The short second step of a lowered card, which takes it to where its place is by then.
constexpr double SETTLE_DURATION = 0.1;
constexpr Bezier DRAW_CURVE{{200, 250}, {70, 250}, {70, 0}};

double degrees(double radians) { return radians / RADIANS_PER_DEGREE; }

}  // namespace

// The cards share one operation, so a single pass flies them in one after another. A card that
// pushBackItem refuses is left out, and the pass is queued all the same.
void ArcListView::insertItems(const std::vector<CellPtr>& cells, std::optional<double> duration) {
  for (const CellPtr& cell : cells) pushBackItem(cell);
  queue(OP::INSERT_MULTI, duration);
}

void ArcListView::insertItem(CellPtr cell, std::optional<double> duration) {
  pushBackItem(cell);
  queue(OP::INSERT_ONE, duration);
}

void ArcListView::gainItem(CellPtr cell, std::optional<double> duration) {
  pushBackGainItem(cell);
  queue(OP::GAIN_ONE, duration);
}

// Refuses a card once the hand is full: with a size of 5, the sixth gets false and is not added.
// An accepted card stays hidden at the start point until its flight shows it.
bool ArcListView::pushBackItem(const CellPtr& cell) {
  if (getCount() >= shape_.size) return false;
  item_list_.push_back(std::make_shared<ArcInfo>(ArcInfo{.item = cell.get(), .state = ITEM_STATE::NEW}));
  // The cell and the list share one record, so what place() writes later is also seen through
  // arcInfoOf.
  cell->setArcInfo(item_list_.back());
  cell->setPosition(shape_.card_start);
  cell->setRotation(90);
  cell->setScale(0.2);
  cell->setVisible(false);  // it waits inside the pile
  addChild(cell);
  return true;
}

// Has no size check, unlike pushBackItem: a gained card may take the hand past its size, and
// itemRadians then narrows the fan.
void ArcListView::pushBackGainItem(const CellPtr& cell) {
  item_list_.push_back(std::make_shared<ArcInfo>(ArcInfo{.item = cell.get(), .state = ITEM_STATE::GAIN}));
  cell->setArcInfo(item_list_.back());
  cell->setPosition(GAIN_POSITION);
  cell->setScale(GAIN_SCALE);
  addChild(cell);
}

void ArcListView::removeItem(const DeckCell& cell) {
  const auto found = std::ranges::find(item_list_, &cell, &ArcInfo::item);
  if (found == item_list_.end()) return;
  (*found)->item->removeFromParent();
  // The record takes its action_doing flag with it, so the queue does not wait for a card that has
  // left.
  item_list_.erase(found);
  queue(OP::REMOVE_ONE, DO_LAYOUT_DURATION);
}

void ArcListView::removeAllItems() {
  removeAllChildren();
  item_list_.clear();
}

std::vector<DeckCell*> ArcListView::getAllItems() const {
  std::vector<DeckCell*> cells;
  for (const InfoPtr& info : item_list_) cells.push_back(info->item);
  return cells;
}

// Indices count from 1, so index 3 is item_list_[2]. The 0 that itemToIndex gives for a card not
// in the list yields null here.
DeckCell* ArcListView::getItemByIndex(int index) const {
  return index >= 1 && index <= getCount() ? item_list_[index - 1]->item : nullptr;
}

int ArcListView::itemToIndex(const DeckCell& cell) const {
  const auto found = std::ranges::find(item_list_, &cell, &ArcInfo::item);
  return found == item_list_.end() ? 0 : static_cast<int>(found - item_list_.begin()) + 1;
}

void ArcListView::removeItemByIndex(int index) {
  DeckCell* cell = getItemByIndex(index);
  if (!cell) return;
  cell->removeFromParent();
  item_list_.erase(item_list_.begin() + (index - 1));
  // Lays out directly instead of queueing, so it does not wait for moves under way.
  layOut(DO_LAYOUT_DURATION);
}

const ArcListView::ArcInfo* ArcListView::arcInfoOf(const DeckCell& cell) {
  // Gives null for a cell that holds no record. It does not check that the cell is still in a
  // list; find() does.
  const auto* info = std::any_cast<InfoPtr>(&cell.getArcInfo());
  return info ? info->get() : nullptr;
}

// New and gained cards count as moving even before their pass has begun, while they wait in the
// queue.
bool ArcListView::isMoving(const DeckCell& cell) const {
  const ArcInfo* info = find(cell);
  return info && (info->action_doing || info->state == ITEM_STATE::NEW || info->state == ITEM_STATE::GAIN);
}

// Only a record of this list: a cell that was taken out keeps its last one.
ArcListView::ArcInfo* ArcListView::find(const DeckCell& cell) const {
  const auto found = std::ranges::find(item_list_, &cell, &ArcInfo::item);
  return found == item_list_.end() ? nullptr : found->get();
}

// The circle's centre lies one radius below the origin, so angle 0 is (0, 0), the top of the arc,
// and positive angles lie to the left. With a radius of 1000, 0.1 radians gives about (-99.8, -5).
// The highlighted place is further out along the same ray.
void ArcListView::place(ArcInfo& info, double radians) const {
  const auto turned = [&](double reach) {
    return Vec2{-reach * std::sin(radians), reach * std::cos(radians) - shape_.radius};
  };
  info.radians_end = radians;
  info.new_position = turned(shape_.radius);
  info.highlight_position = turned(shape_.radius + HIGHLIGHT_OFFSET);
}

void ArcListView::queue(OP kind, std::optional<double> duration) {
  op_list_.push_back({kind, duration});
  runQueue();
}

// A pass that moves nothing does not hold up the next one.
void ArcListView::runQueue() {
  // A pass marks the cards it moves, which ends the loop; the operations left wait for the
  // callback in runLayoutAction. When several cards move, each arrival tries again, and the last
  // one gets through.
  while (!op_list_.empty() && std::ranges::none_of(item_list_, &ArcInfo::action_doing)) {
    const Operation op = op_list_.front();
    op_list_.pop_front();
    switch (op.kind) {
      case OP::INSERT_ONE:
      case OP::INSERT_MULTI:
      case OP::REMOVE_ONE:
      case OP::GAIN_ONE:
        // The kinds share one pass: what a card does in it depends on its state, not on the
        // operation.
        layOut(op.duration);
        break;
      default:
        logError("the hand has no way to carry out operation {}", static_cast<int>(op.kind));
    }
  }
}

// Cards gained beyond the hand's size close up the fan rather than widen it over the power beside it.
double ArcListView::itemRadians() const {
  // With a size of 5 and 7 cards the step is 4/6 of ITEM_RADIANS, so six steps span the same arc
  // as the four between five cards. A size of 1 is left out because its factor of 0 would put the
  // cards on top of each other.
  const int count = getCount();
  return shape_.size > 1 && count > shape_.size ? ITEM_RADIANS * (shape_.size - 1) / (count - 1) : ITEM_RADIANS;
}

void ArcListView::layOut(std::optional<double> duration) {
  // The first new card sets off when the cards already in the hand have had time to move aside.
  double stagger = DO_LAYOUT_DURATION;
  const double step = itemRadians();
  // With mid at 0.5, five cards start at +2 steps and go down to -2, centred on the top of the
  // arc.
  double radians = (getCount() - 1) * shape_.mid * step;
  for (const InfoPtr& info : item_list_) {
    // A selected card gets its new place too, though it is not moved now: unselectItem reads the
    // place as the card comes down.
    place(*info, radians);
    radians -= step;
    if (info->state == ITEM_STATE::NEW || info->state == ITEM_STATE::GAIN) {
      const bool drawn = info->state == ITEM_STATE::NEW;
      // The default is stored, so the first new card of a pass settles the duration for those
      // after it. At 0.2 s they set off 0.2 s apart.
      duration = duration.value_or(drawn ? DO_INSERT_DURATION : DO_GAIN_DURATION);
      runLayoutAction(*info, drawn ? drawnFlight(*info, stagger, *duration) : gainedArrival(*info, stagger, *duration));
      stagger += *duration;
    } else if (info->state != ITEM_STATE::SELECTED) {
      info->item->stopActionsByTag(MOVE_ACTION_TAG);  // two moves at once would add up
      const bool raised = info->state == ITEM_STATE::HIGHLIGHT;
      runLayoutAction(*info,
                      parallel({moveTo(DO_LAYOUT_DURATION, raised ? info->highlight_position : info->new_position),
                                rotateTo(DO_LAYOUT_DURATION, -degrees(info->radians_end)),
                                scaleTo(DO_SELECT_DURATION, ITEM_SCALE)}));
    }
  }
}

// The curve is the same for every drawn card, so the closing move takes each to its own place.
// ext_action_ runs before the card is shown, POPUP_CARD_DURATION ahead of it.
Action ArcListView::drawnFlight(const ArcInfo& info, double wait, double duration) {
  return sequence({delay(wait), call(*this, [this] { ext_action_(); }), delay(POPUP_CARD_DURATION), show(),
                   call(*this, [] { soundManager().playEffect("drow_card.mp3"); }),
                   parallel({bezierTo(duration, DRAW_CURVE), scaleTo(duration, ITEM_SCALE),
                             rotateTo(duration, -degrees(info.radians_end))}),
                   moveTo(duration / 2, info.new_position)});
}

// The sound and the effect start as the action is built; only the move into the hand waits its
// turn.
Action ArcListView::gainedArrival(const ArcInfo& info, double wait, double duration) const {
  soundManager().playEffect("get_newcard.mp3");
  addOneShotEffect(*info.item, "Effect/UItexiao/chouka.csb", info.item->center() + Vec2{0, 72}).setSpeeder(2);
  return sequence({delay(wait + GAIN_CARD_DURATION),
                   parallel({moveTo(duration / 2, info.new_position), scaleTo(DO_SELECT_DURATION, ITEM_SCALE),
                             rotateTo(DO_SELECT_DURATION, -degrees(info.radians_end))})});
}

// Marks the card as under way until its callback runs. The separate ADD_ACTION_TAG matters:
// stopping a move by MOVE_ACTION_TAG leaves this sequence alone, whereas losing its callback would
// leave the flag set and the queue held up.
void ArcListView::runLayoutAction(ArcInfo& info, Action action) {
  info.action_doing = true;
  const Action arrive = call(*this, [this, cell = info.item] {
    // A card taken out meanwhile stops with its animation, so this finds it in the list.
    ArcInfo& arrived = *find(*cell);
    // Cleared before runQueue, which would otherwise still count this card as moving.
    arrived.action_doing = false;
    if (arrived.state == ITEM_STATE::NEW || arrived.state == ITEM_STATE::GAIN) arrived.state = ITEM_STATE::NORMAL;
    runQueue();
  });
  info.item->runAction(sequence({std::move(action), arrive}), ADD_ACTION_TAG);
}

// Sets no action_doing, so raising or lowering a card does not hold up the queue.
Action ArcListView::restAction(const ArcInfo& info, bool raised) const {
  return parallel({moveTo(DO_SELECT_DURATION, raised ? info.highlight_position : info.new_position),
                   scaleTo(DO_SELECT_DURATION, ITEM_SCALE), rotateTo(DO_SELECT_DURATION, -degrees(info.radians_end))});
}

void ArcListView::runSelectAction(DeckCell& cell, const Action& action) {
  cell.stopActionsByTag(MOVE_ACTION_TAG);
  cell.runAction(action, MOVE_ACTION_TAG);
}

// Only a card at rest is lifted: the hand takes no touch on a card while the layout moves it.
void ArcListView::selectItem(DeckCell& cell) {
  ArcInfo* info = find(cell);
  if (!info || (info->state != ITEM_STATE::NORMAL && info->state != ITEM_STATE::HIGHLIGHT)) return;
  // From here on a layout pass leaves the card where it is held.
  info->state = ITEM_STATE::SELECTED;
  cell.hideDown(false);
  runSelectAction(cell, parallel({moveTo(DO_SELECT_DURATION, PREVIEW_POSITION),
                                  scaleTo(DO_SELECT_DURATION, PREVIEW_SCALE), rotateTo(DO_SELECT_DURATION, 0)}));
}

void ArcListView::unselectItem(DeckCell& cell) {
  const ArcInfo* info = find(cell);
  if (!info || info->state != ITEM_STATE::SELECTED) return;
  cell.hideDown(true);
  cell.showSelected();
  // The hand may be laid out anew while the card comes down.
  const Action settle = call(*this, [this, &cell] {
    ArcInfo& landed = *find(cell);
    landed.state = ITEM_STATE::HIGHLIGHT;
    cell.runAction(parallel({moveTo(SETTLE_DURATION, landed.highlight_position),
                             rotateTo(SETTLE_DURATION, -degrees(landed.radians_end))}),
                   MOVE_ACTION_TAG);
  });
  runSelectAction(cell, sequence({restAction(*info, true), settle}));
}

void ArcListView::turnAllToNormal() {
  for (const InfoPtr& info : item_list_) {
    if (info->state != ITEM_STATE::SELECTED && info->state != ITEM_STATE::HIGHLIGHT) continue;
    info->state = ITEM_STATE::NORMAL;
    info->item->hideDown(true);
    info->item->hideSelected();
    // Nothing is removed here: the operation merely asks for a pass, which waits because this
    // card's own flag is set.
    if (info->action_doing) {
      queue(OP::REMOVE_ONE, DO_LAYOUT_DURATION);  // a pass of 0.3 s brings it down once it has arrived
    } else {
      // Replacing a descent also drops its settle step, which would turn the card back to
      // HIGHLIGHT.
      runSelectAction(*info->item, restAction(*info, false));
    }
  }
}

}  // namespace tarvo::fight
