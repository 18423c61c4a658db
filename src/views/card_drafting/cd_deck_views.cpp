// The drafted deck's strip, the large lord card of an offer, and the drafting screen.
#include <fmt/format.h>

#include <cmath>

#include "base/log.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/param_base_config.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "engine/widgets/image.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/card_drafting/cd_proxy.h"
#include "ui/art_files.h"
#include "ui/cards/deck_cell.h"
#include "ui/cards/hero_frame.h"
#include "ui/icons.h"
#include "ui/stars.h"
#include "ui/timeline_node.h"
#include "views/card_drafting/cd_views.h"

namespace tarvo::card_drafting {
namespace {

using namespace action;

constexpr std::string_view ANIM_FILENAME1 = "Effect/UItexiao/xxkacx/xxk_c.csb";
constexpr std::string_view ANIM_FILENAME2 = "Effect/UItexiao/xxkacx/xxk_p.csb";
constexpr std::string_view ANIM_FILENAME3 = "Effect/UItexiao/xxkacx/xxk_c_0.csb";
constexpr std::string_view ANIM_FILENAME4 = "Effect/UItexiao/xxkacx/xxk_c_1.csb";
constexpr std::string_view DECK_EFFECT = "card_drafting/DeckEffectNode.csb";
constexpr int TOP_QUALITY = 4;
constexpr int STARS = 5;
constexpr double STRIP_HEIGHT = 180;
constexpr double LIST_HEIGHT = 115;
constexpr double LIST_SHARE = 0.76;
constexpr double FLIGHT_SPEED = 1500;
constexpr double FLIGHT_MARGIN = 35;
constexpr double CARD_SCALE = 0.8;
constexpr double LORD_SCALE = 1.05;
constexpr double CARD_HEIGHT = 505;
constexpr double LORD_HEIGHT = 335;
constexpr double TITLE_ROOM = 60;

// A card without a configuration row counts as ordinary.
bool isTopQuality(const UnitData& unit) { return unit.info && unit.info->quality == TOP_QUALITY; }

// A lord of an offer: its portrait, stars, skill and character.
class DeckLairdCell1 final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "deck/DeckLairdCell1.csb"};
  using TouchHandler = Callback<DeckLairdCell1&, TouchPhase, const Touch&>;

  // A null lord gives id 0, no stars, an empty name and Lv.1, while the portrait keeps whatever it
  // showed before. A level below 1 also reads as 1.
  void setData(const CardPtr& lord) {
    laird_data_ = lord;
    const UnitInfoRow* row = lord ? lord->info : nullptr;
    const int id = lord ? lord->id : 0;
    utils::setLairdSkillIcon(get<Image>("Sprite_skill_icon"), id, row);
    utils::setLairdCharacterIcon(get<Image>("Sprite_charater_icon"), id, row);
    if (row) utils::setSprite(get<Image>("Sprite_laird"), row->icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
    utils::setLairdBigStar(*this, "Sprite_star_", lord ? lord->star : 0, STARS);
    Text& name = get<Text>("shrinkText_name");
    name.setText(row ? row->name : "");
    name.setTextColor(colors::WHITE);
    get<Text>("Text_level").setText(fmt::format("Lv.{}", lord ? std::max(lord->level, 1) : 1));
    get("Image_select").setVisible(false);
    get("Text_un_has").setVisible(false);
  }
  const CardPtr& card() const { return laird_data_; }
  void setCardTouchEnabled(bool enabled) { touch_enable_ = enabled; }
  void registerTouchHandler(TouchHandler handler) { touch_handler_ = std::move(handler); }

 private:
  void onCreate() override {
    setAnchor({0.5, 0.5});
    onTouches("Image_bg", {.began = [this](const Touch& touch) { forward(TouchPhase::BEGAN, touch); },
                           .moved = [this](const Touch& touch) { forward(TouchPhase::MOVED, touch); },
                           .ended = [this](const Touch& touch) { forward(TouchPhase::ENDED, touch); },
                           .cancelled = [this](const Touch& touch) { forward(TouchPhase::CANCELLED, touch); }});
  }

  void forward(TouchPhase phase, const Touch& touch) {
    // The phases are passed on raw, since the owner tells taps from drags itself; a disabled cell
    // drops them all.
    if (touch_enable_) touch_handler_(*this, phase, touch);
  }

  CardPtr laird_data_;
  bool touch_enable_ = true;
  TouchHandler touch_handler_;
};

}  // namespace

// The deck strip.

