/*
 * Turns TMX text into a TileMapData and answers look-ups on the result. parseTileMap loads the XML
 * and hands the root element to readMap, which reads sizes, tilesets, layers and objects in that
 * order, since the later readers use what the earlier ones stored. A reader that meets bad input
 * throws a MapFault through fail, and parseTileMap turns it into a Failure with path and line, so
 * that a caller gets a full map or an error. The look-ups return pointers into the map's own
 * containers, which hold only while those live unchanged.
 */
#include "base/tile_map_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "base/resources.h"

namespace tarvo {
namespace {

// These bounds keep the int arithmetic in range: the largest map has 4096 * 4096 = 2^24 cells, and
// first_gid + tile_count comes to 2^25 at most.
constexpr int MAX_SIDE = 4096;
constexpr int MAX_GID = 1 << 24;

// Unwinds the reader to parseTileMap.
struct MapFault {
  // In bytes from the start of the text; negative when pugixml knows no place, as for a null node.
  ptrdiff_t offset;
  std::string message;
};

[[noreturn]] void fail(pugi::xml_node node, std::string message) {
  throw MapFault{node.offset_debug(), std::move(message)};
}

// Numbers separated by commas and white space.
std::vector<double> readNumbers(pugi::xml_node node, std::string_view text) {
  constexpr std::string_view SEPARATORS = ", \t\r\n";
  std::vector<double> numbers;
  // Runs of separators count as one, so "1, 2" gives two numbers and a blank text gives none.
  for (size_t start = text.find_first_not_of(SEPARATORS); start != text.npos;) {
    const std::string_view word = text.substr(start, text.find_first_of(SEPARATORS, start) - start);
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, which refuses "12px". from_chars also accepts "inf" and
    // "nan", hence the test for finite values.
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) {
      fail(node, fmt::format("\"{}\" is not a number", word));
    }
    numbers.push_back(value);
    start = text.find_first_not_of(SEPARATORS, start + word.size());
  }
  return numbers;
}

double readNumber(pugi::xml_node node, const char* attribute) {
  // A missing attribute reads as an empty text, which gives no numbers and so fails here like a
  // malformed one.
  const std::vector<double> numbers = readNumbers(node, node.attribute(attribute).value());
  if (numbers.size() != 1) fail(node, fmt::format("<{}> needs a number for \"{}\"", node.name(), attribute));
  return numbers.front();
}

// The range test also makes readWhole's cast to int well defined, and a value such as 2.5 fails
// the comparison with its floor.
bool isWholeIn(double value, int low, int high) { return value >= low && value <= high && value == std::floor(value); }

int readWhole(pugi::xml_node node, const char* attribute, int low, int high) {
  const double value = readNumber(node, attribute);
  if (!isWholeIn(value, low, high)) {
    fail(node, fmt::format("\"{}\" must be a whole number from {} to {}", attribute, low, high));
  }
  return static_cast<int>(value);
}

Size readTileSize(pugi::xml_node node) {
  return {static_cast<double>(readWhole(node, "tilewidth", 1, MAX_SIDE)),
          static_cast<double>(readWhole(node, "tileheight", 1, MAX_SIDE))};
}

TileSet readTileSet(pugi::xml_node node, std::string_view map_path) {
  if (node.attribute("source")) fail(node, "tilesets must be embedded in the map");
  TileSet tileset;
  tileset.name = node.attribute("name").value();
  // Resolved by text alone, without touching the disk: for the map "tmx/a.tmx", the source
  // "../img/t.png" becomes "img/t.png".
  const Path image = Path(map_path).parent_path() / node.child("image").attribute("source").value();
  tileset.image = image.lexically_normal().generic_string();
  tileset.first_gid = readWhole(node, "firstgid", 1, MAX_GID);
  tileset.tile_count = readWhole(node, "tilecount", 1, MAX_GID);
  tileset.columns = readWhole(node, "columns", 1, MAX_SIDE);
  tileset.tile_size = readTileSize(node);
  for (const pugi::xml_node tile : node.children("tile")) {
    // Keyed by the id within the set, counting from 0, not by gid. Repeated entries for a tile
    // share one property map, where the last value of a name wins.
    TileSet::Properties& properties = tileset.properties[readWhole(tile, "id", 0, tileset.tile_count - 1)];
    for (const pugi::xml_node property : tile.child("properties").children("property")) {
      properties[property.attribute("name").value()] = property.attribute("value").value();
    }
  }
  return tileset;
}

TileLayer readLayer(pugi::xml_node node, const TileMapData& map) {
  const pugi::xml_node data = node.child("data");
  // Reported at the layer, as a missing data element would have no offset to give.
  if (std::string_view(data.attribute("encoding").value()) != "csv") fail(node, "a layer needs CSV data");
  TileLayer layer;
  layer.name = node.attribute("name").value();
  layer.visible = node.attribute("visible").as_bool(true);
  if (node.attribute("opacity")) layer.opacity = readNumber(node, "opacity");
  layer.size = map.map_size;
  for (const double gid : readNumbers(data, data.child_value())) {
    // 0 marks an empty cell. TMX keeps a tile's flip flags in the highest bits of its gid, so a
    // flipped tile exceeds MAX_GID and is refused.
    const bool known = gid == 0 || (isWholeIn(gid, 1, MAX_GID) && map.tilesetOf(static_cast<int>(gid)));
    if (!known) fail(data, fmt::format("no tileset has the tile {}", gid));
    layer.gids.push_back(static_cast<int>(gid));
  }
  // TileLayer::gidAt checks a tile against `size` alone before it indexes `gids`, so the two must
  // agree.
  if (layer.gids.size() != layer.size.count()) {
    fail(data, fmt::format("the layer has {} tiles, the map {}", layer.gids.size(), layer.size.count()));
  }
  return layer;
}

MapObject readObject(pugi::xml_node node, const TileMapData& map) {
  MapObject object;
  object.name = node.attribute("name").value();
  // The file counts y downwards, so it is turned over: on a map of 10 rows with tiles 64 high, y =
  // 64 becomes 640 - 64 = 576.
  object.position = {readNumber(node, "x"), map.contentSize().height - readNumber(node, "y")};
  const pugi::xml_node line = node.child("polyline");
  // Without a polyline the text is empty and the object stays a plain point. Commas and blanks
  // separate alike, so "0,0 64,32" gives four numbers, which are then taken in pairs.
  const std::vector<double> numbers = readNumbers(line, line.attribute("points").value());
  if (numbers.size() % 2 != 0) fail(line, "a point of the polyline lacks its y");
  for (size_t i = 0; i < numbers.size(); i += 2) object.polyline.push_back({numbers[i], numbers[i + 1]});
  return object;
}

TileMapData readMap(pugi::xml_node node, std::string_view path) {
  if (std::string_view(node.attribute("orientation").value()) != "isometric") fail(node, "not an isometric map");
  TileMapData map;
  // The sizes come first because layers copy map_size and objects need contentSize; the tilesets
  // must precede the layers, whose gids are looked up in them.
  map.map_size = {readWhole(node, "width", 1, MAX_SIDE), readWhole(node, "height", 1, MAX_SIDE)};
  map.tile_size = readTileSize(node);
  for (const pugi::xml_node tileset : node.children("tileset")) map.tilesets.push_back(readTileSet(tileset, path));
  for (const pugi::xml_node layer : node.children("layer")) map.layers.push_back(readLayer(layer, map));
  for (const pugi::xml_node group_node : node.children("objectgroup")) {
    ObjectGroup& group = map.object_groups.emplace_back();
    group.name = group_node.attribute("name").value();
    for (const pugi::xml_node object : group_node.children("object")) group.objects.push_back(readObject(object, map));
  }
  return map;
}

template <typename T>
const T* findNamed(const std::vector<T>& list, std::string_view name) {
  // Of several entries with the same name, the first in the file's order is found.
  const auto found = std::ranges::find(list, name, &T::name);
  return found == list.end() ? nullptr : &*found;
}

}  // namespace

