// Draws an isometric map.
#pragma once

#include "base/tile_map_data.h"
#include "engine/node.h"

namespace tarvo {

// As big as the map, with a child for each tile layer. Those have the layers' names and z-orders from 0 up, so other
// children can go between them.
class TileMap : public Node {
 public:
  explicit TileMap(TileMapData data);
  // From a TMX file among the resources. A bad one is logged and gives an empty map.
  explicit TileMap(std::string_view path);

  // Tile properties, named points and polylines are read from here.
  const TileMapData& data() const { return *data_; }
  Node* layer(std::string_view name) const { return child(name); }

 protected:
  void initialize() override;
  NodePtr copy() const override;

 private:
  std::shared_ptr<const TileMapData> data_;
};

}  // namespace tarvo
