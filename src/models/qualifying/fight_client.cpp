// The fight server's half: the two fight connections, the loading, the lock step, the end report and the result.
#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "base/event_pool.h"
#include "base/log.h"
#include "battle/match/battle_engine.h"
#include "battle/match/state_hash.h"
#include "battle/record/record_text.h"
#include "config/client_localize.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "frame/socket_mgr.h"
#include "models/card_drafting/cd_proxy.h"
#include "models/card_drafting/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/fight/battle_launch.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/fight.h"
#include "models/fight/notifications.h"
#include "models/fight/record_loading.h"
#include "models/fight/routes.h"
#include "models/fight/solo_proxy.h"
#include "models/home/routes.h"
#include "models/loading/loading_proxy.h"
#include "models/loading/rts_loading_task.h"
#include "models/player/player_proxy.h"
#include "models/qualifying/events.h"
#include "models/qualifying/fight_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "proto/qfight.h"
#include "proto/qualifying.h"

namespace tarvo {

using namespace pb::qfight;

namespace {

constexpr int OVER_MSG_CMD = 4;
constexpr int LOADING_WEIGHT = 5;
// Seconds by which this client's reckoning of the server's clock may differ from it.
constexpr std::int64_t CLOCK_SLACK = 10;

// A duel counts for nothing: its own win and draw screens, and the plain defeat screen without a retry.
void openDuelResult(const OverInfoVO& info) {
  if (info.is_win == 1) return openView(SOLO_WIN_LAYER, info);
  if (info.is_win == 0) return openView(FIGHT_LOSE_LAYER, {.retry_enabled = false});
  openView(SOLO_DRAW_LAYER, info);
}

void openDraftResult(const OverInfoVO& info) {
  if (info.is_win == 1) return openView(CD_FIGHT_WIN_LAYER);
  if (info.is_win == 0) return openView(CD_FIGHT_LOSE_LAYER);
  openView(CD_FIGHT_DRAW_LAYER);
}

int durationOf(const BattleEngine& engine) { return (engine.ticks() + TICKS_PER_SECOND - 1) / TICKS_PER_SECOND; }

}  // namespace

void FightProxy::registerFightLinks() {
  // Of the fight server's answers only the loading's is read, by its request.
  onReply(*this, pb::CSQFightCmd_GetActionList, [](const GetActionListRsp&) {
    logWarn("FightProxy:S2CInWar sub func not found : {}", static_cast<int>(pb::CSQFightCmd_GetActionList.number));
  });
  onPush(*this, pb::CS_MSGID_FIGHT_NTF, [this](const Ntf& push) {
    switch (push.cmd()) {
      case Ntf::CSFightNtfCmd_Begin:
        return enterFightScene();
      case Ntf::CSFightNtfCmd_Frame:
        return onFrame(push.ntfparam().frame());
      case Ntf::CSFightNtfCmd_Emotion:
        return onFacicalExpresion(push.ntfparam().emotion());
      default:
        logWarn("FightProxy:S2CSync sub func not found : {}", static_cast<int>(push.cmd()));
    }
  });
}

void FightProxy::createPvpSocket(bool retry) {
  retry_cnt_ = retry ? retry_cnt_ + 1 : 0;
  SocketMgr& sockets = socketMgr();
  const Endpoint fight{fight_srv_ip_, fight_srv_port_};
  if (!sockets.getSocket(PVP_NAME)) sockets.createSocket(PVP_NAME, fight);
  sockets.registerSocketEventHandler(PVP_NAME, *this,
                                     {.connected = [this] { onConnected(); },
                                      .connect_failure = [this] { onConnectFailure(); },
                                      .auto_reconnect = [this] { onReconnected(); }});
  sockets.connect(PVP_NAME);

  sockets.replaceSocket(PVP_PING_NAME, {fight_srv_ip_, serverConfig().pvp_ping_port});
  sockets.registerSocketEventHandler(PVP_PING_NAME, *this, {.no_loading = true});
  sockets.registerPingHandler({*this, [this](const std::string& bytes) { onPing(bytes); }});
  sockets.connect(PVP_PING_NAME);
}

void FightProxy::onConnectFailure() {
  if (retry_cnt_ < MAX_CONNECT_RETRIES) return createPvpSocket(true);
  logWarn("the fight server could not be reached after {} tries", retry_cnt_ + 1);
}

void FightProxy::onConnected() {
  ping_unread_.clear();
  beginLoad();
}

// Back after a silence: a battle still on is loaded again and caught up from the relay's frames.
void FightProxy::onReconnected() {
  const Fight* fight = runningFight();
  if (!fight || fight->engine().result() || !last_match_) return;
  const auto made = last_match_;  // onMatch keeps a copy in its place
  onMatch(*made);
  beginLoad();
}

void FightProxy::beginLoad() {
  if (!teams_) return logWarn("the fight server answered, but no match is made");
  have_match_ = false;
  retrieveUIManagerProxy().closeAllLayer();
  launchMatch(matchLaunch(), utils::makeRtsLoadingTask(LOADING_WEIGHT, {*this, [this] { sendLoadOver(); }},
                                                       {*this, [this] { cancelFight(); }}));
}

// The made match's battle, fed by the fight link, and the way back from it.
BattleLaunch FightProxy::matchLaunch() {
  FightParams params{.battle = matchBattle(*teams_)};
  params.fight_end_cb = {*this, [this](bool win, Fight& fight) { onFightEnd(win, fight); }};
  params.extras = MatchExtras{.fight_start_cb = {*this, [this](Fight& fight) { onFightStart(fight); }},
                              .surrender_cb = {*this, [this] { sendFightGG(); }},
                              .rank_stage = cur_stage_};
  // A duel leads back to the town, a drafting match to its hall, a ranked match to its lobby.
  BattleReturn back;
  if (soloType() == MatchType::CARD_DRAFTING) {
    back.next_view = CARD_DRAFTING_SCENE.with({.state = retrieveCDProxy().state()});
  } else if (soloType() != MatchType::DUEL) {
    back.next_view = QUALIFYING_LAYER.with();
  }
  return {.params = std::move(params), .back = back, .build_decks = false};
}

// The match's plays so far, from the relay's list, caught up behind the ordinary loading of a battle rather than the
// real-time one, which waits for the fight server.
void FightProxy::restartFight(const GetActionListRsp& rsp) {
  if (!teams_) return logWarn("a match's plays came, but no match is made");
  const FightInfo& info = rsp.fightinfo();
  resetFixFrames();
  fix_frames_.frame_no = info.curframeseq();
  for (const FightInfo::Entry& entry : info.actionlist()) fix_frames_.op_list.push_back({entry.seq(), entry.action()});
  have_match_ = false;
  launchBattle(matchLaunch());
}

// A play pushed to this client alone: applied at once, or kept for the catch-up while no battle runs.
void FightProxy::onOperate(const std::string& action) {
  Fight* fight = runningFight();
  if (!fight || !fight->engine().started()) {
    return fix_frames_.op_list.push_back({std::max(fix_frames_.frame_no, 0), action});
  }
  BattleEngine& engine = fight->engine();
  if (engine.result()) return;
  engine.recorder().doAction(action);
  noteDecision(engine);
}

// The account was signed in elsewhere: the player is told so.
void FightProxy::onRebind() { showConfirm(tr("QUALIFYING_RELOGIN")); }

void FightProxy::onFloatMsg(const std::string& text) { floatMsg(text); }

void FightProxy::sendLoadOver() {
  retrieveSoloProxy().setCanSolo(false);
  auto loaded = request(*this, pb::CSQFightCmd_LoadingOver);
  loaded->set_ticket(ticket_);
  loaded.quietly()
      .onFailure([this](int result) {
        // A side that rejoins late may find the match settled without it: its result is on the screen, and nothing
        // more will come of this loading.
        if (result_heard_) return retrieveSoloProxy().setCanSolo(true);
        awaitResult(result);
      })
      .send([this](const LoadingOverRsp& reply) {
        onLoadingDone(reply.has_fightinfo() ? &reply.fightinfo() : nullptr, reply.fightinfo().isbegin() != 0);
      });
}

// The fight server no longer holds the match. It may have been settled without this side, whose result is then on
// its way from the game server: the loading stays on the screen until it comes, or for a while at most.
void FightProxy::awaitResult(int refusal) {
  closeFightLinks();
  result_wait_.cancel();
  result_wait_ = scheduler().after(*this, REFUSED_LOADING_WAIT, [this, refusal] {
    showErrorInfo(refusal);
    cancelFight();
  });
  askMissedResult();
}

// A duel keeps no record, and its result can only come as it was pushed.
void FightProxy::askMissedResult() {
  if (soloType() != MatchType::RANKED) return;
  request(*this, pb::CSQualifyingCmd_GetSelfReport)
      .quietly()
      .onFailure([](int) {})
      .send([this](const pb::qualifying::GetSelfReportRsp& reply) {
        takeMissedResult(unpackReportList(reply.reportlist()));
      });
}

// The match's record is the newest between its two sides that is no older than the match: its time is the seconds
// since it was played, on the server's clock, which this client's reckons only to some seconds. It does not say
// whether the rival gave up.
void FightProxy::takeMissedResult(const std::vector<QualifyingReport>& reports) {
  if (result_heard_ || !result_wait_.active() || !teams_) return;
  const std::int64_t attacker = teams_->attack_desc.uid;
  const std::int64_t defender = teams_->defend_desc.uid;
  const std::int64_t now = serverNow();
  const auto ours = std::ranges::find_if(reports, [&](const QualifyingReport& report) {
    return report.attack.uid == attacker && report.defend.uid == defender &&
           now - report.time + CLOCK_SLACK >= made_at_;
  });
  if (ours == reports.end()) return;
  showResult(isMirror() ? ours->defend.over_info : ours->attack.over_info, false);
}

// A duel leads back to the town, a drafting match to its hall, a ranked match to its lobby, which opens from its
// fetch: the town, which a loading would open after it, only when the fetch fails.
void FightProxy::cancelFight() {
  closeFightLinks();
  unsent_report_ = nullptr;
  retrieveSoloProxy().setCanSolo(true);
  if (soloType() == MatchType::CARD_DRAFTING) return retrieveCDProxy().reqFetchData();
  if (soloType() == MatchType::DUEL) return retrieveLoadingProxy().startHomeLoading();
  request(*this, pb::CSQualifyingCmd_Fetch)
      .onFailure([](int result) {
        showErrorInfo(result);
        retrieveLoadingProxy().startHomeLoading();
      })
      .send([] { openView(QUALIFYING_LAYER); });
}

ViewRequest FightProxy::wayBack() const {
  if (soloType() == MatchType::CARD_DRAFTING) return CARD_DRAFTING_SCENE.with({.state = retrieveCDProxy().state()});
  if (soloType() == MatchType::DUEL) return HOME_SCENE.with();
  return QUALIFYING_LAYER.with();
}

void FightProxy::onLoadingDone(const FightInfo* info, bool begun) {
  resetFixFrames();
  if (info) {
    fix_frames_.frame_no = info->curframeseq() - 1;
    for (const FightInfo::Entry& entry : info->actionlist())
      fix_frames_.op_list.push_back({entry.seq(), entry.action()});
  }
  if (begun) enterFightScene();
}

void FightProxy::enterFightScene() {
  retrieveUIManagerProxy().closeAllLayer();
  eventpool().fireEvent(EVENT_RTS_ALL_LOAD);
}

Fight* FightProxy::runningFight() const {
  const FightPtr fight = retrieveBattleProxy().loadedFight();
  return fight && fight->params.battle.mode == MODE_REALTIME ? fight.get() : nullptr;
}

// Frames come one empty frame a tick and each play in a frame of its own, numbered with the tick at which it applies.
// A play is applied at once whatever its number says, and an empty frame steps the battle unless the battle is past
// it: a relay that skips or repeats a number leaves both clients stepping alike rather than waiting for a number that
// never comes.
void FightProxy::onFrame(const NtfFrame& frame) {
  Fight* fight = runningFight();
  if (!fight) return logWarn("a fight frame came without a battle: dropped");
  BattleEngine& engine = fight->engine();
  const bool has_action = !frame.action().empty();
  if (has_action && !engine.started()) return fix_frames_.op_list.push_back({frame.frameseq(), frame.action()});
  if (!has_action && engine.ticks() > frame.frameseq()) {
    return logWarn("discard frame ({}/{})", engine.ticks(), frame.frameseq());
  }
  if (!engine.started()) {
    fix_frames_.frame_no = frame.frameseq();
    return;
  }
  if (engine.result()) return;  // the relay goes on until both sides have reported
  if (has_action) {
    engine.recorder().doAction(frame.action());
  } else {
    engine.update(TICK_INTERVAL);
  }
  noteDecision(engine);
}

// A match may also be decided inside the catch-up of a client that rejoins it late, which no frame of its own steps.
void FightProxy::noteDecision(const BattleEngine& engine) {
  if (!decision_ && engine.result()) {
    decision_ = Decision{.ticks = engine.ticks(),
                         .hash = stateHash(engine),
                         .attacker_won = engine.result()->win,
                         .every_tick = engine.tickHashes().hash()};
  }
}

void FightProxy::onFightStart(Fight& fight) {
  BattleEngine& engine = fight.engine();
  engine.recorder().setSender(this);
  // A catch-up plays the match again from its first tick, so the chain always covers every tick.
  engine.tickHashes().restart();
  engine.onEachTick([&chain = engine.tickHashes()](const BattleEngine& ticked) { noteState(chain, ticked); });
  if (hasFixFrames()) engine.recorder().batchPlayFrames(fix_frames_);
  resetFixFrames();
}

bool FightProxy::sendDoAction(const std::string& action) {
  auto play = request(*this, pb::CSQFightCmd_Action);
  play->set_action(action);
  return play.post();
}

void FightProxy::sendLoadCancel() { static_cast<void>(request(*this, pb::CSQFightCmd_LoadingCancel).post()); }

void FightProxy::getActionList() { static_cast<void>(request(*this, pb::CSQFightCmd_GetActionList).post()); }

void FightProxy::sendFacialExpr(int id) {
  auto emote = request(*this, pb::CSQFightCmd_Emotion);
  emote->set_emotionid(id);
  static_cast<void>(emote.post());
}

void FightProxy::onFacicalExpresion(const NtfEmotion& emotion) {
  const bool is_mine = emotion.senderuid() == retrievePlayerProxy().playerUID();
  if (is_mine || !ban_facial_expresion_) {
    sendNotification(NOTI_FACIAL_EXPRESION, {.id = emotion.emotionid(), .is_mine = is_mine});
  }
}

std::vector<double> readPingEchoes(std::string& unread, std::string_view bytes) {
  unread += bytes;
  std::vector<double> echoes;
  for (auto end = unread.find('\n'); end != std::string::npos; end = unread.find('\n')) {
    const std::string line = unread.substr(0, end);
    unread.erase(0, end + 1);
    double sent = 0;
    const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), sent);
    if (error != std::errc{} || rest != line.data() + line.size() || !std::isfinite(sent)) {
      logWarn("an unreadable ping echo was dropped");
      continue;
    }
    echoes.push_back(sent);
  }
  if (unread.size() > MAX_PING_LINE) unread.clear();
  return echoes;
}

