/*
 * Works out where teams and waves stand and hands their units to the registry. Arena teams,
 * regrouping and defence lines share buildTeam, which sorts members into four rows by attack range
 * and spreads each row sideways about its centre. Boss and resource teams take their positions
 * from the map or the layout, and waves use a SpawnGrid. Apart from regroupTeam, which blinks
 * units already standing, the builders go through the local addUnit.
 */
#include "battle/match/team_builder.h"

#include <array>

#include "base/log.h"
#include "battle/core/battle_events.h"
#include "battle/core/battle_random.h"
#include "battle/match/battle_engine.h"
#include "battle/stage/battle_rect.h"
#include "battle/stage/stage_rect.h"
#include "battle/stage/tile_coords.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_registry.h"

namespace tarvo {
namespace {

constexpr size_t TEAM_ROWS = 4;
constexpr double MELEE_RANGE = 150;
constexpr double FIRST_ROW_DISTANCE = 80;
constexpr double ROW_SPACING = 120;

using RowCenters = std::array<Vec2, TEAM_ROWS>;

// A map without the point is faulty; the battle goes on with `otherwise`.
Vec2 namedPoint(const BattleEngine& engine, const std::string& name, Vec2 otherwise) {
  if (const auto point = metaPoint(engine.tileMap(), name)) return *point;
  logError("the battle map has no point \"{}\"", name);
  return otherwise;
}

// Rows whose point is missing from the map share the camp's forward landing point as their centre,
// so they overlap there.
RowCenters frontLines(const BattleEngine& engine, Camp camp) {
  RowCenters centers;
  for (size_t row = 0; row < TEAM_ROWS; ++row) {
    const std::string name = fmt::format("{}_front_line{}", camp == CAMP_PLAYER ? "our" : "enemy", row + 1);
    centers[row] = namedPoint(engine, name, engine.getBattleRect(camp).our_front_born);
  }
  return centers;
}

double attackRangeOf(const CardPtr& card) { return card->getAttackRange(); }
double attackRangeOf(const BattleUnit* unit) { return unit->data->getAttackRange(); }

// Calls place(member, position) for each member, front row first.
template <typename Member, typename Place>
void buildTeam(const std::vector<Member>& team, const RowCenters& centers, const BattleRect& rect, Place place) {
  std::array<std::vector<Member>, TEAM_ROWS> rows;
  for (const Member& member : team) rows[teamRowOf(attackRangeOf(member))].push_back(member);
  for (size_t row = 0; row < TEAM_ROWS; ++row) {
    const int count = static_cast<int>(rows[row].size());
    for (int index = 0; index < count; ++index) {
      place(rows[row][index], centers[row] + rect.perp_up_vec * teamRowOffset(index, count));
    }
  }
}

// False when the people limit turned the unit away.
bool addUnit(BattleEngine& engine, Camp camp, const CardPtr& card, Vec2 position) {
  const Direction facing = engine.getBattleRect(camp).born_dir;
  // The registry gives null for a queued unit as well as for a refused one. A frozen battle tells
  // the two apart, since the limit is not checked until the queue drains.
  return engine.units().addUnit({.card = card, .camp = camp, .position = position, .direction = facing}) ||
         engine.frozen();
}

// The grid on which a wave appears: behind the enemy's front line, or behind its base once the player is that close.
class SpawnGrid {
 public:
  explicit SpawnGrid(BattleEngine& engine) : engine_(engine), base_(engine.getBattleRect(CAMP_ENEMY).our_base_pos) {
    const BattleRect& rect = engine.getBattleRect(CAMP_ENEMY);
    const UnitLease heroes = engine.units().getAliveHeroUnits(CAMP_ENEMY);
    // Once the enemy's first living hero is more than 200 from its base, the first row moves out
    // from 80 to 200.
    if (!heroes.empty() && utils::vectorDistanceSq(heroes->front()->position, base_) > 200 * 200) first_row_ = 200;

    // With the player's front within 300 of the enemy base, the origin moves to back_born_pos, and
    // the row and column vectors are exchanged together.
    const bool pushed_deep = isNearBase(engine.getBattleRect(CAMP_PLAYER).stageFrontPosition(), 300);
    origin_ = pushed_deep ? namedPoint(engine, "back_born_pos", rect.our_base_born) : rect.stageFrontPosition();
    along_ = pushed_deep ? rect.direction_vec : rect.foe_direction_vec;
    across_ = pushed_deep ? rect.perp_up_vec : rect.perp_down_vec;
  }

  Vec2 position(int cell, const UnitData& card) const {
    // Cells count from 1, row by row; a number outside 1 to 15 becomes the middle cell. Cell 8
    // gives index 7, so row 1 and column 2: no sideways shift, and 200 from the origin when the
    // first row is at 80.
    const int index = (cell >= 1 && cell <= CELLS ? cell : MIDDLE_CELL) - 1;
    const Vec2 row_center = utils::vectorRound(origin_ + along_ * (first_row_ + ROW_SPACING * (index / COLUMNS)));
    const Vec2 spot = row_center + across_ * (COLUMN_SPACING * (COLUMNS / 2 - index % COLUMNS));
    return isNearBase(spot, 100) ? besideBase(card) : spot;
  }

 private:
  static constexpr int COLUMNS = 5;
  static constexpr int CELLS = 15;
  static constexpr int MIDDLE_CELL = 8;
  static constexpr double COLUMN_SPACING = 80;

  bool isNearBase(Vec2 point, double distance) const {
    return utils::vectorDistanceSq(point, base_) < distance * distance;
  }

