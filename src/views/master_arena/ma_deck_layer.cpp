// The master arena's line editor: two pages of three lines, a strip of the page's cards that no line holds, and the
// ways to place, replace and remove cards, swap lines, choose lords, copy the other page and clear this one.
#include <algorithm>
#include <array>

#include "base/event_pool.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/param_base_config.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/multi_deck_proxy.h"
#include "models/deck/routes.h"
#include "ui/art_files.h"
#include "ui/cards/hero_frame.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/stars.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "views/master_arena/ma_views.h"

namespace tarvo::master_arena {
namespace {

// Edits the three lines of a page through one UIMultiDeckProxy, which holds the decks and the
// strip's cards; of the edit's state the view keeps just the page shown and the selected strip
// place. A tap in the strip sets the selection, and a later tap on a line or on a card in a line
// uses it. The proxy then judges and makes the change, and after that the line is redrawn, the
// flight started and the strip reloaded, in that order. Frames in the lines report touches through
// the event pool. Saving is requested on leaving, through saveAndClose.
constexpr int LINES = 3;
// The list's fixed cell count, the cut in updateView and the bound in slotFrame share this number,
// so slots run from 0 to 6.
constexpr int LINE_SLOTS = 7;
constexpr double ARROW_SLIDE = 20;
constexpr double FLIGHT_SPEED = 1500;  // points a second
constexpr double FLIGHT_MARGIN = 35;   // from either end of the strip
constexpr double FLIGHT_ARC = 50;      // above the slot
constexpr int LAIRD_STARS = 5;

}  // namespace

// A card of the strip.
class CardListCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "masters_arena/MACardListCell.csb"};

  void setData(const CardPtr& card, bool selected) {
    card_ = card;
    Node& holder = get("Node_Hero");
    // A new frame is built on each fill, so the old one has to go first, or frames would pile up
    // when a cell is filled again.
    holder.removeAllChildren();
    holder.add<HeroFrame>().initialize(card, HERO_FRAME_TYPE_ORDINARY, true);
    setSelected(selected);
  }
  const CardPtr& getData() const { return card_; }
  void setSelected(bool on) { get("Image_Selected").setVisible(on); }
  void setRed(bool on) { get("Spr_Red").setVisible(on); }
  void setFlag(bool on) { get("Spr_Flag").setVisible(on); }

 private:
  CardPtr card_;
};

// One line: its number, cost, lord and seven places.
class MADeckDetail final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "masters_arena/MADeckDetail.csb"};

  // Lines count from 1 to 3. Together with page_ the number picks out the lord changes meant for
  // this panel, so both have to follow what is drawn.
  void setIdx(int line) {
    line_ = line;
    get<Text>("Deck_Index").setText(line);
  }
  void setPage(DECK_TYPE page) { page_ = page; }
  int line() const { return line_; }
  DECK_TYPE page() const { return page_; }
  // The pointer is kept: adding or removing a card redraws with updateView alone, while a swap or
  // a page change hands the deck in again.
  void setData(DeckPtr deck) {
    deck_ = std::move(deck);
    updateView();
  }

  void updateView() {
    const int cap = configReader().param(Param::ARENA_DECK_COST_CAP);
    // Without a deck the text shows 0 against the configured cap; a deck gives its own total and
    // required cost.
    get<Text>("Deck_CostText")
        .setText(deck_ ? fmt::format("{}/{}", deck_->totalCost(), deck_->requireCost()) : fmt::format("0/{}", cap));
    std::vector<CardPtr> cards;
    if (deck_) {
      for (const CardPtr& card : deck_->unit_list) {
        // Cards beyond the seventh are left out of the drawing but stay in unit_list: of 9 cards
        // the first 7 are shown.
        if (std::ssize(cards) < LINE_SLOTS) cards.push_back(card);
      }
    }
    slots_->reload(cards);
    updateLaird(deck_ ? deck_->getLairdID() : 0);
  }

  void updateLaird(int) {
    // The lord is read from deck_. With none, the portrait, level and stars are hidden and the add
    // sign takes their place.
    const CardPtr lord = deck_ ? deck_->getLaird() : nullptr;
    for (const char* name : {"Sprite_laird", "Text_laird_lv", "Image_laird_star"})
      get(name).setVisible(lord != nullptr);
    get("Sprite_Add").setVisible(!lord);
    if (!lord || !lord->info) return;
    utils::setSprite(get<Image>("Sprite_laird"), lord->info->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
    get<Text>("Text_laird_lv").setText(fmt::format("Lv.{}", lord->level));
    utils::setLairdSmallStar(get("Image_laird_star"), "Spr_star", lord->star, LAIRD_STARS);
  }

  ScrollHeroFrameList<>& getTableView() { return *slots_; }

 private:
  void onCreate() override {
    slots_ = &ScrollHeroFrameList<>::on(get("Panel_herolist"), {.scale = 1, .gap = 10, .fixed_count = LINE_SLOTS});
    // The slots do not scroll: a touch that meets no card in them is the line's, which takes the selected card.
    slots_->setTouchEnabled(false);
    slots_->onCreate(*this, [](HeroFrame& frame) { frame.initialize(nullptr, HERO_FRAME_TYPE_HASMINUS); });
    ui_eventpool().registerEvent(EVENT_LAIRD_CHANGED, *this, [this](const LairdChanged& change) {
      if (change.idx == line_ && change.current_page == page_) updateLaird(change.laird_id);
    });
  }

  ScrollHeroFrameList<>* slots_ = nullptr;
  DeckPtr deck_;
  int line_ = 1;
  DECK_TYPE page_ = DECK_TYPE::ATTACK;
};