void FightProxy::sendPing(double sent) const {
  static_cast<void>(socketMgr().send(PVP_PING_NAME, fmt::format("{:.14g}\n", sent), 0, {}, true));
}

void FightProxy::onPing(const std::string& bytes) {
  for (const double sent : readPingEchoes(ping_unread_, bytes)) eventpool().fireEvent(EVENT_RTS_PING, sent);
}

void FightProxy::onFightEnd(bool win, Fight& fight) {
  const BattleEngine& engine = fight.engine();
  noteDecision(engine);
  const bool draw = !win && engine.timeLimit() <= 0;
  const PlayerDesc& winner = win != isMirror() ? teams_->attack_desc : teams_->defend_desc;
  if (soloType() == MatchType::CARD_DRAFTING) return reportDraft(draw ? 0 : win ? 1 : -1, false);
  fightOver(draw ? 0 : winner.uid, false);
}

void FightProxy::sendFightGG(std::optional<std::int64_t> winner) {
  if (!teams_) return;
  const std::int64_t rival = isMirror() ? teams_->attack_desc.uid : teams_->defend_desc.uid;
  if (soloType() == MatchType::CARD_DRAFTING) return reportDraft(-1, true);
  fightOver(winner.value_or(rival), true);
}

// A drafting match is reported to the drafting run, with its highlight value whatever the stage and the rival.
void FightProxy::reportDraft(int result, bool surrender) {
  Fight* fight = runningFight();
  if (!fight) return logWarn("no drafting match to report");
  BattleEngine& engine = fight->engine();
  retrieveCDProxy().reqFightOver(result, packRecord(engine.recorder().stopRecord()), durationOf(engine), surrender,
                                 fight->getWonderFullValue(true));
}

