/*
 * Runs each player through a drafting tournament: an entry fee, card choices from weighted random
 * offers until the deck is full, matches until enough wins or losses, and a chest that leads back
 * to the start. The handlers registered at the bottom check the stage stored in the player's
 * DraftRun and then move it on, so the commands work only in that order. One Drafting object,
 * shared by the handlers, pairs players and gathers the two reports of a match; a reported result
 * goes into the run, and a highlight video into a store common to all players.
 */
#include "devserver/card_drafting.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "config/id_ranges.h"
#include "config/tables/choose_card_data_config.h"
#include "config/tables/choose_card_reward_config.h"
#include "config/tables/daily_sys_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/unit_info_config.h"
#include "devserver/accounts.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/results.h"
#include "proto/card_drafting.h"

namespace tarvo::devserver {
namespace {

using namespace pb::card_drafting;

// A run moves from PRE to CHOOSE_CARD in startRun, to FIGHT in choose, to AWARD in countResult or
// by giving up, and back to PRE in openChest. CLOSE is not written into a run; shownState makes it
// up for the reply. The numbers are sent to the client and kept in the player's state, so they
// cannot be renumbered freely.
enum State : int { CLOSE = -1, PRE = 0, CHOOSE_CARD = 1, FIGHT = 2, AWARD = 3 };

constexpr int CARD_DRAFTING_SYSTEM = 1;
constexpr int OFFERED = 3;
// The lord is not counted, so a full deck holds up to 21 ids.
constexpr int MOST_CARDS = 20;
constexpr int RUN_LOSSES = 3;  // the third loss ends a run
// Also the highest win count for which openChest reads a reward row.
constexpr int RUN_WINS = 12;
constexpr int DAY = 86400;
constexpr std::size_t KEPT_REPORTS = 30;
constexpr std::size_t LISTED = 50;

// A player's run and records.
struct DraftRun {
  int state = PRE;
  std::vector<int> cards;  // drafted, the lord among them
  // Kept until one of its cards is chosen, so that asking again shows the same cards and not a new
  // draw.
  std::vector<int> offer;
  std::uint32_t results = 0;  // bit k: the k-th match was won
  int matches = 0;            // won and lost; draws are not counted
  int chest = 0;              // 1 while the run's chest waits
  int gift_day = -1;          // the server day on which the ticket gift was taken
  int total_wins = 0;
  int best_wins = 0;
  std::vector<int> best_cards;
  TARVO_STORED(DraftRun, state, cards, offer, results, matches, chest, gift_day, total_wins, best_wins, best_cards)

