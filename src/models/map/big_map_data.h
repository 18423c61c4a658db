// The records of the campaign map: its points, areas and markers, and what a defence line-up screen is given.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/core/display_define.h"
#include "battle/unit/unit_data.h"
#include "config/constants.h"
#include "models/bag/bag_item.h"
#include "wire/envelope.h"

namespace TarvoProto::map {
class MapInfo;
}
namespace TarvoProto::event {
class FetchRsp_RandomEvent;
}

namespace tarvo {

struct MapInfoRow;

inline constexpr int SELF_MAP_ID = 1;
inline constexpr int MAP_POINT_COUNT = 19;
// Kinds above this one are resource points.
inline bool isResourcePoint(int point_type) { return point_type > POINT_TYPE_ENEMY; }

// One point of the map as the player sees it. Without server data it is a placeholder that shows as locked.
struct BigMapDataVO {
  // Nothing for a point that the table lacks.
  static std::optional<BigMapDataVO> create(int id, const TarvoProto::map::MapInfo* info = nullptr);

  bool isResource() const { return isResourcePoint(point_type); }
  // The first thing it yields an hour, if any.
  std::optional<BagItemVO> firstGrow() const;
  // The battlefield that a fight over the point is drawn on: the common one for every point that the map's style
  // table knows, none beyond it.
  std::optional<MapStyleId> getMapStyle() const;

  int id = 0;
  const MapInfoRow* config = nullptr;
  int point_type = 0;
  bool opened = false;
  std::string name{};
  int state = 0;  // 1 the player's; 2 a resource point whose holder is not revealed
  Uid uid = 0;
  int server_id = 0;
  double refrsh_time = 0;  // seconds until it refreshes, counted down here
  bool need_update = false;
  int cost = 0;
  int head = 2;
  int level = 0;
  int player_level = 0;
  int cup = 0;
  std::optional<ItemList> award{};
  std::optional<ItemList> grow_award{};
};

struct AreaInfo {
  bool unlock = false;
  int area_id = 0;
  int unlock_level = 0;
  int unlock_food = 0;  // action power, despite the name
};

// A marker of the map: a random event, or the plot or elite challenge.
struct BigMapEventVO {
  static constexpr int EVENT_TYPE_NONE = 0;
  static constexpr int EVENT_TYPE_CHEST = 1;
  static constexpr int EVENT_TYPE_FIGHT = 2;
  static constexpr int EVENT_TYPE_DEFENCE = 3;
  static constexpr int EVENT_TYPE_CHALLENGE = 10;
  static constexpr int EVENT_TYPE_ELITE_CHALLENGE = 11;

  // A marker of kind NONE when the level has no row.
  static BigMapEventVO initializeByChallengeId(int level_id, bool elite);
  static BigMapEventVO initializeByEvent(const TarvoProto::event::FetchRsp_RandomEvent& event);

  bool isChallenge() const { return event_type >= EVENT_TYPE_CHALLENGE; }

  int event_id = 0;
  int challenge_id = 0;  // a level id; 0 while the marker is empty
  int event_type = EVENT_TYPE_NONE;
  int point = 0;  // a challenge's area, or a random event's place on the map
};

// A line-up as the line-up screens are given it.
struct DefenceViewArgs {
  int restype = RES_TYPE_HOME;
  std::vector<CardPtr> unit_list{};
  std::vector<int> card_list{};  // 16 slots, line after line
  int map_id = 0;
  int cost = 0;
  int map_lv = 0;
  std::optional<int> report_seq{};  // the report being avenged
  int laird_id = 0;
  std::vector<CardPtr> laird_list{};
};

// Where the map scene is asked to scroll: an area's cloud, or a challenge marker.
struct MapScrollTarget {
  int point_type = POINT_TYPE_CLOUD;
  int param = 0;
};

}  // namespace tarvo
