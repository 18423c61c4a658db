// Ranked matches: the matchmaker, the fight relay's matches, duels and the end reports with their videos; the lobby
// and its chests lie in qualifying_lobby.cpp.
#include <deque>
#include <memory>

#include "base/log.h"
#include "base/strings.h"
#include "config/tables/param_base_config.h"
#include "config/tables/rank_battle_config.h"
#include "config/tables/rank_robots_config.h"
#include "config/tables/vip_info_config.h"
#include "devserver/accounts.h"
#include "devserver/card_drafting.h"
#include "devserver/cards.h"
#include "devserver/duels.h"
#include "devserver/feature.h"
#include "devserver/features/qualifying_records.h"
#include "devserver/fight_relay.h"
#include "devserver/possessions.h"
#include "devserver/ranked_settlement.h"
#include "devserver/treasures.h"
#include "proto/qfight.h"
#include "proto/qualifying.h"

namespace tarvo::devserver {
namespace {

using namespace pb::qualifying;

constexpr int RANKED = 0;
constexpr int DUEL = 1;
constexpr int CARD_DRAFTING = 2;
constexpr double ROBOT_AFTER = 10;  // seconds in the queue before a robot is sent
constexpr int LOSS_POINTS = 30;
constexpr int WIN_HONOR = 10;
constexpr int HIGHEST_ROBOT = 1000;
// A fight link is closed after so many wrong tickets: a ticket is not to be guessed.
constexpr int WRONG_TICKETS = 3;

// The highlights, shared by all players, and the numbering of the videos. Each video is a row of its own, so that a
// settlement or a look at the highlights reads none but its own. `videos` is where a store of before kept them all.
struct RankedReports {
  std::int64_t next_seq = 1;
  std::map<std::int64_t, GetReportVideoRsp> videos;
  std::vector<Report> highlights;
  TARVO_STORED(RankedReports, next_seq, videos, highlights)
};

// A player's own recent matches.
struct RankedRecords {
  std::vector<Report> reports;
  TARVO_STORED(RankedRecords, reports)
};

// One match's video, with the number of lists that hold its report: the video goes with the last of them.
struct RankedVideo {
  GetReportVideoRsp video;  // whose bytes a message keeps as they are
  int holders = 0;
  TARVO_STORED(RankedVideo, video, holders)
};

constexpr std::size_t KEPT_REPORTS = 20;     // of each player
constexpr std::size_t KEPT_HIGHLIGHTS = 20;  // of each stage
// A match's record is some kilobytes; one far larger is no record of a match.
constexpr std::size_t LARGEST_VIDEO = 256 * 1024;

// The rows of the videos lie apart from the players': under the negated number of the report.
RankedVideo& videoOf(const Player& anyone, std::int64_t seq) { return anyone.other(-seq).state<RankedVideo>(); }

int highlightStage(const Report& report) {
  return std::max(report.attack().uirankstage(), report.defend().uirankstage());
}

// The shared state, with the videos of a store of before moved to rows of their own.
RankedReports& rankedReports(const Player& anyone) {
  RankedReports& shared = anyone.shared<RankedReports>();
  if (shared.videos.empty()) return shared;
  std::map<std::int64_t, int> holders;
  for (const Report& report : shared.highlights) ++holders[report.seq()];
  for (const Uid uid : anyone.everyoneWith<RankedRecords>()) {
    for (const Report& report : anyone.other(uid).state<RankedRecords>().reports) ++holders[report.seq()];
  }
  for (auto& [seq, video] : shared.videos) {
    if (!holders.contains(seq)) continue;
    videoOf(anyone, seq) = {.video = std::move(video), .holders = holders[seq]};
  }
  shared.videos.clear();
  return shared;
}

// Adds the report to a list that keeps its last `kept`; the video of one that no list holds any more goes.
void keepIn(const Player& anyone, std::vector<Report>& list, Report report, std::size_t kept,
            const std::function<bool(const Report&)>& counts = {}) {
  const auto counted = [&](const Report& each) { return !counts || counts(each); };
  ++videoOf(anyone, report.seq()).holders;
  list.push_back(std::move(report));
  while (std::ranges::count_if(list, counted) > static_cast<std::ptrdiff_t>(kept)) {
    const auto oldest = std::ranges::find_if(list, counted);
    RankedVideo& video = videoOf(anyone, oldest->seq());
    if (--video.holders <= 0) video = {};
    list.erase(oldest);
  }
}

// Each stage keeps its last highlights.
void keepHighlight(const Player& anyone, Report report) {
  const int stage = highlightStage(report);
  keepIn(anyone, rankedReports(anyone).highlights, std::move(report), KEPT_HIGHLIGHTS,
         [stage](const Report& each) { return highlightStage(each) == stage; });
}

bool isFreeTime(const Player& player) {
  const int second = secondOfDay(player);
  const ConfigReader& config = player.config();
  const auto within = [&](Param::Position start, Param::Position end) {
    return second > config.param(start) && second < config.param(end);
  };
  return within(Param::FREE_MATCH_1_START, Param::FREE_MATCH_1_END) ||
         within(Param::FREE_MATCH_2_START, Param::FREE_MATCH_2_END);
}

MatchPlayer describeSide(const Player& player) {
  MatchPlayer side;
  const pb::RoleInfo role = describeRole(player);
  const Qualifying& state = player.state<Qualifying>();
  side.set_uid(player.uid());
  side.set_imageid(role.image());
  side.set_rank(state.score);
  side.set_baselv(role.level());
  side.set_name(role.name());
  side.set_uirankstage(stageOf(player.config(), state.score).id);
  side.set_playerlv(role.level());
  side.set_roleid(player.state<Role>().role);
  *side.mutable_extrainfoforpvp() = describeTreasures(player);
  const Cards& cards = player.state<Cards>();
  const SavedDeck& deck = cards.decks.at(cards.using_deck);
  std::vector<int> card_ids = deck.cards;
  if (deck.lord != 0) card_ids.push_back(deck.lord);
  *side.mutable_cardlist()->mutable_cards() = describeCards(player, card_ids).cards();
  side.mutable_cardlist()->set_usinglordid(deck.lord);
  *side.mutable_cardlist()->mutable_lordlist() = describeLords(player);
  return side;
}

MatchPlayer describeRobot(const ConfigReader& config, int robot_id) {
  const RankRobotsRow& robot = required(config.read(RANK_ROBOTS_CONFIG, robot_id));
  MatchPlayer side;
  side.set_uid(robot_id);
  side.set_rank(robot.initial_rank_score);
  side.set_name(robot.robot_name);
  side.set_baselv(robot.robot_level);
  side.set_playerlv(robot.robot_level);
  side.set_uirankstage(stageOf(config, robot.initial_rank_score).id);
  return side;
}

FightRelay::Side relaySide(const MatchPlayer& side, bool robot) {
  FightRelay::Side relayed{.uid = side.uid(), .robot = robot};
  for (const auto& card : side.cardlist().cards()) {
    relayed.cards.insert(card.baseinfo().id());
    if (card.baseinfo().id() != side.cardlist().usinglordid()) ++relayed.numbered;
  }
  relayed.cards.insert(side.cardlist().usinglordid());
  return relayed;
}

// A match from its making to its settlement.
struct MadeMatch {
  std::array<Uid, 2> uids{};
  std::array<MatchPlayer, 2> sides{};
  bool robot = false;
  int type = RANKED;
  Settlement settlement{uids, robot};
};

struct Waiting {
  Uid uid = 0;
  double waited = 0;
  bool paid = false;
};

class Ranked {
 public:
  explicit Ranked(DevServer& server)
      : server_(server), relay_([&server](Uid uid, const Envelope& push) { server.deliver(uid, push); }) {}