void FightProxy::fightOver(std::int64_t winner, bool surrender) {
  Fight* fight = runningFight();
  if (!fight) return logWarn("no match to report");
  BattleEngine& engine = fight->engine();
  pb::qualifying::OverReq report;
  report.set_winuid(winner);
  report.set_report(packRecord(engine.recorder().stopRecord()));
  report.set_iswonderful(fight->getWonderFullValue());
  report.set_issurrender(surrender ? 1 : 0);
  report.set_type(static_cast<int>(soloType()));
  report.set_duration(durationOf(engine));
  sendReport(report, false);
}

void FightProxy::sendReport(const pb::qualifying::OverReq& report, bool again) {
  auto over = request(*this, pb::CSQualifyingCmd_Over);
  *over = report;
  over.withMsgCmd(OVER_MSG_CMD)
      .onFailure([this, report, again](int result) {
        // The stand-in settled the match without this report, which came too late: its result is on the screen.
        if (result_heard_) return;
        // The game link was lost with the report on it: it goes again once the session is back, and meanwhile the
        // result may come, or have been pushed.
        if (result == NO_REPLY) {
          unsent_report_ = std::make_shared<const pb::qualifying::OverReq>(report);
          return awaitResult(result);
        }
        // A report sent again may find the match settled while the link was down: its result is among the records.
        if (again) return awaitResult(result);
        // Nothing more will come of this match.
        closeFightLinks();
        showErrorInfo(result);
        retrieveSoloProxy().setCanSolo(true);
        retrieveLoadingProxy().startHomeLoading();
      })
      .send();
}