// The gid must belong to this set. With first_gid 101 and 8 columns, gid 118 is tile 17, in row 2
// and column 1; with tiles of 64 by 32 its corner is (64, 64).
Rect TileSet::imageRect(int gid) const {
  const int row = (gid - first_gid) / columns;
  const int column = (gid - first_gid) % columns;
  return {column * tile_size.width, row * tile_size.height, tile_size.width, tile_size.height};
}

const MapObject* ObjectGroup::object(std::string_view object_name) const { return findNamed(objects, object_name); }

const TileLayer* TileMapData::layer(std::string_view name) const { return findNamed(layers, name); }

const ObjectGroup* TileMapData::objectGroup(std::string_view name) const { return findNamed(object_groups, name); }

const TileSet* TileMapData::tilesetOf(int gid) const {
  // The upper end is exclusive. In a parsed map first_gid is at least 1, so gid 0, the empty cell,
  // belongs to no set.
  const auto found = std::ranges::find_if(
      tilesets, [gid](const TileSet& set) { return gid >= set.first_gid && gid < set.first_gid + set.tile_count; });
  return found == tilesets.end() ? nullptr : &*found;
}

// Null means that the gid has no tileset, the tile has no properties or the key is absent; a
// property that is present but empty gives a pointer to an empty string.
const std::string* TileMapData::tileProperty(int gid, std::string_view key) const {
  const TileSet* tileset = tilesetOf(gid);
  if (!tileset) return nullptr;
  const auto tile = tileset->properties.find(gid - tileset->first_gid);
  if (tile == tileset->properties.end()) return nullptr;
  const auto property = tile->second.find(key);
  return property == tile->second.end() ? nullptr : &property->second;
}

Result<TileMapData> parseTileMap(std::string_view text, std::string_view path) {
  const auto failure = [&](ptrdiff_t offset, std::string_view message) {
    const std::string_view before = text.substr(0, static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)));
    return Failure{fmt::format("{}:{}: {}", path, 1 + std::ranges::count(before, '\n'), message)};
  };
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) return failure(parsed.offset, parsed.description());
  try {
    return readMap(document.document_element(), path);
  } catch (const MapFault& fault) {
    return failure(fault.offset, fault.message);
  }
}

Result<TileMapData> loadTileMap(std::string_view path) {
  const std::optional<std::string> text = resources().read(path);
  if (!text) return Failure{fmt::format("{}: no such map", path)};
  return parseTileMap(*text, path);
}

}  // namespace tarvo
