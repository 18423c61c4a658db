// The screens of line-ups: scouting a point before an attack, and the preview and editor where the player arranges a
// defence.
#include "views/map/defence_views.h"

#include "base/log.h"
#include "base/scheduler.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/game_codes.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "engine/widgets/button.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "frame/verdict.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "models/map/big_map_proxy.h"
#include "models/map/notifications.h"
#include "models/map/res_info.h"
#include "models/screens/layer_routes.h"
#include "ui/art_files.h"
#include "ui/cards/deck_cell.h"
#include "ui/cards/hero_frame.h"
#include "ui/icons.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/stars.h"
#include "ui/timeline_node.h"

namespace tarvo::map {
namespace {

std::vector<CardPtr> lineCards(const ResInfoData& line_up, int line) {
  return line_up.line(line).isLock() ? std::vector<CardPtr>{} : line_up.line(line).unit_list;
}

constexpr Color LOCKED_GREY{126, 126, 126};
constexpr int LAIRD_STARS = 5;
constexpr double LONG_PRESS = 0.5;
constexpr std::string_view LEAVE_EFFECT = "deck/DeckCell_tx.csb";
constexpr std::string_view FLIGHT_EFFECT = "deck/DeckCell_tx_0.csb";
constexpr std::string_view LAND_EFFECT = "deck/DeckCell_tx_1.csb";
constexpr std::string_view REMOVE_EFFECT = "deck/DeckCell_tx_2.csb";
constexpr double FLIGHT_SPEED = 1500;  // units a second
constexpr double FLIGHT_ARC = 50;      // above the straight path
constexpr double FLIGHT_MARGIN = 35;   // a flight starts this far inside the library's edges
constexpr double LINE_GAP = 12;
constexpr double LIBRARY_CARD_SCALE = 0.6;
constexpr Vec2 FLIGHT_START{100, 160};  // in a cell of the row

// ---- Saving a line-up, from the preview (a new lord) and from the editor

// The castle's lord stays as the castle has it, also where the screens were given none.
void saveDefence(const DefenceViewArgs& args, const ResInfoData& line_up) {
  if (args.restype == RES_TYPE_HOME) {
    retrieveResInfoProxy().saveCardList(line_up.getCardIds());
  } else if (args.restype == RES_TYPE_POINT) {
    retrieveBigMapProxy().reqSaveResDefence(args.map_id, args.unit_list, line_up.getCardIds(), line_up.laird_id,
                                            args.laird_list);
  }
}

void saveLaird(const DefenceViewArgs& args, const ResInfoData& line_up, int laird_id) {
  if (args.restype == RES_TYPE_HOME) {
    retrieveResInfoProxy().saveLairdID(laird_id);
  } else if (args.restype == RES_TYPE_POINT) {
    retrieveBigMapProxy().reqSaveResDefence(args.map_id, args.unit_list, line_up.getCardIds(), laird_id,
                                            args.laird_list);
  }
}

int slotOf(const ResInfoData& line_up, int line, const CardPtr& card) {
  const auto& cards = line_up.line(line).unit_list;
  return static_cast<int>(std::ranges::find(cards, card) - cards.begin());
}

ResInfoData lineUpOf(const DefenceViewArgs& args) {
  return {args.restype,   args.unit_list,
          args.card_list, args.restype == RES_TYPE_HOME ? std::nullopt : std::optional(args.map_lv),
          args.laird_id,  args.laird_list};
}

}  // namespace

// ---- Scouting

void ResLandLayer::onCreate() {
  closeOnTap({"Button_Close", "UI_Layer"});
  for (const char* button : {"Button_Attack", "Button_attack"}) onTap(button, [this] { attack(); });
  onTap("Button_DeckSelect", [] { openView(DECK_OPERATION_SCENE); });
  mediator().on(NOTI_DECK_SAVE, [this] { deckUpdate(); });
  mediator().on(NOTI_DECK_CARD_NEW_CHANGE,
                [this] { get("Sprite_deck_red").setVisible(retrieveDeckProxy().hasNewCard()); });
}

void ResLandLayer::startView(const DefenceViewArgs& args) {
  args_ = args;
  const ResInfoData line_up(args.restype, args.unit_list, args.card_list, args.map_lv);
  get<Text>("Text_FoodCost").setText(args.cost);
  my_deck_ = &ScrollHeroFrameList<>::on(get("Panel_MyDeck"), {.scale = 1, .gap = 10});
  for (int line = 1; line <= DEFENCE_LINES; ++line) {
    ScrollHeroFrameList<>::on(get(fmt::format("Panel_herolist{}", line)),
                              {.scale = 0.96, .gap = 12, .fixed_count = DEFENCE_LINE_SLOTS})
        .reload(lineCards(line_up, line));
    get(fmt::format("Image_lock{}", line)).setVisible(line_up.line(line).isLock());
  }
  deckUpdate();
  showWithLayer();
}

void ResLandLayer::deckUpdate() {
  const DeckProxy& decks = retrieveDeckProxy();
  if (my_deck_) my_deck_->reload(decks.getCurrDeckList());
  get<Text>("Text_DeckID").setText(tr("CHALLENGE_SEL_DECK_ID", decks.currentDeckId()));
  get("Sprite_deck_red").setVisible(decks.hasNewCard());
}

void ResLandLayer::attack() {
  if (retrieveDeckProxy().getCurrDeckList().empty()) return floatMsg(tr("CHALLENGE_SEL_DECK_IS_EMPTY"));
  BigMapProxy& map = retrieveBigMapProxy();
  std::optional<BigMapReportVO> report;
  if (args_.report_seq) {
    if (const BigMapReportVO* found = map.findReport(*args_.report_seq)) report = *found;
  }
  (void)map.reqInvesteForAttack(args_.map_id, report);
  closeWhenOpened();
}

// ---- The preview: the lines as they stand, the lord, and the way to the editor

void ResAdjustPreviewCell::setData(const CardPtr& unit) {
  if (unit == unit_) return;
  unit_ = unit;
  Node& holder = get("Node_heroframe");
  holder.removeAllChildren();
  if (!unit) return;
  holder.add<HeroFrame>().initialize(unit);
  get<Image>("Image_triangle").setImage(fmt::format("#s_defence_triangle{}.png", std::max(unit->quality(), 1)));
}

void ResAdjustPreviewLayer::onCreate() {
  closeOnTap({"Button_back"});
  for (int line = 1; line <= DEFENCE_LINES; ++line) {
    name_styles_[line - 1] = get<Text>(fmt::format("Text_linename_{}", line)).style();
  }
  // Before the lords open, the lord's place says when they do.
  const Verdict lords = retrieveDeckProxy().isOpenLairdSys();
  get("Button_laird").setVisible(static_cast<bool>(lords));
  if (!lords) get<Text>("Text_laird_lv").setText(lords.text());
  onTap("Button_defence", [this] { openView(RES_ADJUST_LAYER, args_); });
  onTap("Button_laird", [this] { chooseLaird(); });
  onTap("Panel_laird", [this] { chooseLaird(); });
  onTap("Button_notice", [] { openView(GAME_RULE_LAYER, {.rule_type = RULE_INFO_TYPE::DEFENCE}); });
  // Only the saves of the line-up on show: another point's would draw its heroes here.
  mediator().on(NOTI_BIG_MAP_DEFENCE_CHANGED, [this](const DefenceViewArgs& args) {
    if (args.restype == args_.restype && args.map_id == args_.map_id) load(args);
  });
}

void ResAdjustPreviewLayer::startView(const DefenceViewArgs& args) {
  load(args);
  showWithLayer();
}

void ResAdjustPreviewLayer::load(const DefenceViewArgs& args) {
  args_ = args;
  line_up_.emplace(lineUpOf(args));
  for (int line = 1; line <= DEFENCE_LINES; ++line) drawLine(line);
  drawLaird();
}

// A locked line is grey stone with a padlock in every place; an open one shows its heroes in their places.
void ResAdjustPreviewLayer::drawLine(int line) {
  const ResInfoDeckVO& deck = line_up_->line(line);
  const bool locked = deck.isLock();
  get<Image>(fmt::format("Image_line{}", line)).setImage(locked ? "#s_defence_7.png" : "#s_defence_6.png");
  Text& name = get<Text>(fmt::format("Text_linename_{}", line));
  const TextStyle& open = name_styles_[line - 1];
  if (locked) {
    name.setOutline(2, LOCKED_GREY);
  } else {
    name.setOutline(open.outline, open.outline_color);
  }
  get<Text>(fmt::format("Text_cost{}", line))
      .setText(locked ? tr("DEFINSE_LINE_LOCKED", deck.rule().require_lv)
                      : fmt::format("{}/{}", deck.totalCost(), deck.requireCost()));
  for (int slot = 1; slot <= DEFENCE_LINE_SLOTS; ++slot) {
    Image& grid = get<Image>(fmt::format("Sprite_grid{}_{}", line, slot));
    grid.setImage(locked ? "#s_defence_5.png" : "#s_defence_4.png");
    const CardPtr unit = locked || slot > std::ssize(deck.unit_list) ? nullptr : deck.unit_list[slot - 1];
    ResAdjustPreviewCell*& cell = cells_[line - 1][slot - 1];
    if (!unit) {
      grid.removeAllChildren();
      cell = nullptr;
      continue;
    }
    if (!cell) {
      cell = &grid.add<ResAdjustPreviewCell>();
      cell->setAnchor({0.5, 0.5});
      cell->setPosition(grid.size().center());
    }
    cell->setData(unit);
  }
}

// A lord that is not offered leaves the lord area as it was drawn.
void ResAdjustPreviewLayer::drawLaird() {
  const auto laird = std::ranges::find(args_.laird_list, args_.laird_id, [](const CardPtr& unit) { return unit->id; });
  if (laird == args_.laird_list.end()) return;
  utils::setSprite(get<Image>("Sprite_laird"), (*laird)->info->icon_res + "_icon", ART_TYPE::HERO_ICON_SMALL);
  get("Image_laird_star").setVisible(true);
  utils::setLairdSmallStar(get("Image_laird_star"), "Spr_star", (*laird)->star, LAIRD_STARS);
  get<Text>("Text_laird_lv").setText(tr("CARD_GRADE", (*laird)->level));
}

// A new lord is saved at once, with the lines as they stand.
void ResAdjustPreviewLayer::chooseLaird() {
  if (!allowedOrExplain(retrieveDeckProxy().isOpenLairdSys())) return;
  std::vector<LairdListEntry> lairds;
  for (const CardPtr& unit : args_.laird_list) lairds.push_back({.laird_id = unit->id, .unit = unit, .has = true});
  openView(DECK_LAIRD_SELECT_LAYER,
           {.laird_id = args_.laird_id,
            .laird_list = std::move(lairds),
            .cb_func = {*this, [this](int laird_id) { saveLaird(args_, *line_up_, laird_id); }}});
}

// ---- The editor: a card of the row, then a line; a line's hero swapped or sent back

void ResAdjustLayer::onCreate() {
  for (int line = 1; line <= DEFENCE_LINES; ++line) {
    auto& frames = ScrollHeroFrameList<>::on(get(fmt::format("Panel_herolist{}", line)),
                                             {.scale = 1, .gap = LINE_GAP, .fixed_count = DEFENCE_LINE_SLOTS});
    frames.onCreate(*this, [](HeroFrame& frame) { frame.initialize(nullptr, HERO_FRAME_TYPE_HASMINUS); });
    lines_[line - 1] = &frames;
    // A tap on an empty slot is a tap on its line.
    for (const NodePtr& child : get(fmt::format("Panel_herolist{}", line)).children()) {
      if (auto* list = dynamic_cast<Widget*>(child.get())) list->setSwallowTouches(false);
    }
    onTap(fmt::format("Panel_line{}", line), [this, line] { tapLine(line); });
    // The mask over a locked line takes the tap, and tells a chosen hero why the line will not have it.
    onTap(fmt::format("Panel_mask{}", line), [this, line] { tapLine(line); });
  }
  library_->setSource(*this,
                      {.count = [this] { return line_up_ ? static_cast<int>(line_up_->getCardLibrary().size()) : 0; },
                       .fill = [this](TableViewCell& cell, int index) { fillLibraryCell(cell, index); }});
  library_->onCellTouched(*this, [this](TableViewCell&, int index) { libraryTouched(index); });
  onTap("Button_back", [this] { leave(); });
  onTap("Button_complete", [this] { leave(); });
  onTap("Button_clear", [this] { clearAll(); });
  onTap("Button_notice", [this] { get("Panel_tip").setVisible(true); });
  onTap("Panel_tip", [this] { get("Panel_tip").setVisible(false); });
  eventpool().registerEvent(EVENT_UI_HERO_HIT, *this, [this](const CardPtr& card) { hit(card); });
  eventpool().registerEvent(EVENT_UI_HERO_MINUS, *this, [this](const CardPtr& card) {
    const std::optional<int> line = line_up_ && card ? line_up_->foundCardFromDeck(card) : std::nullopt;
    if (!line) return;
    const int slot = slotOf(*line_up_, *line, card);
    line_up_->removeCardFromDeck(*line, card);
    drawLibrary();
    vanishFrom(*line, slot);
    drawCost(*line);
  });
}

void ResAdjustLayer::startView(const DefenceViewArgs& args) {
  args_ = args;
  line_up_.emplace(lineUpOf(args));
  redraw();
  get("Panel_tip").setVisible(false);
  showWithLayer();
}

void ResAdjustLayer::redraw() {
  const bool home = args_.restype == RES_TYPE_HOME;
  for (int line = 1; line <= DEFENCE_LINES; ++line) {
    const ResInfoDeckVO& deck = line_up_->line(line);
    drawLine(line);
    drawCost(line);
    get(fmt::format("Panel_mask{}", line)).setVisible(deck.isLock());
    get<Text>(fmt::format("open_txt{}", line))
        .setText(tr(home ? "DEFINSE_HOME_LEVEL_NOT_ENOUGH" : "DEFINSE_POINT_LEVEL_NOT_ENOUGH", deck.rule().require_lv));
  }
  drawLibrary();
}

void ResAdjustLayer::drawLine(int line) { lines_[line - 1]->reload(lineCards(*line_up_, line)); }

void ResAdjustLayer::drawCost(int line) {
  const ResInfoDeckVO& deck = line_up_->line(line);
  get<Text>(fmt::format("Text_cost{}", line)).setText(fmt::format("{}/{}", deck.totalCost(), deck.requireCost()));
}

// The compact card of the battle's hand, with its stars. It lets its touches through to the row, which scrolls, and
// notes where a press went down, so that a long one shows the card's details. Each fill makes a new card: one given
// again the hero it shows would keep the plain backdrop of the compact form instead of the hero's own.
void ResAdjustLayer::fillLibraryCell(TableViewCell& cell, int index) {
  cell.setContent(makeNode<DeckCell>());
  DeckCell& face = *cell.content<DeckCell>();
  const CardPtr& card = line_up_->getCardLibrary()[index].unit;
  face.hideDown(true);
  face.updateViewByUnit(card);
  face.setScale(LIBRARY_CARD_SCALE);
  face.setSwallowTouches(false);
  face.setTag(index);
  face.setStarVisiable(true);
  face.setStar();
  face.registerTouchHandler({*this, [this, index](DeckCell&, TouchPhase phase, const Touch&) {
                               if (phase == TouchPhase::BEGAN) press_ = Press{index + 1, scheduler().now()};
                             }});
  selected_&& card == selected_ ? face.light() : face.unlight();
}

void ResAdjustLayer::drawLibrary() {
  const Vec2 offset = library_->contentOffset();
  library_->reloadData();
  if (offset.x < 0) library_->setContentOffset({std::max(offset.x, library_->minContentOffset().x), offset.y});
}

DeckCell* ResAdjustLayer::libraryCell(int index) const {
  const TableViewCell* cell = library_->cellAtIndex(index);
  return cell ? cell->content<DeckCell>() : nullptr;
}

// A press held past half a second shows the card; a tap on the chosen card lets it go; one on another chooses that.
void ResAdjustLayer::libraryTouched(int index) {
  const std::optional<Press> press = std::exchange(press_, std::nullopt);
  const auto& library = line_up_->getCardLibrary();
  if (index >= std::ssize(library)) return;
  const CardPtr& card = library[index].unit;
  if (press && press->index == index + 1 && scheduler().now() - press->time > LONG_PRESS) {
    return openView(CARD_DETAIL, {.unit = card, .hide_btn = true});
  }
  if (card == selected_) {
    eventpool().fireEvent(EVENT_UI_HERO_RESET);
    selected_ = nullptr;
    if (DeckCell* face = libraryCell(index)) face->unlight();
    return;
  }
  if (DeckCell* face = libraryCell(index)) face->light();
  soundManager().playEffect("card_click.mp3");
  fireTouched("Panel_Library");
  if (DeckCell* previous = selected_ ? libraryCell(libraryIndex(selected_)) : nullptr) previous->unlight();
  selected_ = card;
  eventpool().fireEvent(EVENT_UI_HERO_PENDING);
}

void ResAdjustLayer::clearAll() {
  for (int line = 1; line <= DEFENCE_LINES; ++line) {
    get<Text>(fmt::format("Text_cost{}", line)).setText(fmt::format("0/{}", line_up_->line(line).requireCost()));
  }
  line_up_->drawBackAll();
  for (int line = 1; line <= DEFENCE_LINES; ++line) {
    bool shown = false;
    for (int slot = 0; slot < DEFENCE_LINE_SLOTS; ++slot) {
      const HeroFrame* frame = lines_[line - 1]->getCellByIndex(slot);
      if (!frame || !frame->unit()) continue;
      vanishFrom(line, slot);
      shown = true;
    }
    if (!shown) drawLine(line);
  }
  selected_ = nullptr;
  eventpool().fireEvent(EVENT_UI_HERO_RESET);
  drawLibrary();
}

int ResAdjustLayer::libraryIndex(const CardPtr& card) const {
  const auto& library = line_up_->getCardLibrary();
  return static_cast<int>(std::ranges::find(library, card, &DefenceLibraryEntry::unit) - library.begin());
}

// The chosen card leaves the row and flies to its slot; the row is drawn again without it at once.
void ResAdjustLayer::placed(int from_index, int line, int slot) {
  std::optional<Vec2> start;
  if (const TableViewCell* from = library_->cellAtIndex(from_index)) {
    // On the layer, as the row is drawn again at once.
    if (const DeckCell* face = from->content<DeckCell>()) {
      TimelineNode::create(*this, toLocal(face->toWorld(face->size().center())), LEAVE_EFFECT).playAndRemove("action");
    }
    const double left = toLocal(library_->toWorld({FLIGHT_MARGIN, 0})).x;
    const double right = toLocal(library_->toWorld({library_->width() - FLIGHT_MARGIN, 0})).x;
    start = toLocal(from->toWorld(FLIGHT_START));
    start->x = std::clamp(start->x, left, right);
  }
  drawCost(line);
  drawLine(line);
  if (start) flyToSlot(*start, line, slot);
  selected_ = nullptr;
  drawLibrary();
}

// The slot shows its blank face until the flight lands there.
void ResAdjustLayer::flyToSlot(Vec2 start, int line, int slot) {
  using namespace action;
  HeroFrame* target = lines_[line - 1]->getCellByIndex(slot);
  if (!target) return;
  const CardPtr card = target->unit();
  target->openBlank();
  const Vec2 end = toLocal(target->toWorld(target->size().center()));
  TimelineNode& flyer = TimelineNode::create(*this, start, FLIGHT_EFFECT);
  if (auto* sparks = flyer.findChildByName<ParticleEmitter>("Particle_1")) sparks->setWorldSpace(true);
  const Vec2 delta = end - start;
  const auto land = [this, line, slot, card] {
    HeroFrame* landed = lines_[line - 1]->getCellByIndex(slot);
    if (!landed || landed->unit() != card) return;
    landed->closeBlank();
    playOn(landed, LAND_EFFECT);
  };
  flyer.runAction(sequence(
      {bezierBy(delta.length() / FLIGHT_SPEED, {{0, delta.y + FLIGHT_ARC}, {delta.x / 2, delta.y + FLIGHT_ARC}, delta}),
       call(*this, land), removeSelf()}));
}

void ResAdjustLayer::vanishFrom(int line, int slot) {
  HeroFrame* frame = lines_[line - 1]->getCellByIndex(slot);
  if (!frame || !frame->unit()) return drawLine(line);
  // On the layer, as the line's frames are made anew when it is drawn.
  TimelineNode& vanish = TimelineNode::create(*this, toLocal(frame->toWorld(frame->size().center())), REMOVE_EFFECT);
  vanish.onFrameEvent("vanish", *this, [this, line](TimelineNode&) { drawLine(line); });
  vanish.playAndRemove("action");
}

void ResAdjustLayer::playOn(HeroFrame* frame, std::string_view layout) {
  if (frame) TimelineNode::create(*frame, frame->size().center(), layout).playAndRemove("action");
}

// A hero of a line: with a card of the row chosen, the two change places; without, its details show.
void ResAdjustLayer::hit(const CardPtr& card) {
  const std::optional<int> line = line_up_ && card ? line_up_->foundCardFromDeck(card) : std::nullopt;
  if (!line) return;
  if (!selected_) return openView(CARD_DETAIL, {.unit = card, .hide_btn = true});
  const int from_index = libraryIndex(selected_);
  const CardPtr chosen = selected_;
  const Verdict swapped = line_up_->replaceCardFromDeck(*line, card, chosen);
  if (!swapped) return refuse(swapped, *line);
  eventpool().fireEvent(EVENT_UI_HERO_RESET);
  // To the slot where the new hero stands, the line's last: where the old one stood now shows another.
  placed(from_index, *line, slotOf(*line_up_, *line, chosen));
}

void ResAdjustLayer::tapLine(int line) {
  if (!selected_) return;
  const int from_index = libraryIndex(selected_);
  const CardPtr chosen = selected_;
  eventpool().fireEvent(EVENT_UI_HERO_RESET);
  const Verdict added = line_up_->addUnitToDeck(line, chosen);
  if (!added) return refuse(added, line);
  placed(from_index, line, slotOf(*line_up_, line, chosen));
}

void ResAdjustLayer::refuse(const Verdict& refused, int line) {
  floatMsg(refused.is("DECK_POWER_TOO_MUCH") ? tr("DEFENCE_COST_LIMIT", line) : refused.text());
}

// Every way out saves, changed or not.
void ResAdjustLayer::leave() {
  saveDefence(args_, *line_up_);
  close();
}

}  // namespace tarvo::map
