/*
 * Exercises the proxy behind a unit layout editor: where footprints may stand, how the hand is
 * sorted and paged, the cost cap, selection, and loading and saving layouts. Tests build cards
 * with a fixture helper and pass them to setMapUnitData, whose first list is placed on the map and
 * whose second fills the hand. Placed units are then addressed by a key counted from 1 in the
 * order given, not by card id. Requests to the server take effect only after settle, so saved or
 * fetched state is checked after it.
 */
#include "models/map/editer_proxy.h"

#include <filesystem>

#include "base/resources.h"
#include "battle/stage/tile_coords.h"
#include "battle/unit/unit_data.h"
#include "config/client_localize.h"
#include "config/tables/unit_info_config.h"
#include "frame/prompts.h"
#include "models/deck/deck_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "tests/support/models/tile_maps.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

using test::openMap;

class Layout : public test::PlayerTest {
 protected:
  static EditerProxy& editor() { return retrieveEditerProxy(); }

  // A card of that footprint, level, star and cost.
  MapUnitVO unit(int id, int area = 1, int level = 1, int star = 0, int cost = 1, bool visible = true) {
    // The card gets its own copy of the row, so changing the area leaves the row that card 2 came
    // with untouched.
    auto row = std::make_unique<UnitInfoRow>(*DeckProxy::makeUnitDataByID(2)->info);
    row->area = area;
    auto card = std::make_shared<UnitData>(*DeckProxy::makeUnitDataByID(2));
    card->id = id;
    card->info = row.get();
    card->level = level;
    card->star = star;
    card->editBaseProperty().power = cost;
    card->visible = visible;
    // Moving the unique_ptr does not move the row itself, so the address already stored in
    // card->info still holds.
    rows_.push_back(std::move(row));
    return {id, card, 0};
  }
  static std::vector<int> ids(const std::vector<MapUnitVO>& units) {
    std::vector<int> found;
    for (const MapUnitVO& held : units) found.push_back(held.id);
    return found;
  }

 private:
  // Owns the rows that the cards' info pointers refer to. They are held by pointer so that growth
  // of the vector does not relocate a row in use.
  std::vector<std::unique_ptr<UnitInfoRow>> rows_;
};

