// The records of the home town: a building, a builder, a training programme and a card of the magic college.
// Moments are seconds of the client's monotonic clock, scheduler().now(), unless they say otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/game_codes.h"
#include "config/tables/building_info.h"
#include "config/tables/building_lv_info.h"

namespace tarvo {

struct HeroTrainingRow;
struct HeroTrainingInfoRow;
struct MagicDataRow;
struct MagicLvRow;
struct UnitInfoRow;

struct BuildingWorkerData {
  bool isUnlock() const { return unlock; }
  bool isFree() const { return unlock && !work_id; }
  bool isWorking() const { return unlock && work_id; }
  void setProgress(double percent) { progress = percent; }
  // Without a building the worker is released.
  void working(std::optional<int> building_id = {}, std::string name = {});

  int index = 0;  // from 1
  bool unlock = false;
  std::optional<int> work_id{};
  std::string work_name{};
  double progress = 0;  // per cent
};

// What a building does at one level.
struct BuildingEffect {
  struct Value {
    double value = 0;
    std::string_view format = "%d";
  };

  // The altar's deck power; the storage's three capacities and its protection; else the level. None for a producer.
  std::vector<Value> values{};
  std::vector<const MagicDataRow*> newcards{};  // that this level of the magic college opens
  std::vector<int> card_items{};                // the items of the heroes that this level of the altar brings
  int item_id = 0;                              // a producer's
  double item_num = 0;                          // an hour
};

// A building as the server reports it.
struct BuildingState {
  bool unlock = false;
  int cur_level = 0;  // 0 before it is built
  int pro_time = 0;   // when the present production run began
  bool cur_is_upgrading = false;
  std::int64_t began_upgrade_time = -1;  // on the server's clock
  double upgrade_remain_time = 0;
};

struct BuildingDataVO : BuildingState {
  explicit BuildingDataVO(const BuildingInfoRow& row) : building_id(row.id), config_base_info(&row) {}

  void initialize(const BuildingState& state);

  bool isMaxLevel() const { return cur_level >= config_base_info->lv_limit; }
  bool isShowCanBuilt() const { return cur_level == 0 && config_base_info->unlock_lv > 0 && !cur_is_upgrading; }
  // A level's row has the effects at that level and the price of the next. Null without a row.
  const BuildingLvInfoRow* levelConfig(int level) const;
  const BuildingLvInfoRow* currLevelConfig() const { return levelConfig(cur_level); }
  const BuildingLvInfoRow* nextLevelConfig() const { return levelConfig(cur_level + 1); }
  int upgradeCDTime() const;

  std::optional<BuildingEffect> effectByLevel(int level) const;
  std::optional<BuildingEffect> effectByCurrentLevel() const { return effectByLevel(cur_level); }
  std::optional<BuildingEffect> effectByNextLevel() const { return effectByLevel(cur_level + 1); }
  // 0 for all but an unlocked producer.
  double hourlyOutput() const;

  void setWorker(BuildingWorkerData* new_worker);
  void updateProgress();
  void onTick(double dt);

  int building_id;
  const BuildingInfoRow* config_base_info;
  BuildingWorkerData* worker = nullptr;
  double up_progress = 0;  // per cent
  int refresh_time = 0;    // when it was last fetched, or its upgrade began

  // The home scene clears it once it has shown the upgrade.
  bool is_need_play_up = false;
  // Locked still, and opening at the level that the player has just reached.
  bool is_new = false;
};

struct BuildingTrainData {
  explicit BuildingTrainData(const HeroTrainingInfoRow& row);

  // A level's row has the price of reaching it and the bonus held at it. Null without a row.
  const HeroTrainingRow* levelConfigByLevel(int level) const;
  const HeroTrainingRow* levelConfigByCurLevel() const { return levelConfigByLevel(train_level); }
  const HeroTrainingRow* levelConfigByNextLevel() const { return levelConfigByLevel(train_level + 1); }
  double timeUpgradingRemain() const { return is_upgrading ? remain_time : 0; }
  // Without a first level the programme cannot be shown nor trained: its entry is greyed.
  bool missingRows() const { return levelConfigByLevel(1) == nullptr; }
  void onTick(double dt);

  int train_type;
  const HeroTrainingInfoRow* info_config;
  int train_level = 0;
  bool is_upgrading = false;
  double remain_time = 0;
  int start_upgrade_stamp = 0;

  // The tree of programmes, by type: the one that its first level needs, and those that need it.
  std::optional<int> parent;
  std::vector<int> children;
};

struct BuildingMagicData {
  explicit BuildingMagicData(const MagicDataRow& row);

  // Null above the card's highest level.
  const MagicLvRow* levelConfigByLevel(int level) const;
  // Of the player's own card; 0 without one.
  int levelCurrent() const;
  const MagicLvRow* levelConfigByCurLevel() const { return levelConfigByLevel(levelCurrent()); }
  const MagicLvRow* levelConfigByNextLevel() const { return levelConfigByLevel(levelCurrent() + 1); }
  // Without its unit or a first level the card cannot be shown nor learnt: its entry is greyed.
  bool missingRows() const { return unit_config == nullptr || levelConfigByLevel(1) == nullptr; }

  int magic_id;
  const MagicDataRow* info_config;
  const UnitInfoRow* unit_config;
};

}  // namespace tarvo
