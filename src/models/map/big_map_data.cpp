/*
 * Builds the map's records by joining a row of the config tables with what the server sent. A
 * point or marker whose row is absent yields nothing or an empty marker, so callers have to allow
 * for both.
 */
#include "models/map/big_map_data.h"

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/level_info_config.h"
#include "config/tables/map_info_config.h"
#include "proto/event.pb.h"
#include "proto/map.pb.h"

namespace tarvo {

std::optional<BigMapDataVO> BigMapDataVO::create(int id, const TarvoProto::map::MapInfo* info) {
  const MapInfoRow* row = configReader().read(MAP_INFO_CONFIG, id);
  if (!row) return std::nullopt;
  BigMapDataVO point{.id = id, .config = row, .point_type = row->map_type};
  // The placeholder has its id, row and kind but stays unopened.
  if (!info) return point;
  point.opened = true;
  point.name = info->name();
  point.state = info->state();
  point.uid = info->uid();
  point.server_id = info->serverid();
  point.refrsh_time = info->refreshtime();
  point.cost = info->cost();
  point.head = info->image();
  point.level = info->lv();
  point.cup = info->cup();
  // For an enemy player's point the one level sent serves as both the point's and the player's;
  // other kinds have a separate player level.
  point.player_level = point.point_type == POINT_TYPE_ENEMY ? info->lv() : info->playerlv();
  if (point.isResource() && point.state == 1) point.name = tr("BIG_MAP_MY_RES_POINT");
  if (point.isResource() && point.state == 2) point.name = tr("BIG_MAP_UNKNOWN_RES_POINT");
  // A list that was not sent stays unset, which differs from a list sent empty.
  if (info->has_itemlist()) point.award = utils::unpackItemList(info->itemlist());
  if (info->has_growlist()) point.grow_award = utils::unpackItemList(info->growlist());
  return point;
}

std::optional<BagItemVO> BigMapDataVO::firstGrow() const {
  if (!grow_award || grow_award->empty()) return std::nullopt;
  return grow_award->front();
}

std::optional<MapStyleId> BigMapDataVO::getMapStyle() const {
  static constexpr int STYLED_POINTS = 29;
  // Ids 1 to 29 have a style; 0 and 30 have none.
  if (id < 1 || id > STYLED_POINTS) return std::nullopt;
  return MAP_COMMON_1;
}

BigMapEventVO BigMapEventVO::initializeByChallengeId(int level_id, bool elite) {
  const LevelInfoRow* level = configReader().read(LEVEL_INFO_CONFIG, level_id);
  if (!level) {
    // An id of 0 or below means that there is no challenge and gives an empty marker without a
    // warning.
    if (level_id > 0) logWarn("pve level {} not exist, check it again!", level_id);
    return {};
  }
  return {.challenge_id = level_id,
          .event_type = elite ? EVENT_TYPE_ELITE_CHALLENGE : EVENT_TYPE_CHALLENGE,
          .point = level->area_id};
}

BigMapEventVO BigMapEventVO::initializeByEvent(const TarvoProto::event::FetchRsp_RandomEvent& event) {
  // The position counts from 0, so 4 becomes point 5. The map's own fetch then overwrites it in
  // placeRandomEvents.
  BigMapEventVO marker{.event_id = event.eventid(),
                       .challenge_id = event.level(),
                       .event_type = event.type(),
                       .point = event.position() + 1};
  const LevelInfoRow* level = configReader().read(LEVEL_INFO_CONFIG, event.level());
  // The level decides over the event's own type here: a level of type 3 makes any event a defence
  // marker.
  if (level && level->level_type == 3) marker.event_type = EVENT_TYPE_DEFENCE;
  return marker;
}

}  // namespace tarvo
