// The tile layout of a defence: which of the player's cards stand on which tiles of the resource battlefield. It keeps
// the placed units and the hand, the cost against the level's cap and the rules of where a unit may stand, fetches
// and saves the layout, and tells the editor's views of every change.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/tile_map_data.h"
#include "battle/match/battle_params.h"
#include "battle/stage/place_manager.h"
#include "frame/facade.h"
#include "frame/notification.h"
#include "models/fight/fight_params.h"
#include "models/map/map_unit.h"
#include "models/map/routes.h"

namespace tarvo {

inline namespace NotificationName {
// The set of placed units changed (no index), or one placed unit moved or changed its state (its index).
inline constexpr Notification<std::optional<int>> NOTI_UNIT_DATA_CHANGED{"noti_unit_data_changed"};
}  // namespace NotificationName

// One placed unit as the server keeps it.
struct CardPosition {
  int card_id = 0;
  TilePos tile{};

  friend bool operator==(const CardPosition&, const CardPosition&) = default;
};

class EditerProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.EditerProxy";
  static constexpr int CARD_COUNT_PER_PAGE = 6;
  static constexpr std::string_view DATA_FILE_NAME_PREFIX = "map_data";
  static constexpr std::string_view DATA_FILE_NAME_POSTFIX = ".json";

  // ---- The server. Each reply of an info request loads the layout; only reqInfo's opens the editor.
  bool reqInfo(int from_type);
  void tryFetchDefenceInfo();
  bool reqSaveInfo();
  // The battle description that the layout's scenes are opened with: the resource battlefield, not fought.
  static FightParams editorParams(LayoutSceneExtras extras);

  // ---- The layout
  // The placed units are keyed 1, 2, ... in list order; with a hand, its visible units follow them in hand order.
  void setMapUnitData(std::vector<MapUnitVO> placed, std::optional<std::vector<MapUnitVO>> hand = {});
  // The caller has checked the tile and the cost.
  void addUnit(MapUnitVO unit, TilePos tile);
  // Back into the hand, in its place there.
  void removeUnit(int index);
  void changeUnitPos(int index, TilePos tile);

  void setMoveableUnit(int index);
  void clearMoveableUnit();
  void changeUnitToClickState(int index);
  void changeUnitToNormalState(int index);
  std::optional<int> currMoveableUnit() const { return curr_moveable_unit_; }

  // ---- The rules
  // Whether a unit of `size` may stand at the layout position `tile`, the placed unit `index` aside.
  bool canMoveCheck(TilePos tile, TileExtent size, int index) const;
  // False, with a message to the player, when the remaining cost does not cover the unit.
  bool isEnoughCost(const MapUnitVO& unit) const;
  // The centre tile of the nearest placeable square footprint; placed units are not considered.
  TilePos nearestTilePosCanPlace(Vec2 point, int limit, int area) const;
  Vec2 nearestPosCanPlace(Vec2 point, int limit, int area) const;
  // Gives units without a tile the map's tile for their key, and reads which tiles are placeable.
  void readTilePosFromMap(const TileMapData* map);
  std::optional<int> posToUnit(TilePos tile) const;

  // ---- What the views and the battle read
  const std::map<int, MapUnitVO>& mapData() const { return map_data_; }
  const MapUnitVO* placedUnit(int index) const;
  const std::vector<MapUnitVO>& handData() const { return hand_data_; }
  std::vector<CardPtr> getDeckList() const;
  std::vector<CardPosition> getCardPositionList() const;
  // The placed units as a resource battle stands them.
  std::vector<LayoutUnit> layoutUnits() const;
  int getCueUseCost() const;
  int getMaxCost() const;
  int getRemainCost() const { return getMaxCost() - getCueUseCost(); }
  int getMapCardNum() const { return static_cast<int>(map_data_.size()); }
  int getHandCardNum() const { return static_cast<int>(hand_data_.size()); }
  int handMaxPage() const;
  // From page 1; empty past the last.
  std::vector<MapUnitVO> handUnitByPage(int page) const;
  bool hasDeck(int card_id) const;
  const TileMapData* map() const { return map_ ? &*map_ : nullptr; }
  double mapScale() const { return map_scale_; }

  // A unit of an enemy row, as the tables give it; no unit data when they lack the row.
  static MapUnitVO createMapUnit(int id, int index);
  // The layout of an NPC deck (deck 1 when it has none), for a resource battle fought offline.
  void readData(int chapter);
  std::optional<int> chapterRead() const { return index_; }

 private:
  void sendInfo(bool quiet);
  void loadInfo(const std::vector<CardPosition>& positions);
  void insertIntoHand(MapUnitVO unit);
  MapUnitVO* placed(int index);
  void changeState(int index, MapUnitState (*to)(MapUnitState));

  std::map<int, MapUnitVO> map_data_;
  std::vector<MapUnitVO> hand_data_;
  PlaceManager place_manager_;
  std::optional<TileMapData> map_;
  std::optional<int> curr_moveable_unit_;
  double map_scale_ = 1;
  int from_type_ = 0;
  bool try_fetch_info_ = false;
  std::optional<int> index_;
  std::string file_path_;
};

inline EditerProxy& retrieveEditerProxy() { return retrieveProxy<EditerProxy>(); }

}  // namespace tarvo