// A video that cannot be read opens nothing, and says so.
void FightProxy::onReplay(const std::string& video, std::optional<std::int64_t> winner) {
  retrieveUIManagerProxy().closeAllLayer();
  std::optional<RecordData> record = video.empty() ? std::nullopt : unpackRecord(video);
  if (!record) {
    logWarn("a ranked video of {} bytes cannot be played", video.size());
    return floatMsg(tr("QUALIFYING_VIDEO_UNREADABLE"));
  }
  record->mode = MODE_REALTIME_REPLAY;
  last_replay_ = LastReplay{.record = std::move(*record), .winner = winner};
  playReplay();
}

// It plays in the real-time replay scene; the end panel's again loads it once more with these callbacks.
void FightProxy::playReplay() {
  startRecordLoading({.rec_data = last_replay_->record,
                      .view_uid = retrievePlayerProxy().playerUID(),
                      .fight_pause_cb = {*this, [this] { getPvpInfo(); }},
                      .fight_end_cb = {*this, [this](bool won, Fight& fight) { onReplayEnd(won, fight); }}});
}

// A record cut short, by a surrender or a lost link, ends at its last tick as a loss of the watched side; the report's
// winner says who really won.
void FightProxy::onReplayEnd(bool watched_won, Fight& fight) {
  const BattleEngine& engine = fight.engine();
  const bool cut = engine.result() && engine.result()->reason == BattleResult::RECORD_OVER;
  if (cut && last_replay_ && last_replay_->winner) {
    const RecordData& record = *fight.params.battle.record_input;
    watched_won = *last_replay_->winner != 0 && *last_replay_->winner == record.viewingSide().desc.uid;
  }
  openView(REPLAY_OVER_LAYER, {.result = watched_won, .fight_pause_cb = {*this, [this] { getPvpInfo(); }}});
}

