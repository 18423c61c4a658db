/*
 * Works out what the home town's records show from config rows and the last server state. A
 * building finds its level row by key, and its effects, upgrade time and output come from that
 * row. Ticks count the remaining time down, and a building passes its progress on to its worker.
 * Training programmes and college cards look up their own level rows in the same way, and a card's
 * level is read from the player's deck.
 */
#include "models/building/building_data.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/scheduler.h"
#include "config/config_reader.h"
#include "config/economy_lookups.h"
#include "config/table_lookups.h"
#include "config/tables/hero_training_config.h"
#include "config/tables/hero_training_info_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/magic_lv_config.h"
#include "config/tables/unit_info_config.h"
#include "models/deck/deck_proxy.h"

namespace tarvo {
namespace {

constexpr double ITEM_NUM_SCALE = 10000;

BuildingEffect listOf(std::initializer_list<int> numbers) {
  BuildingEffect effect;
  for (const int number : numbers) effect.values.push_back({static_cast<double>(number)});
  return effect;
}

BuildingEffect storageEffect(const BuildingLvInfoRow& row) {
  BuildingEffect effect = listOf({row.gold_capacity, row.wood_capacity, row.food_capacity});
  // The protection is stored in hundredths of a per cent: 250 becomes 2.5 and is shown as 2.5%.
  effect.values.push_back({row.protect / 100.0, "%0.1f%%"});
  return effect;
}

BuildingEffect collegeEffect(int level) {
  BuildingEffect effect = listOf({level});
  for (const MagicDataRow& card : configReader().rows(MAGIC_DATA_CONFIG)) {
    // Counts only the cards that open at exactly this level, not those opened earlier. The
    // pointers lead into the config table's own rows.
    if (card.visble == 1 && card.open_lv == level) effect.newcards.push_back(&card);
  }
  return effect;
}

}  // namespace

void BuildingWorkerData::working(std::optional<int> building_id, std::string name) {
  work_id = building_id;
  work_name = std::move(name);
  // Only a release clears the progress; a newly assigned worker gets its figure at the building's
  // next updateProgress().
  if (!building_id) progress = 0;
}

void BuildingDataVO::initialize(const BuildingState& state) {
  // Assigns just the server's part of the record, so the worker, the progress and the home scene's
  // flags keep their values.
  static_cast<BuildingState&>(*this) = state;
  refresh_time = floorToInt(scheduler().now());
}

const BuildingLvInfoRow* BuildingDataVO::levelConfig(int level) const {
  const BuildingLvInfoRow* row = configReader().read(BUILDING_LV_INFO, buildingLvKey(building_id, level));
  // The row must name this building too, so a key that lands on another building's row counts as
  // no row.
  return row && row->building_id == building_id ? row : nullptr;
}

int BuildingDataVO::upgradeCDTime() const {
  const BuildingLvInfoRow* row = currLevelConfig();
  return row ? row->time : 0;
}

std::optional<BuildingEffect> BuildingDataVO::effectByLevel(int level) const {
  const BuildingLvInfoRow* row = levelConfig(level);
  if (!row) return std::nullopt;
  switch (config_base_info->type) {
    case BUILDING_TYPE::ALTAR:
      return listOf({row->deck_power});
    case BUILDING_TYPE::STORAGE:
      return storageEffect(*row);
    case BUILDING_TYPE::MAGIC:
      return collegeEffect(level);
    case BUILDING_TYPE::RESOURCE:
      // Output is stored in ten-thousandths: an item_num of 25000 means 2.5 an hour.
      return BuildingEffect{.item_id = row->item_id, .item_num = row->item_num / ITEM_NUM_SCALE};
    default:
      return listOf({level});
  }
}

double BuildingDataVO::hourlyOutput() const {
  const BuildingLvInfoRow* row = currLevelConfig();
  return unlock && row && config_base_info->type == BUILDING_TYPE::RESOURCE ? row->item_num / ITEM_NUM_SCALE : 0;
}

void BuildingDataVO::setWorker(BuildingWorkerData* new_worker) {
  // The old worker is freed first, so setting the same worker again leaves it working, and null
  // just frees it.
  if (worker) worker->working();
  worker = new_worker;
  if (worker) worker->working(building_id, config_base_info->name);
}

void BuildingDataVO::updateProgress() {
  const int duration = upgradeCDTime();
  // With a duration of 200 s and 50 s left this gives 75. More time left than the duration gives
  // 0, and so does a level without a row or a duration.
  up_progress = duration > 0 ? std::max(0.0, 1 - upgrade_remain_time / duration) * 100 : 0;
  if (worker) worker->setProgress(up_progress);
}

void BuildingDataVO::onTick(double dt) {
  if (!cur_is_upgrading) return;
  // At 0 the upgrade flag stays set, and the progress rests at 100 until new state arrives.
  upgrade_remain_time = std::max(0.0, upgrade_remain_time - dt);
  updateProgress();
}

BuildingTrainData::BuildingTrainData(const HeroTrainingInfoRow& row) : train_type(row.train_type), info_config(&row) {}

const HeroTrainingRow* BuildingTrainData::levelConfigByLevel(int level) const {
  const HeroTrainingRow* row = configReader().read(HERO_TRAIN_CONFIG, heroTrainingKey(train_type, level));
  return row && row->train_type == train_type ? row : nullptr;
}

void BuildingTrainData::onTick(double dt) {
  if (is_upgrading) remain_time = std::max(0.0, remain_time - dt);
}

BuildingMagicData::BuildingMagicData(const MagicDataRow& row)
    : magic_id(row.magic_id), info_config(&row), unit_config(configReader().read(UNIT_INFO_CONFIG, row.unit_id)) {}

const MagicLvRow* BuildingMagicData::levelConfigByLevel(int level) const {
  // The limit is inclusive: at lv_limit the card still has its row, and the next level gives null.
  return level <= info_config->lv_limit ? configReader().read(MAGIC_LV_CONFIG, magicLvKey(magic_id, level)) : nullptr;
}

int BuildingMagicData::levelCurrent() const {
  // Looked up in the deck at each call, so a level gained there shows at once.
  const CardPtr card = retrieveDeckProxy().dataCardUnitByID(magic_id);
  return card ? card->level : 0;
}

}  // namespace tarvo
