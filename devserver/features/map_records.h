// The campaign map's records, shared by the files of its server: the points as the player's map has them, the markers
// of its events and the player's reports, with the helpers that bring the map up to date and add a report.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/tables/map_info_config.h"
#include "devserver/player.h"
#include "proto/map.h"

namespace tarvo::devserver {

inline constexpr int FIRST_PLOT_LEVEL = 1;
inline constexpr int FIRST_ELITE_LEVEL = 2001;
inline constexpr int SELF_MAP_ID = 1;

// Newest last; numbers count from 1. A report's battle is kept as its record's text, by report number.
struct MapReports {
  std::vector<pb::map::ReportRsp::Report> reports;
  std::map<int, std::string> videos;

  int maxSeq() const { return reports.empty() ? 0 : reports.back().baseinfo().seq(); }
  pb::map::ReportRsp::Report* find(int seq) {
    const auto found = std::ranges::find(reports, seq, [](const auto& report) { return report.baseinfo().seq(); });
    return found == reports.end() ? nullptr : &*found;
  }

  TARVO_STORED(MapReports, reports, videos)
};

struct RandomEvent {
  int id = 0;
  int level = 0;
  int type = 0;

  TARVO_STORED(RandomEvent, id, level, type)
};

// What the campaign map's markers point at; campaign battles move them on.
struct MapEvents {
  int plot_level = FIRST_PLOT_LEVEL;
  int elite_level = FIRST_ELITE_LEVEL;
  int chests = 1;  // bit i: the first-visit chest of point i + 1 is claimed; the own castle, like any point without
                   // a reward, has none
  std::vector<RandomEvent> random;
  int next_id = 1;

  TARVO_STORED(MapEvents, plot_level, elite_level, chests, random, next_id)
};

// One point as this player's map has it.
struct HeldPoint {
  int state = 0;              // 1 the player's: a beaten castle, or a held resource point
  std::int64_t until = 0;     // when the taking ends, at the point's next reset
  std::int64_t yield_at = 0;  // a held point's yield is counted from then
  Uid prey = 0;               // a castle of another player: whose
  int rival = 0;              // or else the keeper's row
  std::vector<int> cards;     // a held point's line-up
  int lord = 0;

  TARVO_STORED(HeldPoint, state, until, yield_at, prey, rival, cards, lord)
};

struct CampaignMap {
  std::set<int> areas{1};
  std::map<int, HeldPoint> points;

  TARVO_STORED(CampaignMap, areas, points)
};

const MapInfoRow& pointRow(const Player& player, int map_id);
// A taking ends at the point's reset; a prey's castle stays whose it was.
CampaignMap& currentMap(const Player& player);
void requireOpen(const Player& player, const CampaignMap& map, int map_id);
void addItem(pb::ItemList& list, int id, int count);

// A new report of the player's, numbered after the last.
pb::map::ReportRsp::Report& addReport(const Player& player, std::string_view type, int map_id);
// The report names the other player of its battle.
void nameOther(pb::map::ReportRsp::Report& report, const Player& other);
pb::map::ReportRsp::Report& ownReport(const Player& player, int seq);
// What avenging a fallen castle wins: back what was lost, and as many cups again.
pb::ItemList revengeAward(const pb::map::ReportRsp::Report& report);

}  // namespace tarvo::devserver