  FightRelay& relay() { return relay_; }

  void match(Call& call) {
    require(levelOf(call) >= call.config().param(Param::QUALIFYING_OPEN_LEVEL), ERR_LEVEL_NOT_ENOUGH);
    const bool pays = !isFreeTime(call);
    if (pays) pay(call, ITEM_ID_RANK_TICKET, 1);
    call.leaveUnanswered();  // the match is told to both sides once it is made
    std::erase_if(queue_, [&](const Waiting& waiting) { return waiting.uid == call.uid(); });
    const auto online = call.server().playersOnline(GAME_NAME);
    std::erase_if(queue_,
                  [&](const Waiting& waiting) { return std::ranges::find(online, waiting.uid) == online.end(); });
    if (queue_.empty()) {
      queue_.push_back({.uid = call.uid(), .paid = pays});
      return;
    }
    const Waiting rival = queue_.front();
    queue_.pop_front();
    makeMatch(call.other(rival.uid), describeSide(call.other(rival.uid)), call, describeSide(call));
  }

  void cancel(Call& call) {
    const auto waiting = std::ranges::find(queue_, call.uid(), &Waiting::uid);
    if (waiting == queue_.end()) return;
    if (waiting->paid) give(call, ITEM_ID_RANK_TICKET, 1);
    queue_.erase(waiting);
  }

