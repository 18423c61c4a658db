/*
 * Runs the deck-building screen: the deck's slots above a scrolling library of cards, with tabs
 * for the decks and filters by race and cost. DeckProxy owns the decks; a tap asks it for a
 * change, and the screen redraws from its notifications or directly after the call. Two copies are
 * kept for drawing: card_library_ feeds the table, and displayed_ids_ records which card each slot
 * shows, which can lag behind the deck while a removal plays. Slots, tabs and deck numbers count
 * from 1, the race and cost filters from 0.
 */
#include "views/deck/deck_operation_scene.h"

#include <algorithm>

#include "base/scheduler.h"
#include "config/client_localize.h"
#include "config/game_codes.h"
#include "engine/action.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/widgets/table_view.h"
#include "frame/sound_manager.h"
#include "models/deck/notifications.h"
#include "models/guide/newbie_guide.h"
#include "models/screens/layer_routes.h"
#include "ui/animations.h"
#include "ui/art_files.h"
#include "ui/cards/deck_cell.h"
#include "ui/lists/hosted.h"
#include "ui/stars.h"
#include "ui/timeline_node.h"
#include "views/rank_list/rank_card_cell.h"

namespace tarvo::deck {
namespace {

using rank_list::RankCardCell;
using namespace NotificationName;

constexpr double TABS_GAP = 8;  // between the deck tabs and the title or button beside them
constexpr int TAB_COUNT = 4;
constexpr int RACE_TABS = 7;
constexpr int COST_BUTTONS = 7;
constexpr int LAIRD_STARS = 5;
constexpr int ENTRANCE_CELLS = 5;
// Marks the rise of a face so that fillLibraryCell can stop that action alone.
constexpr int ENTRANCE_TAG = 1;
constexpr double GUARD_SECONDS = 2;
// Distance per second, measured on the straight line between start and end: a flight of 750 takes
// half a second.
constexpr double FLY_SPEED = 1500;
constexpr double FLY_EDGE = 35;
constexpr double FLY_ARC = 50;
constexpr double EFFECT_DROP = 5;
constexpr double ARROW_PERIOD = 1.5;
constexpr Vec2 LEFT_ARROW_OFFSET{-20, 0};
constexpr Vec2 RIGHT_ARROW_OFFSET{20, 0};
constexpr Size COST_SIZE{50, 47};
constexpr Size COST_SELECTED_SIZE{89, 85};

// While the guide points at something or shows a step, a second tap on the card it asked for must not undo the first.
bool guideIsShowing() { return input().touchCircle().has_value() || newbieGuide().isActive(); }

std::string costText(const DeckVO& deck) { return fmt::format("{}/{}", deck.totalCost(), deck.requireCost()); }

}  // namespace

// Building and opening

void DeckOperationScene::onCreate() {
  for (int slot = 1; slot <= DECK_MAX_COUNT; ++slot) {
    // Raises the frame's own parts, so that the card which reloadDeck adds later, with no order of
    // its own, lies beneath them.
    for (const NodePtr& child : get(fmt::format("Card_Frame_{}", slot)).children()) child->setZOrder(1);
  }
  race_index_ = 0;
  cost_index_ = 0;
  buildLibraryList();
  listenToSlots();
  // Holds the layout on the first frame of its entrance until startView plays it.
  timeline().gotoFrameAndPause(0);
  showCostChoice(0, true);

  onTap("Button_Back", [this] { backClick(); });
  onTap("Button_GetOff", [this] { getOffClick(); });
  onTap("Button_tip", [this] { tipsClick(); });
  onTap("Panel_laird", [this] { lairdClick(); });
  for (int tab = 1; tab <= TAB_COUNT; ++tab) {
    // The handler passes on the node's tag from the layout, not the loop's number. Race and cost
    // tags have to count from 0, since placeRaceMarker and showCostChoice add 1 to find the node
    // again.
    onTap(fmt::format("Panel_Tab{}", tab), [this, tab] { onTabClick(get(fmt::format("Panel_Tab{}", tab)).tag()); });
  }
  for (int race = 1; race <= RACE_TABS; ++race) {
    onTap(fmt::format("Panel_race{}", race),
          [this, race] { onRaceClick(get(fmt::format("Panel_race{}", race)).tag()); });
  }
  for (int cost = 1; cost <= COST_BUTTONS; ++cost) {
    onTap(fmt::format("Image_Cost_{}", cost),
          [this, cost] { onCostClick(get(fmt::format("Image_Cost_{}", cost)).tag()); });
  }

  Mediator& mediator = this->mediator("DeckOperationMediator");
  // A removal has its own handler because the card is first seen to vanish; other changes to the
  // deck redraw the slots at once.
  mediator.on(NOTI_DECK_REMOVE_CARD, [this](const std::vector<int>& ids) { onDeckRemoveCard(ids); });
  mediator.on(NOTI_DECK_CHANGED, [this] { reloadDeck(); });
  mediator.on(NOTI_CARD_GRADATION_UP, [this](const CardPtr& card) { reloadCard(card); });
  mediator.on(NOTI_CARD_STAR_UP, [this](const CardPtr& card) { reloadCard(card); });
  mediator.on(NOTI_CARD_LEVEL_UP, [this](const CardLevelUp& change) { reloadCard(change.unit); });
  mediator.on(NOTI_DECK_LAIRD_CHANGE, [this] { updateLaird(); });
}

void DeckOperationScene::buildLibraryList() {
  Node& area = get("Panel_Library");
  // The area owns the table, and table_view_ only points to it. One cell's size is taken from a
  // sample node in the layout.
  auto& table = area.add<TableView>(ScrollDirection::HORIZONTAL, area.size(),
                                    TableRules{.cell_size = get("Library_Cell").size()});
  fillParent(table);
  table.setZOrder(-1);  // beneath the arrows
  table.setSource(*this, {.count = [this] { return static_cast<int>(card_library_.size()); },
                          .fill = [this](TableViewCell& cell, int index) { tableCellAtIndex(cell, index); }});
  table.onCellTouched(*this, [this](TableViewCell& cell, int index) { tableCellTouched(cell, index); });
  table.onScroll(*this, [this](ScrollEvent) { checkArrowEnabled(); });
  table_view_ = &table;
}

void DeckOperationScene::startView() {
  showWithLayer(DISPLAY_PRIORITY::MODAL_LAYER);
  fitSlots();
  // The marker and the contents wait for the next tick, after the layer has been shown and the
  // slots have been fitted.
  after(0, [this] {
    placeRaceMarker(false);
    reloadScene();
  });
  timeline().play("action");
  // Queued behind the reload, because it moves faces that only reloadLibrary creates; run earlier,
  // it would find no cells and do nothing.
  after(0, [this] { playLibraryEntrance(); });
}

void DeckOperationScene::onEnter() { View::onEnter(); }

void DeckOperationScene::onSizeChanged() {
  View::onSizeChanged();
  fitSlots();
  fitTabs();
}

// A window narrower than the design leaves the twenty slots less room beside the lord than their two rows of ten take:
// they stand a little smaller there, instead of the first over the lord and the last off the window's edge.
void DeckOperationScene::fitSlots() {
  Node* slots = tryGet("Grid_slots");
  const Node* frame = tryGet("Panel_CardFrame");
  if (!slots || !frame || slots->width() <= 0) return;
  // A frame 900 wide and slots 1000 wide give 0.9; a wider frame gives 1, so the slots never grow
  // beyond their design.
  slots->setScale(std::min(1.0, frame->width() / slots->width()));
}

void DeckOperationScene::reloadScene() {
  reloadLibrary();
  reloadTab();
  reloadDeck();
}

// The first cards of the library rise into place one after another.
void DeckOperationScene::playLibraryEntrance() {
  using namespace action;
  for (int index = 0; index < ENTRANCE_CELLS; ++index) {
    // A short library has fewer than five cells, and the missing ones are skipped.
    DeckCell* face = libraryCell(index);
    if (!face) continue;
    const double rise = table_view_->rules().cell_size.height;
    // Each face is first lowered by a cell's height and then lifted by the same amount, so it ends
    // where it began. The delays run from 0 to 0.8 seconds, and the last face is in place after
    // one second.
    face->setPositionY(face->position().y - rise);
    face->runAction(sequence({delay(0.2 * index), moveBy(0.2, {0, rise})}), ENTRANCE_TAG);
  }
}

// The library

std::shared_ptr<DeckCell> DeckOperationScene::getDeckCellClass() const { return makeNode<DeckCell>(); }

// Each fill makes a new face. A face given again the card it shows draws nothing (the card may have been rewritten in
// place), and would keep the plain backdrop that its compact form puts on it instead of the card's own.
void DeckOperationScene::tableCellAtIndex(TableViewCell& cell, int index) {
  cell.setContent(getDeckCellClass());
  DeckCell& face = *cell.content<DeckCell>();
  // An index past the end leaves the new face without a card.
  if (index < std::ssize(card_library_)) fillLibraryCell(face, card_library_[static_cast<std::size_t>(index)], index);
}

void DeckOperationScene::fillLibraryCell(DeckCell& face, const CardPtr& card, int index) const {
  const DeckProxy& decks = retrieveDeckProxy();
  face.hideDown(true);
  face.updateViewByUnit(card);
  // Faces are drawn larger than the room of a cell, so the scale applies to one that fills the cell's height.
  face.setScale(DECK_CELL_SCALE * table_view_->rules().cell_size.height / face.height());
  // A card filled in while the library still rises into place, as after a tab tapped at once, stands in place at once:
  // the rise left running would lift it out of the library.
  face.stopActionsByTag(ENTRANCE_TAG);
  if (const Node* holder = face.parent()) face.setPosition(holder->center());
  // The face lets touches through to the table, which tells scrolling from tapping and calls
  // tableCellTouched.
  face.setSwallowTouches(false);
  face.setPicked(decks.unitIsPicked(*card));
  face.setName(std::string(DECK_CELL_NAME));
  face.setTag(index);
  face.setStarVisiable(true);
  face.setStar();
  decks.isNewCard(card->id) ? face.playNewCardAnim() : face.stopNewCardAnim();
}

// Null when the table does not exist yet or has no cell for that index at the moment.
DeckCell* DeckOperationScene::libraryCell(int index) const {
  TableViewCell* cell = table_view_ ? table_view_->cellAtIndex(index) : nullptr;
  return cell ? cell->content<DeckCell>() : nullptr;
}

void DeckOperationScene::reloadLibrary() {
  // The list is replaced before reloadData, since the table's count and fill callbacks read it.
  card_library_ = retrieveDeckProxy().getCardLibrary(race_index_, cost_index_);
  table_view_->reloadData();
  checkArrowEnabled();
}

// Updates the picked marks in place, which keeps the faces and the scroll position. Cells out of
// view need nothing, as fillLibraryCell asks the proxy when they come in.
void DeckOperationScene::reloadLibraryFlags() {
  const DeckProxy& decks = retrieveDeckProxy();
  for (TableViewCell* cell : table_view_->visibleCells()) {
    if (DeckCell* face = cell->content<DeckCell>(); face && face->card())
      face->setPicked(decks.unitIsPicked(*face->card()));
  }
}

// While the guide shows, a tap is let through and remembered. Say card 3 is tapped at second 10:
// another tap on it at 11.5 is refused, one at 12 passes, and a tap on a different card passes at
// once; either of the last two clears the memory. The remembered tap is tested before the guide,
// so the refusal still holds if the first tap has ended the guide's step.
bool DeckOperationScene::passesGuideGuard(int index) {
  const double now = scheduler().now();
  if (guarded_tap_) {
    if (guarded_tap_->index == index && now - guarded_tap_->time < GUARD_SECONDS) return false;
    guarded_tap_.reset();
  } else if (guideIsShowing()) {
    guarded_tap_ = GuardedTap{now, index};
  }
  return true;
}

void DeckOperationScene::tableCellTouched(TableViewCell& cell, int index) {
  if (!passesGuideGuard(index) || index >= std::ssize(card_library_)) return;
  // Copied, not referenced, so the card stays at hand should card_library_ be replaced while the
  // deck changes.
  const CardPtr card = card_library_[static_cast<std::size_t>(index)];
  DeckProxy& decks = retrieveDeckProxy();
  if (!decks.unitIsPicked(*card)) {
    addCard(cell, index, card);
  } else {
    // Nothing is redrawn here: onDeckRemoveCard plays the removal and updates the picked marks
    // when the notification arrives.
    decks.removeCardFromCurrDeck(card);
    soundManager().playEffect("card_click.mp3");
  }
  fireTouched();
  // Touching a card is enough to end its new-card reminder, whether or not the deck took it.
  decks.removeRemindCard(card->id);
  if (DeckCell* face = cell.content<DeckCell>()) face->stopNewCardAnim();
}

void DeckOperationScene::addCard(TableViewCell& cell, int index, const CardPtr& card) {
  // A refusal is explained to the player, and the deck, the slots and the mark stay as they were.
  if (!allowedOrExplain(retrieveDeckProxy().addUnitToCurrDeck(card))) return;
  // Has to come before the flight: it draws the card in its slot and records it in displayed_ids_,
  // where displayedSlotOf then finds the target.
  reloadDeck();
  if (DeckCell* face = cell.content<DeckCell>()) face->setPicked(true);
  playCardAddInDeck(index, displayedSlotOf(card->id), card->id);
  soundManager().playEffect("card_click.mp3");
  if (!card->isMagic() && card->info) soundManager().playHeroVoice(card->info->hero_voice_1);
}

// Offsets run from the minimum, a negative number at the right end, to 0 at the left end. With a
// minimum of -600, offset 0 shows only the right arrow, -300 both and -600 only the left one. The
// margin of 1 keeps an arrow from flickering on tiny differences at either end.
void DeckOperationScene::checkArrowEnabled() {
  if (!table_view_) return;
  const double offset = table_view_->contentOffset().x;
  const double minimum = table_view_->minContentOffset().x;
  const double maximum = 0;
  setArrow(get("deck_right"), right_arrow_on_, offset - minimum > 1, RIGHT_ARROW_OFFSET);
  setArrow(get("deck_left"), left_arrow_on_, offset - maximum < -1, LEFT_ARROW_OFFSET);
}

void DeckOperationScene::setArrow(Node& arrow, bool& animating, bool on, Vec2 offset) {
  arrow.setVisible(on);
  // Each scroll event comes through here, so the action is started or stopped only when the state
  // changes; otherwise the arrow would start over throughout a scroll.
  if (on == animating) return;
  animating = on;
  arrow.stopAllActions();
  if (on) return arrow.runAction(utils::makeArrowAction(offset, ARROW_PERIOD));
  // The stopped action can leave the arrow shifted and half faded. It is put back so that the next
  // run starts from the same place.
  arrow.setPosition({0, 0});
  arrow.setOpacity(OPAQUE);
}

// Scrolls the library to its end; it does not switch decks.
void DeckOperationScene::moveToLastDeck() { table_view_->scrollToEnd(); }

// The deck

const std::vector<DeckPtr>& DeckOperationScene::currentDeckList() const { return retrieveDeckProxy().deckList(); }

void DeckOperationScene::reloadTab() {
  const DeckProxy& decks = retrieveDeckProxy();
  const int count = static_cast<int>(currentDeckList().size());
  for (int tab = TAB_COUNT; tab >= 1; --tab) {
    get(fmt::format("Panel_Tab{}", tab)).setVisible(tab <= count);
    if (tab > count) continue;
    // Tabs are numbered against the decks: with 3 decks, tab 3 holds deck 1 and tab 1 holds deck
    // 3, while tab 4 is hidden. The formula is its own inverse, and reloadDeck and onTabClick use
    // it too, so all three must change together.
    const int deck_number = count - tab + 1;
    const bool selected = deck_number == decks.currentDeckId();
    setTabSelectState(tab, selected, deck_number);
    const DeckPtr deck = decks.getDeck(deck_number);
    // Only the chosen deck shows its cost, and only if it has a cost to meet.
    const bool capped = selected && deck && deck->requireCost() > 0;
    get(fmt::format("Sprite_Power_{}", tab)).setVisible(capped);
    Text& cost = get<Text>(fmt::format("Deck_CostText_{}", tab));
    cost.setVisible(capped);
    if (capped) cost.setText(costText(*deck));
  }
  fitTabs();
}

// The tabs stand between the title and the help button, or the clear button where the mode has no help: a narrow
// window leaves them less room than they take, and they stand a little smaller there.
void DeckOperationScene::fitTabs() {
  Node* tabs = tryGet("Panel_tabs");
  const Node* title = tryGet("Sprite_title");
  const Node* tip = tryGet("Button_tip");
  const Node* next = tip && tip->isVisible() ? tip : tryGet("Button_GetOff");
  if (!tabs || !title || !next) return;
  // The scale is reset before measuring, or a row shrunk by an earlier call would be measured
  // small and not grow back when the window widens.
  tabs->setScale(1);
  const Rect row = tabs->worldBox();
  const double middle = row.center().x;
  // The row is scaled about its middle, so the nearer neighbor sets the room on both sides. With
  // the middle at 500, the title ending at 300 and the button starting at 720, the room is 2 * 200
  // - 16 = 384, and a row 480 wide gets a scale of 0.8.
  const double room = 2 * std::min(middle - title->worldBox().right(), next->worldBox().x - middle) - 2 * TABS_GAP;
  if (room > 0 && room < row.width) tabs->setScale(room / row.width);
}

void DeckOperationScene::setTabSelectState(int tab, bool lit, int deck_number) {
  get(fmt::format("Deck_TabBg_Light_{}", tab)).setVisible(lit);
  get(fmt::format("Deck_TabBg_{}", tab)).setVisible(!lit);
  Text& lit_name = get<Text>(fmt::format("Text_TabName_Light_{}", tab));
  Text& name = get<Text>(fmt::format("Text_TabName_{}", tab));
  lit_name.setVisible(lit);
  name.setVisible(!lit);
  (lit ? lit_name : name).setText(tr(lit ? "DECK_TAB_NAME_LIGHT" : "DECK_TAB_NAME_UNLIGHT", deck_number));
}

// Draws all slots anew from the current deck and makes displayed_ids_ match them. Callers that
// need to know where a card used to be must ask displayedSlotOf before this runs.
void DeckOperationScene::reloadDeck() {
  const DeckProxy& decks = retrieveDeckProxy();
  const DeckVO& deck = decks.getCurrDeckVO();
  const int count = static_cast<int>(currentDeckList().size());
  if (deck.requireCost() > 0) {
    if (Text* cost = tryGet<Text>(fmt::format("Deck_CostText_{}", count - decks.currentDeckId() + 1))) {
      cost->setText(costText(deck));
    }
  }
  displayed_ids_.clear();
  for (int slot = 1; slot <= DECK_MAX_COUNT; ++slot) {
    Node& frame = get(fmt::format("Card_Frame_{}", slot));
    const std::string name = fmt::format("card_cell{}", slot);
    // The old card is found by its name, so effects playing in the same frame are left to finish.
    if (Node* old = frame.find(name)) old->removeFromParent();
    if (slot > std::ssize(deck.unit_list)) continue;
    const UnitData& card = *deck.unit_list[static_cast<std::size_t>(slot - 1)];
    auto& cell = frame.add<RankCardCell>();
    cell.setName(name);
    cell.setData(card.id, card.star, card.level, card.exclusive_lv, card.gradation_lv);
    cell.setPosition(frame.center());
    // The frame's shorter side is set against the cell's width: a frame of 90 by 100 and a cell
    // 120 wide give 0.75.
    cell.setScale(std::min(frame.width(), frame.height()) / cell.width());
    // Added in slot order without gaps, so the entry at slot - 1 belongs to that slot.
    displayed_ids_.push_back(card.id);
  }
  updateLaird();
}

// Searches what is drawn, not what the deck holds. It answers a slot from 1 up, or 0 when the card
// is not on display.
int DeckOperationScene::displayedSlotOf(int card_id) const {
  const auto found = std::ranges::find(displayed_ids_, card_id);
  return found == displayed_ids_.end() ? 0 : static_cast<int>(found - displayed_ids_.begin()) + 1;
}

RankCardCell* DeckOperationScene::slotCell(int slot) const {
  Node* frame = tryGet(fmt::format("Card_Frame_{}", slot));
  return frame ? frame->find<RankCardCell>(fmt::format("card_cell{}", slot)) : nullptr;
}

void DeckOperationScene::updateLaird() {
  const DeckProxy& decks = retrieveDeckProxy();
  const CardPtr lord = decks.dataLairdByID(decks.getCurrentLairdID());
  // A deck without a lord shows the empty slot, not the previous deck's lord or the layout's stars.
  const bool led = lord && lord->info;
  get("Sprite_laird").setVisible(led);
  get("Image_laird_star").setVisible(led);
  if (!led) {
    get<Text>("Text_laird_lv").setText("");
    return;
  }
  utils::setSprite(get<Image>("Sprite_laird"), lord->info->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
  utils::setLairdSmallStar(get("Image_laird_star"), "Spr_star", lord->star, LAIRD_STARS);
  get<Text>("Text_laird_lv").setText(fmt::format("Lv.{}", lord->level));
}

// The slots shown may be ahead of the deck (a removed card slides away before they are laid out again): a slot that
// shows the card is redrawn from the card, which is the deck's own object.
void DeckOperationScene::reloadCard(const CardPtr& card) {
  if (!card) return;
  for (int slot = 1; slot <= std::ssize(displayed_ids_); ++slot) {
    if (displayed_ids_[static_cast<std::size_t>(slot - 1)] != card->id) continue;
    if (RankCardCell* cell = slotCell(slot)) {
      cell->setData(card->id, card->star, card->level, card->exclusive_lv, card->gradation_lv);
    }
  }
  for (TableViewCell* cell : table_view_->visibleCells()) {
    const DeckCell* face = cell->content<DeckCell>();
    // The library cell is filled again under its own index, which gives it a new face, as a face
    // that already shows this card would not redraw.
    if (face && face->card() && face->card()->id == card->id) tableCellAtIndex(*cell, cell->getIdx());
  }
}

// Slots

// A slot answers a tap once the deck has slid into place: on its way in it passes over the deck tabs, and a tap meant
// for a tab must not open the card behind it too. A slot that answers keeps the tap to itself.
void DeckOperationScene::listenToSlots() {
  get("Panel_CardFrame")
      .addTouchListener(*this, {.began =
                                    [this](const Touch& touch) {
                                      // A refused touch is not followed further here, so it stays
                                      // free for what else lies under the finger.
                                      if (timeline().isPlaying()) return false;
                                      const int slot = slotAt(touch.location);
                                      if (slot == 0) return false;
                                      slot_touch_ = {slot, true, touch.location};
                                      return true;
                                    },
                                .moved =
                                    [this](const Touch& touch) {
                                      // Once the finger has dragged, the touch is no longer a tap,
                                      // even if it returns to where it began.
                                      if (isDrag(touch)) slot_touch_.is_tap = false;
                                    },
                                .ended =
                                    [this](const Touch&) {
                                      // Takes the touch and clears the member in one step, so the
                                      // state is already fresh when the opened view or a listener
                                      // reacts.
                                      const SlotTouch touch = std::exchange(slot_touch_, {});
                                      if (!touch.is_tap) return;
                                      // An empty slot opens nothing but still reports the touch.
                                      // The index passed on counts from 1, as CardDetail::slotCard
                                      // expects.
                                      if (touch.slot <= std::ssize(retrieveDeckProxy().getCurrDeckList())) {
                                        openView(CARD_DETAIL, {.index = touch.slot});
                                      }
                                      fireTouched();
                                    },
                                .cancelled = [this](const Touch&) { slot_touch_ = {}; }});
}

// Hidden frames do not count. The lowest matching slot wins, and 0 means that none was hit.
int DeckOperationScene::slotAt(Vec2 world) const {
  for (int slot = 1; slot <= DECK_MAX_COUNT; ++slot) {
    const Node* frame = tryGet(fmt::format("Card_Frame_{}", slot));
    if (frame && frame->isShown() && frame->hitTest(world)) return slot;
  }
  return 0;
}

void DeckOperationScene::onCardFrameClick(Node& slot) {
  if (slot.tag() <= std::ssize(retrieveDeckProxy().getCurrDeckList())) openView(CARD_DETAIL, {.index = slot.tag()});
  fireTouched();
}

// The redraw is left to the vanish effect of a card on display; if none of the ids is shown, no
// effect will do it and the deck is redrawn now. The library's marks change at once in both cases.
void DeckOperationScene::onDeckRemoveCard(const std::vector<int>& ids) {
  bool played = false;
  for (const int id : ids) {
    if (const int slot = displayedSlotOf(id)) {
      playCardRemoveFromDeck(slot, id);
      played = true;
    }
  }
  if (!played) reloadDeck();
  reloadLibraryFlags();
}

// Tabs, filters and buttons

void DeckOperationScene::onTabClick(int tab) {
  DeckProxy& decks = retrieveDeckProxy();
  const int count = static_cast<int>(currentDeckList().size());
  if (tab > count) return;
  // Comes before the switch because it saves whichever deck is current. It also comes before the
  // test below, so a tap on the open deck's tab saves too.
  decks.saveCurrDeck();
  const int deck_number = count - tab + 1;
  if (deck_number == decks.currentDeckId()) return;
  soundManager().playEffect("card_click.mp3");
  decks.setCurrentDeckId(deck_number);
  decks.reqSetUsingDeck(deck_number);
  // The order of the three matters little, but all are needed after setCurrentDeckId: the tabs,
  // the slots and the library's picked marks each depend on the current deck.
  reloadTab();
  reloadDeck();
  reloadLibrary();
}

// Changes the proxy only; this method redraws nothing.
void DeckOperationScene::toFirstDeckId() { retrieveDeckProxy().setCurrentDeckId(1); }

void DeckOperationScene::backClick() {
  retrieveDeckProxy().saveCurrDeck();
  close();
  sendNotification(NOTI_HERO_CHALLENGE_CURSELECT);
}

void DeckOperationScene::onExit() {
  View::onExit();
  // Runs however the screen is left, so all reminders of new cards end with the visit and not only
  // with the back button.
  retrieveDeckProxy().reqRemoveRemidAllCards();
}

void DeckOperationScene::onRaceClick(int race) {
  if (race == race_index_) return;
  soundManager().playEffect("button_click.mp3");
  race_index_ = race;
  // Reads race_index_, so the new value must be stored first.
  placeRaceMarker(true);
  reloadLibrary();
}

void DeckOperationScene::placeRaceMarker(bool animate) {
  Node& marker = get("Race_Selected");
  const Node& tab = get(fmt::format("Panel_race{}", race_index_ + 1));
  // The tab's center is taken through world coordinates into those of the marker's parent, as the
  // two nodes may sit under different parents. Only the height is used; the marker keeps its own
  // x.
  const Vec2 target{marker.position().x, marker.parent()->toLocal(tab.toWorld(tab.center())).y};
  // A move still running from an earlier tap would pull the marker towards the old tab.
  marker.stopActionsByTag(RACE_TAB_MOVE_TAG);
  if (!animate) return marker.setPosition(target);
  marker.runAction(action::moveTo(0.5, target).eased(Ease::BACK_OUT), RACE_TAB_MOVE_TAG);
}

void DeckOperationScene::onCostClick(int cost) {
  if (cost == cost_index_) return;
  soundManager().playEffect("button_click.mp3");
  // The old button is put back before cost_index_ is overwritten, since the member is the only
  // record of which one was lit.
  showCostChoice(cost_index_, false);
  showCostChoice(cost, true);
  cost_index_ = cost;
  reloadLibrary();
}

void DeckOperationScene::showCostChoice(int cost, bool chosen) {
  Image& button = get<Image>(fmt::format("Image_Cost_{}", cost + 1));
  button.setImage(chosen ? "s_common_power_selected.png" : "s_common_power.png");
  button.setSize(chosen ? COST_SELECTED_SIZE : COST_SIZE);
}

// The slots and marks are not touched here; they follow from the notifications the screen listens
// to.
void DeckOperationScene::getOffClick() { retrieveDeckProxy().cleanCurrentDeck(); }

void DeckOperationScene::lairdClick() {
  const DeckProxy& decks = retrieveDeckProxy();
  if (!allowedOrExplain(decks.isOpenLairdSys())) return;
  // No callback is passed, so the layer gives the chosen lord to the current deck itself, and
  // updateLaird runs on NOTI_DECK_LAIRD_CHANGE.
  openView(DECK_LAIRD_SELECT_LAYER, {.laird_id = decks.getCurrentLairdID(), .laird_list = decks.getAllLairds()});
}

void DeckOperationScene::tipsClick() { openView(GAME_RULE_LAYER, {.rule_type = RULE_INFO_TYPE::DECK}); }

// Effects

void DeckOperationScene::playCardAddInDeck(int list_index, int slot, int card_id) {
  using namespace action;
  TableViewCell* cell = table_view_->cellAtIndex(list_index);
  Node* frame = slot > 0 ? tryGet(fmt::format("Card_Frame_{}", slot)) : nullptr;
  RankCardCell* drawn = slotCell(slot);
  // Tested before anything is hidden: a card hidden without a flyer on its way would stay
  // invisible until the next redraw.
  if (!cell || !frame || !drawn) return;
  // The card is already drawn in its slot and is hidden until the flyer arrives.
  drawn->setVisible(false);
  TimelineNode& flash = TimelineNode::create(*cell, cell->center(), "deck/DeckCell_tx.csb");
  if (const DeckCell* face = cell->content<DeckCell>()) flash.setScale(face->scale());
  flash.playAndRemove("action");

  const Node& library = get("Panel_Library");
  const double left = toLocal(library.toWorld({FLY_EDGE, 0})).x;
  const double right = toLocal(library.toWorld({library.width() - FLY_EDGE, 0})).x;
  Vec2 start = toLocal(cell->toWorld(cell->center()));
  // A cell partly scrolled out of view has its center near or beyond the edge. The start is held
  // 35 inside the library, so for one 1000 wide it lies between 35 and 965 in the library's own
  // coordinates.
  start.x = std::clamp(start.x, left, right);
  const Vec2 end = toLocal(frame->toWorld(frame->center())) - Vec2{0, EFFECT_DROP};
  TimelineNode& flyer = TimelineNode::create(*this, start, "deck/DeckCell_tx_0.csb");
  // In world space the sparks stay where they were emitted and trail behind the flyer instead of
  // moving with it.
  if (auto* sparks = flyer.findChildByName<ParticleEmitter>("Particle_1")) sparks->setWorldSpace(true);
  // Both control points lie 50 above the end, the first over the start and the second halfway
  // across, so the flyer climbs first and then drops into the slot.
  const Bezier path{{start.x, end.y + FLY_ARC}, {(start.x + end.x) / 2, end.y + FLY_ARC}, end};
  const auto arrive = [this, slot, card_id] {
    RankCardCell* now_drawn = slotCell(slot);
    // The deck may have been redrawn during the flight. The slot's cell is therefore looked up
    // again, and if the card has gone or moved, nothing is revealed and no burst plays; a redraw
    // makes new cells, which were never hidden.
    if (!now_drawn || displayedSlotOf(card_id) != slot) return;
    now_drawn->setVisible(true);
    Node& target = get(fmt::format("Card_Frame_{}", slot));
    TimelineNode::create(target, target.center(), "deck/DeckCell_tx_1.csb").playAndRemove("action");
  };
  // The arrival runs before the flyer removes itself, because a removed node would not go on with
  // its sequence.
  flyer.runAction(sequence({bezierTo(distance(start, end) / FLY_SPEED, path), call(*this, arrive), removeSelf()}));
}

void DeckOperationScene::playCardRemoveFromDeck(int slot, int card_id) {
  Node& frame = get(fmt::format("Card_Frame_{}", slot));
  // The effect hangs on the frame and not on the card, so it outlives the card when reloadDeck
  // replaces it.
  TimelineNode& vanish = TimelineNode::create(frame, frame.center() - Vec2{0, EFFECT_DROP}, "deck/DeckCell_tx_2.csb");
  vanish.onFrameEvent("vanish", *this, [this, slot, card_id](TimelineNode&) {
    // With two cards removed together, the first event redraws the whole deck. The second card is
    // then no longer on display, displayedSlotOf gives 0, and no second redraw follows.
    if (displayedSlotOf(card_id) == slot) reloadDeck();
  });
  vanish.playAndRemove("action");
}

}  // namespace tarvo::deck
