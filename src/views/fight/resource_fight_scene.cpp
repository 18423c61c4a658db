#include "views/fight/resource_fight_scene.h"
#include "battle/match/battle_view_parts.h"

#include "battle/core/battle_events.h"
#include "battle/stage/tile_coords.h"
#include "engine/sprite.h"
#include "engine/widgets/text.h"
#include "models/map/editer_proxy.h"
#include "views/fight/hud/debug_overlay.h"

namespace tarvo::fight {

void ResourceFightScene::startView(const FightArgs& args) {
  // The power shows with the hand, once the count-down is over; until then the layout's text stands.
  Text& power = get<Text>("Text_Power");
  const std::string layout_power = power.text();
  NormalFightScene::startView(args);
  power.setText(layout_power);
  retrieveEditerProxy().readTilePosFromMap(&battle().tileMap());
  addEnemyUnits();
}

// The engine has stood the layout's units already, each in the middle of its footprint.
void ResourceFightScene::addEnemyUnits() {
  const TileMapData& map = battle().tileMap();
  for (const LayoutUnit& unit : params().battle.defence_layout) {
    if (!unit.unit_data.isBuilding()) continue;
    const Vec2 to_middle{0, map.tile_size.height / 2 * unit.tile_size};
    addGroundSprite(TOWER_BASE, field().seen(utils::coordTileToScreen(unit.tile_pos, map) + to_middle));
    ++tower_bases_;
  }
}

void ResourceFightScene::addGroundSprite(std::string_view frame, Vec2 position) {
  auto& sprite = field().groundLayer().add<Sprite>(frame);
  sprite.setAnchor({0.5, 0.5});
  sprite.setPosition(position);
}

void ResourceFightScene::registerGameEvents() {
  NormalFightScene::registerGameEvents();
  // A building's death and the cancel of its ultimate share the mark: the ruins go on the ground under it.
  onBattleEvent(EVENT_UNIT_DEAD, [this](const BattleUnit& unit) { leaveRuins(unit); });
  onBattleEvent(EVENT_QTE_CANCEL, [this](const BattleUnit& unit) { leaveRuins(unit); });
}

void ResourceFightScene::leaveRuins(const BattleUnit& unit) {
  if (!unit.data || !unit.data->isBuilding()) return;
  addGroundSprite(RUINS, field().seen(unit.position));
  ++ruins_;
}

ArcListView::Shape ResourceFightScene::handShape() const {
  ArcListView::Shape shape = HAND_SHAPE;
  shape.size = startingHandSize();
  return shape;
}

// A card goes back to the hand over the strip of the screen where the hand fans out, and lands within five rings of
// tiles of the finger. The whole field lights up for a card that goes anywhere, and the front line for a card dragged
// over the field, with no tiles tinted; a dragged building shows its front, under a ring as wide as its ultimate's
// reach, and no arrow. The power is its number alone.
HandRules ResourceFightScene::handRules() const {
  return {.drag_rings = PLACE_RINGS,
          .drop_rings = PLACE_RINGS,
          .hand_area = CARD_LIST_AREA,
          .lit_when_casual = true,
          .capped_ring = false,
          .building_faces_down = true,
          .aims = false,
          .front_line_on_drag = true,
          .power_gauge = false,
          .tints_fit = false};
}

// The field stands at the least zoom from the start, no further out than it covers the window; the player zooms from
// there.
void ResourceFightScene::startCamera() { bg_layer_->setScale(std::max(SCALE_MIN, coveringScale())); }

// The potential fields are drawn for every unit's agent, not for one alone.
DebugSwitches ResourceFightScene::debugSwitches() const { return {.every_agent = true}; }

// The count-down stands in place of the versus banner.
void ResourceFightScene::showOpening() {
  afterStory([this] { playScreenEffect(START_EFFECT); });
}

}  // namespace tarvo::fight