  void over(Call& call, const OverReq& request) {
    const auto found = made_.find(call.uid());
    require(found != made_.end() && request.type() == found->second->type, ERR_ILLEGAL_REQ);
    const std::shared_ptr<MadeMatch> match = found->second;
    const Uid rival = match->uids[0] == call.uid() ? match->uids[1] : match->uids[0];
    require(request.winuid() == 0 || request.winuid() == call.uid() || request.winuid() == rival, ERR_ILLEGAL_REQ);
    require(!request.issurrender() || request.winuid() == rival, ERR_ILLEGAL_REQ);
    require(request.report().size() <= LARGEST_VIDEO, ERR_ILLEGAL_REQ);
    const bool taken = match->settlement.report(call.uid(),
                                                {.winner = request.winuid(),
                                                 .surrender = request.issurrender() != 0,
                                                 .record = request.report(),
                                                 .wonderful = request.iswonderful(),
                                                 .duration = request.duration()},
                                                relay_.framesSent(call.uid()));
    require(taken, ERR_ILLEGAL_REQ);
    call.leaveUnanswered();
    if (match->settlement.due()) settle(call, *match);
  }

  void tick(double elapsed) {
    for (const Uid uid : server_.playersOnline(PVP_NAME)) relay_.heard(uid);
    relay_.tick(elapsed);
    // The clock has closed a season: those in the game hear of it at once.
    const std::int64_t season = seasonStart(server_.now());
    if (std::exchange(season_seen_, season) != season) {
      for (const Uid uid : server_.playersOnline(GAME_NAME)) server_.actAs(uid, closeEndedSeason);
    }
    for (Waiting& waiting : queue_) waiting.waited += elapsed;
    while (!queue_.empty() && queue_.front().waited >= ROBOT_AFTER) {
      const Uid uid = queue_.front().uid;
      queue_.pop_front();
      server_.actAs(uid, [this](const Player& player) { matchRobot(player); });
    }
    const std::vector<Uid> linked = server_.playersOnline(PVP_NAME);
    std::vector<Uid> overdue;
    for (const auto& [uid, match] : made_) {
      if (uid != match->uids[0] && made_.contains(match->uids[0])) continue;  // each match once
      match->settlement.pass(elapsed, [&](Uid side) { return std::ranges::find(linked, side) != linked.end(); });
      if (match->settlement.due()) overdue.push_back(uid);
    }
    for (const Uid uid : overdue) {
      server_.actAs(uid, [this, match = made_.at(uid)](const Player& player) { settle(player, *match); });
    }
  }

  // A duel between two players, the inviter attacking. A ranked search of either gives way to it.
  void makeDuel(const Player& inviter, const Player& invited) {
    // A match of either that nobody reported (both links lost) gives way to this one too.
    for (const Player* side : {&inviter, &invited}) {
      const auto waiting = std::ranges::find(queue_, side->uid(), &Waiting::uid);
      if (waiting == queue_.end()) continue;
      if (waiting->paid) give(*side, ITEM_ID_RANK_TICKET, 1);
      queue_.erase(waiting);
    }
    makeMatch(inviter, describeSide(inviter), invited, describeSide(invited), false, DUEL);
  }

  // A drafting match: drafting settles it by its own reports, and closes it on the relay.
  void makeDraft(const Player& attacker, MatchPlayer attack, const Player& defender, MatchPlayer defend) {
    makeMatch(attacker, std::move(attack), defender, std::move(defend), false, CARD_DRAFTING);
  }