  // Replaces a grid spot within 100 of the base. A draw of 2 leaves first_of_pair as it is and a
  // draw of 1 adds one: npc_pos1 or npc_pos2 for melee cards, npc_pos3 or npc_pos4 for longer
  // ranges. The draw happens just in this case, so altering the condition shifts the sequence's
  // later draws.
  Vec2 besideBase(const UnitData& card) const {
    const int first_of_pair = card.getAttackRange() > MELEE_RANGE ? 3 : 1;
    const int number = first_of_pair + engine_.randomSequence().mRandom(1, 2) % 2;
    return namedPoint(engine_, fmt::format("npc_pos{}", number), origin_);
  }

  BattleEngine& engine_;
  Vec2 base_;
  Vec2 origin_;
  Vec2 along_;
  Vec2 across_;
  double first_row_ = FIRST_ROW_DISTANCE;
};

}  // namespace

// A range on a boundary belongs to the nearer row: 150 is row 0, 300 row 1, 360 row 2, and
// anything beyond is row 3.
size_t teamRowOf(double attack_range) {
  if (attack_range <= MELEE_RANGE) return 0;
  if (attack_range <= 300) return 1;
  return attack_range <= 360 ? 2 : 3;
}

// Fuller rows stand closer together. Three members get 0, +100, -100; four get +70, -70, +140,
// -140.
double teamRowOffset(int place, int count) {
  const double spacing = count <= 3 ? 100 : count <= 5 ? 70 : count <= 7 ? 50 : 40;
  // Turn by turn to either side: 0, +1, -1, +2, ... An even row leaves the centre free.
  const int turn = count % 2 == 1 ? place : place + 1;
  const int steps = (turn + 1) / 2;
  return spacing * (turn % 2 == 1 ? steps : -steps);
}

void buildArenaTeam(BattleEngine& engine, Camp camp, const CardList& cards) {
  buildTeam(cards, frontLines(engine, camp), engine.getBattleRect(camp),
            [&](const CardPtr& card, Vec2 position) { addUnit(engine, camp, card, position); });
}

void regroupTeam(BattleEngine& engine, Camp camp, const UnitList& units) {
  buildTeam(units, frontLines(engine, camp), engine.getBattleRect(camp),
            [](BattleUnit* unit, Vec2 position) { unit->blinkToSpecificPosition(position); });
}

void buildBossTeam(BattleEngine& engine, const NpcDeckData& team) {
  const ObjectGroup* meta = engine.tileMap().objectGroup("meta");
  if (!meta) return;
  // A card goes to each meta object named after its slot, such as pos3 for slot 3; a slot without
  // one places nothing.
  for (const auto& [slot, card] : team.npc_list) {
    if (card.isLaird()) continue;
    const std::string name = fmt::format("pos{}", slot);
    for (const MapObject& object : meta->objects) {
      if (object.name != name) continue;
      const Vec2 position = utils::coordObjToScreen(object.position, engine.tileMap());
      addUnit(engine, CAMP_ENEMY, asRecorded(engine.config(), card), position);
    }
  }
}

void buildResourceTeam(BattleEngine& engine, std::span<const LayoutUnit> layout) {
  const TileMapData& map = engine.tileMap();
  for (const LayoutUnit& unit : layout) {
    // Shifts the point in y by half a tile height for each tile of the unit's size: with tiles 60
    // high, size 2 shifts by 60.
    const Vec2 to_middle{0, map.tile_size.height / 2 * unit.tile_size};
    const Vec2 position = utils::coordTileToScreen(unit.tile_pos, map) + to_middle;
    addUnit(engine, CAMP_ENEMY, asRecorded(engine.config(), unit.unit_data), position);
  }
}

CardList buildDefenceLine(BattleEngine& engine, std::span<const UnitData> line) {
  const BattleRect& rect = engine.getBattleRect(CAMP_ENEMY);
  RowCenters centers;
  for (size_t row = 0; row < TEAM_ROWS; ++row) {
    const double behind = FIRST_ROW_DISTANCE + ROW_SPACING * static_cast<double>(row);
    centers[row] = rect.our_front_born + rect.foe_direction_vec * behind;
  }
  CardList cards;
  for (const UnitData& card : line) cards.push_back(asRecorded(engine.config(), card));
  CardList placed;
  // Cards come back in row order, front first, not in the order of the line.
  buildTeam(cards, centers, rect, [&](const CardPtr& card, Vec2 position) {
    if (addUnit(engine, CAMP_ENEMY, card, position)) placed.push_back(card);
  });
  return placed;
}

CardList buildTeamByWave(BattleEngine& engine, const PveWaveData& wave) {
  // Measured once, before the wave: the monsters placed below do not move the grid under those
  // that follow.
  const SpawnGrid grid(engine);
  CardList placed;
  for (const PveWaveData::Monster& monster : wave.npc_list) {
    const CardPtr built = UnitData::initializeByPveId(engine.config(), monster.id);
    if (!built) continue;
    const CardPtr card = asRecorded(engine.config(), *built);
    // A refused monster fires no pick event and is left out of the result, while one that waits
    // for a freeze counts as placed.
    if (!addUnit(engine, CAMP_ENEMY, card, grid.position(monster.pos, *card))) continue;
    placed.push_back(card);
    engine.events().fireEvent(EVENT_PICK_CARD, {.unit_data = card, .camp = CAMP_ENEMY});
  }
  return placed;
}

}  // namespace tarvo
