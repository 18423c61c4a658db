/*
 * Finds table rows by unit, resource, level, chapter or view. Lookups by unit, resource or level
 * go through index types that are each built from a ConfigReader by walking one table; the others
 * scan the rows or work out the key and read it directly. The results point at the reader's rows
 * and do not own them.
 */
#include "config/table_lookups.h"

#include <fmt/format.h>

#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/battle_param_config.h"
#include "config/tables/guide_auto_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/level_info_config.h"
#include "config/tables/level_story_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/opener_config.h"
#include "config/tables/unit_info_config.h"

namespace tarvo {
namespace {

// A hard level's id lies this far above that of the easy level at the same place.
constexpr int HARD_LEVEL_OFFSET = 1000;

// Returns a copy of the mapped value, or a value-initialized one if the key is missing: null for
// the maps of rows, an empty list for the map of stories.
template <class Map, class Key>
typename Map::mapped_type valueOrEmpty(const Map& map, const Key& key) {
  const auto found = map.find(key);
  return found == map.end() ? typename Map::mapped_type() : found->second;
}

// Rows come in key order, so that of units sharing a resource name the one with the highest id answers for it.
struct UnitsByResource : std::unordered_map<std::string_view, const UnitInfoRow*> {
  // The keys are views of the rows' names and the values point at the rows, so the index must not
  // outlive the table that it was built from.
  explicit UnitsByResource(const ConfigReader& config) {
    // Where two units share a resource, the one met last stands for it.
    for (const UnitInfoRow& unit : config.rows(UNIT_INFO_CONFIG)) insert_or_assign(unit.res_name, &unit);
  }
};

template <class Row, const TableRef<Row>& TABLE>
struct CardsByUnit : std::unordered_map<int, const Row*> {
  // The table is a template argument, which gives heroes and magic an index type each. Unlike
  // insert_or_assign above, emplace leaves an existing entry alone, so the first card in key order
  // stands for its unit.
  explicit CardsByUnit(const ConfigReader& config) {
    for (const Row& card : config.rows(TABLE)) this->emplace(card.unit_id, &card);
  }
};

struct StoriesByLevel : std::unordered_map<int, std::vector<const LevelStoryRow*>> {
  explicit StoriesByLevel(const ConfigReader& config) {
    for (const LevelStoryRow& story : config.rows(LEVEL_STORY_CONFIG)) {
      // Stories without a level are left out; those of one level keep the key order of the table.
      if (story.level_id) (*this)[*story.level_id].push_back(&story);
    }
  }
};

}  // namespace

const UnitInfoRow* UnitInfoConfig::getConfigByRes(const ConfigReader& config, std::string_view res_name) {
  return valueOrEmpty(config.index<UnitsByResource>(), res_name);
}

const BattleParamRow* BattleParamConfig::getConfigByType(const ConfigReader& config, int battle_type) {
  // A plain scan, so if several rows share a type, the one with the lowest key wins.
  for (const BattleParamRow& row : config.rows(BATTLE_PARAM_CONFIG)) {
    if (row.battle_type == battle_type) return &row;
  }
  return nullptr;
}

const HeroDataRow* HeroDataConfig::getDataByUnit(const ConfigReader& config, int unit_id) {
  return valueOrEmpty(config.index<CardsByUnit<HeroDataRow, HERO_DATA_CONFIG>>(), unit_id);
}

const MagicDataRow* MagicDataConfig::getDataByUnit(const ConfigReader& config, int unit_id) {
  return valueOrEmpty(config.index<CardsByUnit<MagicDataRow, MAGIC_DATA_CONFIG>>(), unit_id);
}

std::vector<const LevelInfoRow*> LevelInfoConfig::getConfigsByChapterID(const ConfigReader& config, int chapter,
                                                                        int mode) {
  // Chapters count from 1. Chapter 3 covers the ids from two page sizes plus 1 up to three page
  // sizes, and the hard mode adds 1000 to each.
  const int base = (chapter - 1) * CHALLENGE_MAP_PAGE_SIZE + (mode == CHALLENGE_TYPE_HARD ? HARD_LEVEL_OFFSET : 0);
  std::vector<const LevelInfoRow*> levels;
  for (int place = 1; place <= CHALLENGE_MAP_PAGE_SIZE; ++place) {
    // Ids without a row are skipped, so the list can be shorter than a page.
    if (const LevelInfoRow* level = config.read(LEVEL_INFO_CONFIG, base + place)) levels.push_back(level);
  }
  return levels;
}

std::vector<const LevelStoryRow*> LevelStoryConfig::getStorysByLevelId(const ConfigReader& config, int level_id) {
  return valueOrEmpty(config.index<StoriesByLevel>(), level_id);
}

const OpenerStep OpenerConfig::BOSS_WARN_CONFIG{.id = 99, .trigger = "monster_born", .event = "boss_warn"};

const std::vector<GuideStep>* GuideConfig::getConfig(const ConfigReader& config, int section_id) {
  return config.read(GUIDE_CONFIG, section_id);
}

const GuideStep* GuideConfig::getAutoConfig(const ConfigReader& config, std::string_view view_name,
                                            std::string_view uiid) {
  // View "Bag" and uiid "3" look up the key "Bag_3".
  return config.read(GUIDE_AUTO_CONFIG, fmt::format("{}_{}", view_name, uiid));
}

}  // namespace tarvo
