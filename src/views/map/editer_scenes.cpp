/*
 * Builds a battlefield under a camera that pans and zooms, and keeps one view on it for each unit
 * of the layout model. The model owns the truth: a drop, a tap or a save changes it or sends it,
 * and its notifications come back here to redraw units, cost and hand. The base scene's startView
 * takes the fight, builds the backdrop, reads the tiles and stands the units, in that order, since
 * each step needs the one before. The editor adds a paged hand whose cards become a preview on the
 * map while dragged and a unit when dropped. The scouting scene switches editing off and adds the
 * holder, the loot and the attack.
 */
#include "views/map/editer_scenes.h"

#include <cmath>

#include "battle/core/battle_define.h"
#include "battle/stage/tile_coords.h"
#include "battle/unit/unit_data.h"
#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "config/tables/unit_info_config.h"
#include "engine/action.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "models/fight/fight.h"
#include "models/home/routes.h"
#include "models/loading/loading_proxy.h"
#include "models/loading/routes.h"
#include "models/map/big_map_proxy.h"
#include "models/map/editer_proxy.h"
#include "models/map/notifications.h"
#include "models/map/res_info.h"
#include "models/player/player_proxy.h"
#include "ui/cards/deck_cell.h"
#include "ui/icons.h"
#include "ui/player_heads.h"
#include "ui/puppets/effects.h"
#include "ui/puppets/puppet.h"
#include "views/fight/battlefield.h"
#include "views/map/moveable_unit.h"

