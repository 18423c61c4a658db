// Finding rows of the unit, card and level tables by something other than their key. Each gives null, or an empty
// list, when no row matches. Include the table's own header to look into a row.
#pragma once

#include <string_view>
#include <vector>

namespace tarvo {

class ConfigReader;
struct BattleParamRow;
struct GuideStep;
struct HeroDataRow;
struct LevelInfoRow;
struct LevelStoryRow;
struct MagicDataRow;
struct OpenerStep;
struct UnitInfoRow;

namespace UnitInfoConfig {
// Of units that share a resource, the one with the highest id.
const UnitInfoRow* getConfigByRes(const ConfigReader& config, std::string_view res_name);
}  // namespace UnitInfoConfig

namespace BattleParamConfig {
const BattleParamRow* getConfigByType(const ConfigReader& config, int battle_type);
}

// Of cards that share a unit, these two give the one with the lowest id.
namespace HeroDataConfig {
const HeroDataRow* getDataByUnit(const ConfigReader& config, int unit_id);
}
namespace MagicDataConfig {
const MagicDataRow* getDataByUnit(const ConfigReader& config, int unit_id);
}

namespace LevelInfoConfig {
// The levels of one page of the challenge map; `mode` is CHALLENGE_TYPE_EASY or CHALLENGE_TYPE_HARD.
std::vector<const LevelInfoRow*> getConfigsByChapterID(const ConfigReader& config, int chapter, int mode);
}  // namespace LevelInfoConfig

namespace LevelStoryConfig {
std::vector<const LevelStoryRow*> getStorysByLevelId(const ConfigReader& config, int level_id);
}

namespace OpenerConfig {
// The step that warns of a boss; whoever appends it to a script sets trigger_param to the boss's enemy id.
extern const OpenerStep BOSS_WARN_CONFIG;
}  // namespace OpenerConfig

namespace GuideConfig {
const std::vector<GuideStep>* getConfig(const ConfigReader& config, int section_id);
// The step that leads from the top view to the view that a section starts in.
const GuideStep* getAutoConfig(const ConfigReader& config, std::string_view view_name, std::string_view uiid);
}  // namespace GuideConfig

// The keys of the tables that are keyed by two numbers.
constexpr int heroAdvanceKey(int hero_id, int gradation) { return 100000 + hero_id * 100 + gradation; }
constexpr int magicLvKey(int magic_id, int level) { return magic_id * 1000 + level; }
constexpr int equipLvKey(int equip_id, int level) { return equip_id * 1000 + level; }
constexpr int runeStepKey(int rune_id, int step) { return rune_id * 100 + step; }
constexpr int lairdDataKey(int laird_id, int star) { return laird_id * 100 + star; }

}  // namespace tarvo
