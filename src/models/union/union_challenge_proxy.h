// The union raid: chapters of five bosses that the union wears down together. An officer opens a chapter for a week;
// each member fights the first boss not yet killed, whose health every fight leaves where it was, one member at a
// time; the damage of every member on every boss is ranked.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/calendar.h"
#include "battle/deck/npc_deck_data.h"
#include "config/tables/union_challenge_boss_config.h"
#include "config/tables/union_challenge_config.h"
#include "frame/facade.h"
#include "frame/notification.h"
#include "frame/route.h"
#include "frame/verdict.h"
#include "models/bag/bag_item.h"
#include "models/map/routes.h"
#include "models/player/player_data.h"

namespace TarvoProto::lm {
class lmraidsfetchrsp;
}

namespace tarvo {

class Fight;
struct LevelInfoRow;

inline constexpr int RAID_FULL_HEALTH = 10000;  // ten-thousandths
inline constexpr TimeStamp RAID_FIGHT_LOCK_SECONDS = 360;

struct RaidDamage {
  std::int64_t uid = 0;
  std::int64_t damage = 0;
  int rank = 0;
  std::optional<double> damage_percent;
};
using RaidRanking = std::vector<RaidDamage>;

struct RaidAddition {
  int add_type = 0;
  int add_value = 0;
};

// What a fetch says of one boss level.
struct RaidLevelInfo {
  std::map<int, int> enemy_infos;  // place to health left
  std::map<std::int64_t, std::int64_t> damage_info;
  int state = 0;
  TimeStamp fighting_time = 0;
  std::int64_t fighting_uid = 0;
};

class UnionChallengeLevelData {
 public:
  enum State { FREE = 0, FIGHTING = 1, PASSED = 2 };
  static constexpr int MAX_LEVEL = 5;

  // Absent when the boss or the level has no row.
  static std::optional<UnionChallengeLevelData> create(int level_id, int chapter, int number);

  void setInfo(const RaidLevelInfo& info);
  int levelId() const { return level_id_; }
  int chapterIndex() const { return chapter_index_; }
  int levelIndex() const { return level_index_; }
  int bossHeroId() const { return boss_hero_id_; }
  const UnionChallengeBossRow& config() const { return *config_; }
  int state() const { return state_; }
  bool isPass() const { return state_ == PASSED; }
  const std::map<int, int>& enemyInfos() const { return enemy_infos_; }
  std::int64_t fightingUid() const { return fighting_uid_; }
  // Free, or its other fighter's lock has run out.
  Verdict isCanChallenge(TimeStamp now) const;
  // The level's enemies with the health each place has left; made once, its ratios set again on every call.
  const NpcDeckData& getNpcDeckData();
  int enemyMaxIndex() { return (void)getNpcDeckData(), enemy_max_index_; }
  // The whole health of the level's units, and what is left of it.
  std::pair<double, double> getDeckCardsHpInfo();
  std::vector<RaidAddition> listAdditionRace() const;
  // The rewards of the battle, the kill, the random draw and the union, in that order, each with its kind from 1.
  std::vector<std::pair<int, BagItemVO>> listAwards() const;
  std::vector<int> listSuggestHero() const;
  RaidRanking listDamageInfos() const;
  const std::map<std::int64_t, std::int64_t>& damageInfos() const { return damage_infos_; }

 private:
  int level_id_ = 0;
  int chapter_index_ = 0;
  int level_index_ = 1;
  const UnionChallengeBossRow* config_ = nullptr;
  const LevelInfoRow* level_config_ = nullptr;
  int boss_hero_id_ = 0;
  int state_ = FREE;
  std::map<int, int> enemy_infos_;
  std::map<std::int64_t, std::int64_t> damage_infos_;
  TimeStamp fighting_stamp_ = 0;
  std::int64_t fighting_uid_ = 0;
  std::optional<NpcDeckData> npc_deck_;
  int enemy_max_index_ = 0;
};

class UnionChallengeChapterData {
 public:
  bool initialize(int chapter, const UnionChallengeRow& row);
  // Every level of the chapter takes its information, or none: a level missing from a reply is free and whole again.
  void setLevelInfos(const std::map<int, RaidLevelInfo>& infos);
  int chapterIndex() const { return chapter_index_; }
  const UnionChallengeRow& config() const { return *config_; }
  UnionChallengeLevelData* level(int number);
  const UnionChallengeLevelData* level(int number) const;
  const std::map<int, UnionChallengeLevelData>& listLevels() const { return levels_; }
  std::optional<int> getChapterBossID() const;
  ItemList listDisplayAwards() const;
  int levelSuggestConfig() const { return config_ ? config_->lv : 0; }
  int pointConsumeConfig() const { return config_ ? config_->point : 0; }
  // Key 0 holds the whole chapter's ranking, keys 1 to 5 each level's.
  std::map<int, RaidRanking> listDamageInfos() const;

