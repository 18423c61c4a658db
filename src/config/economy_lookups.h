// Questions that the item, ranking and map tables answer by something other than a row's key.
#pragma once

#include <vector>

namespace tarvo {

class ConfigReader;
struct UnionNoticeRow;

namespace ResGrowConfig {
// The level of a resource point at which each defence line opens, line 1 first.
const std::vector<int>& getOpenList(const ConfigReader& config);
}  // namespace ResGrowConfig

namespace CupRewardConfig {

inline constexpr int LOWEST_STAGE_LEVEL = 7;

struct StageReward {
  int level = LOWEST_STAGE_LEVEL;  // 1 is the best
  int trophies_needed = 1;         // for the next level; 1 where no range holds the trophies
  bool operator==(const StageReward&) const = default;
};

StageReward stageReward(const ConfigReader& config, int trophies);
// 1 for the first place; 0 for a place that earns nothing.
int rankRewardLevel(const ConfigReader& config, int place);

}  // namespace CupRewardConfig

namespace MasterArenaReward {
int coinsPerHour(const ConfigReader& config, int place);
}

namespace UnionNoticeConfig {
const UnionNoticeRow* find(const ConfigReader& config, int notice_type, int sub_type);
}

// The keys of the tables that are keyed by two numbers.
constexpr int buildingLvKey(int building_id, int level) { return building_id * 1000 + level; }
constexpr int heroTrainingKey(int train_type, int level) { return train_type * 1000 + level; }
constexpr int treasureLvKey(int treasure_or_part_id, int level) { return treasure_or_part_id * 100 + level; }

}  // namespace tarvo
