/*
 * Builds a chapter's levels from the level table, then keeps what is reported on them: stars,
 * passes, attack counts and claimed chests. HeroBattleChapterData::initialized() has to run first,
 * since it fills the level_list_ that the lookups search. Changes go through the non-const
 * lookups, which set level_dirty_, and getChapterStarCount() sums the stars again only when that
 * flag is set. The chest checks rest on that sum and on the chest flags.
 */
#include "models/hero_battle/hero_battle_data.h"

#include <algorithm>
#include <numeric>

#include "base/log.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/battle_reset_buy_config.h"
#include "config/tables/level_info_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/star_reward_config.h"
#include "models/player/player_proxy.h"

namespace tarvo {

int heroBattleModeOf(int level_id) {
  return level_id > ELITE_LEVEL_INFO_BEGAN_ID ? HERO_BATTLE_CHAPTER_MODE_ELTIE : HERO_BATTLE_CHAPTER_MODE_COM;
}

// HeroBattleData

void HeroBattleData::initialized(const LevelInfoRow& row, int mode, int chapter, int index) {
  level = row.level_id;
  chapter_id = chapter;
  chapter_level = index;
  level_type = mode;
  config = &row;
  items = row.drop_id ? utils::getItemListByDropID(row.drop_id) : ItemList{};
}

void HeroBattleData::setTimesInfo(std::optional<int> attack_times, std::optional<int> reset_times) {
  attack_times_ = attack_times.value_or(attack_times_);
  reset_times_ = reset_times.value_or(reset_times_);
}

bool HeroBattleData::setStar(int star) {
  if (star <= star_) return false;
  star_ = std::min(star, HERO_BATTLE_LEVEL_STARS);
  return true;
}

int HeroBattleData::numberMaxTimes() const { return configReader().param(Param::HERO_BATTLE_DAILY_ATTACKS); }

int HeroBattleData::nunberMaxtResetTimes() const {
  // The table has one row for each reset on sale, so its row count is the limit. It is counted
  // once and kept.
  if (!max_resets_) max_resets_ = static_cast<int>(configReader().rows(BATTLE_RESET_BUY_CONFIG).size());
  return *max_resets_;
}

ResetOffer HeroBattleData::canResetTimes() const {
  if (haveAttackTimes()) return {refuse("HERO_BATTLE_ELTIE_RESET_TIMES_FAIL")};
  // Rows are keyed by the number of the reset, from 1: after two resets row 3 holds the price, and
  // a missing row means that the limit is reached.
  const BattleResetBuyRow* price = configReader().read(BATTLE_RESET_BUY_CONFIG, reset_times_ + 1);
  if (!price) return {refuse("HERO_BATTLE_ELTIE_RESET_TIMES_MAX")};
  return {ALLOWED, price->rest_diamond};
}

std::string HeroBattleData::getBattleName() const {
  if (!config) return "";
  return fmt::format("{}-{} {}", chapter_id, chapter_level, config->level_name);
}

// HeroBattleChapterData

void HeroBattleChapterData::initialized(int id, int type, const StarRewardRow& row) {
  chapter_id = id;
  chapter_type = type;
  config = &row;
  std::vector<int> ids;
  for (const LevelInfoRow& level : configReader().rows(LEVEL_INFO_CONFIG)) {
    // The mode comes from the level id, so normal and elite levels that share a chapter id go to
    // separate chapter objects.
    if (level.chapter_id == id && heroBattleModeOf(level.level_id) == type) ids.push_back(level.level_id);
  }
  // The order of ids sets each level's index, and isPassChapter() and getCurLevelIndex() rely on
  // it.
  std::ranges::sort(ids);
  // The stars and passes kept so far end here, and pointers from earlier lookups are no longer
  // valid.
  level_list_.clear();
  for (const int level_id : ids) {
    const LevelInfoRow* level = configReader().read(LEVEL_INFO_CONFIG, level_id);
    if (!level) {
      logWarn("not found level-info-config :{}", level_id);
      continue;
    }
    // Counted from the levels kept so far, so one left out above makes no gap in the numbering.
    const int index = static_cast<int>(level_list_.size()) + 1;
    level_list_.emplace_back().initialized(*level, type, id, index);
  }
  for (std::size_t chest = 0; chest < star_reward_.size(); ++chest) {
    star_reward_[chest] = row.drop_id[chest] ? utils::getItemListByDropID(row.drop_id[chest]) : ItemList{};
  }
  level_dirty_ = true;
}

void HeroBattleChapterData::setChestInfo(int flag1, int flag2, int flag3) { chest_award_flag_ = {flag1, flag2, flag3}; }

void HeroBattleChapterData::setChestFlagByIndex(int flag, int index) {
  if (index >= 1 && index <= HERO_BATTLE_CHESTS) chest_award_flag_[static_cast<std::size_t>(index - 1)] = flag;
}

bool HeroBattleChapterData::setBattleInfo(int level_id, int star, bool passed) {
  HeroBattleData* level = dataHeroBattleByLevel(level_id);
  if (!level) return false;
  level->setStar(star);
  level->setPass(passed);
  return true;
}

HeroBattleData* HeroBattleChapterData::dataHeroBattleByLevel(int level_id) {
  const auto found = std::ranges::find(level_list_, level_id, &HeroBattleData::level);
  if (found == level_list_.end()) return nullptr;
  // The caller may change the stars through this pointer, so the sum is marked stale now. Look the
  // level up again for a change made after the next getChapterStarCount(), or it goes uncounted.
  level_dirty_ = true;
  return &*found;
}

const HeroBattleData* HeroBattleChapterData::dataHeroBattleByLevel(int level_id) const {
  const auto found = std::ranges::find(level_list_, level_id, &HeroBattleData::level);
  return found == level_list_.end() ? nullptr : &*found;
}

const HeroBattleData* HeroBattleChapterData::dataHeroBattleByIndex(int index) const {
  if (index < 1 || index > std::ssize(level_list_)) return nullptr;
  return &level_list_[static_cast<std::size_t>(index - 1)];
}

HeroBattleData* HeroBattleChapterData::dataHeroBattleByIndex(int index) {
  if (index < 1 || index > std::ssize(level_list_)) return nullptr;
  level_dirty_ = true;
  return &level_list_[static_cast<std::size_t>(index - 1)];
}

int HeroBattleChapterData::getChapterStarCount() const {
  if (level_dirty_) {
    star_count_ = std::accumulate(level_list_.begin(), level_list_.end(), 0,
                                  [](int sum, const HeroBattleData& level) { return sum + level.numberStar(); });
    level_dirty_ = false;
  }
  return star_count_;
}

int HeroBattleChapterData::getCurLevelIndex() const {
  // With levels 1 and 2 of five passed this gives 3. An empty chapter gives 1, not 0.
  const auto open = std::ranges::find_if(level_list_, [](const HeroBattleData& level) { return !level.isPass(); });
  if (open != level_list_.end()) return static_cast<int>(open - level_list_.begin()) + 1;
  return std::max(static_cast<int>(level_list_.size()), 1);
}

int HeroBattleChapterData::getChestStarByIndex(int index) const {
  if (!config || index < 1 || index > HERO_BATTLE_CHESTS) return 0;
  return config->star_num[static_cast<std::size_t>(index - 1)];
}

bool HeroBattleChapterData::isUnlockByLevel() const {
  return config && retrievePlayerProxy().playerLevel() >= config->chapter_lock;
}

// Only the last level is looked at, and an empty chapter is not passed.
bool HeroBattleChapterData::isPassChapter() const { return !level_list_.empty() && level_list_.back().isPass(); }

bool HeroBattleChapterData::isReceivedChestByIndex(int index) const {
  // Flag 2 marks a claimed chest; an index outside 1 to 3 counts as not claimed.
  return index >= 1 && index <= HERO_BATTLE_CHESTS && chest_award_flag_[static_cast<std::size_t>(index - 1)] == 2;
}

bool HeroBattleChapterData::isDoneChestByIndex(int index) const {
  if (index < 1 || index > HERO_BATTLE_CHESTS) return false;
  // Either source is enough: a flag above 0, or the local star sum, which can reach the threshold
  // while the stored flag is still 0.
  return chest_award_flag_[static_cast<std::size_t>(index - 1)] > 0 ||
         getChapterStarCount() >= getChestStarByIndex(index);
}

bool HeroBattleChapterData::hasCanGetChest() const {
  for (int chest = 1; chest <= HERO_BATTLE_CHESTS; ++chest) {
    if (isDoneChestByIndex(chest) && !isReceivedChestByIndex(chest)) return true;
  }
  return false;
}

int HeroBattleChapterData::chestByStar(int star) const {
  // Only chest 2's threshold is compared: if it is 20, then 30 gives chest 3, 10 gives chest 1,
  // and 20 itself gives chest 2.
  const int middle = getChestStarByIndex(2);
  return star > middle ? 3 : star < middle ? 1 : 2;
}

}  // namespace tarvo