 private:
  // A robot of the player's own stage, when there is one.
  void matchRobot(const Player& player) {
    const ConfigReader& config = player.config();
    const int stage = stageOf(config, player.state<Qualifying>().score).id;
    std::vector<int> fitting;
    std::vector<int> all;
    for (const RankRobotsRow& robot : config.rows(RANK_ROBOTS_CONFIG)) {
      if (robot.robot_id > HIGHEST_ROBOT) continue;
      all.push_back(robot.robot_id);
      if (stageOf(config, robot.initial_rank_score).id == stage) fitting.push_back(robot.robot_id);
    }
    const std::vector<int>& pool = fitting.empty() ? all : fitting;
    require(!pool.empty(), ERR_CONFIG_NOT_FOUND);
    const int robot_id =
        pool[static_cast<std::size_t>(player.server().randomInt(0, static_cast<int>(pool.size()) - 1))];
    MatchPlayer robot = describeRobot(config, robot_id);
    makeMatch(player, describeSide(player), player.other(robot_id), std::move(robot), true);
  }

  void makeMatch(const Player& attacker, MatchPlayer attack, const Player& defender, MatchPlayer defend,
                 bool robot = false, int type = RANKED) {
    MatchRsp made;
    made.set_type(type);
    made.set_seed(attacker.server().randomInt(1, std::numeric_limits<int>::max()));
    made.set_ipaddr(LOOPBACK);
    made.set_port(attacker.server().port(PVP_NAME));
    const auto tickets = relay_.open({relaySide(attack, false), relaySide(defend, robot)}, drawSecret);
    *made.mutable_attack() = std::move(attack);
    *made.mutable_defend() = std::move(defend);
    const auto match = std::make_shared<MadeMatch>(MadeMatch{.uids = {attacker.uid(), defender.uid()},
                                                             .sides = {made.attack(), made.defend()},
                                                             .robot = robot,
                                                             .type = type});
    for (const Player* side : {&attacker, &defender}) {
      if (robot && side == &defender) continue;
      if (type == CARD_DRAFTING) {
        made_.erase(side->uid());
      } else {
        made_[side->uid()] = match;
      }
      made.set_ticket(tickets.at(side->uid()));
      side->tell(pb::CSQualifyingCmd_Match, made);
    }
  }

  void settle(const Player& player, MadeMatch& match) {
    const auto [winner, surrender] = match.settlement.outcome();
    Report report;
    for (std::size_t index = 0; index < match.uids.size(); ++index) {
      const Uid uid = match.uids[index];
      ReportPlayer& entry = index == 0 ? *report.mutable_attack() : *report.mutable_defend();
      describeReportPlayer(match.sides[index], entry);
      entry.set_serverid(Accounts(player).listedServerOf(uid));
      if (match.robot && index == 1) continue;
      const Player side = player.other(uid);
      const OverRsp result =
          match.type == DUEL ? duelResult(side, winner, surrender) : account(side, winner, surrender);
      *entry.mutable_overinfo() = result.overinfo();
      side.tell(pb::CSQualifyingCmd_Over, result);
      made_.erase(uid);
    }
    if (match.type == RANKED) keepReport(player, match, std::move(report), winner);
    relay_.close(match.uids[0]);
  }

  static void describeReportPlayer(const MatchPlayer& side, ReportPlayer& entry) {
    entry.set_uid(side.uid());
    entry.set_imageid(side.imageid());
    entry.set_rank(side.rank());
    entry.set_baselv(side.baselv());
    entry.set_name(side.name());
    entry.set_uirankstage(side.uirankstage());
    entry.set_roleid(side.roleid());
    for (const auto& card : side.cardlist().cards())
      *entry.mutable_cardlist()->add_cards()->mutable_baseinfo() = card.baseinfo();
  }

  // The record of the first report that brought one is the match's video; a match that counts as a highlight is listed
  // for its stage.
  static void keepReport(const Player& player, const MadeMatch& match, Report report, Uid winner) {
    const auto& reports = match.settlement.reports();
    const auto with_record =
        std::ranges::find_if(reports, [](const auto& entry) { return !entry.second.record.empty(); });
    if (with_record == reports.end()) return;
    RankedReports& shared = rankedReports(player);
    report.set_seq(shared.next_seq++);
    report.set_time(player.now());
    report.set_winuid(winner);
    report.set_duration(with_record->second.duration);
    videoOf(player, report.seq()).video.set_video(with_record->second.record);
    const bool highlight = std::ranges::any_of(reports, [](const auto& entry) { return entry.second.wonderful > 0; });
    if (highlight) keepHighlight(player, report);
    for (std::size_t index = 0; index < match.uids.size(); ++index) {
      if (match.robot && index == 1) continue;
      keepIn(player, player.other(match.uids[index]).state<RankedRecords>().reports, report, KEPT_REPORTS);
    }
  }

