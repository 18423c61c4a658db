// The game server's half: the lobby's data, asking for a match, and every made match.
#include "models/qualifying/fight_proxy.h"

#include "base/log.h"
#include "config/card_lookups.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/param_base_config.h"
#include "frame/request.h"
#include "models/bag/bag_item.h"
#include "models/bag/chest_routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/login/notifications.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "models/qualifying/notifications.h"
#include "models/screens/managed_view.h"
#include "models/screens/ui_manager_proxy.h"
#include "proto/qualifying.h"

namespace tarvo {

using namespace pb::qualifying;

namespace {

// Exchanges the ranked match's messages with the game server and keeps the state behind the
// lobby's screens. match(), leaveMatch() and tryFetchPvpInfo() send without a reply callback: the
// handlers registered in onCreate() take their answers, as they take messages that come unasked.
// startFight() receives a made match and passes it to onMatch(), which stores the teams, ticket
// and address that the fight connection then uses. have_match_ ties these steps together: match()
// and startFight() set it, a cancel or a refused request clears it, and it decides whether the
// match screen still has to be opened.
constexpr int QUALIFYING_OPEN_FALLBACK = 99;

}  // namespace

// Each raw score is kept beside its split into tier and points, once for before the fight and once
// for after it, so a result screen can show a change of tier without splitting again.
OverInfoVO unpackPlayerOverInfo(const OverInfo& info) {
  const RankStanding before = utils::splitRankBattleScore(info.score());
  const RankStanding after = utils::splitRankBattleScore(info.scoreafterfight());
  return {.total_score = info.score(),
          .stage = before.tier_id,
          .score = before.points,
          .score_change = info.scorechange(),
          .is_win = info.iswin(),
          .honor = info.honor(),
          .consecutive_win_times = info.consecutivewintimes(),
          .consecutive_win_score = info.consecutivewinscore(),
          .win_reward_times_daily = info.winrewardtimesdaily(),
          .total_score_after_fight = info.scoreafterfight(),
          .stage_after_fight = after.tier_id,
          .score_after_fight = after.points};
}

namespace {

ReportSide unpackPlayerInfo(const ReportPlayer& player) {
  ReportSide side{.uid = player.uid(),
                  .name = player.name(),
                  .image = player.imageid(),
                  .icon = utils::headIdToHeadRes(player.imageid()),
                  .rank = player.rank(),
                  .ui_rank_stage = player.uirankstage(),
                  .role_id = player.roleid(),
                  .server_id = player.serverid(),
                  .over_info = unpackPlayerOverInfo(player.overinfo())};
  // Each card goes in front, as the list always came.
  for (const auto& card : player.cardlist().cards()) {
    // Inserting at the front reverses the message's order: cards A, B, C end up as C, B, A.
    side.cards.insert(side.cards.begin(), {card.baseinfo().id(), card.baseinfo().step()});
  }
  return side;
}

}  // namespace

std::vector<QualifyingReport> unpackReportList(const ReportList& list) {
  std::vector<QualifyingReport> reports;
  for (const Report& report : list.reports()) {
    // The report's rank is the higher stage of its two sides: stages 3 and 5 give 5.
    // getWonderfulVedio() filters on this value.
    reports.push_back({.seq = report.seq(),
                       .time = report.time(),
                       .win_uid = report.winuid(),
                       .duration = report.duration(),
                       .attack = unpackPlayerInfo(report.attack()),
                       .defend = unpackPlayerInfo(report.defend()),
                       .rank = std::max(report.attack().uirankstage(), report.defend().uirankstage())});
  }
  // A report's time is its age in seconds, so ascending order puts the newest first: ages 300, 20
  // and 45 become 20, 45, 300. takeMissedResult() takes the first report that fits and depends on
  // this order. Reports of equal age keep the server's order.
  std::ranges::stable_sort(reports, {}, &QualifyingReport::time);
  return reports;
}

void FightProxy::getMyRecord() {
  request(*this, pb::CSQualifyingCmd_GetSelfReport).send([](const GetSelfReportRsp& reply) {
    openView(QUALIFYING_MY_RECORD, {unpackReportList(reply.reportlist())});
  });
}

void FightProxy::getOverView() {
  request(*this, pb::CSQualifyingCmd_GetSettlement).send([](const GetSettlementRsp& reply) {
    // A highest stage of 0 is raised to 1 for the view.
    openView(QUALIFYING_OVER_VIEW, {.rank_in_global = reply.rankinglobal(),
                                    .play_times = reply.playtimes(),
                                    .win_times = reply.wintimes(),
                                    .consecutive_win_times = reply.consecutivewintimes(),
                                    .win_rate = reply.winrate(),
                                    .highest_stage = std::max(1, reply.higheststage()),
                                    .count_down = reply.countdown()});
  });
}

void FightProxy::getSeasonReward() {
  request(*this, pb::CSQualifyingCmd_FetchSeasonReward).send([this](const FetchSeasonRewardRsp& reward) {
    onGetSeasonReward(reward);
  });
}

// Over the town only, never over a fight: it waits until the home scene is current.
void FightProxy::onNewSeasonInfo(const NtfSettlementRsp& settlement) {
  const NtfSettlementRsp::Season& season = settlement.settlement();
  queueSeasonSummary(QUALIFYING_SEASON_LAYER.with({.highest_stage = std::max(1, season.higheststage()),
                                                   .last_stage = std::max(1, season.laststage()),
                                                   .cur_stage = season.curstage(),
                                                   .games = season.games(),
                                                   .highest_consective_win = season.highestconsectivewin(),
                                                   .start_time = season.starttime(),
                                                   .end_time = season.endtime(),
                                                   .score = season.curscore()}));
}

// Nor over the season's reward: the summary waits until that screen has gone, so that the two show one at a time.
void FightProxy::queueSeasonSummary(ViewRequest summary) {
  if (retrieveUIManagerProxy().isSingletonOpen(QUALIFYING_AWARD_LAYER.path)) {
    summary_behind_award_ = std::move(summary);
    return;
  }
  retrieveUIManagerProxy().addAutoOpenLayerQueue(std::move(summary), {"app.views.home.HomeScene"});
}

void FightProxy::onSeasonAwardGone() {
  // The slot is emptied before the summary is queued again, because queueSeasonSummary() puts it
  // back there if the award screen is still open.
  if (summary_behind_award_) queueSeasonSummary(*std::exchange(summary_behind_award_, std::nullopt));
}

// The season reward shows as one centred star.
constexpr int AWARD_SCORE = 4;

void FightProxy::onGetSeasonReward(const FetchSeasonRewardRsp& reward) {
  // Covers the summary that came before the reward: it is taken out of the town's queue and held
  // until onSeasonAwardGone(). With none queued, a summary already held stays as it is.
  if (auto summary = retrieveUIManagerProxy().takeQueuedLayer(QUALIFYING_SEASON_LAYER.path)) {
    summary_behind_award_ = std::move(summary);
  }
  openView(
      QUALIFYING_AWARD_LAYER,
      {.stage = reward.higheststage(), .score = AWARD_SCORE, .item_list = utils::unpackItemList(reward.itemlist())});
}

// Seconds for which a fetched highlight list is served from the cache: one stored at 1000 is still
// used at 1299 and no longer at 1300.
constexpr std::int64_t HIGHLIGHTS_FRESH = 300;

// With open set, the reply opens the highlights screen; otherwise it only announces that the cache
// has changed.
void FightProxy::getWonderfulVedio(int stage, bool open) {
  auto fetch = request(*this, pb::CSQualifyingCmd_GetWonderfulReport);
  fetch->set_stage(stage);
  fetch.send([this, open](const GetWonderfulReportRsp& reply) {
    std::vector<QualifyingReport> list;
    for (QualifyingReport& report : unpackReportList(reply.reportlist())) {
      // Reports whose higher side is of another stage are left out. The stage compared, and used
      // as the cache key below, is the reply's and not the requested one.
      if (report.rank == reply.stage()) list.push_back(std::move(report));
    }
    // Stored before the screen opens or the notification goes out, so that whoever reacts to
    // either finds the new list.
    wonderful_cache_[reply.stage()] = {std::move(list), serverNow()};
    if (open) return openView(QUALIFYING_TV_LAYER, {.stage = reply.stage()});
    sendNotification(NOTI_QUALIFYING_WONDERFUL_VIDEO_CHANGE);
  });
}

// An empty result means that no fresh list is held, while a fresh list without reports still
// counts as a value. With fetch set, the caller gets nothing now and learns of the new list by
// notification.
std::optional<std::vector<QualifyingReport>> FightProxy::getWonderfulVedioList(int stage, bool fetch) {
  const auto cached = wonderful_cache_.find(stage);
  if (cached != wonderful_cache_.end() && serverNow() - cached->second.stamp < HIGHLIGHTS_FRESH) {
    return cached->second.list;
  }
  if (fetch) getWonderfulVedio(stage, false);
  return std::nullopt;
}

void FightProxy::reqOpenWonderfulVedio() {
  const int stage = std::max(cur_stage_, FIRST_HIGHLIGHT_STAGE);
  // Asks without fetching, since the request below both fetches and opens the screen; fetching
  // here as well would send the same request twice.
  if (getWonderfulVedioList(stage, false)) return openView(QUALIFYING_TV_LAYER, {.stage = stage});
  getWonderfulVedio(stage, true);
}

// Asking for a replay also withdraws from any match search. The winner travels along to
// onReplay(), because a record cut short cannot tell by itself who won.
void FightProxy::getReplayData(std::int64_t seq, std::optional<std::int64_t> winner) {
  auto video = request(*this, pb::CSQualifyingCmd_GetReportVideo);
  video->set_uiseq(seq);
  video.send([this, winner](const GetReportVideoRsp& reply) { onReplay(reply.video(), winner); });
  leaveMatch();
}

void FightProxy::onCreate() {
  // Matches and results come unasked too: a duel accepted elsewhere, the opponent's surrender.
  onReply(*this, pb::CSQualifyingCmd_Match, [this](const MatchRsp& made) { startFight(made); });
  onReply(*this, pb::CSQualifyingCmd_MatchCancel, [this] { cancelMatch(); });
  onReply(*this, pb::CSQualifyingCmd_Over, [this](const OverRsp& result) { srvFightResult(result); });
  onReply(*this, pb::CSQualifyingCmd_Fetch, [this](const FetchRsp& info) { onPvpInfo(info); });
  onReply(*this, pb::CSQualifyingCmd_NtfSettlement,
          [this](const NtfSettlementRsp& settlement) { onNewSeasonInfo(settlement); });
  onReply(*this, pb::CSQualifyingCmd_FetchSeasonReward,
          [this](const FetchSeasonRewardRsp& reward) { onGetSeasonReward(reward); });
  registerFightLinks();
  // Matters only while awaitResult() is waiting for a result. A report lost with the link is taken
  // out of its slot and sent once more, marked as a repeat so that a refusal leads to the match
  // records; with no such report, the records are asked at once.
  facade().registerCommand(NOTI_LOGIN_RESUMED, *this, [this] {
    if (!result_wait_.active()) return;
    // The other side's report alone settles the match only once this side's fight link has long been gone.
    if (const auto unsent = std::exchange(unsent_report_, nullptr)) return sendReport(*unsent, true);
    askMissedResult();
  });
}

// Without a configured opening level the fallback applies, which keeps the feature closed below
// level 99.
bool FightProxy::isOpenPvpSys() const {
  return configReader().param(Param::QUALIFYING_OPEN_LEVEL, QUALIFYING_OPEN_FALLBACK) <=
         retrievePlayerProxy().playerLevel();
}

void FightProxy::tryFetchPvpInfo() {
  if (isOpenPvpSys()) request(*this, pb::CSQualifyingCmd_Fetch).quietly().send();
}

// The reply's figures are taken in by the standing handler, once: taking them twice would lose the score before it.
void FightProxy::getPvpInfo() {
  request(*this, pb::CSQualifyingCmd_Fetch).send([] { openView(QUALIFYING_LAYER); });
}

void FightProxy::onPvpInfo(const FetchRsp& info) {
  logDebug("data.WinDailyTimes: {}", info.windailytimes());
  // Must run before all_score_ is overwritten below. With 1200 held, a reply of 1230 leaves 1200
  // as the old score; taking the same reply again would move the old score to 1230 too. The first
  // reply has nothing before it to keep, hence the check of stage_init_.
  if (stage_init_ && old_all_score_ != all_score_) {
    old_all_score_ = all_score_;
    old_stage_init_ = true;
  }
  history_stage_ = std::max(1, info.allhigheststage());
  const RankStanding standing = utils::splitRankBattleScore(info.score());
  cur_stage_ = standing.tier_id;
  score_ = standing.points;
  all_score_ = info.score();
  stage_init_ = true;
  lobby_ = {.win_daily_times = info.windailytimes(),
            .win_times = info.wintimes(),
            .win_honor = info.winhonor(),
            .start_time = info.starttime(),
            .end_time = info.endtime(),
            .highest_stage = std::max(1, info.higheststage()),
            .random_chest = info.randomchestmark() == 1,
            .reward_chest_num = info.rewardchestnum()};
  // Sent last, when all the figures above are in place for the listeners.
  sendNotification(NOTI_QUALIFYING_INFO_CHANGE);
}

bool FightProxy::canClaim(ChestKind kind) const {
  if (kind == ChestKind::RANDOM) return lobby_.random_chest;
  // With reward_chest_num at 3 and the limit above it, three wins today are enough and two are
  // not. Once the number reaches the limit, no count of wins helps.
  return lobby_.reward_chest_num < DAILY_CHEST_LIMIT && lobby_.win_daily_times >= lobby_.reward_chest_num;
}

void FightProxy::sendRewardReq(ChestKind kind) {
  auto claim = request(*this, pb::CSQualifyingCmd_Reward);
  const bool random = kind == ChestKind::RANDOM;
  claim->set_type(random ? RewardReq::CSQualifyingRewardType_Random : RewardReq::CSQualifyingRewardType_Normal);
  claim.send([this, random](const RewardRsp& reply) {
    const ItemList items = utils::unpackItemList(reply.itemlist());
    // The server's number replaces the local one rather than being counted up here, and both chest
    // states are settled before the views are told.
    lobby_.reward_chest_num = reply.canrewardtimes();
    if (random) lobby_.random_chest = false;
    openView(CHEST_OPEN_LAYER, {.items = items, .chest_type = random ? CHEST_TYPE_SILVER : CHEST_TYPE_GEM});
    sendNotification(NOTI_QUALIFYING_REWARD_CHANGE);
  });
}

bool FightProxy::isFreeTime(int second_of_day) const {
  const ConfigReader& config = configReader();
  const auto within = [&](Param::Position start, Param::Position end) {
    // Both ends are exclusive: a window from 43200 to 46800 is free from 43201 to 46799. A start
    // must lie before its end, so a window across midnight would match no second.
    return second_of_day > config.param(start) && second_of_day < config.param(end);
  };
  return within(Param::FREE_MATCH_1_START, Param::FREE_MATCH_1_END) ||
         within(Param::FREE_MATCH_2_START, Param::FREE_MATCH_2_END);
}

// A ticket is needed only outside the free windows. A refusal returns before anything is sent or
// changed; success means only that the search has begun, and the made match arrives later in
// startFight().
Verdict FightProxy::match() {
  if (!isFreeTime(retrieveMsgServerProxy().secondOfDay()) && utils::getItemCountFromBag(ITEM_ID_RANK_TICKET) < 1) {
    return refuse("RANK_TICKET_NOT_ENOUGH");
  }
  request(*this, pb::CSQualifyingCmd_Match)
      .quietly()
      .onFailure([this](int result) {
        have_match_ = false;
        sendNotification(NOTI_QUALIFYING_MATCH_CANCEL);
        showErrorInfo(result);
      })
      .send();
  // Marks the search as running before any match is made, so that startFight() does not open the
  // match screen a second time.
  have_match_ = true;
  return ALLOWED;
}

void FightProxy::leaveMatch() { request(*this, pb::CSQualifyingCmd_MatchCancel).quietly().send(); }

// A cancel clears the search, so that the next match opens its screen and connects.
void FightProxy::cancelMatch() {
  have_match_ = false;
  // The flag silences one cancel only, the one startFight() sends for a duel; later cancels notify
  // the views again.
  if (std::exchange(quiet_cancel_, false)) return;
  sendNotification(NOTI_QUALIFYING_MATCH_CANCEL);
}

void FightProxy::startFight(const MatchRsp& made) {
  UIManagerProxy& screens = retrieveUIManagerProxy();
  if (screens.curScene() && screens.curScene()->traits().is_loading_scene) {
    // The callback has to know its own registration number, which exists only after registering,
    // so both share a cell that is filled afterwards. The match is copied because the callback
    // runs later than this call.
    const auto waiting = std::make_shared<int>();
    *waiting = screens.addSceneChangeEventCallFunc(*this, [this, kept = made, waiting] {
      retrieveUIManagerProxy().removeSceneChangeEventCallFunc(*waiting);
      // Goes through the same check again, so a match waits on if the next scene is a loading
      // scene too.
      startFight(kept);
    });
    return;
  }
  // Drops plays kept for an earlier match, which onFightStart() would otherwise play into this
  // one.
  resetFixFrames();
  const auto type = static_cast<MatchType>(made.type());
  if (type == MatchType::DUEL && have_match_) {
    // The duel's own screen counts down: the cancel's reply must not close it.
    quiet_cancel_ = true;
    leaveMatch();
  }
  if (!have_match_) {
    openView(QUALIFYING_MATCH_LAYER, {.is_card_drafting = type == MatchType::CARD_DRAFTING});
  }
  have_match_ = true;
  // takeMissedResult() measures reports against this moment. For a match made at 1000, a report
  // aged 50 read at 1045 gives 995, which the slack of 10 lets pass; one aged 60 gives 985 and is
  // taken for an older match. A reconnect calls onMatch() directly and so keeps the original time.
  made_at_ = serverNow();
  onMatch(made);
  sendNotification(NOTI_QUALIFYING_MATCH_OK);
}

void FightProxy::onMatch(const MatchRsp& made) {
  // The copy lets onReconnected() load the same match again. That caller passes in the stored
  // message itself and must hold its own reference, as this assignment releases the old one while
  // it is still being read below.
  last_match_ = std::make_shared<const MatchRsp>(made);
  teams_ = buildTeams(configReader(), made, retrievePlayerProxy().playerUID());
  if (teams_->local_stage) cur_stage_ = *teams_->local_stage;
  ticket_ = made.ticket();
  fight_srv_ip_ = made.ipaddr();
  fight_srv_port_ = made.port();
  // noteDecision() writes only into an empty decision, so one left from the last match would be
  // kept for this one.
  decision_.reset();
  // Left set, this would make the new match's failed loading or report look already settled, and
  // takeMissedResult() would ignore its record.
  result_heard_ = false;
  unsent_report_ = nullptr;
}

}  // namespace tarvo
