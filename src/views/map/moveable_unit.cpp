/*
 * Shows one unit of the layout being edited and lets the player drag it from tile to tile. The
 * view keeps only the unit's id and looks the unit up in the editor proxy, which owns the layout.
 * Creation builds the lasting parts, then a state change rebuilds the rest: footprint, arrows,
 * range, label and buttons, and the touch listener. During a drag, touches are turned into a tile,
 * the proxy is asked whether the unit may stand there, and the footprint is painted to match the
 * answer.
 */
#include "views/map/moveable_unit.h"

#include <cmath>

#include "battle/core/battle_define.h"
#include "battle/unit/unit_data.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "frame/facade.h"
#include "models/fight/routes.h"
#include "models/map/editer_proxy.h"
#include "models/map/notifications.h"
#include "ui/icons.h"
#include "ui/puppets/effects.h"
#include "ui/puppets/puppet.h"
#include "views/fight/hud/status_widgets.h"

namespace tarvo::map {
namespace {

constexpr std::string_view TILE_GREEN = "common_battle_edit_tiled_01.png";
constexpr std::string_view TILE_RED = "common_battle_edit_tiled_02.png";
constexpr std::string_view TOWER_BASE = "common_tower_base1.png";
constexpr std::string_view RANGE_EFFECT = "Effect/changjing/fanwei.csb";
// Appended to the row's res_name to form the action's name.
constexpr std::string_view IDLE_ACTION = "_idle_down_left";

const MoveableUnit::ButtonEntry DETAIL_BUTTON{MoveableUnit::Click::DETAIL, "unit_detail_button", "common_info_btn.png",
                                              "common_info_down.png", ""};
const MoveableUnit::ButtonEntry CANCEL_BUTTON{MoveableUnit::Click::CANCEL, "unit_cancel_button", "common_cancel_up.png",
                                              "common_cancel_down.png", ""};

}  // namespace

const MoveableUnit::FunctionConfig& MoveableUnit::defaultFunctionConfig() {
  // Only the clicked state has functions by default; another moveable state shows just its
  // footprint unless the caller configures it.
  static const FunctionConfig config{{MapUnitState::IDLE_CLICK,
                                      {.item_info = true,
                                       .waraing_range = true,
                                       .down_buttons = {DETAIL_BUTTON, CANCEL_BUTTON},
                                       .down_buttons_no_cancel = {DETAIL_BUTTON}}}};
  return config;
}

MoveableUnit::MoveableUnit(int index, const TileMapData& map, FunctionConfig config)
    : unit_data_id_(index), map_(map), function_config_(std::move(config)) {
  // A default is added only for a state that the caller left out. The caller's entry is kept
  // whole, and its unset fields are not filled from the default.
  for (const auto& [state, functions] : defaultFunctionConfig()) function_config_.try_emplace(state, functions);
}

// Looked up on each call and not cached, so callers must be ready for null.
const MapUnitVO* MoveableUnit::mapUnit() const { return retrieveEditerProxy().placedUnit(unit_data_id_); }

const UnitInfoRow* MoveableUnit::info() const {
  const MapUnitVO* unit = mapUnit();
  return unit && unit->unit_data ? unit->unit_data->info : nullptr;
}

void MoveableUnit::onCreate() {
  const MapUnitVO* unit = mapUnit();
  // Without a unit both containers stay null, which initState checks for before it uses them.
  if (!unit) return;
  const TileExtent size = unit->tileSize();
  panel_info_ = utils::buildTilePanel(size, map_);
  init(size, map_);
  removeAllChildren();
  setSize(panel_info_.size);
  const Vec2 middle{panel_info_.size.width / 2, panel_info_.size.height / 2};
  unit_container_ = &add<Node>();
  unit_container_->setName(std::string(UNIT_CONTAINER_NAME));
  unit_container_->setSize(panel_info_.size);
  if (unit->unit_data && unit->unit_data->isBuilding()) {
    auto& base = add<Image>(TOWER_BASE);
    base.setAnchor({0.5, 0.5});
    base.setPosition(middle);
  }
  createUnitPuppet();
  btns_container_ = &add<Node>();
  btns_container_->setName(std::string(UNIT_BTNS_CONTAINER_NAME));
  btns_container_->setSize(panel_info_.size);
  setTilePosition(unit->tile_pos);
  // This comes last because it fills the containers made above. It calls initState directly, since
  // updateState would do nothing for a unit whose state equals the view's initial one.
  initState(unit->state);
}

double MoveableUnit::unitScale() const { return info() ? utils::getUnitScale(*info()) : COMMON_UNIT_SCALE; }

void MoveableUnit::createUnitPuppet() {
  const UnitInfoRow* row = info();
  const PuppetPtr puppet = row ? utils::createUnitPuppet(*row) : nullptr;
  if (!puppet) return;
  puppet->setScale(utils::getUnitScale(*row));
  puppet->setPosition({panel_info_.size.width / 2, panel_info_.size.height / 2});
  // The puppet hangs on the view itself, not on unit_container_, so it survives the clearing at
  // each change of state.
  addChild(puppet);
  puppet->setLoop(true);
  if (puppet->setAction(row->res_name + std::string(IDLE_ACTION))) puppet->play();
}

void MoveableUnit::updateState(MapUnitState state) {
  if (state != state_) initState(state);
}

void MoveableUnit::initState(MapUnitState state) {
  state_ = state;
  if (unit_container_) unit_container_->removeAllChildren();
  if (btns_container_) btns_container_->removeAllChildren();
  // The list holds plain pointers to tiles that were just removed with their container's children,
  // so it must be emptied along with them.
  panel_list_.clear();
  // A unit that can't be moved loses its listener too, and so stops taking touches.
  if (!isMoveableState(state) || !unit_container_) {
    setTopZOrder(false);
    unbindingTouchEvent();
    return;
  }
  setTopZOrder(true);
  showFootprint();
  if (const auto found = function_config_.find(state); found != function_config_.end()) showFunctions(found->second);
  bindingTouchEvent();
}

void MoveableUnit::showFootprint() {
  for (const Vec2 corner : panel_info_.corners) {
    auto& tile = unit_container_->add<Image>(TILE_GREEN);
    // The anchor is the middle of the picture's top edge, so each tile hangs down from its corner
    // point.
    tile.setAnchor({0.5, 1});
    tile.setPosition(corner);
    panel_list_.push_back(&tile);
  }
  if (!editable_) return;
  // The pictures and panel_info_.arrows share the index, so both must list the sides in the same
  // order.
  for (std::size_t side = 0; side < ARROW_RES_CONFIG.size(); ++side) {
    auto& arrow = unit_container_->add<Image>(ARROW_RES_CONFIG[side].res);
    arrow.setAnchor({0.5, 0.5});
    arrow.setPosition(panel_info_.arrows[side]);
    arrow.setScaleX(ARROW_RES_CONFIG[side].scale_x);
  }
}

void MoveableUnit::showFunctions(const StateFunctions& functions) {
  const UnitInfoRow* row = info();
  const MapUnitVO* unit = mapUnit();
  const double scale = unitScale();
  if (functions.waraing_range && row && row->warm_range > 0) {
    const PuppetPtr range = utils::createPuppet(RANGE_EFFECT);
    if (range) {
      range->setPosition({width() / 2, height() / 2});
      // The effect is sized by the range's diameter: a warm_range of half HERO_CURSOR_WIDTH gives
      // a factor of 1, which is then multiplied by the unit's own scale.
      range->setScale(row->warm_range * 2 / HERO_CURSOR_WIDTH * scale);
      unit_container_->addChild(range);
      range->play();
    }
  }
  if (functions.item_info && unit && unit->unit_data) {
    auto label = makeView<fight::MoveableUnitInfo>({});
    label->setData(unit->unit_data->level, unit->unit_data->star, unit->unit_data->isBuilding());
    label->setPosition({width() / 2, getHeight(scale)});
    btns_container_->addChild(label);
  }
  const std::vector<ButtonEntry>& buttons = cancelable_ ? functions.down_buttons : functions.down_buttons_no_cancel;
  // There is one gap fewer than there are buttons; 1.0 keeps the subtraction out of unsigned
  // arithmetic, where an empty list would wrap. With icons 40 wide, a margin of 10 and a view 100
  // wide, two buttons take 90 and start at x = 5 and x = 55.
  const double row_width = buttons.size() * ICON_WIDTH + (buttons.size() - 1.0) * ICON_MARGIN;
  double x = (width() - row_width) / 2;
  for (const ButtonEntry& entry : buttons) {
    // Anchored at its lower left corner and set one icon height below zero, the button's top edge
    // meets the bottom of the view.
    initBtn(entry, {x, -ICON_HEIGHT}, *btns_container_);
    x += ICON_WIDTH + ICON_MARGIN;
  }
}

void MoveableUnit::initBtn(const ButtonEntry& entry, Vec2 point, Node& parent) {
  auto& button = parent.add<Button>();
  button.setName(std::string(entry.name));
  button.setImages({.normal = std::string(entry.res_up),
                    .pressed = std::string(entry.res_down),
                    .disabled = std::string(entry.res_disable)});
  button.setSize({ICON_WIDTH, ICON_HEIGHT});
  button.setAnchor({0, 0});
  button.setPosition(point);
  button.setSwallowTouches(true);
  // The click kind is copied into the handler, so the handler doesn't depend on the entry staying
  // alive. Any kind other than DETAIL cancels.
  button.onTap(*this, [this, click = entry.click] { click == Click::DETAIL ? unitDetailClick() : unitCancelClick(); });
}

void MoveableUnit::unitDetailClick() {
  if (const MapUnitVO* unit = mapUnit()) openView(UNIT_DETAIL_LAYER, {.unit = unit->unit_data});
}

// Only the layout is changed here; the view doesn't remove itself.
void MoveableUnit::unitCancelClick() { retrieveEditerProxy().removeUnit(unit_data_id_); }

void MoveableUnit::paintPanel(bool green) {
  for (Image* tile : panel_list_) tile->setImage(green ? TILE_GREEN : TILE_RED);
}

double MoveableUnit::getHeight(double scale) const {
  const UnitInfoRow* row = info();
  if (!row) return 30 * scale;
  // A row without a height uses twice its centre's y instead. With height 0, center_y 40 and scale
  // 0.5 the result is (80 + 30) * 0.5 = 55.
  return ((row->height > 0 ? row->height : 2 * row->center_y) + 30) * scale;
}

// Tests the figure's upright box, not its tiles; the point is in the parent's space, like
// position(). For a view at (100, 200) with a panel 60 high, a scaled radius of 30 and a figure
// height of 120, x runs from 70 to 130 and y from 220 to 340.
bool MoveableUnit::isInRect(Vec2 point) const {
  const UnitInfoRow* row = info();
  const double scale = unitScale();
  const double radius = (row ? row->collide_radius : 0) * scale;
  const Vec2 at = position();
  const double bottom = at.y + panel_info_.size.height / 2 - 10;
  return point.x >= at.x - radius && point.x <= at.x + radius && point.y >= bottom &&
         point.y <= bottom + getHeight(scale);
}

// ---- The drag

void MoveableUnit::bindingTouchEvent() {
  // Going from one moveable state to another keeps the existing listener, so a touch isn't handled
  // twice.
  if (listener_) return;
  // Touches are measured in the parent's space, which stays still while the view itself moves
  // under the finger.
  const auto to_map = [this](const Touch& touch) { return parent() ? parent()->toLocal(touch.location) : Vec2{}; };
  listener_ =
      &addTouchListener(*this, {.began = [this, to_map](const Touch& touch) { return touchBegan(to_map(touch)); },
                                .moved = [this, to_map](const Touch& touch) { touchMoved(to_map(touch)); },
                                .ended = [this, to_map](const Touch& touch) { touchEnded(to_map(touch)); },
                                .swallow = true});
}

void MoveableUnit::unbindingTouchEvent() {
  if (!listener_) return;
  removeTouchListener(*listener_);
  listener_ = nullptr;
}

bool MoveableUnit::touchBegan(Vec2 point) {
  const Vec2 local = parent() ? toLocal(parent()->toWorld(point)) : point;
  if (local.x < 0 || local.y < 0 || local.x > width() || local.y > height()) return false;
  is_click_ = true;
  start_touch_pos_ = point;
  // The start position stays fixed for the whole gesture, while prev_tile_pos_ follows the drag.
  prev_pos_ = position();
  prev_tile_pos_ = tilePos();
  return true;
}

void MoveableUnit::touchMoved(Vec2 point) {
  const Vec2 moved = point - start_touch_pos_;
  // Squared distances are compared, which saves a root. Once the limit is passed the gesture stays
  // a drag, even if the finger comes back, so the grid is announced once.
  if (is_click_ && moved.x * moved.x + moved.y * moved.y > CLICK_OFFSET_SQ) {
    sendNotification(NOTI_MAP_EDITER_SHOW_GRID);
    is_click_ = false;
  }
  // A tap that trembles a little moves nothing.
  if (!is_click_) dragStep(point);
}

void MoveableUnit::touchEnded(Vec2 point) {
  // Only a drag showed the grid, so only a drag hides it; the last step takes in the point of
  // release.
  if (!is_click_) {
    sendNotification(NOTI_MAP_EDITER_HIDE_GRID);
    dragStep(point);
  }
  is_click_ = false;
}

// The layout takes only the tiles that it allows; on any other the view alone goes there, in red.
void MoveableUnit::dragStep(Vec2 point) {
  if (!isMoveableState(state_) || !editable_) return;
  EditerProxy& layout = retrieveEditerProxy();
  // Measured from the start of the gesture, so rounding to tiles doesn't add up. At a map scale of
  // 0.5 a finger's move of 40 counts as 80.
  const Vec2 moved = prev_pos_ + (point - start_touch_pos_) * (1 / layout.mapScale());
  // The view stands on its tile's top corner: the tile is the one just below that point.
  const TilePos under = utils::coordScreenToTile(moved - Vec2{0, map_.tile_size.height / 2}, map_);
  const TilePos tile = utils::tileRangeFixed(under, tileSize(), map_);
  // The layout is asked only when the tile changes, not at each touch event.
  if (tile == prev_tile_pos_) return;
  if (layout.canMoveCheck(tile, tileSize(), unit_data_id_)) {
    layout.changeUnitPos(unit_data_id_, tile);
    setTilePosition(tile);
    greenPanel();
  } else {
    setTilePosition(tile);
    redPanel();
  }
  // Kept for a refused tile as well, so that going back to the last allowed tile counts as a
  // change and turns the footprint green again.
  prev_tile_pos_ = tile;
}

}  // namespace tarvo::map
