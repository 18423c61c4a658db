// The hero battle's chapters and their levels, as the tables build them and the server's replies fill them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "frame/verdict.h"
#include "models/bag/bag_item.h"

namespace tarvo {

struct LevelInfoRow;
struct StarRewardRow;

inline constexpr int HERO_BATTLE_CHESTS = 3;
inline constexpr int HERO_BATTLE_LEVEL_STARS = 3;

// A level id above 2000 is elite; every other id is normal.
int heroBattleModeOf(int level_id);

// Whether an elite level's attacks can be bought back, and at what price.
struct ResetOffer {
  Verdict verdict;
  int price = 0;
};

class HeroBattleData {
 public:
  void initialized(const LevelInfoRow& row, int mode, int chapter_id, int index);

  // An absent count keeps the one known.
  void setTimesInfo(std::optional<int> attack_times, std::optional<int> reset_times = std::nullopt);
  void addAttackTimesOnce() { ++attack_times_; }
  // Raises only; answers whether it changed.
  bool setStar(int star);
  void setPass(bool passed = false) { is_pass_ = passed; }

  bool isPass() const { return is_pass_; }
  bool isCanSweep() const { return is_pass_; }
  bool isElite() const { return level_type == HERO_BATTLE_ELITE_MODE; }
  int numberStar() const { return star_; }
  int numberAttackTimes() const { return attack_times_; }
  int numberResetTimes() const { return reset_times_; }
  int numberMaxTimes() const;
  bool haveAttackTimes() const { return attack_times_ < numberMaxTimes(); }
  int nunberMaxtResetTimes() const;
  ResetOffer canResetTimes() const;
  // "3-2 The Ford"
  std::string getBattleName() const;

  static constexpr int HERO_BATTLE_ELITE_MODE = 2;

  int level = 0;
  int chapter_id = 0;
  int chapter_level = 0;  // from 1
  int level_type = 1;
  const LevelInfoRow* config = nullptr;
  ItemList items;

 private:
  int star_ = 0;
  bool is_pass_ = false;
  int attack_times_ = 0;
  int reset_times_ = 0;
  mutable std::optional<int> max_resets_;
};

class HeroBattleChapterData {
 public:
  // Logs and leaves out a level whose row cannot be read.
  void initialized(int chapter_id, int chapter_type, const StarRewardRow& row);

  void setChestInfo(int flag1, int flag2, int flag3);
  void setChestFlagByIndex(int flag, int index);
  // Raises the level's stars and sets its passed flag; false when the level is not in the chapter.
  bool setBattleInfo(int level_id, int star, bool passed);

  // The changing forms count the stars again when next asked.
  HeroBattleData* dataHeroBattleByLevel(int level_id);
  const HeroBattleData* dataHeroBattleByLevel(int level_id) const;
  // From 1; null outside the chapter.
  const HeroBattleData* dataHeroBattleByIndex(int index) const;
  HeroBattleData* dataHeroBattleByIndex(int index);
  const std::vector<HeroBattleData>& listBattle() const { return level_list_; }

  int getChapterStarCount() const;
  // The place of the first level not passed, else the last; from 1.
  int getCurLevelIndex() const;
  int numberMaxStar() const { return HERO_BATTLE_LEVEL_STARS * static_cast<int>(level_list_.size()); }
  // The star sum that reaches chest `index`, from 1.
  int getChestStarByIndex(int index) const;
  const ItemList& starReward(int index) const { return star_reward_.at(static_cast<std::size_t>(index - 1)); }
  bool isEltieChapter() const { return chapter_type == HeroBattleData::HERO_BATTLE_ELITE_MODE; }
  bool isUnlockByLevel() const;
  bool isPassChapter() const;
  bool isReceivedChestByIndex(int index) const;
  bool isDoneChestByIndex(int index) const;
  bool hasCanGetChest() const;
  // Which chest a claim of that star threshold names: above chest 2's is chest 3, below it chest 1.
  int chestByStar(int star) const;

  int chapter_id = 0;
  int chapter_type = 1;
  const StarRewardRow* config = nullptr;

 private:
  std::vector<HeroBattleData> level_list_;
  std::array<int, HERO_BATTLE_CHESTS> chest_award_flag_{};
  std::array<ItemList, HERO_BATTLE_CHESTS> star_reward_;
  mutable int star_count_ = 0;
  mutable bool level_dirty_ = true;
};

}  // namespace tarvo