// The anchor is the far corner, just outside the footprint: a 2x2 unit at {5, 7} covers {3, 5} to
// {4, 6}. Likewise {2, 2} covers {0, 0} to {1, 1} and so meets the tile passed to openMap.
TEST_F(Layout, FootprintsStayOnPlaceableTilesAndApartFromOtherUnits) {
  const TileMapData map = openMap({{1, 1}});
  editor().readTilePosFromMap(&map);
  // The card's id is 10, but as the first placed unit its key is 1, which the calls below use.
  editor().setMapUnitData({unit(10, 2)});
  editor().changeUnitPos(1, {5, 7});
  const struct {
    TilePos tile;
    int ignoring;
    bool allowed;
  } cases[] = {
      {{5, 7}, 1, true},    // a unit does not collide with itself
      {{5, 7}, 0, false},   // but another one there does
      {{7, 9}, 0, true},    // touching corners
      {{6, 8}, 0, false},   // overlapping by one tile
      {{3, 7}, 0, true},    // side by side
      {{10, 4}, 0, false},  // the anchor on the map's width, though the footprint ends inside
      {{1, 4}, 0, false},   // the footprint would leave the map
      {{2, 2}, 0, false},   // a tile that is not placeable
      {{9, 9}, 0, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(editor().canMoveCheck(c.tile, {2, 2}, c.ignoring), c.allowed) << c.tile.x << "," << c.tile.y;
  }
  // Both ends of the covered square find the unit, while its own anchor tile does not.
  EXPECT_EQ(editor().posToUnit({3, 5}), 1);
  EXPECT_EQ(editor().posToUnit({4, 6}), 1);
  EXPECT_FALSE(editor().posToUnit({5, 7}));
}

// Relies on no map having been read into the proxy beforehand.
TEST_F(Layout, WithoutAMapNothingMayStand) { EXPECT_FALSE(editor().canMoveCheck({5, 5}, {1, 1}, 0)); }

TEST_F(Layout, TheHandIsSortedPagedAndKeepsOnlyVisibleCards) {
  // Arguments after the id are area, level, star and cost. Card 4 leads by level 9; cards 2 and 3
  // tie at level 5, and star 3 beats star 2 even though card 3 costs more.
  editor().setMapUnitData({unit(1)}, std::vector{unit(2, 1, 5, 3, 4), unit(3, 1, 5, 2, 9), unit(4, 1, 9, 0, 1),
                                                 unit(5, 1, 1, 0, 1, false)});
  EXPECT_THAT(ids(editor().handData()), ElementsAre(4, 2, 3)) << "level, then star, then cost; the hidden one gone";
  EXPECT_THAT(editor().mapData(), ElementsAre(testing::Key(1)));
  EXPECT_EQ(editor().handData()[1].index, 2) << "hand keys follow the placed units, in the order given";

  // Removing a placed unit returns it to the hand at its sorted place: level 1 puts card 1 last.
  editor().removeUnit(1);
  EXPECT_EQ(editor().getMapCardNum(), 0);
  EXPECT_THAT(ids(editor().handData()), ElementsAre(4, 2, 3, 1));
  editor().removeUnit(2);  // a key of the hand, not of the map: nothing happens
  EXPECT_EQ(editor().getHandCardNum(), 4);

  editor().setMapUnitData({}, std::vector{unit(2, 1, 5, 3, 4), unit(3, 1, 5, 2, 9)});
  MapUnitVO equal = unit(6, 1, 5, 3, 4);
  // addUnit keeps the index the unit carries as its key, which is how removeUnit(9) finds it. Card
  // 6 matches card 2 in level, star and cost, so it lands between 2 and 3.
  equal.index = 9;
  editor().addUnit(equal, {2, 2});
  editor().removeUnit(9);
  EXPECT_THAT(ids(editor().handData()), ElementsAre(2, 6, 3)) << "an equal unit goes after the ones it ties with";

  // Pages are numbered from 1 and hold six cards, so seven cards give a second page with one. A
  // page past the end is empty.
  std::vector<MapUnitVO> seven;
  for (int id = 1; id <= 7; ++id) seven.push_back(unit(id));
  editor().setMapUnitData({}, seven);
  EXPECT_EQ(editor().handMaxPage(), 2);
  EXPECT_THAT(ids(editor().handUnitByPage(2)), ElementsAre(7));
  EXPECT_EQ(editor().handUnitByPage(1).size(), 6U);
  EXPECT_TRUE(editor().handUnitByPage(3).empty());
  editor().setMapUnitData({}, std::vector<MapUnitVO>{});
  EXPECT_EQ(editor().handMaxPage(), 0);
  EXPECT_TRUE(editor().handUnitByPage(1).empty());
}

TEST_F(Layout, AddingIsCappedByTheLevelsCost) {
  const int cap = editor().getMaxCost();
  // The placed unit costs cap - 2, which must stay above zero.
  ASSERT_GT(cap, 2);
  editor().setMapUnitData({unit(1, 1, 1, 0, cap - 2)});
  EXPECT_EQ(editor().getRemainCost(), 2);
  EXPECT_FALSE(editor().isEnoughCost(unit(2, 1, 1, 0, 3)));
  ASSERT_EQ(floated.size(), 1U);
  EXPECT_EQ(floated[0], tr("DEFENCE_SAVE_LESS_COST"));
  // A cost equal to what remains still fits, and an accepted check floats no message.
  EXPECT_TRUE(editor().isEnoughCost(unit(3, 1, 1, 0, 2)));
  EXPECT_EQ(floated.size(), 1U);
}

TEST_F(Layout, SelectionTurnsOneUnitAtATimeAndTellsEachChange) {
  // The reference stays live, so the list keeps growing as later notices arrive.
  const std::vector<std::optional<int>>& changes = hear(NOTI_UNIT_DATA_CHANGED);
  editor().setMapUnitData({unit(1), unit(2)});
  editor().setMoveableUnit(1);
  editor().changeUnitToClickState(1);
  editor().changeUnitToClickState(1);  // no change, no notice
  editor().setMoveableUnit(2);
  editor().changeUnitToClickState(2);
  EXPECT_EQ(editor().placedUnit(1)->state, MapUnitState::IDLE);
  EXPECT_EQ(editor().placedUnit(2)->state, MapUnitState::IDLE_CLICK);
  // The second 1 is unit 1 falling back to idle as the selection moves on to unit 2.
  EXPECT_THAT(changes, ElementsAre(1, 1, 2));

  editor().removeUnit(2);
  editor().clearMoveableUnit();
  EXPECT_FALSE(editor().currMoveableUnit());
  EXPECT_EQ(changes.size(), 4U) << "the removal alone";
  EXPECT_EQ(editor().handData()[0].state, MapUnitState::IDLE);
}

TEST_F(Layout, UnitsWithoutATileTakeTheMapsMarkerForTheirKey) {
  TileMapData map = openMap();
  // Aiming at the middle of tile {4, 6} keeps small rounding errors in the two conversions from
  // pushing the marker into a neighbouring tile.
  const Vec2 marker = utils::coordScreenToObj(utils::coordTileToScreen(Vec2{4.5, 6.5}, map), map);
  map.object_groups.push_back({.name = "meta", .objects = {{.name = "unit2", .position = marker}}});
  editor().setMapUnitData({unit(1), unit(2), unit(3)});
  editor().changeUnitPos(3, {8, 8});
  // The map is read last because reading it is what fills in tiles, and only for units still at
  // {0, 0}.
  editor().readTilePosFromMap(&map);
  EXPECT_EQ(editor().placedUnit(1)->tile_pos, (TilePos{0, 0})) << "no marker for it";
  EXPECT_EQ(editor().placedUnit(2)->tile_pos, (TilePos{4, 6}));
  EXPECT_EQ(editor().placedUnit(3)->tile_pos, (TilePos{8, 8})) << "a placed unit keeps its tile";
}

TEST_F(Layout, ALayoutSavedIsFetchedBackWithoutOpeningTheEditor) {
  grant("card 105");
  grant("card 106");
  settle();
  const CardPtr first = retrieveDeckProxy().dataCardUnitByID(105);
  const CardPtr second = retrieveDeckProxy().dataCardUnitByID(106);
  ASSERT_TRUE(first && second);
  editor().setMapUnitData({{105, first, 0, {4, 4}}, {106, second, 0, {7, 7}}});
  EXPECT_TRUE(editor().reqSaveInfo());
  settle();
  EXPECT_THAT(floated, ElementsAre(tr("DEFENCE_SAVE_SUCCESS")));

  // Emptying the local layout first means the positions checked below can only come from the
  // fetch.
  editor().setMapUnitData({});
  editor().tryFetchDefenceInfo();
  settle();
  EXPECT_THAT(editor().getCardPositionList(),
              testing::UnorderedElementsAre(CardPosition{105, {4, 4}}, CardPosition{106, {7, 7}}));
  EXPECT_TRUE(editor().hasDeck(105));
  for (const MapUnitVO& held : editor().handData()) {
    EXPECT_TRUE(held.unit_data->visible);
    EXPECT_LE(held.id, 1000) << "no magic card is a candidate";
    // The two placed units take keys 1 and 2, so hand keys start above them.
    EXPECT_GT(held.index, 2);
  }
}

TEST_F(Layout, AnNpcDeckIsReadOncePerChapterAndMarksItsFile) {
  editor().readData(1);
  ASSERT_GT(editor().getMapCardNum(), 0);
  EXPECT_TRUE(editor().mapData().contains(0)) << "the base under key 0";
  const auto path = resources().writablePath() / "map_data1.json";
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), 2U);

  // Moving the base makes a reload visible: reading the deck again would put it back at {0, 0}, as
  // the unknown chapter does below.
  editor().changeUnitPos(0, {3, 3});
  editor().readData(1);
  EXPECT_EQ(editor().placedUnit(0)->tile_pos, (TilePos{3, 3})) << "the same chapter again reads nothing";
  editor().readData(987654);
  EXPECT_EQ(editor().placedUnit(0)->tile_pos, (TilePos{0, 0})) << "a chapter without a deck reads deck 1";
}

}  // namespace
}  // namespace tarvo
