/*
 * Shows queued cards one by one, at most three at a time, the newest large and the older ones
 * smaller beside it. addUnit and, once the top card has had its two seconds, update call layOut,
 * which shifts the shown cards back a place and reveals the next. update also ages the cards and
 * fades out those in DEQUEUE, which they enter after four seconds or when a tap dismisses them
 * all.
 */
#include "views/fight/hud/seq_card_view.h"

#include <array>

#include "engine/clipping_node.h"
#include "engine/sprite.h"
#include "ui/cards/deck_cell.h"
#include "views/fight/battlefield.h"

namespace tarvo::fight {
namespace {

using namespace action;

constexpr double MIN_TOP_DISPLAY_TIME = 2;
constexpr double TOTAL_DISPLAY_TIME = 4;
constexpr double FADE_OUT_TIME = 0.5;

struct Slot {
  int opacity;
  double scale;
  Vec2 offset;
};
// The first is the top place; each further one is smaller and farther out.
constexpr std::array<Slot, 3> SLOTS{{{255, 0.6, {0, 0}}, {200, 0.48, {110, 40}}, {200, 0.384, {190, 80}}}};

}  // namespace

void SeqCardView::addUnit(CardPtr card) {
  if (!card) return;
  card_list_.push_back(std::move(card));
  layOut();
}

void SeqCardView::layOut() {
  if (card_list_.empty()) return;
  // A card tapped away before its time holds back the next while it fades: it waits for another card of the enemy.
  if (!display_card_list_.empty() && display_card_list_.back().display_elapsed < MIN_TOP_DISPLAY_TIME) return;
  // At most two old cards stay, which leaves one of the three places for the new one; the oldest
  // goes first.
  for (; display_card_list_.size() >= SLOTS.size(); display_card_list_.pop_front()) {
    display_card_list_.front().clipping_card->removeFromParent();
  }

  // With two cards shown, the older goes to place 2 and the other to place 1, which frees place 0.
  size_t place = display_card_list_.size();
  for (Entry& entry : display_card_list_) {
    const Slot& slot = SLOTS[place--];
    entry.clipping_card->runAction(
        sequence({delay(0.5), parallel({scaleTo(0.5, slot.scale), moveTo(0.5, slot.offset)})}));
    entry.clipping_card->setOpacity(slot.opacity);
    entry.opacity = slot.opacity;
    if (entry.state == State::TOP_DISPLAY) entry.state = State::NON_TOP_DISPLAY;
  }
  reveal(card_list_.front());
  card_list_.pop_front();
}

void SeqCardView::reveal(const CardPtr& card) {
  const auto mask = makeNode<Sprite>("s_fight_stencil.png");
  mask->setScale(3);
  auto& clip = add<ClippingNode>(mask);
  clip.setScale(SLOTS[0].scale);
  auto& cell = clip.add<DeckCell>();
  cell.updateViewByUnit(card);
  cell.setStar();
  cell.setStarVisiable(true);
  cell.registerTouchHandler({*this, [this](DeckCell&, TouchPhase phase, const Touch&) {
                               if (phase == TouchPhase::ENDED) dismissAll();
                             }});
  addOneShotEffect(*this, "Effect/chupai.csb");

  Entry& entry = display_card_list_.emplace_back(Entry{&clip});
  const Action revealed = call(*this, [&entry] {
    // A card dismissed during its reveal is already in DEQUEUE and must stay there.
    if (entry.state == State::QUEUING) entry.state = State::TOP_DISPLAY;
  });
  // The reveal takes 0.4 seconds, which do not count towards the display time.
  mask->runAction(sequence({scaleTo(0.13, 5.4), scaleTo(0.27, 6.6), scaleTo(0, 10), revealed}));
}

void SeqCardView::update(double dt) {
  bool top_has_had_its_time = false;
  for (Entry& entry : display_card_list_) {
    if (entry.state == State::DEQUEUE) {
      entry.opacity -= entry.opacity_step * dt;
      entry.opacity < 0 ? entry.clipping_card->removeFromParent()
                        : entry.clipping_card->setOpacity(static_cast<int>(entry.opacity));
    } else if (entry.state != State::QUEUING) {
      entry.display_elapsed += dt;
      top_has_had_its_time |= entry.state == State::TOP_DISPLAY && entry.display_elapsed >= MIN_TOP_DISPLAY_TIME;
      if (entry.display_elapsed >= TOTAL_DISPLAY_TIME) removeCard(entry);
    }
  }
  // Erasing waits until the loop is over, since it would upset the walk through the list.
  std::erase_if(display_card_list_, [](const Entry& entry) { return entry.opacity < 0; });
  if (top_has_had_its_time) layOut();
}

void SeqCardView::dismissAll() {
  for (Entry& entry : display_card_list_) {
    if (entry.state != State::DEQUEUE) removeCard(entry);
  }
}

void SeqCardView::removeCard(Entry& entry) {
  entry.state = State::DEQUEUE;
  // The step is per second and starts from the current opacity: 255 gives 510 and 200 gives 400,
  // so either fades in half a second.
  entry.opacity_step = entry.opacity / FADE_OUT_TIME;
}

}  // namespace tarvo::fight
