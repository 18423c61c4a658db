// The union war: today's window and the player's status in it, the attacks left, the rival union, both maps of twenty
// cells with their beaten difficulties, the player's attack and defence lines, the won attacks that the map still has
// to show, the war log and the week's ranking.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/core/battle_fwd.h"
#include "battle/record/record_data.h"
#include "config/tables/union_battle_npc_config.h"
#include "config/tables/union_battle_score_config.h"
#include "frame/facade.h"
#include "frame/notification.h"
#include "frame/route.h"
#include "frame/verdict.h"
#include "models/deck/deck_vo.h"
#include "models/union/union_data.h"

namespace TarvoProto::lm_battle {
// Named only, since the functions below take them by reference; code that reads their fields needs
// the proto header.
class Cell;
class RivalDeckRsp;
class LogEntry;
class RankEntry;
}  // namespace TarvoProto::lm_battle

namespace tarvo {

// Difficulties are numbered 1 to 3 in calls and on the wire, while arrays hold them at 0 to 2.
inline constexpr int UNION_FIGHT_DIFFICULTIES = 3;
inline constexpr int UNION_FIGHT_LINES = 3;

// The three defence lines of a cell, their lords, and the holder's lords and treasures.
struct UnionFightDecks {
  // Index 0 is the first line. A line may be empty, and its cards are held by value.
  std::array<std::vector<UnitData>, UNION_FIGHT_LINES> lines{};
  // Empty where a line has no lord.
  std::array<std::optional<UnitData>, UNION_FIGHT_LINES> lords{};
  // Filled for players only; makeRobotDecks leaves lords' infos and treasures empty.
  std::vector<LordInfo> laird_infos;
  std::vector<TreasureInfo> treasures;
};

struct UnionFightMapCellDataVO {
  // FIGHTING lasts until updateDiffStatues runs or the maps are fetched again. DEFEATED there
  // means that all three difficulties are beaten.
  enum Status { CAN_CHALLENGE = 0, FIGHTING = 1, DEFEATED = 2 };

  // Counted from 1, and also the cell's key in both maps and in the score table.
  int map_id = 0;
  // The holder: a player's uid or, when isRobot() is true, the id of a row in the robot table.
  std::int64_t uid = 0;
  std::string name;
  int image = 0;
  int level = 0;
  int ce_value = 0;
  // Set for every cell that createWithCSCode returns; null only in one not initialized, which the
  // getters allow for.
  const UnionBattleScoreRow* config = nullptr;
  // Difficulty d is at index d - 1.
  std::array<bool, UNION_FIGHT_DIFFICULTIES> diff_flags{};
  int status_flag = CAN_CHALLENGE;
  // Null for a player's cell.
  const UnionBattleNpcRow* robot_config = nullptr;
  std::optional<UnionFightDecks> player_decks;  // a player's, once fetched

  // Empty when the position has no score row or a robot has no row of its own.
  static std::optional<UnionFightMapCellDataVO> createWithCSCode(const TarvoProto::lm_battle::Cell& record);
  bool initialized(int position, std::int64_t holder, std::string holder_name, int holder_level, int head, int power,
                   int status, int flags);
  void updateDiffStatues(int stat);
  void setFighting() { status_flag = FIGHTING; }
  int numberScoreByLevel(int difficulty) const;
  bool isDefeatByLevel(int difficulty) const;
  void makeDefeatByDiffLevel(int difficulty);
  bool isDefeat() const { return status_flag == DEFEATED; }
  bool isFighting() const { return status_flag == FIGHTING; }
  bool isCanChallenge() const { return status_flag == CAN_CHALLENGE; }
  int getMapStyle() const { return config ? config->castle_type : 1; }
  bool isRobot() const;
  // A robot's lines are made again on every call, so that a fight's health scaling never carries over.
  UnionFightDecks getDeckInfo() const;
  // For a player's cell: getDeckInfo does not look at player_decks when the holder is a robot.
  void setPlayerDeckInfoByCSCode(const TarvoProto::lm_battle::RivalDeckRsp& reply);
  UnionFightDecks makeRobotDecks() const;
};

struct UnionFightLogDataVO {
  std::int64_t uid = 0;
  std::string name;
  int level = 0;
  int image = 1005005;
  int defence_times = 0;
  int attack_score = 0;