  // A duel counts for nothing: the score stays and no video is kept.
  static OverRsp duelResult(const Player& player, Uid winner, bool surrender) {
    const int score = player.state<Qualifying>().score;
    OverRsp reply;
    reply.set_issurrender(surrender ? 1 : 0);
    OverInfo& info = *reply.mutable_overinfo();
    info.set_score(score);
    info.set_iswin(winner == 0 ? 2 : winner == player.uid() ? 1 : 0);
    info.set_scoreafterfight(score);
    return reply;
  }

  static OverRsp account(const Player& player, Uid winner, bool surrender) {
    Qualifying& state = player.state<Qualifying>();
    const RankBattleRow& stage = stageOf(player.config(), state.score);
    const int result = winner == 0 ? 2 : winner == player.uid() ? 1 : 0;
    const int change = result == 1 ? stage.win_point : result == 0 ? -std::min(LOSS_POINTS, state.score) : 0;
    OverRsp reply;
    reply.set_issurrender(surrender ? 1 : 0);
    OverInfo& info = *reply.mutable_overinfo();
    info.set_score(state.score);
    info.set_scorechange(change);
    info.set_iswin(result);
    state.score += change;
    ++state.games;
    if (result == 1) {
      ++state.wins;
      if (state.daily_day != serverDay(player)) state.win_chests = 0;
      state.daily_wins = winsToday(player) + 1;
      state.daily_day = serverDay(player);
      // The honour is the player's to spend, and only the day's first wins that the VIP level rewards earn it.
      if (state.daily_wins <= vipAllows(player, &VipInfoRow::rank_value_num)) {
        give(player, ITEM_ID_HONOR, WIN_HONOR);
        state.honor += WIN_HONOR;
        info.set_honor(WIN_HONOR);
      }
      const int second = secondOfDay(player);
      const ConfigReader& config = player.config();
      if (second >= config.param(Param::QUALIFYING_PERIOD_START) &&
          second <= config.param(Param::QUALIFYING_PERIOD_END)) {
        state.evening_win_day = serverDay(player);
      }
      state.best_streak = std::max(state.best_streak, ++state.win_streak);
    } else {
      state.win_streak = 0;
    }
    const int now_stage = stageOf(player.config(), state.score).id;
    state.season_highest_stage = std::max(state.season_highest_stage, now_stage);
    state.all_highest_stage = std::max(state.all_highest_stage, now_stage);
    info.set_consecutivewintimes(state.win_streak);
    info.set_winrewardtimesdaily(winsToday(player));
    info.set_scoreafterfight(state.score);
    countTask(player, TASK_TYPE::BATTLE_QUALIFYING);
    return reply;
  }