 private:
  int chapter_index_ = 0;
  const UnionChallengeRow* config_ = nullptr;
  std::map<int, UnionChallengeLevelData> levels_;
};

// What a finished or abandoned boss fight reports.
struct RaidFightReport {
  std::int64_t damage = 0;
  std::map<int, int> remains;  // place to health left
  bool killed = false;
};

inline namespace NotificationName {
inline constexpr Notification<> NOTI_UNION_CHALLENGE_CHANGE{"noti_union_challenge_change"};
inline constexpr Notification<> NOTI_UNION_CHALLENGE_BUY_TIMES{"noti_union_challenge_buy_times"};
}  // namespace NotificationName

inline constexpr Route<> UNION_CHALLENGE_LAYER{"app.views.union.challenge.UnionChallengeLayer"};
inline constexpr Route<> UNION_CHALLENGE_CHAPTER_LAYER{"app.views.union.challenge.UnionChallengeChapterLayer"};
struct UnionChallengeLevelArgs {
  int level = 0;  // its number in the open chapter
};
inline constexpr Route<UnionChallengeLevelArgs> UNION_CHALLENGE_LEVEL_LAYER{
    "app.views.union.challenge.UnionChallengeLevelLayer"};
inline constexpr Route<ChallengeWinArgs> UNION_CHALLENGE_WIN_LAYER{"app.views.union.challenge.UnionChallengeWinLayer"};
struct UnionChallengeRankArgs {
  std::map<int, RaidRanking> rank_data;
  std::optional<int> page;
  std::vector<PlayerDataVO> players;  // known besides those fetched into the players' cache
};
inline constexpr Route<UnionChallengeRankArgs> UNION_CHALLENGE_DAMAGE_RANK_LAYER{
    "app.views.union.challenge.UnionChallengeDamageRankLayer"};

class UnionChallengeProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.UnionChallengeProxy";

  // The raid is not open in this game: it answers closed, with the text the activity page shows.
  Verdict isSysOpen() const;
  bool isCanChallenge() const;
  bool isCanOpenChallenge() const;
  bool isCanOpenChapterByIndex(int chapter) const;
  // The price of the next attempt, or why none can be bought.
  std::optional<int> isCanBuyTimes() const;
  int indexCurChallengeLevel() const;
  int timesBuy() const { return buy_times_; }
  int timesMaxBuy() const;
  TimeStamp timeRemainChallenge() const;
  int timesRemainChallenge() const { return free_times_ + buy_times_ - fight_times_; }
  int timesMaxChallenge() const { return free_times_ + buy_times_; }
  const UnionChallengeChapterData* dataChapter(int id) const;
  const std::map<int, UnionChallengeChapterData>& listChapters() const { return chapters_; }
  UnionChallengeChapterData* dataChapterByCurrent();
  const UnionChallengeChapterData* dataChapterByCurrentDamage() const;
  int passChapter() const { return pass_chapter_; }
  int damageChapter() const { return damage_chapter_; }
  void setChallengeBaseInfo(bool running, int fight_times, int buy_times, TimeStamp open_time);
  void onUnionChallengeStateChg();

  bool reqFetchData(std::function<void()> callback = {});
  bool reqOpenChapter(int chapter);
  bool reqStartFight(int level_id);
  bool reqEndFight(int level_id, const RaidFightReport& report);
  bool reqBuyTimes();
  bool startChallenge(int chapter, int number);
  std::optional<RaidFightReport> makeFightInfo(int number, Fight& fight);
  void reqOpenChallengeLayer();
  void reqOpenChapterLayer();
  void reqOpenChallengeLevelLayer(int number);
  void reqOpenDamageRankLayer(std::optional<int> page = std::nullopt, bool fetch = false);
  void reqDisplayDamageRankView(int number, std::function<void()> callback);

  void onFetchData(const TarvoProto::lm::lmraidsfetchrsp& reply);

 private:
  void onCreate() override;
  void openUnionChallengeLayer();
  void openDamageRank(std::optional<int> page);

  TimeStamp duration_ = 0;
  int free_times_ = 0;
  std::map<int, UnionChallengeChapterData> chapters_;
  int pass_chapter_ = 0;
  std::optional<int> open_chapter_;
  int damage_chapter_ = 0;
  bool can_challenge_ = false;
  int fight_times_ = 0;
  int buy_times_ = 0;
  TimeStamp open_stamp_ = 0;
  std::function<void()> fetch_cb_;
};

inline UnionChallengeProxy& retrieveUnionChallengeProxy() { return retrieveProxy<UnionChallengeProxy>(); }

}  // namespace tarvo
