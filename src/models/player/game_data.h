// Small questions to the tables that many features ask. Those about cards are in models/deck/card_data.h.
#pragma once

#include <optional>
#include <string>

namespace tarvo::utils {

// Picture names. The first two give "default" when a row is missing.
std::string unitIdToHeadRes(int unit_id);
std::string headIdToHeadRes(int head_value);
std::string headFrameIdToRes(int frame_id);

// The name of a qualifying stage; empty without a row.
std::string getStageTitle(int stage);

// Which of a hero's words, counted from 1, is about that home building.
std::optional<int> buildingToWords(int building_id);

// One of the item's sources is a hero-battle level that the player may challenge.
bool isCanFetchResourceByHeroBattle(int item_id);

// Both count from 1.
struct ServerArea {
  int group = 0;
  int position = 0;
  bool operator==(const ServerArea&) const = default;
};
std::optional<ServerArea> getServerAreaByServerID(int server_id);

std::optional<int> getBossHeroIDByLevelID(int level_id);
// "unknown" without a boss.
std::string getBossNameByLevelID(int level_id);

}  // namespace tarvo::utils
