// A best of three of automatic arena battles between two sides of three lines, one line a match: it loads each match,
// shows the score between matches, stops at two wins or two losses and hands the outcome and the records to its
// caller, which reports them. It also replays a stored set of records, match by match.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "base/scheduler.h"
#include "battle/record/record_data.h"
#include "battle/unit/battle_statistics.h"
#include "frame/facade.h"

namespace tarvo {

class Fight;

inline constexpr int MATCHES = 3;

// One side: its cards and lord for each match, every lord it owns and its treasures.
struct MatchSide {
  std::array<std::vector<UnitData>, MATCHES> decks{};
  std::array<std::optional<UnitData>, MATCHES> lords{};
  std::vector<LordInfo> laird_infos{};
  std::vector<TreasureInfo> treasures{};
};

// The card of the player's side that dealt the most in one match of the set, a card's matches not added up, summoned
// units and magic cards left out; the first met keeps a tie, and none dealt nothing.
std::optional<int> bestCardOfMatches(const std::vector<StatisticRecord>& matches);

class MasterArenaManagerProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.MasterArenaManagerProxy";

  void setDeckData(MatchSide player, MatchSide enemy);
  void setDescData(PlayerDesc player, PlayerDesc enemy);
  // The pause dialog's exit abandons the run; the end comes once, with the records of the matches played.
  void start(int count_down, Callback<Fight&> pause, Callback<bool, Fight&, const RecordSetData&> end);
  const std::vector<bool>& getMatchResult() const { return match_results_; }
  // False, and nothing plays, when the set cannot be read or holds no record.
  bool playArenaRecord(std::string_view video, Callback<Fight&> pause);
  void playLastRecord();

  const PlayerDesc& playerDesc() const { return player_desc_; }
  const PlayerDesc& enemyDesc() const { return enemy_desc_; }
  const std::vector<StatisticRecord>& matchsStatics() const { return matchs_statics_; }
  // Between two matches: the next one is due.
  bool nextMatchPending() const { return next_.active(); }

 private:
  void initData();
  void startNextMatch();
  void doStartNextMatch();
  void reportGameResult(bool won, Fight& fight);
  void playNextRecord();
  void doPlayNextRecord();
  void reportRecordResult(bool won, Fight& fight);
  void leaveReplay();
  void leave(Fight& fight);
  void count(bool won, const Fight& fight);

  MatchSide player_{};
  MatchSide enemy_{};
  PlayerDesc player_desc_{.level = 1};
  PlayerDesc enemy_desc_{.level = 1};
  int match_index_ = 1;
  int count_down_between_ = 3;
  int win_count_ = 0;
  int lose_count_ = 0;
  std::vector<bool> match_results_;
  bool game_result_ = false;
  std::vector<StatisticRecord> matchs_statics_;
  RecordSetData record_set_output_{};
  std::optional<RecordSetData> record_set_input_{};
  Callback<Fight&> fight_pause_cb_{};
  Callback<bool, Fight&, const RecordSetData&> fight_end_cb_{};
  Timer next_;
};

inline MasterArenaManagerProxy& retrieveMasterArenaManagerProxy() { return retrieveProxy<MasterArenaManagerProxy>(); }

}  // namespace tarvo
