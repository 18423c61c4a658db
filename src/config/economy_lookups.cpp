#include "config/economy_lookups.h"

#include <algorithm>
#include <map>

#include "config/config_reader.h"
#include "config/tables/cup_reward_config.h"
#include "config/tables/master_arena_reward.h"
#include "config/tables/res_grow_config.h"
#include "config/tables/union_notice_config.h"

namespace tarvo {
namespace {

constexpr int CUP_TYPE_STAGE = 1;
constexpr int CUP_TYPE_RANK = 2;
constexpr int FIRST_COIN_RATE_ID = 2001;

struct DefenceLines {
  explicit DefenceLines(const ConfigReader& config) {
    for (const ResGrowRow& row : config.rows(RES_GROW_CONFIG)) {
      if (row.def_num <= std::ssize(open_list)) continue;
      // Lines that no level opens by themselves come with the one before them.
      open_list.resize(row.def_num - 1, open_list.empty() ? 0 : open_list.back());
      open_list.push_back(row.res_lv);
    }
  }

  std::vector<int> open_list;
};

struct UnionNotices {
  explicit UnionNotices(const ConfigReader& config) {
    for (const UnionNoticeRow& row : config.rows(UNION_NOTICE_CONFIG)) by_kind[{row.notice_type, row.sub_type}] = &row;
  }

  std::map<std::pair<int, int>, const UnionNoticeRow*> by_kind;
};

std::vector<const CupRewardRow*> cupRewards(const ConfigReader& config, int type) {
  std::vector<const CupRewardRow*> rows;
  for (const CupRewardRow& row : config.rows(CUP_AWARD_CONFIG)) {
    if (row.type == type) rows.push_back(&row);
  }
  return rows;
}

// The position, from 1, of the last row whose range holds the value; 0 if none does.
int positionOf(const std::vector<const CupRewardRow*>& rows, int value) {
  int position = static_cast<int>(rows.size());
  while (position > 0 && (value < rows[position - 1]->param_low || value > rows[position - 1]->param_high)) --position;
  return position;
}

}  // namespace

const std::vector<int>& ResGrowConfig::getOpenList(const ConfigReader& config) {
  return config.index<DefenceLines>().open_list;
}

CupRewardConfig::StageReward CupRewardConfig::stageReward(const ConfigReader& config, int trophies) {
  auto stages = cupRewards(config, CUP_TYPE_STAGE);
  std::ranges::reverse(stages);
  // Beyond the top range the player stays at the top stage: the bottom one, which a range that holds nothing gives,
  // would take stages away for more trophies.
  if (!stages.empty() && trophies > stages.front()->param_high) return {.level = 1};
  const int position = positionOf(stages, trophies);
  if (position == 0) return {};
  return {std::min(position, LOWEST_STAGE_LEVEL), stages[position - 1]->param_high - trophies + 1};
}

int CupRewardConfig::rankRewardLevel(const ConfigReader& config, int place) {
  return positionOf(cupRewards(config, CUP_TYPE_RANK), place);
}

int MasterArenaReward::coinsPerHour(const ConfigReader& config, int place) {
  int coins = 0;
  for (int id = FIRST_COIN_RATE_ID; const auto* row = config.read(MA_REWARD_CONFIG, id); ++id) {
    if (place >= row->value_low && place <= row->value_high) coins = row->coin_spd;
  }
  return coins;
}

const UnionNoticeRow* UnionNoticeConfig::find(const ConfigReader& config, int notice_type, int sub_type) {
  const auto& by_kind = config.index<UnionNotices>().by_kind;
  const auto found = by_kind.find({notice_type, sub_type});
  return found == by_kind.end() ? nullptr : found->second;
}

}  // namespace tarvo
