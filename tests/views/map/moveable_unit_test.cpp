// A unit of the castle's tile layout on the editor's map: what it shows when chosen, and where a drag takes it.
#include "views/map/moveable_unit.h"

#include <gmock/gmock.h>

#include "battle/unit/unit_data.h"
#include "config/tables/unit_info_config.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "models/deck/deck_proxy.h"
#include "models/map/editer_proxy.h"
#include "models/map/notifications.h"
#include "tests/support/models/player_fixture.h"
#include "tests/support/models/tile_maps.h"

namespace tarvo {
namespace {

using map::MoveableUnit;
using test::openMap;

// Places one card on a small tile map and drives its view as the editor would. The layout proxy
// holds the unit's tile and state, while the view shows them, so a test changes the layout first
// and then hands the new state to the view. Drags run the other way: touches move the view, which
// asks the layout to take each tile. The tests therefore compare the two positions, which part
// when the layout refuses a tile.
class PlacedUnit : public test::PlayerTest {
 protected:
  PlacedUnit() : map_(openMap({{6, 6}})) {
    // The empty scene has to run first, since the ground node is added to it.
    director().runScene(makeNode());
    ground_ = &runningScene().add<Node>();
    placeUnit();
  }

  // Unit 1 of the layout, at (3, 3).
  void placeUnit() {
    layout().readTilePosFromMap(&map_);
    // A copy of the card, so that pointing its info at row_ below leaves the deck's own data as it
    // was.
    auto card = std::make_shared<UnitData>(*DeckProxy::makeUnitDataByID(2));
    row_ = *card->info;
    row_.area = 1;
    row_.warm_range = 86;
    row_.scale = 0;  // the common scale
    // The card keeps a bare pointer into the fixture, so row_ must live as long as the layout uses
    // the card.
    card->info = &row_;
    layout().setMapUnitData({{2, card, 0, {3, 3}}});
  }

  // Fetched anew at each call, because a login puts another proxy in place and a kept reference
  // would miss it.
  static EditerProxy& layout() { return retrieveEditerProxy(); }
  MoveableUnit& show(bool editable = true, bool cancelable = true) {
    auto unit = makeView<MoveableUnit>({}, 1, map_);
    unit->setEditable(editable);
    unit->setCancelable(cancelable);
    ground_->addChild(unit);
    // The reference outlives the local pointer because the ground now holds the unit as its child.
    return *unit;
  }
  void choose(MoveableUnit& unit) {
    layout().setMoveableUnit(1);
    layout().changeUnitToClickState(1);
    // The view is told by hand, with the state that the layout has just set.
    unit.updateState(layout().placedUnit(1)->state);
  }
  // The map point at which a finger takes the unit, and where it is dragged to: one tile on per step.
  Vec2 grip(const MoveableUnit& unit) const { return unit.position() + Vec2{0, 4}; }
  // A difference of two anchors, so adding it to a grip keeps the finger's offset from the unit:
  // {3, 3} to {5, 5} moves the anchor two tiles along each axis.
  Vec2 tileStep(TilePos from, TilePos to) const {
    return utils::coordTileToScreen(to, map_) - utils::coordTileToScreen(from, map_);
  }
  // Names of the buttons among the direct children, in child order, which the ElementsAre checks
  // rely on; other nodes are skipped.
  static std::vector<std::string> names(const Node& parent) {
    std::vector<std::string> found;
    for (const NodePtr& child : parent.children()) {
      if (dynamic_cast<Button*>(child.get())) found.push_back(child->name());
    }
    return found;
  }