void FightProxy::closeFightLinks() { socketMgr().disconnectPvpServer(); }

void FightProxy::srvFightResult(const pb::qualifying::OverRsp& result) {
  closeFightLinks();
  showResult(unpackPlayerOverInfo(result.overinfo()), result.issurrender() == 1);
}

// A result that comes while the match loads again ends that loading: no fight scene will follow it.
void FightProxy::endLoadingUnderResult() {
  result_heard_ = true;
  result_wait_.cancel();
  unsent_report_ = nullptr;
  UIManagerProxy& screens = retrieveUIManagerProxy();
  screens.closeAllLayer();
  SoloProxy& solo = retrieveSoloProxy();
  if (solo.canSolo() || !screens.curScene() || !screens.curScene()->traits().is_loading_scene) return;
  openView(wayBack());
  solo.setCanSolo(true);
}

void FightProxy::showResult(const OverInfoVO& info, bool surrender) {
  result_heard_ = true;
  result_wait_.cancel();
  unsent_report_ = nullptr;
  if (retrieveSoloProxy().canSolo()) return;
  endLoadingUnderResult();
  const auto open = [info, type = soloType()] {
    if (type == MatchType::DUEL) return openDuelResult(info);
    if (type == MatchType::CARD_DRAFTING) return openDraftResult(info);
    const auto& route = info.is_win == 1   ? QUALIFYING_WIN_LAYER
                        : info.is_win == 0 ? QUALIFYING_LOSE_LAYER
                                           : QUALIFYING_DRAW_LAYER;
    openView(route, info);
  };
  if (surrender && info.is_win == 1) return openView(QUALIFYING_GG_LAYER, {{*this, open}});
  open();
}

}  // namespace tarvo
