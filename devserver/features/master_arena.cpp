// The master arena's server: a ladder of robots and players, three attack and three defence lines a player, attempts
// a day with purchases priced by their number, rivals with a cool-down, master coins earned by the hour at the rate of
// the player's place, and a log of best-of-three fights with their record sets.
#include "proto/master_arena.h"

#include <algorithm>
#include <array>
#include <set>

#include "config/economy_codes.h"
#include "config/id_ranges.h"
#include "config/tables/buy_master_arena_num_config.h"
#include "config/tables/deck_info_config.h"
#include "config/tables/master_arena_reward.h"
#include "config/tables/master_arena_robots.h"
#include "config/tables/param_base_config.h"
#include "config/tables/server_name_config.h"
#include "config/tables/vip_info_config.h"
#include "devserver/accounts.h"
#include "devserver/arena.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/treasures.h"

namespace tarvo::devserver {

using namespace pb::master_arena;

namespace {

constexpr int RIVALS = 3;
constexpr int COINS_WON = 40;
constexpr int COINS_LOST = 10;
constexpr int COIN_RATE = 2;  // rows of MA_REWARD_CONFIG that give coins by the hour

using Lines = MatchLines;

// One player's arena state. Handlers reach their own through masterOf, which starts the coin clock
// and renews the daily counts before they are read.
struct MasterArena {
  Lines attack{};
  Lines defend{};
  int day = 0;
  int used = 0;
  int bought = 0;
  std::int64_t coins_since = 0;  // coins accrue from then at the place's rate
  int coins_banked = 0;          // earned at earlier places
  // Only shown to the client; the count of coins runs from `coins_since`.
  std::int64_t coins_fetched = 0;
  std::int64_t rivals_changed = 0;
  // Empty means that a new draw is due, which describeRivals makes.
  std::vector<Uid> rivals;
  // The rival of the fight that was started and not yet ended, 0 when there is none.
  Uid fighting = 0;
  std::vector<ArenaLogEntry> log;