  static UnionFightLogDataVO createWithCSCode(const TarvoProto::lm_battle::LogEntry& record);
};

struct UnionFightRankDataVO {
  int rank = 0;
  int score = 0;
  std::string union_name;
  std::string union_leader_name;
  int image = 1;
  // 0 when the server sent none.
  int server_id = 0;

  static UnionFightRankDataVO createWithCSCode(const TarvoProto::lm_battle::RankEntry& record);
};

// A won difficulty that the map has still to show.
struct UnionFightDefeat {
  int map_id = 0;
  int index = 0;  // the difficulty
  int score = 0;
};

// A rival cell changed.
struct UnionFightCellChange {
  int cell_type = 0;  // 2: the rival's map
  int index = 0;
};

inline namespace NotificationName {
// Names only the cell that changed; receivers read its new state from the proxy, which updates it
// before sending.
inline constexpr Notification<UnionFightCellChange> NOTI_UNION_FIGHT_CELL_CHANGE{"noti_union_fight_cell_change"};
}

inline constexpr Route<> UNION_FIGHT_MAP_SCENE{"app.views.union.fight.UnionFightMapScene"};
// Only the position travels: the layer finds the cell through the proxy, so its decks must be
// stored before it opens.
struct UnionFightCellArgs {
  int map_id = 0;
};
inline constexpr Route<UnionFightCellArgs> UNION_FIGHT_ENEMY_INFO_LAYER{
    "app.views.union.fight.UnionFightEnemyInfoLayer"};
// Both numbers come from the server's answer to the end of an attack, after a loss as well as a
// win.
struct UnionFightResultArgs {
  int contribution = 0;
  int score = 0;
};
inline constexpr Route<UnionFightResultArgs> UNION_FIGHT_WIN_LAYER{"app.views.union.fight.UnionFightWinLayer"};
inline constexpr Route<UnionFightResultArgs> UNION_FIGHT_LOSE_LAYER{"app.views.union.fight.UnionFightLoseLayer"};
struct UnionFightLogArgs {
  std::vector<UnionFightLogDataVO> data;
  // Left empty by reqFetchLog.
  std::optional<int> page;
};
inline constexpr Route<UnionFightLogArgs> UNION_FIGHT_INFO_LAYER{"app.views.union.fight.UnionFightInfoLayer"};
struct UnionFightRankArgs {
  std::vector<UnionFightRankDataVO> rank_list;
  // Empty when the reply has no row for the player's own union.
  std::optional<UnionFightRankDataVO> mine_data;
};
inline constexpr Route<UnionFightRankArgs> UNION_FIGHT_RANK_LAYER{"app.views.union.fight.UnionFightRankLayer"};

class UnionFightProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.UnionFightProxy";
  static constexpr int DECK_MAX_TYPE = 2;
  static constexpr int DECK_MAX_LINE = 3;
  // The one status with which checkSysEnabledBySvrStatus passes.
  static constexpr int STATUS_IN_WAR = 1;
  static constexpr int STATUS_TOO_NEW = -5;
  // The value before the first status reply.
  static constexpr int STATUS_UNKNOWN = -3;
  using CellMap = std::map<int, UnionFightMapCellDataVO>;

  // The bool results of these requests tell about the sending, not about the answer, which arrives
  // later in a handler.
  bool reqFetchStatus();
  bool reqFetchData();
  void reqFetchDeck();
  void reqSaveDeck();
  bool reqStartFight(int position, int difficulty);
  bool reqFightEnd(int position, int difficulty, bool won);
  void reqFetchLog();
  void reqFetchWeekRank();
  bool reqFetchRivalDeckInfo(int position);
  void reqOpenUnionFightScene();
  void openFightMapScene();
  void reqOpenDeckOperateLayer();
  void reqOpenEnemyInfoLayer(int position);
  void reqOpenFightLogLayer();
  void reqOpenFightRankLayer();

