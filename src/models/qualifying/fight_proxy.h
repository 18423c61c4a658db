// Ranked matches. The game server's half keeps the player's standing, asks for matches and builds both sides of every
// made match; the fight server's half connects to the relay, loads the battle and steps it in lock step from the
// relay's frames: one tick for each empty frame, and every play, one's own too, only when it comes back.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/scheduler.h"
#include "battle/match/battle_recorder.h"
#include "battle/record/operation_sender.h"
#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/qualifying/match_teams.h"
#include "models/qualifying/routes.h"

namespace TarvoProto::qualifying {
class FetchRsp;
class FetchSeasonRewardRsp;
class NtfSettlementRsp;
class MatchRsp;
class OverInfo;
class OverReq;
class OverRsp;
class ReportList;
}  // namespace TarvoProto::qualifying
namespace TarvoProto::qfight {
class FightInfo;
class GetActionListRsp;
class NtfFrame;
class NtfEmotion;
}  // namespace TarvoProto::qfight

namespace tarvo {

class Fight;
struct BattleLaunch;

// The day's two chests: one for a number of wins, one for a win in the evening hours.
enum class ChestKind { WIN = 1, RANDOM = 2 };
// Wins needed above this: no win chest is left today. It is also the random chest's row of the reward table.
inline constexpr int DAILY_CHEST_LIMIT = 10000;

// What the lobby shows, from its last fetch.
struct QualifyingLobby {
  int win_daily_times = 0;
  int win_times = 0;
  int win_honor = 0;
  std::int64_t start_time = 0;
  std::int64_t end_time = 0;
  int highest_stage = 1;  // of the season
  bool random_chest = false;
  int reward_chest_num = 3;  // the daily wins that the next chest needs
};

OverInfoVO unpackPlayerOverInfo(const TarvoProto::qualifying::OverInfo& info);
// By time, which is the seconds since the match: the newest first.
std::vector<QualifyingReport> unpackReportList(const TarvoProto::qualifying::ReportList& list);

class FightProxy final : public Proxy, public OperationSender {
 public:
  static constexpr std::string_view NAME = "app.models.FightProxy";
  static constexpr int MAX_CONNECT_RETRIES = 5;
  // A loading that the fight server refused waits so long for the match's result before it leaves the match.
  static constexpr double REFUSED_LOADING_WAIT = 10;

  // The lobby.

  bool isOpenPvpSys() const;
  void tryFetchPvpInfo();
  void getPvpInfo();
  // Refused without a ticket outside the free windows.
  Verdict match();
  void leaveMatch();
  // Whether the server's time of day is inside a free window, both ends excluded.
  bool isFreeTime(int second_of_day) const;

  int getCurStage() const { return cur_stage_; }
  int historyStage() const { return history_stage_; }
  int allScore() const { return all_score_; }
  // Whether the lobby's data have come since the login.
  bool hasScore() const { return stage_init_; }
  // The total of the fetch before the last, once there has been one since the login.
  int oldAllScore() const { return old_all_score_; }
  bool hasOldScore() const { return old_stage_init_; }
  int score() const { return score_; }
  bool haveMatch() const { return have_match_; }
  // The last lobby data.
  const QualifyingLobby& lobby() const { return lobby_; }
  bool canClaim(ChestKind kind) const;
  // The player's own matches, and one match's video, which plays as a replay watched from the player's side.
  void getMyRecord();
  void getOverView();
  // The ended season's reward; the server also sends its answer unasked, which opens the award screen.
  void getSeasonReward();
  // The season reward's screen has gone: a summary held back behind it now waits for the town.
  void onSeasonAwardGone();
  // Highlights by stage, 4 to 8. A list younger than five minutes of server time is served from the cache.
  static constexpr int FIRST_HIGHLIGHT_STAGE = 4;
  static constexpr int LAST_HIGHLIGHT_STAGE = 8;
  void getWonderfulVedio(int stage, bool open);
  // The cached list, or nothing after asking for it again when `fetch`.
  std::optional<std::vector<QualifyingReport>> getWonderfulVedioList(int stage, bool fetch);
  void reqOpenWonderfulVedio();
  // `winner`, when the list knows it, decides a replay cut short by a surrender or a lost link.
  void getReplayData(std::int64_t seq, std::optional<std::int64_t> winner = std::nullopt);
  void sendRewardReq(ChestKind kind);

  // The match.

  const std::optional<MatchTeams>& teams() const { return teams_; }
  MatchType soloType() const { return teams_ ? teams_->type : MatchType::RANKED; }
  bool isMirror() const { return teams_ && teams_->is_mirror; }

  // Opens both fight connections; the matching screen calls it when its count-down ends.
  void createPvpSocket(bool retry = false);
  // Sends the ping server the moment `sent`, which comes back as EVENT_RTS_PING.
  void sendPing(double sent) const;

  bool sendDoAction(const std::string& action) override;
  void sendFacialExpr(int id);
  // Tells the fight server that this side gives its loading up. No screen gives a loading up.
  void sendLoadCancel();
  // Asks the fight server for the match's plays so far; nothing takes its answer, which is only logged.
  void getActionList();
  // Loads the made match again from the plays of a GetActionList answer, through the ordinary battle loading.
  void restartFight(const TarvoProto::qfight::GetActionListRsp& rsp);
  // Handlers that no push of the fight link reaches: a play to apply, the notice of a sign-in elsewhere, a text to
  // float.
  void onOperate(const std::string& action);
  void onRebind();
  void onFloatMsg(const std::string& text);
  void setBanFacialExpresion(bool ban) { ban_facial_expresion_ = ban; }
  bool banFacialExpresion() const { return ban_facial_expresion_; }
  // The match's result has come, a surrender's too, which its battle never reaches.
  bool resultHeard() const { return result_heard_; }