  TileMapData map_;
  UnitInfoRow row_;
  Node* ground_ = nullptr;
};

TEST_F(PlacedUnit, AChosenUnitShowsItsFootprintArrowsAndButtons) {
  MoveableUnit& unit = show();
  EXPECT_EQ(unit.zOrder(), TileItemBase::zOrderOf({3, 3}));
  EXPECT_TRUE(unit.child(MoveableUnit::UNIT_CONTAINER_NAME)->children().empty()) << "nothing before it is chosen";

  choose(unit);
  EXPECT_EQ(unit.zOrder(), TileItemBase::TOP_ZORDER);
  EXPECT_EQ(unit.child(MoveableUnit::UNIT_CONTAINER_NAME)->children().size(), 1U + 4U + 1U)
      << "one tile, four arrows, the range";
  EXPECT_DOUBLE_EQ(unit.child(MoveableUnit::UNIT_CONTAINER_NAME)->children().back()->scaleX(), 1)
      << "a range of 86 is the effect's own size";
  EXPECT_THAT(names(*unit.child(MoveableUnit::UNIT_BTNS_CONTAINER_NAME)),
              testing::ElementsAre("unit_detail_button", "unit_cancel_button"));

  layout().changeUnitToNormalState(1);
  unit.updateState(MapUnitState::IDLE);
  EXPECT_EQ(unit.zOrder(), TileItemBase::zOrderOf({3, 3}));
  EXPECT_TRUE(names(*unit.child(MoveableUnit::UNIT_BTNS_CONTAINER_NAME)).empty());
}

TEST_F(PlacedUnit, CancelPutsTheUnitBackInTheHand) {
  MoveableUnit& unit = show();
  choose(unit);
  director().advance(0.1);
  const Rect cancel = unit.find("unit_cancel_button")->worldBox();
  const Vec2 middle{cancel.x + cancel.width / 2, cancel.y + cancel.height / 2};
  input().touch(TouchPhase::BEGAN, middle, 0);
  input().touch(TouchPhase::ENDED, middle, 0);
  EXPECT_EQ(layout().getMapCardNum(), 0);
  ASSERT_EQ(layout().getHandCardNum(), 1);
  EXPECT_EQ(layout().handData()[0].id, 2);
}

TEST_F(PlacedUnit, AFixedUnitShowsNoArrowsNorCancelAndStaysWhereItIs) {
  // A reference to a running count: a copy would stay at the value it had here.
  const int& shown = hear(NOTI_MAP_EDITER_SHOW_GRID);
  const int& hidden = hear(NOTI_MAP_EDITER_HIDE_GRID);
  MoveableUnit& unit = show(false, false);
  choose(unit);
  EXPECT_EQ(unit.child(MoveableUnit::UNIT_CONTAINER_NAME)->children().size(), 2U) << "the tile and the range";
  EXPECT_THAT(names(*unit.child(MoveableUnit::UNIT_BTNS_CONTAINER_NAME)), testing::ElementsAre("unit_detail_button"));

  const Vec2 start = grip(unit);
  ASSERT_TRUE(unit.touchBegan(start));
  // An anchor at (6, 6) covers the free tile (5, 5), so it is the unit being fixed, not the
  // ground, that keeps it in place.
  unit.touchMoved(start + tileStep({3, 3}, {6, 6}));
  unit.touchEnded(start + tileStep({3, 3}, {6, 6}));
  EXPECT_EQ(layout().placedUnit(1)->tile_pos, (TilePos{3, 3}));
  EXPECT_EQ(unit.tilePos(), (TilePos{3, 3}));
  EXPECT_EQ(shown, 1) << "the grid shows all the same";
  EXPECT_EQ(hidden, 1);
}

TEST_F(PlacedUnit, ADragMovesTheLayoutOnlyOntoTilesItTakes) {
  const int& shown = hear(NOTI_MAP_EDITER_SHOW_GRID);
  MoveableUnit& unit = show();
  choose(unit);
  const Vec2 start = grip(unit);
  EXPECT_FALSE(unit.touchBegan(start + Vec2{500, 0})) << "a touch beside the unit is not its own";

  ASSERT_TRUE(unit.touchBegan(start));
  // Three units along each axis stay short of what starts a drag.
  unit.touchMoved(start + Vec2{3, 3});
  unit.touchEnded(start + Vec2{3, 3});
  EXPECT_EQ(shown, 0) << "a tap is no drag";

  ASSERT_TRUE(unit.touchBegan(start));
  unit.touchMoved(start + tileStep({3, 3}, {5, 5}));
  // The layout has moved before the finger lifts.
  EXPECT_EQ(layout().placedUnit(1)->tile_pos, (TilePos{5, 5}));
  // The footprint's tile is the container's first child; the same pointer is read again after the
  // next move, so the drag must not rebuild it.
  auto* tile = dynamic_cast<Image*>(unit.child(MoveableUnit::UNIT_CONTAINER_NAME)->children().front().get());
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->imagePath(), "common_battle_edit_tiled_01.png");

  // The footprint of (7, 7) is the blocked tile (6, 6).
  unit.touchMoved(start + tileStep({3, 3}, {7, 7}));
  unit.touchEnded(start + tileStep({3, 3}, {7, 7}));
  EXPECT_EQ(unit.tilePos(), (TilePos{7, 7})) << "the view goes there";
  EXPECT_EQ(tile->imagePath(), "common_battle_edit_tiled_02.png");
  EXPECT_EQ(layout().placedUnit(1)->tile_pos, (TilePos{5, 5})) << "the layout keeps the last tile it took";

  // Beyond the map's edge the anchor is held on it, which the layout refuses too.
  ASSERT_TRUE(unit.touchBegan(grip(unit)));
  // The grip is taken from the view at (7, 7), not from the layout's (5, 5); x is held at 10
  // instead of 30 and y stays 7.
  unit.touchMoved(grip(unit) + tileStep({7, 7}, {30, 7}));
  EXPECT_EQ(unit.tilePos(), (TilePos{10, 7}));
  EXPECT_EQ(layout().placedUnit(1)->tile_pos, (TilePos{5, 5}));
  // One for each real drag, however many moves it has; the tap added none.
  EXPECT_EQ(shown, 2);
}

// The editor's scene outlives its models at a relogin: its units move the layout of the model in place then.
TEST_F(PlacedUnit, ADragAfterAReloginMovesTheNewLayout) {
  MoveableUnit& unit = show();
  login();
  // The new layout starts without the unit, while the view made before the login stays on the
  // ground.
  placeUnit();
  choose(unit);
  const Vec2 start = grip(unit);
  ASSERT_TRUE(unit.touchBegan(start));
  unit.touchMoved(start + tileStep({3, 3}, {5, 5}));
  EXPECT_EQ(layout().placedUnit(1)->tile_pos, (TilePos{5, 5}));
}

}  // namespace
}  // namespace tarvo