  int losses() const {
    // A loss is a 0 bit below the match count: results 0b101 after 4 matches means 2 losses, and
    // so 2 wins. The loop stops at 32 because results has no more bits, and a longer shift would
    // be undefined.
    int lost = 0;
    for (int k = 0; k < std::min(matches, 32); ++k) lost += (results >> k & 1U) == 0 ? 1 : 0;
    return lost;
  }
  int wins() const { return matches - losses(); }
};

// The highlight videos of all players.
struct DraftReports {
  // Numbers only go up, so a dropped report's number is not given to a later one.
  std::int64_t next_seq = 1;
  std::vector<Report> reports;
  // Keyed by the report's seq; keepReport adds and drops the two together.
  std::map<std::int64_t, WonderfulVideoRsp> videos;  // a message, as the store keeps bytes only so
  TARVO_STORED(DraftReports, next_seq, reports, videos)
};

// The row holds the opening weekdays, the hours and the lowest level, and the feature cannot
// answer those questions without it.
const DailySysRow& openRow(const Player& player) {
  return required(player.config().read(DAILY_SYS_CONFIG, CARD_DRAFTING_SYSTEM));
}

// The weekdays of the evenings where journeys play: Tuesdays and the weekend, so that their Thursday is no drafting
// day and its advert does not stand over the town at every sign-in.
constexpr std::string_view JOURNEY_DAYS = "3_7_1";

// The weekdays come from the table unless the stand-in is told others, as a journey may be.
void serveDays(DevServer& server, std::string_view days) {
  const DailySysRow* shipped = server.config().read(DAILY_SYS_CONFIG, CARD_DRAFTING_SYSTEM);
  // Works on a copy in which only the weekdays change, so the hours and the level of the present
  // row stay in force. Without a row, the new one has just its id and the weekdays set.
  DailySysRow row = shipped ? *shipped : DailySysRow{.sys_id = CARD_DRAFTING_SYSTEM};
  row.open_day = days;
  server.overrideRow(DAILY_SYS_CONFIG, row);
}

// The window is half-open and counted in seconds of the server's local day: open_time1 36000 with
// value_time1 7200 is open from 10:00:00 to 11:59:59. As the count starts again at 0 each
// midnight, a window ends there at the latest.
bool isOpenNow(const Player& player) {
  const DailySysRow& row = openRow(player);
  const int second = static_cast<int>((player.now() + DevServer::TIME_ZONE) % DAY);
  return opensToday(player, row.open_day) && second >= row.open_time1 && second < row.open_time1 + row.value_time1;
}

// A spell and a hero each point to a unit, and that unit's power is the price. When no unit is
// found the result is 0, which candidates takes as a reason to leave the card out.
int costOf(const ConfigReader& config, int card_id) {
  int unit_id = 0;
  if (utils::inMagicIdRange(card_id)) {
    if (const MagicDataRow* magic = config.read(MAGIC_DATA_CONFIG, card_id)) unit_id = magic->unit_id;
  } else if (const HeroDataRow* hero = config.read(HERO_DATA_CONFIG, card_id)) {
    unit_id = hero->unit_id;
  }
  const UnitInfoRow* unit = config.read(UNIT_INFO_CONFIG, unit_id);
  return unit ? unit->power : 0;
}

// The lord is free and takes nothing from the cost cap.
int deckCost(const ConfigReader& config, const DraftRun& run) {
  int cost = 0;
  for (const int id : run.cards) {
    if (!utils::isLairdIdRange(id)) cost += costOf(config, id);
  }
  return cost;
}

bool hasLord(const DraftRun& run) { return std::ranges::any_of(run.cards, utils::isLairdIdRange); }

// What may be offered next: lords until one is chosen, then the cards that still fit, each up to its limit.
std::vector<const ChooseCardDataRow*> candidates(const Player& player, const DraftRun& run) {
  const ConfigReader& config = player.config();
  // While there is no lord only lords pass the filter, and afterwards only other cards, so one
  // offer never mixes the two.
  const bool lord = !hasLord(run);
  // With a cap of 100 and a deck that costs 93, room is 7: a card of 7 still fits and one of 8
  // does not.
  const int room = config.param(Param::CARD_DRAFT_COST_CAP) - deckCost(config, run);
  const auto cards = std::ranges::count_if(run.cards, [](int id) { return !utils::isLairdIdRange(id); });
  std::vector<const ChooseCardDataRow*> fitting;
  for (const ChooseCardDataRow& row : config.rows(CHOOSE_CARD_DATA_CONFIG)) {
    if (utils::isLairdIdRange(row.card_id) != lord) continue;
    if (!lord) {
      const int cost = costOf(config, row.card_id);
      // A card without a price is refused, as it would otherwise slip past the cost cap.
      if (cards >= MOST_CARDS || cost <= 0 || cost > room) continue;
      // A limit of 0 in the table counts as 1, so such a card can still be drafted once.
      if (std::ranges::count(run.cards, row.card_id) >= std::max(1, row.card_limit)) continue;
    }
    fitting.push_back(&row);
  }
  // Once a lord is chosen, an empty result means that the deck is finished, either full or with
  // nothing left that fits. choose relies on this to start the fights.
  return fitting;
}

// Up to three different cards, each drawn by its chance.
std::vector<int> drawOffer(const Player& player, const DraftRun& run) {
  std::vector<const ChooseCardDataRow*> pool = candidates(player, run);
  std::vector<int> offer;
  // A pool of fewer than three cards gives a shorter offer, and an empty pool an empty one.
  while (std::ssize(offer) < OFFERED && !pool.empty()) {
    int total = 0;
    // A chance below 1 weighs 1, so the total is positive and every card in the pool can be drawn.
    // The walk below must use the same weights, or it could run past the end of the pool.
    for (const ChooseCardDataRow* row : pool) total += std::max(1, row->chance);
    // With chances 5, 3 and 2 the roll is 0 to 9. A roll of 6 becomes 1 after the first card and
    // -2 after the second, which is picked.
    int roll = player.server().randomInt(0, total - 1);
    auto picked = pool.begin();
    while ((roll -= std::max(1, (*picked)->chance)) >= 0) ++picked;
    offer.push_back((*picked)->card_id);
    // Taking the card out keeps it from appearing twice in one offer; the total is summed again
    // for the next draw.
    pool.erase(picked);
  }
  return offer;
}

// Only a run that has not begun is shown as closed. One that is under way keeps its real state
// outside the hours, so its cards can still be chosen and its chest opened, though match itself
// asks for the hours again.
int shownState(const Player& player, const DraftRun& run) {
  return run.state == PRE && !isOpenNow(player) ? CLOSE : run.state;
}

// Level and hours are checked before anything is paid, so a refused start costs nothing. A ticket
// is used up first, and diamonds are charged only when none is held.
void startRun(const Player& player, DraftRun& run) {
  require(levelOf(player) >= openRow(player).open_lv, ERR_LEVEL_NOT_ENOUGH);
  require(isOpenNow(player), ERR_ACTIVITY_NOT_OPEN);
  if (held(player, ITEM_ID_CD_TICKET) > 0) {
    pay(player, ITEM_ID_CD_TICKET, 1);
  } else {
    pay(player, ITEM_ID_DIAMOND, player.config().param(Param::CARD_DRAFT_PRICE));
  }
  const int best = run.best_wins;
  const std::vector<int> best_cards = run.best_cards;
  // The fresh run drops the old cards, offer, results and chest. The records are carried over by
  // hand, and so is gift_day, without which a new run would allow a second gift on the same day. A
  // new field that must outlive a run has to be added here.
  run = DraftRun{.state = CHOOSE_CARD,
                 .gift_day = run.gift_day,
                 .total_wins = run.total_wins,
                 .best_wins = best,
                 .best_cards = best_cards};
}

// Positive is a win, negative a loss, and a draw changes nothing. A result that arrives after the
// run has ended or been given up is ignored, so it cannot alter a chest already earned.
void countResult(DraftRun& run, int result) {
  if (result == 0 || run.state != FIGHT) return;
  if (result > 0) {
    // The bit is that of the match being counted, so it must be set before matches goes up: a win
    // after 3 matches sets bit 3, and matches becomes 4. A loss just leaves its bit at 0.
    if (run.matches < 32) run.results |= 1U << run.matches;
    ++run.total_wins;
  }
  ++run.matches;
  // The two limits end a run after 14 counted matches at the latest, for example with 12 wins and
  // 2 losses, well within the bits of results.
  if (run.losses() >= RUN_LOSSES || run.wins() >= RUN_WINS) {
    run.state = AWARD;
    run.chest = 1;
  }
}

// A drafting match from its making to both reports.
struct DraftMatch {
  // Both arrays have the same order: index 0 is the player who was waiting, index 1 the one who
  // came second. The sides are taken when the match is made, so a report shows the decks as they
  // were then.
  std::array<Uid, 2> uids{};
  std::array<pb::qualifying::MatchPlayer, 2> sides{};
  // Those whose result is in, by their own report or through the rival's surrender. The match is
  // closed when both are here.
  std::set<Uid> reported;
  bool filmed = false;  // one video a match, whichever side sends it first
};

// The queue and the made matches live in this object alone and are not among the stored fields,
// unlike the runs they serve. The handlers share its ownership, so it lasts as long as they do.
class Drafting {
 public:
  explicit Drafting(DraftMatches matches) : matches_(std::move(matches)) {}