// Strip indices and details_ count from 0, while lines and the selection count from 1, hence the
// +1 and -1 throughout.
class MADeckLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "masters_arena/MADeckLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    for (int line = 1; line <= LINES; ++line) {
      auto& panel = get<Panel>(fmt::format("Panel_Detail{}", line));
      MADeckDetail& detail = panel.add<MADeckDetail>();
      detail.setAnchor({0.5, 0.5});
      detail.setPosition(panel.size().center());
      // drawPage dereferences all three pointers, so they must be filled before the first draw.
      details_[line - 1] = &detail;
      onTap(panel, [this, line] { addToLine(line); });
      onTap(detail.get<Panel>("Panel_laird"), [this, line] { chooseLaird(line); });
    }
    // Both callbacks look up library() when they are called, so they follow page_ after a switch
    // without being set again.
    strip_->setSource(*this, {.count = [this] { return static_cast<int>(library().size()); },
                              .fill =
                                  [this](TableViewCell& cell, int index) {
                                    cell.hold<CardListCell>().setData(library()[index], index + 1 == select_idx_);
                                  }});
    strip_->onCellTouched(*this, [this](TableViewCell&, int index) { stripTouched(index); });
    // Buttons exist for neighbouring lines only. Exchanging the first and third takes three swaps:
    // ABC, BAC, BCA, CBA.
    onTap("Button_Exchange1", [this] { exchange(1, 2); });
    onTap("Button_Exchange2", [this] { exchange(1, 2); });
    onTap("Button_Exchange3", [this] { exchange(2, 3); });
    onTap("Button_Exchange4", [this] { exchange(2, 3); });
    onTap("Panel_Attack", [this] { switchPage(DECK_TYPE::ATTACK); });
    onTap("Panel_Defence", [this] { switchPage(DECK_TYPE::DEFENCE); });
    onTap("Button_Save", [this] { copyClick(); });
    onTap("Button_Clear", [this] { clearClick(); });
    onTap("Button_back", [this] { backClick(); });
    // The event carries a card but no line, so both handlers find the line with findDeckByUnit on
    // the page shown.
    eventpool().registerEvent(EVENT_UI_HERO_MINUS, *this, [this](const CardPtr& card) { removeCard(card); });
    eventpool().registerEvent(EVENT_UI_HERO_HIT, *this, [this](const CardPtr& card) { lineCardTouched(card); });
    driftWall(get<Image>("Spr_Bg1"));
  }

  void startView() override {
    retrieveUIMultiDeckProxy().resetNeedSave();
    select_idx_ = 0;
    page_ = DECK_TYPE::ATTACK;
    drawPage();
    startArrows();
    showWithLayer();
  }

  UIMultiDeckProxy& proxy() const { return retrieveUIMultiDeckProxy(); }
  const std::vector<CardPtr>& library() const { return proxy().getLibrary(page_); }

  // Redraws the whole page: tabs, copy text, lines and strip. The copy text names the other page,
  // as that is the source. The strip is reloaded without holding its scroll position, since the
  // pages have separate libraries.
  void drawPage() {
    const bool attack = page_ == DECK_TYPE::ATTACK;
    get("Sprite_select1").setVisible(attack);
    get("Sprite_unselect1").setVisible(!attack);
    get("Sprite_select2").setVisible(!attack);
    get("Sprite_unselect2").setVisible(attack);
    get<Text>("Text_Copy").setText(tr(attack ? "MA_SAVE_FROM_DEFENCE" : "MA_SAVE_FROM_ATTACK"));
    for (int line = 1; line <= LINES; ++line) {
      MADeckDetail& detail = *details_[line - 1];
      detail.setIdx(line);
      detail.setPage(page_);
      detail.setData(proxy().getDeckVO(page_, line));
    }
    strip_->reloadData();
    get("Text_StripEmpty").setVisible(library().empty());
  }

  // A reload that keeps the strip where it was scrolled to.
  void reloadStrip() {
    strip_->reloadDataAndHold();
    get("Text_StripEmpty").setVisible(library().empty());
  }

  void stripTouched(int index) {
    soundManager().playEffect("card_click.mp3");
    // Works as a toggle: touching index 4 while select_idx_ is 5 clears the selection, and another
    // index moves it there. The marks change with the reload below, because the fill callback
    // derives them from select_idx_.
    if (index + 1 == select_idx_) {
      select_idx_ = 0;
      eventpool().fireEvent(EVENT_UI_HERO_RESET);
    } else {
      select_idx_ = index + 1;
      eventpool().fireEvent(EVENT_UI_HERO_PENDING);
    }
    reloadStrip();
    fireTouched("Panel_Table");
  }

  // The selected card, or none; a selection beyond the strip is an error of the player's.
  CardPtr selected() const {
    if (select_idx_ == 0) return nullptr;
    // The strip can be shorter than when the place was picked: place 9 stays 9 after a switch to a
    // page with 5 cards, and reading it would run past the end.
    if (select_idx_ > std::ssize(library())) {
      floatMsg(tr("MA_SELECTION_BEYOND_STRIP"));
      return nullptr;
    }
    return library()[select_idx_ - 1];
  }

  void endSelection() {
    eventpool().fireEvent(EVENT_UI_HERO_RESET);
    select_idx_ = 0;
  }

  void addToLine(int line) {
    const CardPtr card = selected();
    if (!card) return;
    // On a refusal nothing has been redrawn and the selection stands, so the player can try
    // another line at once.
    if (!allowedOrExplain(proxy().addUnitToDeck(page_, line, card))) return;
    // Copied before endSelection sets select_idx_ to 0; place 3 gives index 2.
    const int strip_index = select_idx_ - 1;
    endSelection();
    details_[line - 1]->updateView();
    // The added card is the line's last, so a line that now holds 4 cards gives slot 3. The flight
    // has to start before reloadStrip, while the strip still shows the card in its old cell.
    playAdd(strip_index, line, static_cast<int>(proxy().getDeckVO(page_, line)->unit_list.size()) - 1);
    reloadStrip();
  }

  // Returns null for a slot outside 0 to 6, so callers must test the result before using it.
  HeroFrame* slotFrame(int line, int slot) const {
    if (slot < 0 || slot >= LINE_SLOTS) return nullptr;
    return details_[line - 1]->getTableView().getCellByIndex(slot);
  }

  // The card flies from its place in the strip to its slot, which stays blank until it lands; only where both are on
  // screen. The flight keeps clear of the strip's ends and arcs over the slot.
  void playAdd(int strip_index, int line, int slot) {
    TableViewCell* cell = strip_->cellAtIndex(strip_index);
    HeroFrame* frame = slotFrame(line, slot);
    // This exit comes before openBlank, so a flight that is not played leaves no slot blank.
    if (!cell || !frame) return;
    using namespace action;
    TimelineNode::create(*cell, cell->size().center(), "deck/DeckCell_tx.csb").playAndRemove("action");
    frame->openBlank();
    const TableView& strip = *strip_;
    // The limits go from the strip through world space into this layer, because the flyer is the
    // layer's child. On an unscaled strip 600 wide they lie 35 and 565 points from its left end.
    // The clamp needs left not to exceed right, so the strip must be at least 70 wide.
    const double left = toLocal(strip.toWorld({FLIGHT_MARGIN, 0})).x;
    const double right = toLocal(strip.toWorld({strip.width() - FLIGHT_MARGIN, 0})).x;
    Vec2 start = toLocal(cell->toWorld(cell->size().center()));
    start.x = std::clamp(start.x, left, right);
    const Vec2 end = toLocal(frame->toWorld(frame->size().center()));
    TimelineNode& flyer = TimelineNode::create(*this, start, "deck/DeckCell_tx_0.csb");
    if (auto* sparks = flyer.findChildByName<ParticleEmitter>("Particle_1")) sparks->setWorldSpace(true);
    // Both control points lie 50 above the slot's centre. With the start at x 100 and the end at x
    // 300 they stand at x 100 and 200, so the card leaves vertically, sweeps across and drops into
    // the slot.
    const Bezier path{{start.x, end.y + FLIGHT_ARC}, {(start.x + end.x) / 2, end.y + FLIGHT_ARC}, end};
    const auto land = [this, line, slot] {
      // Looked up again on landing, since the line may have been redrawn during the flight and the
      // earlier frame may no longer be the slot's.
      HeroFrame* landed = slotFrame(line, slot);
      if (!landed) return;
      landed->closeBlank();
      TimelineNode::create(*landed, landed->size().center(), "deck/DeckCell_tx_1.csb").playAndRemove("action");
    };
    // The time follows the straight distance, not the longer curve: 750 points take half a second.
    // The flyer removes itself last, after the landing has uncovered the slot.
    flyer.runAction(sequence({bezierTo(distance(start, end) / FLIGHT_SPEED, path), call(*this, land), removeSelf()}));
  }

  void playRemoved(int line, int slot) {
    if (HeroFrame* frame = slotFrame(line, slot)) {
      TimelineNode::create(*frame, frame->size().center(), "deck/DeckCell_tx_2.csb").playAndRemove("action");
    }
  }

  void lineCardTouched(const CardPtr& card) {
    const int line = proxy().findDeckByUnit(page_, card);
    if (line == 0) return;
    // Without a selection the touch opens the card's details; with one it asks for a replacement.
    if (select_idx_ == 0) return openView(CARD_DETAIL, {.unit = card, .hide_btn = true});
    const CardPtr replacement = selected();
    if (!replacement) return;
    // The new card goes to the end of the line, but the flight aims at the slot that the old one held.
    const auto& cards = proxy().getDeckVO(page_, line)->unit_list;
    // Has to be found before the replacement, because afterwards the old card is no longer in the
    // list.
    const int slot = static_cast<int>(std::ranges::find(cards, card) - cards.begin());
    if (!allowedOrExplain(proxy().replaceUnitFromDeck(page_, line, card, replacement))) return;
    const int strip_index = select_idx_ - 1;
    endSelection();
    details_[line - 1]->updateView();
    playAdd(strip_index, line, slot);
    reloadStrip();
  }

  void removeCard(const CardPtr& card) {
    const int line = proxy().findDeckByUnit(page_, card);
    if (line == 0) return;
    const auto& cards = proxy().getDeckVO(page_, line)->unit_list;
    // Taken before the removal for the burst played at the end, as the card cannot be found in the
    // line once it is gone.
    const int slot = static_cast<int>(std::ranges::find(cards, card) - cards.begin());
    if (!proxy().removeUnitFromDeck(page_, line, card)) return;
    reloadStrip();
    details_[line - 1]->updateView();
    playRemoved(line, slot);
  }

  void exchange(int first, int second) {
    proxy().exchangeDeck(page_, first, second);
    details_[first - 1]->setData(proxy().getDeckVO(page_, first));
    details_[second - 1]->setData(proxy().getDeckVO(page_, second));
  }

  // The selection is a place in the strip and stays with it, on either page.
  void switchPage(DECK_TYPE page) {
    soundManager().playEffect("button_click.mp3");
    // Touching the tab of the page already shown plays the sound but redraws nothing, so the strip
    // keeps its scroll position.
    if (page == page_) return;
    page_ = page;
    drawPage();
  }

  void copyClick() {
    const DECK_TYPE other = page_ == DECK_TYPE::ATTACK ? DECK_TYPE::DEFENCE : DECK_TYPE::ATTACK;
    const auto copy = [this, other] {
      proxy().copyAllDeck(other, page_);
      drawPage();
    };
    // The copy overwrites the page shown, so the player is asked first unless that page is clean.
    if (proxy().checkDeckClean(page_)) return copy();
    askPlayer(tr(page_ == DECK_TYPE::ATTACK ? "MA_COPY_WARNING1" : "MA_COPY_WARNING2"), {*this, copy});
  }

  void clearClick() {
    proxy().cleanAll(page_);
    for (MADeckDetail* detail : details_) detail->updateView();
    reloadStrip();
  }

  void backClick() {
    const Verdict can_save = proxy().checkCanSaveDeck();
    if (can_save) return saveAndClose();
    // A failed check does not block saving: its reason is put into the question, and confirming
    // saves all the same.
    openView(CONFIRM_BOX, {.msg = tr("MA_NO_SAVE_DECK", can_save.text()),
                           .confirm_handle = {*this, [this] { saveAndClose(); }},
                           .auto_close = true,
                           .panel_close = true});
  }

  void saveAndClose() {
    proxy().reqSaveDeck();
    removeFromParent();
  }

  void chooseLaird(int line) {
    const Verdict open = retrieveDeckProxy().isOpenLairdSys();
    if (!allowedOrExplain(open)) return;
    std::vector<int> in_use = proxy().getUsingLairds(page_);
    const DeckPtr deck = proxy().getDeckVO(page_, line);
    // The line's own lord is taken off the list of those in use, so that it does not count against
    // its own line: with 11, 12 and 13 in use and 12 on this line, 11 and 13 are passed on.
    if (const auto own = std::ranges::find(in_use, deck->getLairdID()); own != in_use.end()) in_use.erase(own);
    openView(DECK_LAIRD_SELECT_LAYER, {.laird_id = deck->getLairdID(),
                                       .laird_list = retrieveDeckProxy().getAllLairds(in_use),
                                       .cb_func = {*this, [this, line](int id) {
                                                     proxy().setLaird(page_, line, id);
                                                     details_[line - 1]->updateView();
                                                   }}});
  }

  // The hint arrows slide outwards and fade, again and again.
  void startArrows() {
    for (const auto& [name, direction] : {std::pair{"Button_arrow_left", -1.0}, std::pair{"Button_arrow_right", 1.0}}) {
      Node& arrow = get(name);
      // Each frame is placed from this fixed point, not from the last position, so errors cannot
      // add up. Halfway, at 0.75 of 1.5 seconds, an arrow is 10 points out with opacity 159; at
      // the end it jumps back and starts again.
      const Vec2 home = arrow.position();
      arrow.everyFrame([&arrow, home, direction, t = 0.0](double dt) mutable {
        t = std::fmod(t + dt, 1.5);
        arrow.setPosition(home + Vec2{direction * ARROW_SLIDE * t / 1.5, 0});
        arrow.setOpacity(static_cast<std::uint8_t>(255 - (255 - 64) * t / 1.5));
      });
    }
  }

  std::array<MADeckDetail*, LINES> details_{};
  Bound<TableView> strip_{this, "Panel_Table"};
  DECK_TYPE page_ = DECK_TYPE::ATTACK;
  // The place in the strip counted from 1, or 0 for none. It names a place and not a card, so
  // after the strip's contents change it may mean another card.
  int select_idx_ = 0;
};

void registerMADeckLayer(ViewRegistry& views) { views.add<MADeckLayer>(MA_DECK_LAYER, nullptr); }

}  // namespace tarvo::master_arena