void CDDeckDetail::onCreate() {
  Node& area = get("Panel_herolist");
  table_view_ = &area.add<TableView>(ScrollDirection::HORIZONTAL, area.size(),
                                     TableRules{.cell_size = {CELL_WIDTH, CELL_HEIGHT}});
  // The table reads the deck through these two functions, so no list of cards is copied here. The
  // fill function indexes without a check and relies on the count being 0 while no deck is shown.
  // updateView() uses table_view_ and therefore has to come after its creation.
  table_view_->setSource(*this, {.count = [this] { return cardCount(); },
                                 .fill =
                                     [this](TableViewCell& cell, int index) {
                                       auto& frame = cell.hold<HeroFrame>();
                                       frame.setName(std::string(CELL_NAME));
                                       frame.initialize(shownDeck()->unit_list[index], HERO_FRAME_TYPE_ORDINARY, true);
                                     }});
  updateView();
}

int CDDeckDetail::cardCount() const {
  const CDDeckVO* deck = shownDeck();
  return deck ? static_cast<int>(deck->unit_list.size()) : 0;
}

// Keeps a pointer, not a copy, so changes to the deck appear at the next updateView(). The deck is
// expected to be the proxy's own, because deck_model_ is set to that proxy whatever pointer comes
// in.
void CDDeckDetail::setData(CDDeckVO* deck) {
  deck_vo_ = deck;
  deck_model_ = OwnerRef(retrieveCDProxy());
  updateView();
}

