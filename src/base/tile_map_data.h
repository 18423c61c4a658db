// An isometric TMX map as plain data: what the battle simulates on and what the tile-map node draws.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "base/result.h"

namespace tarvo {

// A tile's column and row. Tile (0, 0) is the map's top corner; x grows to the lower right, y to the lower left.
struct TilePos {
  int x = 0;
  int y = 0;

  friend bool operator==(TilePos, TilePos) = default;
  friend TilePos operator+(TilePos a, TilePos b) { return {a.x + b.x, a.y + b.y}; }
};

// A block of tiles: a whole map, or a unit's footprint.
struct TileExtent {
  int width = 0;
  int height = 0;

  bool contains(TilePos tile) const { return tile.x >= 0 && tile.x < width && tile.y >= 0 && tile.y < height; }
  size_t count() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
  // The place of a contained tile in a row-by-row list.
  size_t indexOf(TilePos tile) const { return static_cast<size_t>(tile.y * width + tile.x); }

  friend bool operator==(TileExtent, TileExtent) = default;
};

// A picture cut into tiles, which are numbered row by row from `first_gid`.
struct TileSet {
  using Properties = std::map<std::string, std::string, std::less<>>;

  std::string name;
  std::string image;  // a resource path
  int first_gid = 1;
  int tile_count = 0;
  int columns = 1;
  Size tile_size;
  std::map<int, Properties> properties;  // by gid - first_gid

  // Where the tile lies in the picture, in pixels from its top-left corner.
  Rect imageRect(int gid) const;
};

struct TileLayer {
  std::string name;
  bool visible = true;
  double opacity = 1;
  TileExtent size;
  std::vector<int> gids;

  // 0 for an empty cell and outside the map.
  int gidAt(TilePos tile) const { return size.contains(tile) ? gids[size.indexOf(tile)] : 0; }
};

// A named point or line. `position` is in object coordinates: one tile height per tile along both axes, with y
// counted from the map's last row. The points of `polyline` are the file's offsets, whose y grows with the row.
struct MapObject {
  std::string name;
  Vec2 position;
  std::vector<Vec2> polyline;
};

struct ObjectGroup {
  std::string name;
  std::vector<MapObject> objects;

  const MapObject* object(std::string_view object_name) const;
};

// The look-ups answer null for what the map lacks.
struct TileMapData {
  TileExtent map_size;
  Size tile_size;  // of one tile's diamond, in pixels
  std::vector<TileSet> tilesets;
  std::vector<TileLayer> layers;
  std::vector<ObjectGroup> object_groups;

  Size contentSize() const { return {map_size.width * tile_size.width, map_size.height * tile_size.height}; }
  const TileLayer* layer(std::string_view name) const;
  const ObjectGroup* objectGroup(std::string_view name) const;
  const TileSet* tilesetOf(int gid) const;
  const std::string* tileProperty(int gid, std::string_view key) const;
};

// Reads a map with embedded tilesets and CSV layers. `path` is the map's resource path: pictures are named relative
// to its folder, and an error starts with it and the line at fault.
Result<TileMapData> parseTileMap(std::string_view text, std::string_view path);
// The same for a map among the game's resources, such as "tmx/tarvo_battle_pve.tmx".
Result<TileMapData> loadTileMap(std::string_view path);

}  // namespace tarvo