namespace tarvo::map {
namespace {

// Both names are looked up as children of the base map, and a map without them is accepted: each
// use tests for null first.
constexpr std::string_view PLACE_TRUE_LAYER_NAME = "place_true_layer";
constexpr std::string_view PLACE_FALSE_LAYER_NAME = "place_false_layer";
constexpr std::string_view CLICK_SOUND = "icon_click.mp3";
constexpr std::string_view TILE_GREEN = "common_battle_edit_tiled_01.png";
// Appended to the unit's res_name to name the action, so a res_name of "abc" plays
// "abc_idle_down_left".
constexpr std::string_view IDLE_ACTION = "_idle_down_left";
constexpr int PREVIEW_OPACITY = 200;
constexpr double CARD_WIDTH = 351;  // a card's face at scale 1
constexpr double CARD_HEIGHT = 505;
constexpr double CHOSEN_MARGIN = 12;  // between a chosen card's top and the window's edge

// Half a side in tiles, rounded up: 2 gives 1, 3 gives 2, 4 gives 2.
int halfUp(int side) { return (side + 1) / 2; }

}  // namespace

// ---- The map and its units

MapEditerScene::MapEditerScene() = default;
// Defined here and not in the header, because field_ is a unique_ptr to a class that the header
// only declares; its deletion needs the full type, which this file includes.
MapEditerScene::~MapEditerScene() = default;

// The derived scenes call this first from their own onCreate. No fight is known yet, so the
// backdrop only gets a starting scale, and startView replaces it.
void MapEditerScene::onCreate() {
  enableRemoveTex(true);
  bg_layer_->setScale(SCALE_MIN);
  bindEditerMediator();
}

// The layout's notifications reach whichever of the scenes is on show.
void MapEditerScene::bindEditerMediator() {
  // With an index, one unit is refreshed; without one, the whole list is matched against the
  // model. Only the second way takes views off the map, so a removal has to be announced without
  // an index.
  mediator()
      .on(NOTI_UNIT_DATA_CHANGED,
          [this](std::optional<int> index) {
            updateTheCost();
            index ? updateUnitById(*index) : updateAllUnits();
            updateHandCards();
          })
      .on(NOTI_MAP_EDITER_SHOW_GRID, [this] { showGrid(); })
      .on(NOTI_MAP_EDITER_HIDE_GRID, [this] { hideGrid(); })
      .on(NOTI_DECK_SAVE, [this] { deckUpdate(); });
}

// The battle was loaded only for its battlefield; emptying it lets duels be offered again.
void MapEditerScene::onExit() {
  // fight_ is null when the scene leaves before startView has run.
  if (fight_) fight_->empty();
  View::onExit();
}

// The flags set by setEditable and setCancelable must be in place before this runs, because the
// units are made inside it and read them once.
void MapEditerScene::startView(const FightArgs& args) {
  fight_ = args.fight;
  if (const auto* extras = fight_->params.extras.get<LayoutSceneExtras>()) extras_ = *extras;
  showWithScene();
  buildBgLayer();
  loadMap();
  // A window wider than the backdrop is filled all the same.
  least_scale_ = std::max(SCALE_MIN, coveringScale());
  // The same value is the lower zoom limit, and getScaleMax never goes below it. A covering scale
  // of 0.7 leaves 0.8 to 1; one of 1.1 makes both limits 1.1, so the map can pan but not zoom.
  bg_layer_->setScale(least_scale_);
  ScalableView::moveDiff({});  // within bounds
}

// From here on baseMap() may be used; before it, field_ is null and every helper that goes through
// baseMap() would fail.
void MapEditerScene::buildBgLayer() {
  field_ = std::make_unique<fight::Battlefield>(fight_->view(), *bg_layer_, *ui_layer_);
}

// The model learns the tiles of this battlefield before any unit is stood on it.
void MapEditerScene::loadMap() {
  layout().readTilePosFromMap(&tileMap());
  updateAllUnits();
}

const TileMapData& MapEditerScene::tileMap() const { return fight_->view().tileMap(); }
EditerProxy& MapEditerScene::layout() const { return retrieveEditerProxy(); }
Node& MapEditerScene::baseMap() const { return field_->baseMap(); }

// Matches the views to the model in two passes: placed units are made or refreshed first, then
// views whose index is no longer placed are taken off. unit_list_ holds plain pointers, so an
// entry must leave the list together with its node.
void MapEditerScene::updateAllUnits() {
  const std::map<int, MapUnitVO>& placed = layout().mapData();
  for (const auto& [index, unit] : placed) updateUnitByData(index, unit);
  std::erase_if(unit_list_, [&](const auto& entry) {
    if (placed.contains(entry.first)) return false;
    // A unit sent back by its own cancel button is still handling that tap: it goes at the next step.
    after(0, [keep = entry.second->shared_from_this()] {});
    entry.second->removeFromParent();
    return true;
  });
}

// An index that is not placed is ignored; its view, if there is one, stays until updateAllUnits
// runs.
void MapEditerScene::updateUnitById(int index) {
  if (const MapUnitVO* unit = layout().placedUnit(index)) updateUnitByData(index, *unit);
}

void MapEditerScene::updateUnitByData(int index, const MapUnitVO& unit) {
  // The lookup inserts a null for a new index, and the reference lets the view made below be
  // written straight into the list.
  MoveableUnit*& view = unit_list_[index];
  if (!view) {
    auto made = makeView<MoveableUnit>({}, index, tileMap());
    // The base unit gets neither dragging nor a cancel button, whatever the scene's flags say.
    // This is decided when the view is made and not looked at again on a refresh.
    const bool base = unit.unit_data && unit.unit_data->unit_type == UNIT_TYPE_BASE;
    made->setEditable(editable_ && !base);
    made->setCancelable(cancelable_ && !base);
    // The base map keeps the view alive from here on; the list only points to it.
    baseMap().addChild(made);
    view = made.get();
  }
  view->updateState(unit.state);
  view->setTilePosition(unit.tile_pos);
}

MoveableUnit* MapEditerScene::unitView(int index) const {
  const auto found = unit_list_.find(index);
  return found == unit_list_.end() ? nullptr : found->second;
}

// The location is turned into base map coordinates first, so the answer holds at any pan or zoom.
// Where units overlap, the lowest index wins, as the map is walked in order.
std::optional<int> MapEditerScene::touchToUnit(Vec2 location) const {
  const Vec2 point = baseMap().toLocal(location);
  for (const auto& [index, view] : unit_list_) {
    if (view->isInRect(point)) return index;
  }
  return std::nullopt;
}

Node* MapEditerScene::placeLayer(std::string_view name) const { return baseMap().child(name); }

void MapEditerScene::showGrid() {
  if (Node* grid = placeLayer(PLACE_TRUE_LAYER_NAME)) grid->setVisible(true);
}

void MapEditerScene::hideGrid() {
  if (Node* grid = placeLayer(PLACE_TRUE_LAYER_NAME)) grid->setVisible(false);
}

void MapEditerScene::buttonBackClick() { openView(LOADING_SCENE.with({.next_view = HOME_SCENE.with()})); }

// ---- A tap chooses the unit under it; a drag that starts on a unit does not pan the map.

void MapEditerScene::onTouchesBegan(Touches touches) {
  // A touch counts as a tap until it moves too far or a second finger joins in.
  if (touches.size() == 1) is_click_ = true;
  ScalableView::onTouchesBegan(touches);
}

void MapEditerScene::onTouchesMoved(Touches touches) {
  if (touches.size() == 1) {
    if (isDrag(touches[0])) is_click_ = false;
    // The unit is looked up under the finger's present position at each move. Index 0 does not
    // hold the map back, so dragging over it still pans.
    if (const auto unit = touchToUnit(touches[0].location); unit && *unit != 0) return;
  } else {
    is_click_ = false;
  }
  ScalableView::onTouchesMoved(touches);
}

void MapEditerScene::onTouchesEnd(Touches touches) {
  if (touches.size() == 1 && is_click_) {
    const std::optional<int> unit = touchToUnit(touches[0].location);
    // The old choice is dropped before the new one is made, so a tap on bare ground just clears
    // it.
    layout().clearMoveableUnit();
    if (unit) {
      soundManager().playEffect(CLICK_SOUND);
      layout().setMoveableUnit(*unit);
      layout().changeUnitToClickState(*unit);
    }
  }
  ScalableView::onTouchesEnd(touches);
  is_click_ = false;
}

void MapEditerScene::onTouchesCancelled(Touches touches) {
  ScalableView::onTouchesCancelled(touches);
  is_click_ = false;
}

// ---- The editor

void DefenceScene::onCreate() {
  // The base binds the notifications and sets the backdrop; the buttons and the hand come after.
  MapEditerScene::onCreate();
  onTap("Button_Back", [this] { backClick(); });
  onTap("Button_Save", [this] { saveClick(); });
  onTap("Button_PageUp", [this] { showPage(curr_page_ - 1); });
  onTap("Button_PageDown", [this] { showPage(curr_page_ + 1); });
  onTap("Button_HandCard", [this] { handCardClick(); });
  hand_card_show_ = false;
  get("Sprite_HandCardFrame").setVisible(false);
  // curr_page_ starts at 0, so this call passes the same-page test in showPage and draws page 1.
  showPage(1);
}

void DefenceScene::startView(const FightArgs& args) {
  // Read from the arguments, since extras() is filled only by the base startView below, and that
  // call already makes the units which need the flag.
  const auto* extras = args.fight->params.extras.get<LayoutSceneExtras>();
  setCancelable(!extras || extras->cancelable);
  // Turns the closed hand of onCreate into an open one. It comes before the page is drawn so that
  // the new cards are made touchable.
  triggerHandCard();
  MapEditerScene::startView(args);
  updateTheCost();
  // Called directly: showPage(1) would return at once, because page 1 is already current, and the
  // hand of the layout just loaded would not appear.
  doShowPage();
}

// Runs after each change of the layout and after card touches other than their start, so both
// counters are read afresh from the model.
void DefenceScene::updateTheCost() {
  const EditerProxy& model = layout();
  get<Text>("Text_Power").setText(fmt::format("{}/{}", model.getCueUseCost(), model.getMaxCost()));
  get<Text>("Text_CardCount").setText(fmt::format("{}/{}", model.getMapCardNum(), MAX_NPC_COUNT));
}

// ---- The hand, in pages of six

void DefenceScene::showPage(int page) {
  if (page == curr_page_) return;
  curr_page_ = page;
  doShowPage();
}

// Steps back while the page is empty. With 13 cards in the hand, page 3 holds one; once that card
// is placed, page 3 is empty and page 2 is shown. Page 1 is kept even when it is empty.
void DefenceScene::doShowPage() {
  hand_data_ = layout().handUnitByPage(curr_page_);
  while (hand_data_.empty() && curr_page_ > 1) hand_data_ = layout().handUnitByPage(--curr_page_);
  updatePageButtons();
  Node& table = get("Panel_Table");
  table.removeAllChildren();
  for (int slot = 1; slot <= static_cast<int>(hand_data_.size()); ++slot) {
    auto& card = table.add<DeckCell>();
    card.updateViewByUnit(hand_data_[slot - 1].unit_data);
    card.setScale(CARD_SCALE);
    card.setPosition(slotPoint(slot));
    card.setStar();
    card.setStarVisiable(true);
    card.hideDown(true);
    // The tag links a card to its data: slot n stands for hand_data_[n - 1], and slotPoint uses
    // the same number to send the card home.
    card.setTag(slot);
    card.setSwallowTouches(hand_card_show_);
    card.setCardTouchEnabled(hand_card_show_);
    card.registerTouchHandler(
        {*this, [this](DeckCell& cell, TouchPhase phase, const Touch& touch) { onTouchCard(cell, phase, touch); }});
  }
  updateNewCount();
}

// With no pages at all both buttons are off, since page 1 is neither below 0 nor above 1.
void DefenceScene::updatePageButtons() {
  const int pages = layout().handMaxPage();
  get<Widget>("Button_PageDown").setEnabled(curr_page_ >= 1 && curr_page_ < pages);
  get<Widget>("Button_PageUp").setEnabled(curr_page_ > 1 && curr_page_ <= pages);
}

// The badge stands in for the hand while it is closed, so an open hand hides it.
void DefenceScene::updateNewCount() {
  const int count = layout().getHandCardNum();
  const bool shown = !hand_card_show_ && extras().from_type && count > 0;
  get("Sprite_Red").setVisible(shown);
  if (shown) get<Text>("Text_NewCount").setText(count);
}

DeckCell* DefenceScene::cardOfSlot(int slot) { return get("Panel_Table").childByTag<DeckCell>(slot); }

// Null for a slot outside the page. The pointer goes stale as soon as doShowPage fills hand_data_
// again.
const MapUnitVO* DefenceScene::slotUnit(int slot) const {
  return slot >= 1 && slot <= static_cast<int>(hand_data_.size()) ? &hand_data_[slot - 1] : nullptr;
}

Vec2 DefenceScene::slotPoint(int slot) {
  const Node& table = get("Panel_Table");
  // The middles of six equal columns: in a panel 1200 wide, slot 1 stands at 100, slot 2 at 300
  // and slot 6 at 1100.
  return {(2 * slot - 1) / 12.0 * table.width(), CARD_Y};
}

// A chosen card grows over the map, as high as the window lets it.
Vec2 DefenceScene::chosenPoint() {
  const Node& table = get("Panel_Table");
  const double half = CARD_HEIGHT * CHOSEN_SCALE / 2;
  // The window's top in panel coordinates, less half the grown card (505 * 0.8 / 2 = 202) and the
  // margin of 12. A top at 600 leaves 386, so the card stands there and not at 400.
  const double room = table.toLocal({0, height()}).y - half - CHOSEN_MARGIN;
  return {std::min(CHOSEN_POINT.x, table.width() - CARD_WIDTH * CHOSEN_SCALE / 2), std::min(CHOSEN_POINT.y, room)};
}

void DefenceScene::handCardClick() { triggerHandCard(); }

void DefenceScene::triggerHandCard() {
  hand_card_show_ = !hand_card_show_;
  get("Sprite_HandCardFrame").setVisible(hand_card_show_);
  get<Widget>("Panel_Table").setTouchEnabled(hand_card_show_);
  // Slots are numbered without gaps from 1, so the first one missing ends the loop.
  for (int slot = 1; DeckCell* card = cardOfSlot(slot); ++slot) {
    card->setSwallowTouches(hand_card_show_);
    card->setCardTouchEnabled(hand_card_show_);
  }
  updateNewCount();
}

// ---- A card dragged onto the map

void DefenceScene::onTouchCard(DeckCell& card, TouchPhase phase, const Touch& touch) {
  // A closed hand ignores its cards, even if a touch still reaches one.
  if (!hand_card_show_) return;
  // The drop redraws the page, which takes the card off it: keep it until its touch is done with.
  const NodePtr keep = card.shared_from_this();
  switch (phase) {
    case TouchPhase::BEGAN:
      click_card_ = true;
      selectCell(card);
      return;
    case TouchPhase::MOVED:
      moveCard(card, touch);
      break;
    case TouchPhase::ENDED:
      // A card released as a click, or back over the hand, returns to its slot; any other release
      // tries to place it.
      click_card_ ? unselectCell(card) : dropCard(card, touch);
      endCardTouch(card);
      break;
    case TouchPhase::CANCELLED:
      unselectCell(card);
      endCardTouch(card);
      break;
  }
  updateTheCost();
}

void DefenceScene::moveCard(DeckCell& card, const Touch& touch) {
  // The distance is compared squared: more than 10 units from the start turns the touch into a
  // drag.
  if (distanceSquared(touch.start, touch.location) > DRAG_DISTANCE_SQ) click_card_ = false;
  if (inHandArea(touch.location)) {
    // Back over the hand the drag counts as a click again, so letting go here cancels the placing.
    click_card_ = true;
    card.setVisible(true);
    if (drag_target_) drag_target_->setVisible(false);
    hideGrid();
    if (Node* others = baseMap().child(PLACE_FALSE_LAYER_NAME)) others->setVisible(false);
    return;
  }
  // The card gives way to the preview on the map; endCardTouch or unselectCell shows it again.
  card.setVisible(false);
  const MapUnitVO* unit = slotUnit(card.tag());
  if (unit && unit->unit_data && unit->unit_data->info && !unit->unit_data->info->puppet.empty()) {
    showDragTarget(*unit, touch.location);
  }
}

// The preview is built at the first move over the map and then only moved, until endCardTouch
// removes it. One touch therefore has one preview, made for the card it began on.
void DefenceScene::showDragTarget(const MapUnitVO& unit, Vec2 location) {
  const int area = unit.tileSize().width;
  if (!drag_target_) {
    const TilePanel panel = utils::buildTilePanel(unit.tileSize(), tileMap());
    auto& target = baseMap().add<Node>();
    target.setAnchor({0.5, 0.5});
    target.setSize(panel.size);
    target.setZOrder(TileItemBase::TOP_ZORDER);
    auto& container = target.add<Node>();
    container.setName(std::string(MoveableUnit::UNIT_CONTAINER_NAME));
    container.setSize(panel.size);
    for (const Vec2 corner : panel.corners) {
      auto& tile = container.add<Image>(TILE_GREEN);
      tile.setAnchor({0.5, 1});
      tile.setPosition(corner);
    }
    const UnitInfoRow& info = *unit.unit_data->info;
    if (const PuppetPtr puppet = utils::createUnitPuppet(info)) {
      puppet->setScale(utils::getUnitScale(info));
      puppet->setPosition(panel.size.center());
      puppet->setOpacity(PREVIEW_OPACITY);
      puppet->setLoop(true);
      container.addChild(puppet);
      if (puppet->setAction(info.res_name + std::string(IDLE_ACTION))) puppet->play();
    }
    drag_target_ = &target;
  }
  showGrid();
  if (Node* others = baseMap().child(PLACE_FALSE_LAYER_NAME)) others->setVisible(true);
  drag_target_->setVisible(true);
  const TileMapData& map = tileMap();
  const TilePos tile = layout().nearestTilePosCanPlace(baseMap().toLocal(location), PLACE_SEARCH_LIMIT, area);
  // A footprint with an odd side is drawn half a tile lower. With tiles 40 high, side 3 is lowered
  // by 20 and side 2 by nothing.
  const double lower = area % 2 == 1 ? map.tile_size.height / 2 : 0;
  drag_target_->setPosition(utils::coordTileToScreen(tile, map) - Vec2{0, lower});
}

Vec2 DefenceScene::unitOffset(const MapUnitVO& unit, Vec2 point) {
  return point - Vec2{0, tileMap().tile_size.height / 2 * unit.tileSize().width};
}

void DefenceScene::dropCard(DeckCell& card, const Touch& touch) {
  const MapUnitVO* found = slotUnit(card.tag());
  if (!found) return unselectCell(card);
  // A copy, because adding the unit redraws the page and refills hand_data_, which would leave the
  // pointer dangling.
  const MapUnitVO unit = *found;
  const int area = unit.tileSize().width;
  const TilePos centre = layout().nearestTilePosCanPlace(baseMap().toLocal(touch.location), PLACE_SEARCH_LIMIT, area);
  // Moves from the tile found to the one that the model places by: from (10, 10), side 3 gives
  // (12, 12) and side 2 gives (11, 11).
  const TilePos tile{centre.x + halfUp(area), centre.y + halfUp(area)};
  // The tiles and the cost must both allow it. Either refusal sends the card back with the same
  // message.
  if (layout().canMoveCheck(tile, unit.tileSize(), unit.index) && layout().isEnoughCost(unit)) {
    layout().addUnit(unit, tile);
    return;
  }
  unselectCell(card);
  floatMsg(tr("BATTLE_CANNOT_PLACE"));
}

// Undoes whatever the drag put on the map, so it must run at every end of a touch. After a
// successful drop the card is already off the page, and only the caller's reference keeps it alive
// here.
void DefenceScene::endCardTouch(DeckCell& card) {
  card.setVisible(true);
  click_card_ = false;
  removeDragTarget();
  hideGrid();
  if (Node* others = baseMap().child(PLACE_FALSE_LAYER_NAME)) others->setVisible(false);
}

void DefenceScene::removeDragTarget() {
  if (drag_target_) drag_target_->removeFromParent();
  drag_target_ = nullptr;
}

bool DefenceScene::inHandArea(Vec2 location) { return get("Panel_Table").worldBox().contains(location); }

// Going and coming flights share one tag, so a new one replaces the other and the two never pull
// at the card together.
void DefenceScene::selectCell(DeckCell& card) {
  card.stopActionsByTag(ACTION_TAG);
  card.runAction(action::parallel({action::moveTo(MOVE_TIME, chosenPoint()), action::scaleTo(MOVE_TIME, CHOSEN_SCALE)}),
                 ACTION_TAG);
  card.hideDown(false);
}

void DefenceScene::unselectCell(DeckCell& card) {
  card.setVisible(true);
  card.stopActionsByTag(ACTION_TAG);
  card.runAction(
      action::parallel({action::moveTo(MOVE_TIME, slotPoint(card.tag())), action::scaleTo(MOVE_TIME, CARD_SCALE)}),
      ACTION_TAG);
  card.hideDown(true);
}

// ---- Leaving and saving, by where the editor was opened from

void DefenceScene::backClick() {
  const std::optional<int> from = extras().from_type;
  // An origin that is absent matches neither number and leads home.
  if (from == 1 || from == 2) return openView(BIG_MAP_SCENE);
  retrieveLoadingProxy().startHomeLoading(HOME_SCENE.with());
}

// A resource point's defence is its line-up: the placed cards stand in it in their order, under the present lord.
void DefenceScene::saveClick() {
  const std::optional<int> from = extras().from_type;
  const std::optional<BigMapDataVO>& point = extras().big_map_data;
  // The plain save also serves when no point came with the scene, as there would be no id to save
  // a line-up under.
  if (from == 0 || from == 1 || !point) {
    layout().reqSaveInfo();
    return;
  }
  std::vector<CardPtr> units = layout().getDeckList();
  // Empty slots are sent as 0: three cards with ids 7, 8 and 9 give 7, 8, 9 and zeros up to
  // DEFENCE_SLOTS. Cards beyond that number are dropped from both lists, which keeps them in step.
  std::vector<int> card_ids(DEFENCE_SLOTS, 0);
  for (std::size_t slot = 0; slot < units.size() && slot < card_ids.size(); ++slot) card_ids[slot] = units[slot]->id;
  if (units.size() > card_ids.size()) units.resize(card_ids.size());
  const DeckProxy& decks = retrieveDeckProxy();
  retrieveBigMapProxy().reqSaveResDefence(point->id, std::move(units), std::move(card_ids), decks.getCurrentLairdID(),
                                          {});
}

// ---- The scouting view

void InvesteScene::onCreate() {
  MapEditerScene::onCreate();
  // Set here, ahead of startView, so that the units are made without handles.
  setEditable(false);
  setCancelable(false);
  onTap("Button_Attack", [this] { attackClick(); });
  onTap("Button_Back", [] { openView(BIG_MAP_SCENE); });
  onTap("Button_Sel", [] { openView(DECK_OPERATION_SCENE); });
}

void InvesteScene::startView(const FightArgs& args) {
  MapEditerScene::startView(args);
  // Without a point among the extras, point_ keeps its default values and those are shown.
  if (extras().big_map_data) point_ = *extras().big_map_data;
  showPoint(point_);
  deckUpdate();
}

void InvesteScene::showPoint(const BigMapDataVO& point) {
  const bool hidden_holder = point.state == 2;
  get("Node_PlayerInfo").setVisible(!hidden_holder);
  if (hidden_holder) {
    Node& loot = get("Panel_Res");
    // Raised from where the panel stands now, so a second call on the same scene would raise it by
    // another 100.
    loot.setPositionY(loot.position().y + LOOT_RAISE);
  } else {
    get<Text>("Text_Name").setText(point.state == 1 ? tr("BIG_MAP_MY_RES_POINT") : point.name);
    get<Text>("Text_Level").setText(point.player_level);
    get<Text>("Text_Cup").setText(point.cup);
    utils::setPlayerHeadSprite(get<Image>("Sprite_Head"), point.head);
  }
  get<Text>("Text_Cost").setText(point.cost);
  // Adds up repeated entries: gold listed as 100 and again as 50 shows 150. No award at all shows
  // 0.
  const auto count = [&point](int item_id) {
    if (!point.award) return 0;
    int total = 0;
    for (const BagItemVO& item : *point.award) total += item.item_id == item_id ? item.count : 0;
    return total;
  };
  get<Text>("Text_PlayerGold").setText(count(ITEM_ID_GOLD));
  get<Text>("Text_PlayerWood").setText(count(ITEM_ID_WOOD));
  get<Text>("Text_PlayerStone").setText(count(ITEM_ID_STONE));
}

// Runs at the start and again whenever a deck is saved, through the base's notifications.
void InvesteScene::deckUpdate() {
  get<Text>("Text_DeckID").setText(tr("CHALLENGE_SEL_DECK_ID", retrieveDeckProxy().currentDeckId()));
}

// The scouting view prices the attack in gold, as its button shows. The attack itself goes through the map model's
// attack entry, which scouts the point again so that the battle is fought against the line-up as it stands.
void InvesteScene::attackClick() {
  if (retrieveDeckProxy().getCurrDeckList().empty()) return floatMsg(tr("CHALLENGE_SEL_DECK_IS_EMPTY"));
  // Gold equal to the cost is enough.
  if (retrievePlayerProxy().playerGold() < point_.cost) return floatMsg(tr("BIG_MAP_COST_NOT_ENOUGH"));
  (void)retrieveBigMapProxy().reqInvesteForAttack(point_.id);
}

}  // namespace tarvo::map