  const FixFrames& fixFrames() const { return fix_frames_; }
  bool hasFixFrames() const { return fix_frames_.frame_no >= 0; }
  void resetFixFrames() { fix_frames_ = {}; }

  // Gives up: the opponent wins, or the winner given.
  void sendFightGG(std::optional<std::int64_t> winner = {});
  void fightOver(std::int64_t winner, bool surrender);
  void reportDraft(int result, bool surrender);

  // Where the battle stood when it was decided: both clients of a match agree on it.
  struct Decision {
    int ticks = 0;
    std::uint64_t hash = 0;
    bool attacker_won = false;
    // The hashes of every tick's state, chained, for a battle that this client followed from its first tick.
    std::optional<std::uint64_t> every_tick = {};
  };
  const std::optional<Decision>& decision() const { return decision_; }

  // For tests: what a message of the servers does.
  void onMatch(const TarvoProto::qualifying::MatchRsp& made);
  void onFrame(const TarvoProto::qfight::NtfFrame& frame);
  void onLoadingDone(const TarvoProto::qfight::FightInfo* info, bool begun);
  // The last task of a match's loading: tells the fight server that this client has loaded.
  void sendLoadOver();
  // The match's result has come, in the form of its kind: the layers close, and a loading of the match gives way to
  // where the match leads back, under the result that opens next.
  void endLoadingUnderResult();

 private:
  void onCreate() override;
  void registerFightLinks();
  void onPvpInfo(const TarvoProto::qualifying::FetchRsp& info);
  void startFight(const TarvoProto::qualifying::MatchRsp& made);
  void cancelMatch();

  void onConnected();
  void onConnectFailure();
  void onReconnected();
  void beginLoad();
  BattleLaunch matchLaunch();
  void cancelFight();
  void awaitResult(int refusal);
  // `again` for a report lost with the game link, sent once more when the session is back.
  void sendReport(const TarvoProto::qualifying::OverReq& report, bool again);
  // A result pushed while the game link was down is lost: a ranked side that waits for one finds it among its own
  // records instead, once the link is back.
  void askMissedResult();
  void takeMissedResult(const std::vector<QualifyingReport>& reports);
  // Where a loading that a result lands on gives way to, under the result.
  ViewRequest wayBack() const;
  void enterFightScene();
  void onFightStart(Fight& fight);
  void onFightEnd(bool win, Fight& fight);
  void noteDecision(const BattleEngine& engine);
  void onFacicalExpresion(const TarvoProto::qfight::NtfEmotion& emotion);
  void onPing(const std::string& bytes);
  std::string ping_unread_;
  void srvFightResult(const TarvoProto::qualifying::OverRsp& result);
  void showResult(const OverInfoVO& info, bool surrender);
  void onNewSeasonInfo(const TarvoProto::qualifying::NtfSettlementRsp& settlement);
  void onGetSeasonReward(const TarvoProto::qualifying::FetchSeasonRewardRsp& reward);
  void queueSeasonSummary(ViewRequest summary);
  std::optional<ViewRequest> summary_behind_award_;
  void closeFightLinks();
  void onReplay(const std::string& video, std::optional<std::int64_t> winner);
  void playReplay();
  void onReplayEnd(bool watched_won, Fight& fight);
  struct LastReplay {
    RecordData record;
    std::optional<std::int64_t> winner;
  };
  std::optional<LastReplay> last_replay_;
  struct CachedHighlights {
    std::vector<QualifyingReport> list;
    std::int64_t stamp = 0;
  };
  std::map<int, CachedHighlights> wonderful_cache_;
  Fight* runningFight() const;

  // Lobby.
  int cur_stage_ = 1;
  int history_stage_ = 1;
  int all_score_ = 0;
  int old_all_score_ = 0;
  bool stage_init_ = false;
  bool old_stage_init_ = false;
  int score_ = 0;
  bool have_match_ = false;
  // A cancel's reply that is to close nothing: the search gave way to a duel.
  bool quiet_cancel_ = false;
  QualifyingLobby lobby_;

  // Match.
  std::shared_ptr<const TarvoProto::qualifying::MatchRsp> last_match_;  // to rebuild both sides after a reconnection
  std::optional<MatchTeams> teams_;
  std::string ticket_;
  std::string fight_srv_ip_;
  int fight_srv_port_ = 0;
  int retry_cnt_ = 0;
  FixFrames fix_frames_;
  bool ban_facial_expresion_ = false;
  std::optional<Decision> decision_;
  bool result_heard_ = false;  // the match's result has come: a refusal of this client's late report changes nothing
  Timer result_wait_;          // of a refused loading, or of a report whose link was lost
  std::shared_ptr<const TarvoProto::qualifying::OverReq> unsent_report_;  // lost with the game link
  std::int64_t made_at_ = 0;                                              // the server's time when the match was made
};

inline FightProxy& retrieveFightProxy() { return retrieveProxy<FightProxy>(); }

}  // namespace tarvo