  void match(Call& call) {
    DraftRun& run = call.state<DraftRun>();
    require(run.state == FIGHT, ERR_ILLEGAL_REQ);
    require(isOpenNow(call), ERR_ACTIVITY_NOT_OPEN);
    // A player who asks twice would otherwise be paired with himself.
    leave(call.uid());
    const auto online = call.server().playersOnline(GAME_NAME);
    std::erase_if(queue_, [&](Uid uid) { return std::ranges::find(online, uid) == online.end(); });
    // Someone is queued only when nobody else waits, so the queue never holds more than one
    // player.
    if (queue_.empty()) {
      queue_.push_back(call.uid());
      return;
    }
    const Player rival = call.other(queue_.front());
    queue_.pop_front();
    const auto made = std::make_shared<DraftMatch>(
        DraftMatch{.uids = {rival.uid(), call.uid()}, .sides = {describeSide(rival), describeSide(call)}});
    // Both players point to the same object, so each one's report sees what the other has already
    // sent.
    made_[rival.uid()] = made_[call.uid()] = made;
    matches_.make(rival, made->sides[0], call, made->sides[1]);
  }

  void leave(Uid uid) { std::erase(queue_, uid); }

  // Each player reports a match once: the entry in made_ goes at the end, and a further report is
  // refused.
  void fightOver(Call& call, const FightOverReq& request, FightOverRsp& reply) {
    const auto found = made_.find(call.uid());
    require(found != made_.end(), ERR_ILLEGAL_REQ);
    // A copy of the pointer, as the entry it comes from is erased below while the match is still
    // needed.
    const std::shared_ptr<DraftMatch> match = found->second;
    const bool surrender = request.issurrender() != 0;
    // A surrender is a loss whatever result is sent with it. Other values are cut to the range -1
    // to 1, so 5 counts as a plain win.
    const int result = surrender ? -1 : std::clamp(request.result(), -1, 1);
    DraftRun& run = call.state<DraftRun>();
    countResult(run, result);
    match->reported.insert(call.uid());
    // The first side that sends a video sets the flag. An empty video does not touch it, so the
    // other side can still supply one.
    if (!request.video().empty() && !std::exchange(match->filmed, true)) keepReport(call, *match, request, result);
    const Uid rival_uid = match->uids[0] == call.uid() ? match->uids[1] : match->uids[0];
    // If the rival has already reported, his result stands and must not be counted a second time.
    if (surrender && !match->reported.contains(rival_uid)) {
      // The rival wins at once and is told so, unasked.
      const Player rival = call.other(rival_uid);
      DraftRun& theirs = rival.state<DraftRun>();
      countResult(theirs, 1);
      match->reported.insert(rival_uid);
      FightOverRsp told;
      told.set_issurrender(1);
      told.set_stat(theirs.state);
      rival.tell(pb::CSChooseCardCmd_FightOver, told);
    }
    made_.erase(call.uid());
    // After a surrender this is true at once, and the rival's entry is still present. Erasing it
    // makes his own later report fail instead of counting again.
    if (match->reported.size() == 2) {
      made_.erase(rival_uid);
      matches_.close(call.uid());
    }
    // The reporter gets 0 even after his own surrender; the 1 goes only into the message told to
    // the rival.
    reply.set_issurrender(0);
    reply.set_stat(run.state);
  }

