/*
 * Turns the deck's state and the player's touches into cells on the arc, a ghost over the field
 * and plays sent through `door_`. A touch goes from beginTouch through moveTouch to endTouch,
 * which puts the card back after a tap or hands the spot to pickCard; tapField reaches pickCard
 * without a drag. A play that was sent leaves `net_pending_` set, and the hand refuses touches
 * until updateDeck finds the card gone or dropPlay returns it. `selected_cell_` outlives the drag,
 * so a card that was put back can still be played by a tap on the field.
 */
#include "views/fight/hud/card_hand.h"
#include "battle/match/battle_view_parts.h"

#include <algorithm>

#include "battle/match/player_input.h"
#include "battle/stage/tile_coords.h"
#include "config/client_localize.h"
#include "config/tables/unit_info_config.h"
#include "engine/director.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "ui/layout_nodes.h"

namespace tarvo::fight {
namespace {

// Squared, to compare with distanceSquared without a root: a finger 30 away gives 900 and is still
// a tap, one 50 away gives 2500 and is a drag.
constexpr double DRAG_DISTANCE_SQ = 40 * 40;
constexpr int AIM_EVERY_TICKS = 4;
constexpr int GHOST_Z_ORDER = 10;      // over every actor
constexpr Vec2 EXTRA_TAG_AT{186, 36};  // from the top left corner, right of the cost, where a fan leaves it seen

std::string_view refusalText(PickRefusal refusal) {
  switch (refusal) {
    case PICK_CARD_NOT_ENOUGH_POWER:
      return "BATTLE_NO_POWER_TO_PLACE";
    case PICK_CARD_OUT_OF_PEOPLE_LIMIT:
      return "BATTLE_OUT_OF_PEOPLE_LIMIT";
    case PICK_CARD_SEND_FAILED:
      return "BATTLE_PLAY_NOT_SENT";
    case PICK_CARD_OFF_GROUND:
      return "BATTLE_CANNOT_PLACE";
    default:
      return "BATTLE_CARD_UNAVAILABLE";
  }
}

// A card that the deck did not deal says so, so that the hand holds no card that the deck editor would not show.
void markExtra(DeckCell& cell) {
  const NodePtr tag = utils::createCsbNode("fight/ExtraCardTag.csb");
  tag->setName("Node_extra");
  // The constant counts down from the top while the cell counts up from the bottom, so on a cell
  // 300 high the tag sits at y 264.
  tag->setPosition({EXTRA_TAG_AT.x, cell.height() - EXTRA_TAG_AT.y});
  cell.addChild(tag);
}

}  // namespace

// `zone_` is built from `battle_`, and members are built in the order of their declaration, so
// `battle_` must stay declared before it.
CardHand::CardHand(BattleEngine& door, Battlefield& field, ArcListView& arc, const Node* hand_area,
                   const HandRules& rules)
    : door_(door),
      battle_(door),
      field_(field),
      arc_(arc),
      hand_area_(hand_area),
      rules_(rules),
      zone_(battle_, field, rules) {}

const DeckData& CardHand::deck() const { return battle_.getDeckData(battle_.localCamp()); }

// Null means that the arc has no cell for the card, which updateDeck and gainCard take as leave to
// make one.
DeckCell* CardHand::cellOf(const CardPtr& card) const {
  const std::vector<DeckCell*> cells = arc_.getAllItems();
  const auto found = std::ranges::find(cells, card, &DeckCell::card);
  return found == cells.end() ? nullptr : *found;
}

ArcListView::CellPtr CardHand::makeCell(const CardPtr& card, bool stars) {
  const auto cell = makeNode<DeckCell>();
  cell->setName(fmt::format("Card_{}", card->id));
  cell->showHandCard(card, door_);
  cell->setNameRoom(NAME_ROOM);
  cell->hideDown(true);
  cell->setStar();
  cell->setStarVisiable(stars);
  cell->registerTouchHandler({owner_, std::bind_front(&CardHand::onTouchCard, this)});
  if (card->variables.is_derived) markExtra(*cell);
  return cell;
}

void CardHand::updateDeck() {
  if (battle_.catchingUp()) return;
  const CardList& hand = deck().getHandList();
  for (DeckCell* cell : arc_.getAllItems()) {
    if (std::ranges::count(hand, cell->card()) > 0) continue;
    // The chosen cell is about to go, so the ghost, the touch and the choice must be dropped
    // first, or `selected_cell_` would point to a removed cell. This is also where a play that the
    // server echoed ends, since cleanDragTagets clears `net_pending_`.
    if (cell == selected_cell_) {
      cleanDragTagets();
      choose(nullptr);
    }
    arc_.removeItem(*cell);
  }

  std::vector<ArcListView::CellPtr> drawn;
  for (const CardPtr& card : hand) {
    // `drawn` is counted too, because those cells are not on the arc yet. With a size of 4 and
    // three cells there, the first new card passes as 3 + 0 and the second fails as 3 + 1; it is
    // tried again at the next call.
    if (!cellOf(card) && arc_.getCount() + std::ssize(drawn) < arc_.getSize()) {
      drawn.push_back(makeCell(card, rules_.drawn_stars));
    }
  }
  if (!drawn.empty()) arc_.insertItems(drawn);
}

void CardHand::gainCard(const CardPtr& card) {
  // Adding the cell here keeps updateDeck from bringing the same card in as a drawn one, since
  // cellOf then finds it. The arc's size is not asked.
  if (!battle_.catchingUp() && !cellOf(card)) arc_.gainItem(makeCell(card), 0);
}

void CardHand::updateCards(std::string_view card_effect) {
  const bool people_full = battle_.units().getPeopleCount(deck().camp()) >= deck().peopleLimit();
  for (DeckCell* cell : arc_.getAllItems()) {
    cell->updateState(deck().spendablePower(), people_full);
    if (card_effect.empty()) continue;
    Node& cost = cell->get("Text_Cost");
    addOneShotEffect(cost, card_effect, cost.center()).setScale(2);
  }
}

void CardHand::update() {
  zone_.update();
  // isDragging implies a ghost, so the pointer needs no check of its own. Once the play is sent
  // the ghost stays but is no longer aimed.
  if (isDragging() && battle_.ticks() % AIM_EVERY_TICKS == 0) ghost_->aim(battle_, field_.zoom());
}

void CardHand::setLocked(bool locked) {
  locked_ = locked;
  if (!locked) return;
  // This ends the drag but leaves the card chosen, hence the step below. A play under way holds no
  // touch, so it is not cut short here, and its cell must stay chosen for updateDeck or dropPlay
  // to settle.
  cancelDrag();
  // Nothing is to be played now: the raised card goes down, and the field shows no ground for it.
  if (selected_cell_ && !net_pending_) {
    arc_.turnAllToNormal();
    choose(nullptr);
  }
}

bool CardHand::takesTouches() const {
  return !locked_ && !net_pending_ && !battle_.result() && !battle_.params().replay() &&
         !battle_.isRobotCamp(deck().camp());
}

// Changes the chosen cell and the marked ground together; setting `selected_cell_` alone would
// leave the field marked for another card.
void CardHand::choose(DeckCell* cell) {
  selected_cell_ = cell;
  zone_.setPlaceType(cell ? std::optional(cell->card()->placeType()) : std::nullopt);
}

void CardHand::onTouchCard(DeckCell& cell, TouchPhase phase, const Touch& touch) {
  if (phase == TouchPhase::BEGAN) return beginTouch(cell, touch);
  // An empty `touch_id_` differs from every id, so the later phases of a refused touch end here,
  // before moveTouch or endTouch could use a null `selected_cell_`.
  if (touch_id_ != touch.id) return;  // it was refused, or has been cut short
  if (phase == TouchPhase::MOVED) return moveTouch(touch);
  phase == TouchPhase::ENDED ? endTouch(touch) : cancelDrag();
}

void CardHand::beginTouch(DeckCell& cell, const Touch& touch) {
  // One finger at a time: a second touch is refused while the first holds a card.
  if (touch_id_ || !takesTouches() || arc_.isMoving(cell)) return;
  touch_id_ = touch.id;
  click_card_ = true;
  arc_.turnAllToNormal();
  arc_.selectItem(cell);
  choose(&cell);
  soundManager().playEffect("card_click.mp3");
}

void CardHand::moveTouch(const Touch& touch) {
  const bool in_hand = inHand(touch.location);
  // Once the finger is out of the hand and has gone too far, the touch stays a drag even if it
  // nears its start again. Coming back over the hand makes it a tap once more, so letting go there
  // plays nothing.
  click_card_ = in_hand || (click_card_ && distanceSquared(touch.start, touch.location) <= DRAG_DISTANCE_SQ);
  // Out of the hand the card shows where it would land, also while the touch is still a tap that plays nothing.
  selected_cell_->setVisible(in_hand);
  if (in_hand) {
    // The ghost is only hidden, so that showGhost can use it again when the finger leaves the
    // hand.
    if (ghost_) ghost_->setVisible(false);
    return;
  }
  const UnitData& card = *selected_cell_->card();
  if (rules_.front_line_on_drag && !card.isAssassin() && !card.isMagic()) zone_.showFrontLine();
  showGhost(dropAt(touch.location, rules_.drag_rings));
}

bool CardHand::inHand(Vec2 world) const {
  // The strip in the rules replaces the node altogether. With neither, no point counts as in the
  // hand, and the chosen card hides at the first move.
  if (!rules_.hand_area) return hand_area_ && hand_area_->hitTest(world);
  const Rect& area = *rules_.hand_area;
  return world.x > area.x && world.x < area.right() && world.y > area.y && world.y < area.top();
}

void CardHand::endTouch(const Touch& touch) {
  // Cleared before the play, so that a later cancelDrag finds no touch and leaves a pending play
  // alone.
  touch_id_.reset();
  click_card_ ? putBack() : pickCard(touch.location);
}

void CardHand::cancelDrag() {
  if (touch_id_) putBack();
}

void CardHand::tapField(Vec2 world) {
  if (selected_cell_ && !touch_id_ && takesTouches()) pickCard(world);
}

CardHand::Drop CardHand::dropAt(Vec2 world, int rings) const {
  const UnitData& card = *selected_cell_->card();
  // The finger's point passes through `seen` before the battle is asked, and the place it answers
  // passes through it again for display.
  const Vec2 point = field_.seen(field_.baseMap().toLocal(world));
  const DeployPlace place = battle_.getBattleRect(deck().camp()).nearestPosCanPlace(point, rings, card.placeType());
  // The finger holds the unit by its middle, not by its feet.
  return {field_.seen(place.position) - Vec2{0, heldHeight(card)}, place.can_place};
}

void CardHand::showGhost(const Drop& drop) {
  if (!ghost_) {
    ghost_ = &field_.baseMap().add<DragGhost>(selected_cell_->card(), rules_);
    ghost_->setZOrder(GHOST_Z_ORDER);
  }
  ghost_->setVisible(true);
  ghost_->setPosition(drop.position);
  // Open ground is not enough: the ghost is also tinted when the deck's own check refuses the
  // card, and each move asks again.
  ghost_->setPlaceable(drop.can_place && !deck().checkCard(*selected_cell_->card()));
}

void CardHand::pickCard(Vec2 world) {
  const auto refuse = [this](std::string_view text_key) {
    putBack();
    floatMsg(tr(text_key));
  };
  // The place is worked out anew with `drop_rings`, which the rules keep apart from the
  // `drag_rings` used during the drag.
  const Drop drop = dropAt(world, rules_.drop_rings);
  if (!drop.can_place) return refuse("BATTLE_CANNOT_PLACE");

  const CardPtr card = selected_cell_->card();
  const CardPlay play = playCard(door_, card, field_.seen(drop.position));
  if (play.refusal) return refuse(refusalText(*play.refusal));
  // Nothing went to the server, so there is no echo to wait for and the hand is matched with the
  // deck at once.
  if (!play.sent) return updateDeck();

  // The card leaves the hand when the server echoes the play; until then its ghost stands in for it.
  net_pending_ = true;
  selected_cell_->setVisible(false);
  showGhost(drop);
  // showGhost has just asked the deck's check again; this keeps the waiting ghost untinted
  // whatever that answered.
  ghost_->setPlaceable(true);
}

void CardHand::dropPlay(const CardPtr& card, PickRefusal refusal) {
  // A refusal counts only for the very card that the hand waits for; one that comes after the card
  // was settled must not disturb a newer choice.
  if (!net_pending_ || !selected_cell_ || selected_cell_->card() != card) return;
  putBack();
  floatMsg(tr(refusalText(refusal)));
}

std::optional<FingerPath> CardHand::landingPath() const {
  DeckCell* const card = arc_.getItemByIndex(1);
  if (!card) return std::nullopt;
  const BattleRect& side = battle_.getBattleRect(deck().camp());
  const TileMapData& map = battle_.tileMap();
  const int place_type = card->card()->placeType();
  const Size window = director().visibleSize();
  const Rect screen{0, 0, window.width, window.height};
  std::vector<Vec2> shown;
  for (int y = 0; y < map.map_size.height; ++y) {
    for (int x = 0; x < map.map_size.width; ++x) {
      if (!side.checkTilePosCanPlace({x, y}, place_type)) continue;
      // Opposite corners of the diamond, so half their sum is the tile's middle.
      const auto corners = utils::tileDiamond({x, y}, map);
      const Vec2 middle = field_.groundLayer().toWorld(field_.seen((corners[0] + corners[2]) / 2));
      if (screen.contains(middle) && !inHand(middle)) shown.push_back(middle);
    }
  }
  if (shown.empty()) return std::nullopt;
  Vec2 centroid;
  for (const Vec2 middle : shown) centroid += middle / static_cast<double>(shown.size());
  // The centroid itself may fall on ground that takes no card, so the nearest tile that does is
  // taken. For middles at x 0, 100 and 500 on one row the centroid is 200, and the tile at 100
  // wins.
  const Vec2 to = *std::ranges::min_element(shown, {}, [&](Vec2 middle) { return distanceSquared(middle, centroid); });
  // The card may still be on its way into the fan.
  Vec2 from = card->worldBox().center();
  if (const ArcListView::ArcInfo* rest = ArcListView::arcInfoOf(*card); rest && card->parent()) {
    // Shifts the centre by the way still to go, as the difference of two world points, so the
    // parent's own place and scale are counted in.
    from += card->parent()->toWorld(rest->new_position) - card->parent()->toWorld(card->position());
  }
  return FingerPath{from, to};
}

// Needs a chosen cell and leaves it chosen. Callers that want none call choose(nullptr)
// afterwards.
void CardHand::putBack() {
  selected_cell_->setVisible(true);
  arc_.unselectItem(*selected_cell_);
  cleanDragTagets();
}

void CardHand::cleanDragTagets() {
  // The pointer is emptied before the node goes, and the next showGhost builds a new ghost for
  // whichever card is then chosen.
  if (ghost_) std::exchange(ghost_, nullptr)->removeFromParent();
  touch_id_.reset();
  net_pending_ = false;
}

}  // namespace tarvo::fight