  // Meaningful after reqFetchStatus has been answered; STATUS_UNKNOWN before that.
  int statusFlag() const { return status_flag_; }
  int openLevel() const { return open_lv_; }
  const CellMap& listMineUnionMapData() const { return mine_map_; }
  const CellMap& listEnemyUnionMapData() const { return enemy_map_; }
  // The pointers from both lookups hold until the next fetch replaces the maps, so keep the
  // position instead across a request.
  const UnionFightMapCellDataVO* dataMineMapCell(int position) const;
  const UnionFightMapCellDataVO* dataEnemyMapCell(int position) const;
  const UnionDataVO* dataMineUnion() const;
  // Empty until the first status reply, and replaced by each later one.
  const std::optional<UnionDataVO>& dataEnemyUnion() const { return enemy_union_; }
  DeckPtr getDeckVO(int type, int line) const;
  bool deckReady() const { return deck_ready_; }
  std::optional<UnionFightDefeat> getDefeatRecordAndRemove();
  int timesMaxChallenge() const { return free_attack_times_; }
  int timesRemainChallenge() const;
  int scoreMineUnion() const;
  int scoreEnemyUnion() const;
  // Not const, because the first call stores the sum.
  int scoreMax();
  bool checkCanChallengeByDecks() const;
  bool checkSysEnabledByLevel() const;
  // Inside the window; else the seconds until it opens.
  std::pair<bool, int> checkSysEnabledByOpenTime() const;
  bool checkSysEnabledBySvrStatus() const { return status_flag_ == STATUS_IN_WAR; }
  bool checkSysRed() const;
  // Refused, with the text of the wait, while the player joined too recently to fight.
  Verdict isNewMemberLimit() const;
  int getNextOpenUnionFightTime() const;
  int getUnionFightRemainTime() const;
  bool getDeckRemind();
  void saveDeckRemind(bool flag);
  void onUnionFightCellStatuesChg(int position, int type, int stat);

  // The health factor of a difficulty, 1 when the table has none.
  double diffRate(int difficulty) const;

 private:
  void onCreate() override;
  void onFetch(const std::vector<UnionFightMapCellDataVO>& rivals, const std::vector<UnionFightMapCellDataVO>& own);
  void onAttackStart(int position, int difficulty, const TarvoProto::lm_battle::RivalDeckRsp& reply);
  void startFight(int position, int difficulty);
  void onAttackEnd(int position, int difficulty, bool won, int contribution, int score);
  int secondOfDay() const;

  // Seconds since the start of the day, compared with secondOfDay().
  int open_time_ = 0;
  // The length of the window in seconds, added to open_time_ to find the close.
  int retain_time_ = 0;
  int open_lv_ = 0;
  int free_attack_times_ = 0;
  // Health factors as fractions, 1.0 for unchanged; read them through diffRate, which replaces
  // unusable ones.
  std::array<double, UNION_FIGHT_DIFFICULTIES> diff_rates_{};
  int status_flag_ = STATUS_UNKNOWN;
  // Attacks used so far. Empty means not known yet, which is why it is not simply 0: zero used
  // would show all attacks as free.
  std::optional<int> challenge_times_;
  std::optional<UnionDataVO> enemy_union_;
  // Both maps are keyed from 1 and replaced together by onFetch. Pushes and won attacks change
  // enemy_map_ only.
  CellMap mine_map_;
  CellMap enemy_map_;
  // The first index is the type, 0 attack and 1 defence; the second is the line. The deck objects
  // are made once in onCreate and then refilled in place.
  std::array<std::array<DeckPtr, DECK_MAX_LINE>, DECK_MAX_TYPE> decks_{};
  bool deck_ready_ = false;
  // onAttackEnd adds at the back and getDefeatRecordAndRemove takes from the front, so wins are
  // shown in order.
  std::deque<UnionFightDefeat> defeat_record_;
  std::optional<int> max_score_;
  // Empty until the setting is first read or saved.
  std::optional<bool> deck_remind_;
  bool open_fight_scene_ = false;
  bool open_fight_rank_layer_ = false;
};

inline UnionFightProxy& retrieveUnionFightProxy() { return retrieveProxy<UnionFightProxy>(); }

}  // namespace tarvo