 private:
  // The drafted cards are described by id alone, without the levels or gear of the player's own
  // collection. The lord appears among them and is also named separately.
  static pb::qualifying::MatchPlayer describeSide(const Player& player) {
    pb::qualifying::MatchPlayer side;
    const pb::RoleInfo role = describeRole(player);
    side.set_uid(player.uid());
    side.set_imageid(role.image());
    side.set_baselv(role.level());
    side.set_playerlv(role.level());
    side.set_name(role.name());
    side.set_uirankstage(1);
    side.set_roleid(player.state<Role>().role);
    for (const int id : player.state<DraftRun>().cards) {
      side.mutable_cardlist()->add_cards()->mutable_baseinfo()->set_id(id);
      if (utils::isLairdIdRange(id)) side.mutable_cardlist()->set_usinglordid(id);
    }
    return side;
  }

  static void keepReport(const Player& player, const DraftMatch& match, const FightOverReq& request, int result) {
    DraftReports& shared = player.shared<DraftReports>();
    const Uid rival = match.uids[0] == player.uid() ? match.uids[1] : match.uids[0];
    Report report;
    report.set_seq(shared.next_seq++);
    report.set_time(player.now());
    // A draw leaves 0 as the winner. If player 7 reports -1 against player 9, the winner is 9.
    report.set_winuid(result > 0 ? player.uid() : result < 0 ? rival : 0);
    report.set_duration(request.duration());
    for (std::size_t index = 0; index < 2; ++index) {
      const auto& side = match.sides[index];
      ReportPlayer& entry = index == 0 ? *report.mutable_player1() : *report.mutable_player2();
      entry.set_uid(side.uid());
      entry.set_image(side.imageid());
      entry.set_name(side.name());
      entry.set_level(side.playerlv());
      entry.set_server(Accounts(player).listedServerOf(side.uid()));
      for (const auto& card : side.cardlist().cards()) entry.add_cards(card.baseinfo().id());
    }
    // The video is stored first because the report is moved away on the next line and its seq must
    // not be read afterwards.
    shared.videos[report.seq()].set_video(request.video());
    shared.reports.push_back(std::move(report));
    // Reports are added in order, so the front is the oldest. Its video is erased while the front
    // can still tell the seq.
    if (shared.reports.size() > KEPT_REPORTS) {
      shared.videos.erase(shared.reports.front().seq());
      shared.reports.erase(shared.reports.begin());
    }
  }

