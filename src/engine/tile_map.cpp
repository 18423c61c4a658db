/*
 * Builds an isometric map as a node with a child node for each tile layer. The map node and its
 * layer nodes share one constant TileMapData, as do their copies. Each layer node draws its own
 * tiles and keeps the pictures it has cut from the tileset images.
 */
#include "engine/tile_map.h"

#include <cmath>
#include <map>

#include "base/log.h"
#include "engine/renderer.h"

namespace tarvo {
namespace {

TileMapData loadOrEmpty(std::string_view path) {
  Result<TileMapData> data = loadTileMap(path);
  if (data) return std::move(*data);
  logError("{}", data.error());
  return {};
}

class TileLayerNode final : public Node {
 public:
  // `layer` must be an element of the map's own layers: only a reference to it is kept, and map_
  // is what keeps it alive, also in copies.
  TileLayerNode(std::shared_ptr<const TileMapData> map, const TileLayer& layer) : map_(std::move(map)), layer_(layer) {
    setName(layer.name);
    setSize(map_->contentSize());
    setVisible(layer.visible);
    setOpacity(static_cast<int>(std::lround(layer.opacity * OPAQUE)));
  }

 private:
  NodePtr copy() const override { return std::make_shared<TileLayerNode>(*this); }

  // Row by row, which draws tall tiles from the back to the front.
  void draw(Renderer& renderer) override {
    for (int y = 0; y < layer_.size.height; ++y) {
      for (int x = 0; x < layer_.size.width; ++x) {
        if (const int gid = layer_.gidAt({x, y}); gid != 0) {
          const Picture& picture = pictureOf(gid);
          const Vec2 corner = bottomLeftOf({x, y});
          renderer.drawPicture(picture, {corner.x, corner.y, picture.size.width, picture.size.height});
        }
      }
    }
  }

  // A step in x goes half a tile right and down, a step in y half a tile left and down. With tiles
  // 32 high, tile (0, 0) has its bottom 16 * 2 = 32 below the node's top edge.
  Vec2 bottomLeftOf(TilePos tile) const {
    const Size half = map_->tile_size * 0.5;
    return {half.width * (map_->map_size.width + tile.x - tile.y - 1), height() - half.height * (tile.x + tile.y + 2)};
  }

  // Looked up when first drawn: layers that only carry data stay hidden, and need no art.
  const Picture& pictureOf(int gid) {
    // A gid without a tileset leaves an empty picture here, so it is not searched for again.
    const auto [entry, is_new] = pictures_.try_emplace(gid);
    if (const TileSet* tileset = is_new ? map_->tilesetOf(gid) : nullptr) {
      entry->second = pictures().get(tileset->image).cropped(tileset->imageRect(gid));
    }
    return entry->second;
  }

  std::shared_ptr<const TileMapData> map_;
  const TileLayer& layer_;
  std::map<int, Picture> pictures_;
};

}  // namespace

TileMap::TileMap(TileMapData data) : data_(std::make_shared<const TileMapData>(std::move(data))) {}

TileMap::TileMap(std::string_view path) : TileMap(loadOrEmpty(path)) {}

void TileMap::initialize() {
  setSize(data_->contentSize());
  int z_order = 0;
  for (const TileLayer& layer : data_->layers) addChild(makeNode<TileLayerNode>(data_, layer), z_order++);
}

NodePtr TileMap::copy() const { return std::make_shared<TileMap>(*this); }

}  // namespace tarvo
