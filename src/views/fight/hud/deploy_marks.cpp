/*
 * Draws what helps the player place a card: DeployZone marks the ground, and DragGhost shows the
 * held unit or spell under the finger. The zone changes its layers and tiles when the place type
 * is set, and its update follows the front as that moves. The ghost builds its ring, figure and
 * arrow once in initialize; later calls only tint it or turn the arrow. Both bend to the same
 * HandRules.
 */
#include "views/fight/hud/deploy_marks.h"
#include "battle/match/battle_view_parts.h"

#include <cmath>

#include "battle/core/angles.h"
#include "battle/stage/tile_coords.h"
#include "config/tables/card_skill_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/unit_info_config.h"

namespace tarvo::fight {
namespace {

constexpr Color OPEN_GROUND{70, 190, 255, 96};
constexpr Color CLOSED_GROUND{200, 30, 30, 48};
constexpr Color REFUSED_TINT{255, 90, 90};
constexpr double TILE_INSET = 0.05;

constexpr double HERO_CURSOR_WIDTH = 256;
constexpr double MAX_STAGE_RANGE = 1000;
constexpr double MAX_RING_SCALE = 5;
constexpr double ARROW_WIDTH = 182;
constexpr double TWO_WAY_ARROW_LENGTH = 800;
constexpr double BACKWARD_ARROW_LENGTH = 200;

// The middle of the edge between the rows that take a camp's cards and those that do not.
Vec2 deployEdge(const BattleRect& side, const TileMapData& map) {
  const double front_row = side.stageFrontTilePosition().y;
  // Tile row n spans n to n + 1, and the two camps lie on opposite sides of the edge. With the
  // front at row 10 the player's edge is 11 and the other camp's is 10.
  const double edge = side.camp == CAMP_PLAYER ? std::floor(front_row) + 1 : std::ceil(front_row);
  return utils::coordTileToScreen(Vec2{map.map_size.width / 2.0, edge}, map);
}

}  // namespace

DeployZone::DeployZone(BattleView battle, Battlefield& field, const HandRules& rules)
    : battle_(battle),
      field_(field),
      rules_(rules),
      tiles_(field.groundLayer().add<DrawNode>()),
      white_layer_(
          addLoopingEffect(field.groundLayer(), "Effect/0fashupai/quanpingfanwei.csb", field.groundLayer().center())),
      red_layer_(addLoopingEffect(field.groundLayer(), "Effect/0fashupai/bingxian.csb")) {
  // Sets the state for no chosen card, with the red line shown; update then puts that line in its
  // place.
  setPlaceType(std::nullopt);
  update();
}

void DeployZone::setPlaceType(std::optional<PlaceType> place_type) {
  place_type_ = place_type;
  const bool anywhere =
      place_type && (rules_.lit_when_casual ? *place_type == PLACE_CASUALY : *place_type != PLACE_FRONT_LIMIT);
  white_layer_.setVisible(anywhere);
  red_layer_.setVisible(!anywhere);
  drawTiles();
}

void DeployZone::update() {
  const BattleRect& side = battle_.getBattleRect(battle_.localCamp());
  red_layer_.setPosition(field_.seen(deployEdge(side, battle_.tileMap())));
  // The tiles are filled again only when the front has moved, as that walks the whole map.
  if (side.stageFrontTilePosition().y != drawn_row_) drawTiles();
}

void DeployZone::drawTiles() {
  const BattleRect& side = battle_.getBattleRect(battle_.localCamp());
  const TileMapData& map = battle_.tileMap();
  // Noted before the early return, or update would call this at each tick while no card is chosen.
  drawn_row_ = side.stageFrontTilePosition().y;
  tiles_.clear();
  if (!place_type_ || !rules_.tints_fit) return;

  for (int y = 0; y < map.map_size.height; ++y) {
    for (int x = 0; x < map.map_size.width; ++x) {
      // Tiles that would not take even a PLACE_CASUALY card stay bare; the rest are tinted by
      // whether they take the chosen type.
      if (!side.checkTilePosCanPlace({x, y}, PLACE_CASUALY)) continue;
      auto corners = utils::tileDiamond({x, y}, map);
      const Vec2 middle = (corners[0] + corners[2]) / 2;
      // Each corner moves a twentieth of the way to the middle, which leaves a thin gap between
      // neighbouring tiles.
      for (Vec2& corner : corners) corner = field_.seen(lerp(corner, middle, TILE_INSET));
      tiles_.fillPolygon(corners, side.checkTilePosCanPlace({x, y}, *place_type_) ? OPEN_GROUND : CLOSED_GROUND);
    }
  }
}

void DragGhost::initialize() {
  setName("DragGhost");
  addRangeRing();
  if (!card_->info->puppet.empty()) addFigure();
}

void DragGhost::addRangeRing() {
  // A spell's ring comes from its first skill, a unit's from its second; without that skill or its
  // tables there is no ring.
  const size_t slot = card_->isMagic() ? 0 : 1;
  const std::vector<SkillData>& skills = card_->skills.skill_list;
  if (slot >= skills.size() || !skills[slot].info || !skills[slot].data) return;

  // Doubled from reach to width, so the limit of 1000 admits a unit's skill that reaches up to
  // 500. A spell gets its ring beyond that too.
  const double range = 2.0 * skills[slot].info->target_max_range;
  const bool strikes_on_landing =
      skills[slot].data->trigger_type == SKL_TRIGGER_STAGE && range > 0 && range <= MAX_STAGE_RANGE;
  if (!strikes_on_landing && !card_->isMagic()) return;
  // A spell without a range still needs something under the finger.
  const double size = range / HERO_CURSOR_WIDTH * COMMON_UNIT_SCALE;
  // A width of 1000 is 1000 / 256, about 3.9, times the unit scale; `capped_ring` stops the result
  // at 5.
  const double scale = range > 0 ? (rules_.capped_ring ? std::min(size, MAX_RING_SCALE) : size) : 1;
  addLoopingEffect(*this, "Effect/fanwei.csb").setScale(scale);
}

void DragGhost::addFigure() {
  addLoopingEffect(*this, "Effect/fangren.csb").setScale(1.5);
  if (const IndicatorType kind = card_->indicatorType(); rules_.aims && kind != INDICATOR_NONE) {
    indicator_ = &addLoopingEffect(
        *this, kind == INDICATOR_TWO_DIR ? "Effect/UItexiao/SkillArrow2.csb" : "Effect/UItexiao/SkillArrow1.csb");
    // Hidden until aim first finds a target, since it has no direction yet.
    indicator_->setVisible(false);
  }

  const UnitInfoRow& info = *card_->info;
  const PuppetPtr figure = utils::createUnitPuppet(info);
  Node& holder = add<Node>();  // the puppet mirrors by its own scale
  holder.addChild(figure);
  // The table's scale is in ten-thousandths, so 10000 leaves the figure at COMMON_UNIT_SCALE.
  holder.setScale(COMMON_UNIT_SCALE * info.scale / 10000);
  holder.setOpacity(200);
  const bool faces_down = rules_.building_faces_down && card_->isBuilding();
  figure->setAction(info.res_name + (faces_down ? "_idle_down_left" : "_idle_up_right"));
  figure->setLoop(true);
  figure->play();
}

void DragGhost::setPlaceable(bool placeable) {
  // Without `tints_fit` the ghost stays white even where the card would be refused.
  setColor(placeable || !rules_.tints_fit ? colors::WHITE : REFUSED_TINT);
}

void DragGhost::aim(BattleView battle, double zoom) {
  if (!indicator_) return;
  const std::optional<Indicator> target = battle.ultimateAim(position(), *card_);
  Node* arrow = indicator_->find("Image_Arrow");
  // When no target is found the arrow is left as it was: still hidden, or showing its last
  // direction.
  if (!target || !arrow) return;

  // A target without a distance borrows the two-way length for the conversion; only the angle is
  // used then, and fixedArrowLength gives the size.
  const auto [angle, length] =
      utils::indicatorCovertor(target->degree, target->distance.value_or(TWO_WAY_ARROW_LENGTH));
  indicator_->setVisible(true);
  arrow->setRotation(90 - angle);
  arrow->setSize({ARROW_WIDTH, target->distance ? length : fixedArrowLength(*target, zoom)});
}

// An arrow to a target keeps the field's length, so that it ends on the target at any zoom; one of fixed length reaches
// nothing, and the opening battle keeps it as long on the screen.
double DragGhost::fixedArrowLength(const Indicator& target, double zoom) const {
  if (!rules_.fixed_arrow_on_screen) return TWO_WAY_ARROW_LENGTH;
  const double length = target.backward ? BACKWARD_ARROW_LENGTH : TWO_WAY_ARROW_LENGTH;
  // Dividing by the figure's scale and the zoom cancels both, so at zoom 2 the arrow is half as
  // long on the field.
  return length / (COMMON_UNIT_SCALE * card_->info->scale / 10000) / zoom;
}

}  // namespace tarvo::fight