  DraftMatches matches_;
  std::deque<Uid> queue_;
  std::map<Uid, std::shared_ptr<DraftMatch>> made_;
};

void fetch(Call& call, FetchRsp& reply) {
  const DraftRun& run = call.state<DraftRun>();
  reply.set_stat(shownState(call, run));
  reply.set_binchest(run.chest);
  // The reply's field is signed; the bits themselves stay the same.
  reply.set_binresult(static_cast<std::int32_t>(run.results));
  reply.set_challengecnt(run.matches);
  for (const int id : run.cards) reply.add_cardid(id);
  for (const int id : run.offer) reply.add_cachecardid(id);
}

// The first request of a run also pays for it and starts it. During the draft the same command
// just shows the offer, and in the later states it is refused.
void randCard(Call& call, RandCardRsp& reply) {
  DraftRun& run = call.state<DraftRun>();
  if (run.state == PRE) startRun(call, run);
  require(run.state == CHOOSE_CARD, ERR_ILLEGAL_REQ);
  if (run.offer.empty()) run.offer = drawOffer(call, run);
  reply.set_stat(run.state);
  for (const int id : run.offer) reply.add_cardid(id);
}

void choose(Call& call, const ChooseReq& request, StatRsp& reply) {
  DraftRun& run = call.state<DraftRun>();
  // Only a card from the present offer is accepted, so a client cannot pick freely from the table.
  require(run.state == CHOOSE_CARD && std::ranges::count(run.offer, request.cardid()) > 0, ERR_ILLEGAL_REQ);
  // Keeps the deck to a single lord.
  if (utils::isLairdIdRange(request.cardid())) std::erase_if(run.cards, utils::isLairdIdRange);
  run.cards.push_back(request.cardid());
  // Makes the next randCard draw anew, and a repeat of the same choice fail.
  run.offer.clear();
  // Without a lord, an empty pool would only say that no lord can be offered, not that the deck is
  // complete.
  if (hasLord(run) && candidates(call, run).empty()) {
    run.state = FIGHT;
    run.results = 0;
    run.matches = 0;
  }
  reply.set_stat(run.state);
}

void openChest(Call& call, OpenChestRsp& reply) {
  DraftRun& run = call.state<DraftRun>();
  require(run.state == AWARD && run.chest == 1, ERR_ILLEGAL_REQ);
  const ConfigReader& config = call.config();
  // Wins run from 0, after a run given up early, to 12, and the table needs a row for each.
  const int wins = std::min(run.wins(), RUN_WINS);
  const ChooseCardRewardRow& reward = required(config.read(CHOOSE_CARD_REWARD_CONFIG, wins));
  *reply.mutable_list() = giveDrop(call, reward.drop_id);
  // Must come before the cards are cleared, as the deck is copied here. An equal score keeps the
  // earlier deck.
  if (wins > run.best_wins) {
    run.best_wins = wins;
    run.best_cards = run.cards;
  }
  run.state = PRE;
  run.chest = 0;
  run.cards.clear();
  reply.set_stat(shownState(call, run));
}

void starList(Call& call, StarListRsp& reply) {
  std::vector<std::pair<Uid, DraftRun>> runs;
  // The runs are copied, since the same list is sorted twice in different orders.
  for (const Uid uid : call.everyoneWith<DraftRun>()) runs.emplace_back(uid, call.other(uid).state<DraftRun>());
  const auto describe = [&](Uid uid, auto& row) {
    const pb::RoleInfo role = describeRole(call.other(uid));
    row.set_name(role.name());
    row.set_level(role.level());
    row.set_image(role.image());
    row.set_uid(uid);
    row.set_server(Accounts(call).listedServerOf(uid));
  };
  // Best wins change only when a chest is opened, so a run in progress does not show in this list
  // yet, while total wins grow with each match.
  std::ranges::stable_sort(runs, std::greater{}, [](const auto& entry) { return entry.second.best_wins; });
  for (const auto& [uid, run] : runs) {
    if (run.best_wins <= 0 || std::cmp_greater_equal(reply.win9list().win9_size(), LISTED)) continue;
    Win9& row = *reply.mutable_win9list()->add_win9();
    describe(uid, row);
    row.set_wintimes(run.best_wins);
    for (const int id : run.best_cards) row.add_cardids(id);
  }
  // The sort is stable over the order left by the first one, so players with equal total wins
  // stand by their best run.
  std::ranges::stable_sort(runs, std::greater{}, [](const auto& entry) { return entry.second.total_wins; });
  for (const auto& [uid, run] : runs) {
    if (run.total_wins <= 0 || std::cmp_greater_equal(reply.cumuwinlist().cumuwin_size(), LISTED)) continue;
    CumuWin& row = *reply.mutable_cumuwinlist()->add_cumuwin();
    describe(uid, row);
    // The row is already added, so the first gets 1. Equal totals still get different ranks.
    row.set_rank(reply.cumuwinlist().cumuwin_size());
    row.set_cumuwintimes(run.total_wins);
    // A caller who is not listed gets no rank, though his own total is always sent.
    if (uid == call.uid()) reply.set_selfrank(row.rank());
  }
  reply.set_selfcumuwintimes(call.state<DraftRun>().total_wins);
}

// The list goes out without the videos, which are asked for one at a time by seq. A seq whose
// video has been dropped is refused.
void installReports(DevServer& server) {
  server.on(pb::CSChooseCardCmd_WonderfulReport, [](Call& call, const auto&, WonderfulReportRsp& reply) {
    for (const Report& report : call.shared<DraftReports>().reports) *reply.add_reports() = report;
  });
  server.on(pb::CSChooseCardCmd_WonderfulVideo,
            [](Call& call, const WonderfulVideoReq& request, WonderfulVideoRsp& reply) {
              const DraftReports& shared = call.shared<DraftReports>();
              const auto video = shared.videos.find(request.seq());
              require(video != shared.videos.end(), ERR_ILLEGAL_REQ);
              reply = video->second;
            });
}

void installGift(DevServer& server) {
  server.on(pb::CSChooseCardCmd_FetchGift, [](Call& call, const auto&, StatRsp& reply) {
    const bool open = levelOf(call) >= openRow(call).open_lv;
    // 0 means the level is too low, 1 that the gift can be taken, and 2 that it was taken today.
    // The drafting hours play no part.
    reply.set_stat(!open ? 0 : call.state<DraftRun>().gift_day == serverDay(call) ? 2 : 1);
  });
  server.on(pb::CSChooseCardCmd_RecvGift, [](Call& call, const auto&, RecvGiftRsp& reply) {
    DraftRun& run = call.state<DraftRun>();
    require(levelOf(call) >= openRow(call).open_lv, ERR_LEVEL_NOT_ENOUGH);
    require(run.gift_day != serverDay(call), ERR_ALREADY_CLAIMED);
    // Stored as a day number, so the gift comes back by itself when the server day changes.
    run.gift_day = serverDay(call);
    *reply.mutable_list() = giveDrop(call, call.config().param(Param::CARD_DRAFT_TICKET_DROP));
  });
}

}  // namespace

void installCardDrafting(DevServer& server, DraftMatches matches) {
  auto drafting = std::make_shared<Drafting>(std::move(matches));
  server.on(pb::CSChooseCardCmd_FetchStat,
            [](Call& call, const auto&, StatRsp& reply) { reply.set_stat(shownState(call, call.state<DraftRun>())); });
  server.on(pb::CSChooseCardCmd_Fetch, [](Call& call, const auto&, FetchRsp& reply) { fetch(call, reply); });
  server.on(pb::CSChooseCardCmd_RandCard, [](Call& call, const auto&, RandCardRsp& reply) { randCard(call, reply); });
  server.on(pb::CSChooseCardCmd_Choose, choose);
  server.on(pb::CSChooseCardCmd_Match, [drafting](Call& call, const auto&, auto&) { drafting->match(call); });
  // Takes the player out of the queue but does not undo a match already made.
  server.on(pb::CSChooseCardCmd_MatchCancel,
            [drafting](Call& call, const auto&, auto&) { drafting->leave(call.uid()); });
  server.on(pb::CSChooseCardCmd_FightOver, [drafting](Call& call, const FightOverReq& request, FightOverRsp& reply) {
    drafting->fightOver(call, request, reply);
  });
  server.on(pb::CSChooseCardCmd_GiveUp, [drafting](Call& call, const auto&, StatRsp& reply) {
    DraftRun& run = call.state<DraftRun>();
    require(run.state == FIGHT, ERR_ILLEGAL_REQ);
    // Otherwise a player whose run is over could still be paired from the queue.
    drafting->leave(call.uid());
    // The wins so far still decide the chest. A match under way can be reported afterwards, but no
    // longer counts for this run.
    run.state = AWARD;
    run.chest = 1;
    reply.set_stat(run.state);
  });
  server.on(pb::CSChooseCardCmd_OpenChest,
            [](Call& call, const auto&, OpenChestRsp& reply) { openChest(call, reply); });
  server.on(pb::CSChooseCardCmd_StarList, [](Call& call, const auto&, StarListRsp& reply) { starList(call, reply); });
  server.onSignOut(GAME_NAME, [drafting](const Player& player) { drafting->leave(player.uid()); });
  installReports(server);
  installGift(server);
  if (server.options().journey_calendar) serveDays(server, JOURNEY_DAYS);
  // Takes exactly one word, the weekdays in the form of JOURNEY_DAYS, such as 3_7_1.
  server.onControl("drafting", [&server](DevServer::Words words) {
    if (words.size() != 1) throw std::invalid_argument("usage: drafting DAYS");
    serveDays(server, words[0]);
  });
}

}  // namespace tarvo::devserver