  DevServer& server_;
  FightRelay relay_;
  std::deque<Waiting> queue_;
  std::map<Uid, std::shared_ptr<MadeMatch>> made_;
  std::int64_t season_seen_ = 0;
};

// A listed report's time is the seconds since its match, which the lists keep as the moment it was played.
void listReport(const Call& call, Report report, ReportList& list) {
  report.set_time(call.now() - report.time());
  *list.add_reports() = std::move(report);
}

void selfReports(Call& call, GetSelfReportRsp& reply) {
  for (const Report& report : call.state<RankedRecords>().reports)
    listReport(call, report, *reply.mutable_reportlist());
}

void reportVideo(Call& call, const GetReportVideoReq& request, GetReportVideoRsp& reply) {
  require(request.uiseq() > 0, ERR_ILLEGAL_REQ);
  rankedReports(call);
  const RankedVideo* video = call.other(-request.uiseq()).existing<RankedVideo>();
  require(video && !video->video.video().empty(), ERR_ILLEGAL_REQ);
  reply = video->video;
}

void highlights(Call& call, const GetWonderfulReportReq& request, GetWonderfulReportRsp& reply) {
  reply.set_stage(request.stage());
  for (const Report& report : call.shared<RankedReports>().highlights) {
    if (highlightStage(report) == request.stage()) {
      listReport(call, report, *reply.mutable_reportlist());
    }
  }
}

void installRelay(DevServer& server, const std::shared_ptr<Ranked>& ranked) {
  using namespace pb::qfight;
  server.on(
      pb::CSQFightCmd_LoadingOver,
      [ranked](Call& call, const LoadingOverReq& request, LoadingOverRsp& reply) {
        const auto holder = ranked->relay().holderOf(request.ticket());
        if (!holder && call.link && ++call.link->failed_logins >= WRONG_TICKETS) {
          logWarn("[stand-in] A fight link that offered {} wrong tickets was closed", WRONG_TICKETS);
          call.link->close();
        }
        require(holder.has_value(), RESULT_NOT_SIGNED_IN);
        call.signIn(*holder);
        ranked->relay().loaded(*holder, *reply.mutable_fightinfo());
      },
      Access::ANYONE);
  server.on(pb::CSQFightCmd_Action, [ranked](Call& call, const ActionReq& request, auto&) {
    call.leaveUnanswered();
    ranked->relay().act(call.uid(), request.action());
  });
  server.on(pb::CSQFightCmd_Emotion, [ranked](Call& call, const EmotionReq& request, auto&) {
    call.leaveUnanswered();
    ranked->relay().emote(call.uid(), request.emotionid());
  });
  server.on(pb::CSQFightCmd_LoadingCancel, [](Call& call, const auto&, auto&) { call.leaveUnanswered(); });
  server.on(pb::CSQFightCmd_GetActionList, [ranked](Call& call, const auto&, GetActionListRsp& reply) {
    ranked->relay().loaded(call.uid(), *reply.mutable_fightinfo());
  });
}

}  // namespace
void installQualifying(DevServer& server) {
  // The server outlives its handlers, which share this.
  auto ranked = std::make_shared<Ranked>(server);
  server.on(pb::CSQualifyingCmd_GetSelfReport,
            [](Call& call, const auto&, GetSelfReportRsp& reply) { selfReports(call, reply); });
  server.on(pb::CSQualifyingCmd_GetReportVideo, reportVideo);
  server.on(pb::CSQualifyingCmd_GetWonderfulReport, highlights);
  server.on(pb::CSQualifyingCmd_Match, [ranked](Call& call, const auto&, auto&) { ranked->match(call); });
  server.on(pb::CSQualifyingCmd_MatchCancel, [ranked](Call& call, const auto&, auto&) { ranked->cancel(call); });
  server.on(pb::CSQualifyingCmd_Over,
            [ranked](Call& call, const OverReq& request, auto&) { ranked->over(call, request); });
  server.onTick([ranked](double elapsed) { ranked->tick(elapsed); });
  // The acting player's fight link falls silent, as one lost on the way: the client reconnects and catches up.
  server.onControl("fight-silence",
                   [&server](DevServer::Words) { server.silenceLinks(PVP_NAME, server.requireActingPlayer()); });
  // The acting player's fight link is hung up: the client sees it closed at once and reconnects.
  server.onControl("fight-cut",
                   [&server](DevServer::Words) { server.cutLinks(PVP_NAME, server.requireActingPlayer()); });
  // ranked-highlight STAGE: the acting player's last ranked match is listed among the highlights of that stage.
  server.onControl("ranked-highlight", [&server](DevServer::Words words) {
    const auto stage = words.size() == 1 ? parseNumber<int>(words[0]) : std::nullopt;
    if (!stage) throw std::invalid_argument("usage: ranked-highlight STAGE");
    bool listed = false;
    server.actForControl([stage = *stage, &listed](const Player& player) {
      const std::vector<Report>& own = player.state<RankedRecords>().reports;
      if (own.empty()) return;
      Report highlight = own.back();
      highlight.mutable_attack()->set_uirankstage(stage);
      highlight.mutable_defend()->set_uirankstage(stage);
      keepHighlight(player, std::move(highlight));
      listed = true;
    });
    if (!listed) throw std::invalid_argument("the acting player has played no ranked match");
  });
  installRelay(server, ranked);
  installDuels(server, [ranked](const Player& inviter, const Player& invited) { ranked->makeDuel(inviter, invited); });
  installCardDrafting(
      server, {.make =
                   [ranked](const Player& attacker, MatchPlayer attack, const Player& defender, MatchPlayer defend) {
                     ranked->makeDraft(attacker, std::move(attack), defender, std::move(defend));
                   },
               .close = [ranked](Uid uid) { ranked->relay().close(uid); }});
}

}  // namespace tarvo::devserver