#include "tests/support/engine/stage.h"
#include "ui/home/tile_item_base.h"

namespace tarvo {
namespace {

class Placed final : public TileItemBase {
 public:
  static constexpr ViewTraits TRAITS{};
};

class TileItem : public test::StageTest {
 protected:
  TileItem() {
    map_.map_size = {10, 10};
    map_.tile_size = {128, 64};
    item_.init({2, 2}, map_);
  }

  TileMapData map_;
  Placed& item_ = scene().add<Placed>();
};

TEST_F(TileItem, StandsOnTheTopCornerOfItsTileAndSnapsPointsToTiles) {
  item_.setTilePosition({0, 0});
  EXPECT_THAT(item_.position(), test::IsAt(640, 640));
  EXPECT_THAT(item_.anchor(), test::IsAt(0.5, 0));
  item_.setTilePosition({9, 9});
  EXPECT_THAT(item_.position(), test::IsAt(640, 64));

  // A footprint two high is moved one tile along both axes from the tile under the point.
  for (const auto& [point, tile] :
       {std::pair{Vec2{640, 640}, TilePos{1, 1}}, {Vec2{640, 600}, TilePos{1, 1}}, {Vec2{640, 575}, TilePos{2, 2}}}) {
    item_.setPositionToTile(scene().toWorld(point));
    EXPECT_EQ(item_.tilePos(), tile) << point.x << "," << point.y;
  }
}

TEST_F(TileItem, NearerTilesDrawLaterAndALiftedItemAboveAll) {
  for (const auto& [tile, order] :
       {std::pair{TilePos{0, 0}, 0}, {TilePos{1, 1}, 3}, {TilePos{2, 0}, 3}, {TilePos{3, 4}, 9}}) {
    item_.setTilePosition(tile);
    EXPECT_EQ(item_.zOrder(), order) << tile.x << "," << tile.y;
  }
  item_.setTopZOrder(true);
  EXPECT_EQ(item_.zOrder(), TileItemBase::TOP_ZORDER);
  item_.setTilePosition({1, 1});
  EXPECT_EQ(item_.zOrder(), TileItemBase::TOP_ZORDER) << "moving keeps it lifted";
  item_.setTopZOrder(false);
  EXPECT_EQ(item_.zOrder(), 3);
}

}  // namespace
}  // namespace tarvo