// Without a deck the cost line shows 0 against the configured cap and the lord's parts are hidden.
// A deck that has no lord yet hides the same parts but shows its own cost.
void CDDeckDetail::updateView() {
  const CDDeckVO* deck = shownDeck();
  Text& cost = get<Text>("Deck_CostText");
  if (deck) {
    cost.setText(fmt::format("{}/{}", deck->totalCost(), deck->costMax()));
  } else {
    cost.setText(fmt::format("0/{}", configReader().param(Param::ARENA_DECK_COST_CAP)));
  }
  const CardPtr lord = deck ? deck->getLaird() : nullptr;
  for (const char* part : {"Text_laird_lv", "Sprite_laird", "Image_laird_star"}) get(part).setVisible(lord != nullptr);
  if (lord) {
    if (lord->info)
      utils::setSprite(get<Image>("Sprite_laird"), lord->info->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
    utils::setLairdSmallStar(get("Image_laird_star"), "Spr_star", lord->star, STARS);
    get<Text>("Text_laird_lv").setText(fmt::format("Lv.{}", lord->level));
  }
  // A card added keeps the strip where the player scrolled it.
  if (table_view_->scroll().x > 0) {
    table_view_->reloadDataAndHold();
  } else {
    table_view_->reloadData();
  }
}

// Positions here and in moveToCell() count from 1, the table's from 0. The result is null when the
// table has no cell for the position, so callers have to test it.
Node* CDDeckDetail::getCell(int index) const {
  TableViewCell* cell = table_view_->cellAtIndex(index - 1);
  return cell ? cell->content() : nullptr;
}

void CDDeckDetail::moveToCell(int index) {
  const double view = table_view_->width();
  const double list = CELL_WIDTH * cardCount();
  if (list <= view) return;
  // Centres the card but stops at the list's ends. With cells of 100, a view of 500 and 10 cards,
  // card 6 gives 250 - 550 = -300 and the strip scrolls to 300; card 1 gives 200, clamped to 0,
  // and card 10 gives -700, clamped to -500. The early return for a short list also keeps the
  // clamp's lower bound below its upper one.
  const double offset = std::clamp(view / 2 - (CELL_WIDTH * index - CELL_WIDTH / 2), view - list, 0.0);
  table_view_->scrollTo({-offset, 0});
}

// The lord flashes first, and 0.1 seconds later revealStep() begins to call itself once per card.
// The chain ends in NOTI_CD_ANIM_FINISH, which the fight stage answers with the glow on its
// button.
void CDDeckDetail::show() {
  Node& lord = getLairdCell();
  TimelineNode::create(lord, lord.center(), DECK_EFFECT).playAndRemove();
  after(0.1, [this] { revealStep(0); });
}

void CDDeckDetail::revealStep(int index) {
  const int fitting = static_cast<int>(table_view_->width() / CELL_WIDTH);
  // At the last card that fits, the strip sets off for its end, with 0.1 for each card beyond the
  // view: 12 cards where 5 fit start it at index 4 with 0.7.
  if (index == fitting - 1 && CELL_WIDTH * cardCount() > table_view_->width()) {
    table_view_->scrollToEnd(std::max((cardCount() - fitting) * 0.1, 0.0));
  }
  Node* cell = index < cardCount() ? getCell(index + 1) : nullptr;
  // A missing cell ends the chain, whether the deck is empty, is through, or has no cell at this
  // position, so the waiting listener still gets its notification.
  if (!cell) return sendNotification(NOTI_CD_ANIM_FINISH);
  soundManager().playEffect("card_click.mp3");
  TimelineNode::create(*cell, cell->center(), DECK_EFFECT).playAndRemove();
  after(0.08, [this, index] { revealStep(index + 1); });
}

void CDDeckDetail::doCellSize(Size size) {
  setSize(size);
  getResourceNode()->setScale(1);
  getResourceNode()->setSize(size);
  Node& area = get("Panel_herolist");
  area.setSize({size.width * LIST_SHARE, LIST_HEIGHT});
  table_view_->setSize(area.size());
  table_view_->reloadData();
}

// The drafting screen.

void CDLayer::onCreate() {
  deck_detail_ = &get("UI_Layer").add<CDDeckDetail>();
  deck_detail_->setData(&retrieveCDProxy().deck());
  mediator().on(NOTI_CD_SHOW_CARDS, [this](const std::vector<CardPtr>& units) { showCards(units); });
}

void CDLayer::doCellSize(Size size) {
  setSize(size);
  getResourceNode()->setScale(1);
  getResourceNode()->setSize(size);
  get("UI_Layer").setSize({size.width, STRIP_HEIGHT});
  deck_detail_->doCellSize({size.width, STRIP_HEIGHT});
  // The cards stand between the title and the strip, as large as the room lets them.
  const double room = std::max(size.height - STRIP_HEIGHT - TITLE_ROOM, 100.0);
  // CARD_SCALE is the ceiling: a height of 720 leaves 480, and 480 / 505 = 0.95 is cut to 0.8,
  // while a height of 500 leaves 260 and gives 0.51. The floor of 100 keeps the scale positive in
  // a very low window. Cards already revealed keep their scale; only their places move.
  card_scale_ = std::min(CARD_SCALE, room / CARD_HEIGHT);
  for (int slot = 1; slot <= MAX_CARD; ++slot) {
    for (const char* prefix : {"Node_Below_", "Node_", "Node_Light_"}) {
      get(fmt::format("{}{}", prefix, slot)).setPositionY(STRIP_HEIGHT + room / 2);
    }
  }
}

// Starts a new offer and ends the wait that clickCard() began. The pointers in cards_ are cleared
// along with the views they point to, or lockOffer() would touch removed cards. A short offer
// leaves the other slots empty.
void CDLayer::showCards(const std::vector<CardPtr>& units) {
  waiting_ = false;
  for (int slot = 1; slot <= MAX_CARD; ++slot) {
    for (const char* prefix : {"Node_Below_", "Node_", "Node_Light_"}) {
      get(fmt::format("{}{}", prefix, slot)).removeAllChildren();
    }
    cards_[slot - 1] = nullptr;
    if (slot <= std::ssize(units)) showCard(slot, units[slot - 1]);
  }
}

void CDLayer::showCard(int slot, const CardPtr& unit) {
  Node& place = get(fmt::format("Node_{}", slot));
  // A tap, told from a drag by how far the finger went.
  const auto tap = [this, unit](ViewBase& cell, TouchPhase phase, const Touch& touch) {
    // One flag serves all slots. A finger that once went past the limit stays a drag even if it
    // comes back, and the end of a touch clears the flag, so an ENDED without its own BEGAN does
    // nothing.
    if (phase == TouchPhase::BEGAN) is_click_node_ = true;
    if (phase == TouchPhase::MOVED && (touch.location - touch.start).lengthSquared() > CLICK_OFFSET_SQ) {
      is_click_node_ = false;
    }
    if (phase == TouchPhase::ENDED && is_click_node_) {
      soundManager().playEffect("card_click.mp3");
      clickCard(cell, unit);
    }
    if (phase == TouchPhase::ENDED || phase == TouchPhase::CANCELLED) is_click_node_ = false;
  };
  ViewBase* card = nullptr;
  if (unit->isLaird()) {
    auto& lord = place.add<DeckLairdCell1>();
    lord.setData(unit);
    lord.registerTouchHandler({*this, tap});
    card = &lord;
  } else {
    auto& face = place.add<DeckCell>();
    face.updateViewByUnit(unit);
    face.setStar();
    face.setStarVisiable(true);
    face.registerTouchHandler({*this, tap});
    card = &face;
  }
  card->setName(fmt::format("Card_offer_{}", slot));
  card->setVisible(false);
  cards_[slot - 1] = card;
  const bool top = isTopQuality(*unit);
  TimelineNode& reveal =
      TimelineNode::create(get(fmt::format("Node_Light_{}", slot)), {}, top ? ANIM_FILENAME3 : ANIM_FILENAME2);
  const bool lord = unit->isLaird();
  // The card is already built but hidden until this frame, then grows from half size in 0.1
  // seconds. A lord's layout is lower, so its scale is converted to the same height: a card scale
  // of 0.5 becomes 0.5 * 505 / 335 = 0.75, and 0.8 becomes 1.21, cut to 1.05.
  reveal.onFrameEvent("light", *this, [this, card, lord, top, slot](TimelineNode&) {
    // The scale of the room that the screen has by now.
    const double scale = lord ? std::min(LORD_SCALE, card_scale_ * CARD_HEIGHT / LORD_HEIGHT) : card_scale_;
    card->setVisible(true);
    card->setScale(0.5);
    card->runAction(scaleTo(0.1, scale));
    if (!top) return;
    for (const auto& [node, layout] :
         {std::pair{"Node_Below_", ANIM_FILENAME1}, std::pair{"Node_Light_", ANIM_FILENAME4}}) {
      TimelineNode& glow = TimelineNode::create(get(fmt::format("{}{}", node, slot)), {}, layout);
      glow.setScale(0.9);
      glow.play("action", true);
    }
  });
  reveal.playAndRemove();
}

// The whole offer waits for the server's answer to one choice: a second card of it cannot be sent meanwhile.
void CDLayer::clickCard(ViewBase& card, const CardPtr& unit) {
  if (waiting_) return;
  // The card enters the local deck before the server hears of it. A negative index means a
  // refusal: nothing is locked or sent, and the verdict goes to allowedOrExplain().
  const CDProxy::Added added = retrieveCDProxy().addCardToDeck(unit);
  if (added.index < 0) {
    if (auto* face = dynamic_cast<DeckCell*>(&card)) face->setCardTouchEnabled(false);
    return static_cast<void>(allowedOrExplain(added.verdict));
  }
  waiting_ = true;
  lockOffer(true);
  // The strip is reloaded and scrolled before the flight, because the target cell is looked up and
  // its position read right after. If there is no such cell, the flight is skipped and the choice
  // is still sent.
  deck_detail_->updateView();
  deck_detail_->moveToCell(added.index);
  if (unit->isLaird()) {
    playCardAddInDeck(card, deck_detail_->getLairdCell(), {49, 46}, 1);
  } else if (Node* target = deck_detail_->getCell(added.index)) {
    playCardAddInDeck(card, *target, {60, 60}, 1.1);
  }
  retrieveCDProxy().reqChoose(unit->id);
}

void CDLayer::lockOffer(bool locked) {
  // The two kinds of card each have their own switch, hence a cast for each; an empty slot is null
  // and passes through both.
  for (ViewBase* card : cards_) {
    if (auto* face = dynamic_cast<DeckCell*>(card)) face->setCardTouchEnabled(!locked);
    if (auto* lord = dynamic_cast<DeckLairdCell1*>(card)) lord->setCardTouchEnabled(!locked);
  }
}

void CDLayer::playCardAddInDeck(Node& card, Node& target, Vec2 point, double scale) {
  Node& layer = get("UI_Layer");
  Node& strip = deck_detail_->get("Panel_herolist");
  TimelineNode::create(card, card.center(), "deck/DeckCell_tx.csb").playAndRemove();
  // Start, end and strip edges are all brought into the coordinates of UI_Layer, the trail's
  // parent, so they can be compared and subtracted. As the trail hangs on that layer and not on
  // the card, it flies on when the next offer removes the card.
  Vec2 start = layer.toLocal(card.toWorld(card.center()));
  const Vec2 end = layer.toLocal(target.toWorld(point));
  const Vec2 strip_left = layer.toLocal(strip.toWorld({0, 0}));
  start.x = std::clamp(start.x, strip_left.x + FLIGHT_MARGIN, strip_left.x + strip.width() - FLIGHT_MARGIN);
  TimelineNode& trail = TimelineNode::create(layer, start, "deck/DeckCell_tx_0.csb");
  if (auto* particles = trail.findChildByName<ParticleEmitter>("Particle_1")) particles->setWorldSpace(true);
  const Vec2 delta = end - start;
  const double seconds = delta.length() / FLIGHT_SPEED;
  // The curve's points are relative to the start: a delta of (400, -300) is steered by (0, -250)
  // and (200, -250), and its length of 500 takes a third of a second. The landing effect is
  // created before the trail removes itself.
  trail.runAction(sequence({bezierBy(seconds, {{0, delta.y + 50}, {delta.x / 2, delta.y + 50}, delta}),
                            call(*this,
                                 [this, end, scale] {
                                   TimelineNode& landing =
                                       TimelineNode::create(get("UI_Layer"), end, "deck/DeckCell_tx_1.csb");
                                   landing.setScale(scale);
                                   landing.playAndRemove();
                                 }),
                            removeSelf()}));
}

}  // namespace tarvo::card_drafting