  TARVO_STORED(MasterArena, attack, defend, day, used, bought, coins_since, coins_banked, coins_fetched, rivals_changed,
               rivals, fighting, log)
};

}  // namespace

// The ladder is shared by the players and filled with the configured robots on first use. An empty
// ladder is the sign that this has not happened yet; robots without a positive rank stay off it.
MasterLadder& masterLadder(const Player& player) {
  MasterLadder& ladder = player.shared<MasterLadder>();
  if (ladder.by_rank.empty()) {
    for (const MasterArenaRobotsRow& row : player.config().rows(MA_ROBOTS_CONFIG)) {
      if (row.robot_rank > 0) ladder.by_rank.emplace(row.robot_rank, row.robot_id);
    }
  }
  return ladder;
}

void describeLines(const MatchLines& lines, DeckSet& out) {
  for (int line = 0; line < MATCH_LINES; ++line) {
    DeckSet::Line& entry = *out.add_decks();
    entry.set_id(line + 1);
    entry.mutable_cardidlist()->Add(lines[line].cards.begin(), lines[line].cards.end());
    entry.set_lordid(lines[line].lord);
  }
}

MatchLines checkedLines(const Player& player, const DeckSet& set) {
  MatchLines lines{};
  std::set<int> placed;
  std::set<int> lords;
  for (const DeckSet::Line& entry : set.decks()) {
    require(entry.id() >= 1 && entry.id() <= MATCH_LINES, ERR_ILLEGAL_REQ);
    ArenaDeck& line = lines[entry.id() - 1];
    line = {.cards = {entry.cardidlist().begin(), entry.cardidlist().end()}, .lord = entry.lordid()};
    checkDeck(player, line);
    for (const int id : line.cards) require(placed.insert(id).second, ERR_ILLEGAL_REQ);
    // Lord 0 stands for no lord and may therefore repeat.
    if (line.lord != 0) require(lords.insert(line.lord).second, ERR_ILLEGAL_REQ);
  }
  return lines;
}

namespace {

MasterLadder& ladderOf(const Player& player) { return masterLadder(player); }

int rankOf(const Player& player, Uid uid) { return placeOf(ladderOf(player).by_rank, uid); }

int ownRank(const Player& player) { return placeOrBottom(ladderOf(player).by_rank, player.uid()); }

// Both ends of a row's range belong to it. A place that no row covers earns 0.
int coinRate(const Player& player, int rank) {
  int rate = 0;
  for (const MasterArenaRewardRow& row : player.config().rows(MA_REWARD_CONFIG)) {
    if (row.type == COIN_RATE && row.value_low <= rank && rank <= row.value_high) rate = row.coin_spd;
  }
  return rate;
}

MasterArena& masterOf(const Player& player) {
  MasterArena& master = player.state<MasterArena>();
  // Without this start, the first count would run from time 0 and yield a huge sum.
  if (master.coins_since == 0) master.coins_since = master.coins_fetched = player.now();
  if (dayTurned(player, master.day)) master.used = master.bought = 0;
  return master;
}

// The present place's rate is applied to the whole time since `coins_since`, which is why
// bankCoins must run before a place changes. At 120 coins an hour, 1800 seconds give 60; with 15
// banked, 75 are waiting. Fractions of a coin are dropped.
int coinsWaiting(const Player& player) {
  const MasterArena& master = masterOf(player);
  return master.coins_banked +
         static_cast<int>((player.now() - master.coins_since) * coinRate(player, ownRank(player)) / 3600);
}

// Before the place changes, the coins of the old one are kept.
void bankCoins(const Player& player) {
  MasterArena& master = masterOf(player);
  // coinsWaiting already includes the banked coins, so its result replaces them. The clock is
  // reset only afterwards, or the time since the last start would count for nothing.
  master.coins_banked = coinsWaiting(player);
  master.coins_since = player.now();
}

// With 5 attempts a day, 2 bought and 6 used, 1 is left. Bought attempts lapse with the day, as
// masterOf clears both counts.
int attemptsLeft(const Player& player) {
  const MasterArena& master = masterOf(player);
  return std::max(0, player.config().param(Param::MASTER_ARENA_DAILY_CHALLENGES) + master.bought - master.used);
}

std::string serverName(const Player& player, Uid uid) {
  // A robot has no account, so its server comes from its uid: one ending in 37 is shown on server
  // 38.
  const int server = utils::isRobotID(uid) ? static_cast<int>(uid % 100) + 1 : Accounts(player).serverOf(uid);
  const ServerNameRow* row = player.config().read(SERVER_NAME_CONFIG, server);
  return row ? row->server_name : "";
}

Rival describedAs(const Player& player, Uid uid) {
  Rival rival;
  rival.set_uid(uid);
  rival.set_rank(rankOf(player, uid));
  rival.set_servername(serverName(player, uid));
  if (utils::isRobotID(uid)) {
    // A robot without a row keeps just its uid, rank and server name.
    if (const MasterArenaRobotsRow* robot = player.config().read(MA_ROBOTS_CONFIG, static_cast<int>(uid))) {
      rival.set_lv(robot->robot_level);
      rival.set_name(robot->robot_name);
      rival.set_imageid(robot->robot_res);
    }
    return rival;
  }
  const Role& role = player.other(uid).state<Role>();
  rival.set_lv(role.level);
  rival.set_name(role.name);
  rival.set_imageid(role.head);
  return rival;
}

std::vector<Uid> drawRivals(const Player& player) {
  return drawRivalsAbove(player, ladderOf(player).by_rank, ownRank(player), RIVALS,
                         [&player](Uid uid) { return describedAs(player, uid).imageid(); });
}

void describeRivals(const Player& player, RivalList& out) {
  MasterArena& master = masterOf(player);
  // The draw is stored because startFight accepts only rivals from this list; the client can thus
  // challenge those it was shown.
  if (master.rivals.empty()) master.rivals = drawRivals(player);
  for (const Uid uid : master.rivals) *out.add_rivals() = describedAs(player, uid);
}

void fetchSelf(Call& call, const pb::Pad1&, FetchRsp& reply) {
  const MasterArena& master = masterOf(call);
  reply.set_localrank(ownRank(call));
  reply.set_globalrank(ownRank(call));
  reply.set_mastercoinleft(coinsWaiting(call));
  reply.set_getcoinlasttime(master.coins_fetched);
  reply.set_lefttimes(attemptsLeft(call));
  reply.set_buyattacktimes(master.bought);
  describeRivals(call, *reply.mutable_rivallist());
}

void changeRivals(Call& call, const pb::Pad1&, ChangeRivalRsp& reply) {
  MasterArena& master = masterOf(call);
  // The first change passes at once, as `rivals_changed` starts at 0. A redraw after a won place
  // does not touch this time.
  require(call.now() >= master.rivals_changed + call.config().param(Param::ARENA_REFRESH_COOLDOWN), ERR_TOO_FREQUENT);
  master.rivals_changed = call.now();
  master.rivals = drawRivals(call);
  describeRivals(call, *reply.mutable_rivallist());
}

void buyAttempt(Call& call, const pb::Pad1&, pb::Pad0&) {
  MasterArena& master = masterOf(call);
  require(master.bought < vipAllows(call, &VipInfoRow::master_arena_num), ERR_TIMES_LIMIT);
  // Rows are numbered by purchase: with 2 bought, row 3 gives the price. Running out of rows is
  // refused like reaching the VIP limit.
  const BuyMasterArenaNumRow& price = required(call.config().read(BUY_MA_CONFIG, master.bought + 1), ERR_TIMES_LIMIT);
  pay(call, ITEM_ID_DIAMOND, price.diamond);
  ++master.bought;
}

// Checks the rival, the attack lines and the attempts before it changes anything. The attempt is
// spent here, so a fight that is never ended still costs one, and starting another replaces the
// rival that endFight will accept.
void startFight(Call& call, const PKStarReq& request, PKStarRsp& reply) {
  MasterArena& master = masterOf(call);
  require(std::ranges::find(master.rivals, request.rivaluid()) != master.rivals.end(), ERR_ILLEGAL_REQ);
  require(std::ranges::all_of(master.attack, [](const ArenaDeck& line) { return !line.cards.empty(); }),
          ERR_ILLEGAL_REQ);
  require(attemptsLeft(call) > 0, ERR_TIMES_LIMIT);
  ++master.used;
  master.fighting = request.rivaluid();
  // A robot has no stored lines or cards, so the reply stays empty.
  if (utils::isRobotID(request.rivaluid())) return;
  const Player rival = call.other(request.rivaluid());
  const Lines& lines = rival.state<MasterArena>().defend;
  // Cards and lords of the three lines go into one list, and describeLines then tells which line
  // each belongs to.
  std::vector<int> ids;
  for (const ArenaDeck& line : lines) {
    ids.insert(ids.end(), line.cards.begin(), line.cards.end());
    if (line.lord != 0) ids.push_back(line.lord);
  }
  *reply.mutable_rivalcardlist()->mutable_cards() = describeCards(rival, ids).cards();
  *reply.mutable_rivalcardlist()->mutable_lordlist() = describeLords(rival);
  describeLines(lines, *reply.mutable_rivaldefenddeck());
  *reply.mutable_extrainfoforpvp() = describeTreasures(rival);
}

// Handed to logFight, which can reach a player's log this way without knowing MasterArena.
std::vector<ArenaLogEntry>& logOf(const Player& owner) { return owner.state<MasterArena>().log; }

void endFight(Call& call, const PKEndReq& request, PKEndRsp& reply) {
  MasterArena& master = masterOf(call);
  // The test for 0 keeps a request with rival 0 from matching when no fight is on. The exchange
  // below clears the rival, so the same fight cannot be ended twice.
  require(master.fighting != 0 && master.fighting == request.rivaluid(), ERR_ILLEGAL_REQ);
  const Uid rival_uid = std::exchange(master.fighting, 0);
  const bool won = request.iswin() == 1;
  // Both places are read before the swap, since the log records those the fight began from.
  const int own_rank = ownRank(call);
  const int rival_rank = rankOf(call, rival_uid);
  // Only a win over a better place moves anyone: from 50 against 42, the player takes 42 and the
  // rival 50. A loss, or a win over a lower place, leaves the ladder alone.
  if (won && rival_rank > 0 && rival_rank < own_rank) {
    // Both players' coins must be banked before the swap, or their time at the old place would be
    // paid at the new rate. Robots collect none.
    bankCoins(call);
    if (!utils::isRobotID(rival_uid)) bankCoins(call.other(rival_uid));
    MasterLadder& ladder = ladderOf(call);
    ladder.by_rank[rival_rank] = call.uid();
    ladder.by_rank[own_rank] = rival_uid;
    // These rivals were drawn for the old place.
    master.rivals.clear();
  }
  *reply.mutable_iteminfolist() = give(call, Items{{ITEM_ID_MASTER_COIN, won ? COINS_WON : COINS_LOST}});
  reply.set_newrank(ownRank(call));
  reply.set_newglobal(ownRank(call));

  const Rival rival = describedAs(call, rival_uid);
  logFight(call, ladderOf(call).last_seq,
           {.rival_uid = rival_uid,
            .won = won,
            .own_rank = own_rank,
            .rival_rank = rival_rank,
            .rival_name = rival.name(),
            .rival_head = rival.imageid(),
            .video = request.video()},
           logOf);
}

// A row counts as read when its flag is 1.
void fetchLog(Call& call, const pb::Pad1&, FetchLogRsp& reply) {
  for (const ArenaLogEntry& entry : masterOf(call).log) describeLog(call, entry, 1, *reply.add_arenalogs());
}

void fetchVideo(Call& call, const FetchVideoReq& request, FetchVideoRsp& reply) {
  const std::vector<ArenaLogEntry>& log = masterOf(call).log;
  const auto entry = std::ranges::find(log, request.videoseq(), &ArenaLogEntry::seq);
  require(entry != log.end(), ERR_ILLEGAL_REQ);
  reply.set_video(entry->video.video());
}

void fetchCoins(Call& call, const pb::Pad1&, GetMasterCoinRsp& reply) {
  // The sum is taken before the bank and clock are reset. With nothing waiting, the request is
  // refused and the clock runs on, so the time already counted is kept.
  const int coins = coinsWaiting(call);
  require(coins > 0, ERR_NOT_FINISHED);
  MasterArena& master = masterOf(call);
  master.coins_banked = 0;
  master.coins_since = master.coins_fetched = call.now();
  *reply.mutable_iteminfolist() = give(call, Items{{ITEM_ID_MASTER_COIN, coins}});
}

}  // namespace

void installMasterArena(DevServer& server) {
  server.on(pb::CSMasterArenaCmd_FetchSelf, fetchSelf);
  server.on(pb::CSMasterArenaCmd_ChangeRival, changeRivals);
  server.on(pb::CSMasterArenaCmd_FetchDeck, [](Call& call, const auto&, auto& reply) {
    describeLines(masterOf(call).attack, *reply.mutable_attackdeck());
    describeLines(masterOf(call).defend, *reply.mutable_defenddeck());
  });
  server.on(pb::CSMasterArenaCmd_SaveDeck, [](Call& call, const auto& request, auto&) {
    // Both sets are checked before either is stored, so a bad defence leaves the saved attack as
    // it was.
    const Lines attack = checkedLines(call, request.attackdeck());
    const Lines defend = checkedLines(call, request.defenddeck());
    masterOf(call).attack = attack;
    masterOf(call).defend = defend;
  });
  server.on(pb::CSMasterArenaCmd_BuyArena, buyAttempt);
  server.on(pb::CSMasterArenaCmd_FetchLog, fetchLog);
  server.on(pb::CSMasterArenaCmd_PKStart, startFight);
  server.on(pb::CSMasterArenaCmd_PKEnd, endFight);
  server.on(pb::CSMasterArenaCmd_FetchVideo, fetchVideo);
  server.on(pb::CSMasterArenaCmd_ReadLog, [](Call& call, const auto&, auto&) {
    for (ArenaLogEntry& entry : masterOf(call).log) entry.read = true;
  });
  server.on(pb::CSMasterArenaCmd_GetMasterCoin, fetchCoins);
}

}  // namespace tarvo::devserver
