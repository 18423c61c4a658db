// The arena's server: a ladder of robots that players climb by beating those above them (a better-placed loser swaps
// places with the winner), attempts a day with purchases by VIP level, three rivals with a cool-down between changes,
// the two decks, and a log of every attack and defence with its record.
#include "proto/arena.h"

#include <algorithm>

#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/head_info.h"
#include "config/id_ranges.h"
#include "config/tables/deck_info_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/robot_data_config.h"
#include "config/tables/shop_config.h"
#include "config/tables/unit_info_config.h"
#include "config/tables/vip_info_config.h"
#include "devserver/arena.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/treasures.h"
#include "proto/card.h"

namespace tarvo::devserver {

using namespace pb::arena;

namespace {

constexpr int TOP_LIST = 20;
constexpr int LADDER_ROBOTS = 1000;  // the rows above are the trial's
constexpr int RIVALS = 3;
constexpr int LOG_KEPT = 20;
constexpr int HONOR_WON = 30;
constexpr int HONOR_LOST = 10;

}  // namespace

// The ladder maps each place to its holder's uid. It is filled from the robot table the first time
// it is found empty; after that the stored places count, and changes to the table no longer reach
// it. Players are added below the robots by placeOrBottom().
ArenaLadder& arenaLadder(const Player& player) {
  ArenaLadder& ladder = player.shared<ArenaLadder>();
  if (ladder.by_rank.empty()) {
    for (const RobotDataRow& row : player.config().rows(ROBOTS_CONFIG)) {
      if (row.robot_rank > 0 && row.robot_rank <= LADDER_ROBOTS) ladder.by_rank.emplace(row.robot_rank, row.robot_id);
    }
  }
  return ladder;
}

namespace {

ArenaLadder& ladderOf(const Player& player) { return arenaLadder(player); }

// The way to reach a player's arena state wherever the daily numbers matter: the first call on a
// new day clears the purchases and the day's honour. Reading the state directly could show
// yesterday's values.
Arena& arenaOf(const Player& player) {
  Arena& arena = player.state<Arena>();
  if (dayTurned(player, arena.day)) {
    arena.bought = 0;
    arena.today_honor = 0;
  }
  return arena;
}

// The attempts are not kept in Arena but taken from the task counter that startFight() raises.
int usedToday(const Player& player) { return taskCountToday(player, TASK_TYPE::BATTLE_ARENA); }

int allowedToday(const Player& player) {
  return player.config().param(Param::ARENA_FREE_CHALLENGES) + arenaOf(player).bought;
}

// Only looks: 0 means that the uid has no place. arenaRank() differs in that it gives the player a
// place if there is none.
int rankOf(const Player& player, Uid uid) { return placeOf(ladderOf(player).by_rank, uid); }

// Robots are described from the table and players from their role. The rank is whatever the caller
// passes, so drawRivals() can pass 0 when it needs just the image. A robot missing from the table
// keeps only its uid and rank.
PlayerRow describedAs(const Player& player, Uid uid, int rank) {
  PlayerRow row;
  row.set_uid(uid);
  row.set_rank(rank);
  if (utils::isRobotID(uid)) {
    const RobotDataRow* robot = player.config().read(ROBOTS_CONFIG, static_cast<int>(uid));
    if (robot) {
      row.set_lv(robot->robot_level);
      row.set_name(robot->robot_name);
      row.set_imageid(robot->robot_res);
    }
    return row;
  }
  const Role& role = player.other(uid).state<Role>();
  row.set_lv(role.level);
  row.set_name(role.name);
  row.set_imageid(role.head);
  return row;
}

std::vector<Uid> drawRivals(const Player& player) {
  return drawRivalsAbove(player, ladderOf(player).by_rank, arenaRank(player), RIVALS,
                         [&player](Uid uid) { return describedAs(player, uid, 0).imageid(); });
}

void describeRivals(const Player& player, google::protobuf::RepeatedPtrField<Rival>& out) {
  Arena& arena = arenaOf(player);
  // The list is empty before the first draw and after a win that moved the player up. Otherwise
  // the stored rivals are shown again, so looking at the page does not change them.
  if (arena.rivals.empty()) arena.rivals = drawRivals(player);
  for (const Uid uid : arena.rivals) {
    Rival& rival = *out.Add();
    rival.set_uid(uid);
    rival.set_flag(utils::isRobotID(uid) ? 0 : 1);
    *rival.mutable_players() = describedAs(player, uid, rankOf(player, uid));
  }
}

ArenaDeck checkedDeck(const Player& player, const google::protobuf::RepeatedField<int>& ids, int lord) {
  ArenaDeck deck{.cards = {ids.begin(), ids.end()}, .lord = lord};
  checkDeck(player, deck);
  return deck;
}

void describeDecks(const Arena& arena, FetchDeckRsp& reply) {
  reply.mutable_deck()->mutable_attackcards()->Add(arena.attack.cards.begin(), arena.attack.cards.end());
  reply.mutable_deck()->mutable_defendcards()->Add(arena.defend.cards.begin(), arena.defend.cards.end());
  reply.set_attacklord(arena.attack.lord);
  reply.set_defendlord(arena.defend.lord);
}

void fetchSelf(Call& call, const pb::Pad1&, FetchSelfRsp& reply) {
  Arena& arena = arenaOf(call);
  ArenaUser& user = *reply.mutable_arenauser();
  user.set_curtimespace(call.now());
  user.set_todayhonor(arena.today_honor);
  user.set_todayarenatimes(usedToday(call));
  user.set_rank(arenaRank(call));
  const std::int64_t cooldown = call.config().param(Param::ARENA_REFRESH_COOLDOWN);
  // The seconds left until a change is allowed. Changed at 1000 with a cool-down of 300, it shows
  // 200 at 1100, and 0 from 1300 on.
  user.set_changerivalcdtime(static_cast<int>(std::max<std::int64_t>(0, arena.rivals_changed + cooldown - call.now())));
  user.set_todayhadbuytimes(arena.bought);
}

void fetchPlayers(Call& call, const pb::Pad1&, FetchPlayerRsp& reply) {
  for (const auto& [rank, uid] : ladderOf(call).by_rank) {
    // The map runs from the best place downwards, so the first place past the limit ends the list.
    if (rank > TOP_LIST) break;
    *reply.mutable_front20()->add_players() = describedAs(call, uid, rank);
  }
  describeRivals(call, *reply.mutable_rival());
}

void changeRivals(Call& call, const pb::Pad1&, ChangeRivalRsp& reply) {
  Arena& arena = arenaOf(call);
  require(call.now() >= arena.rivals_changed + call.config().param(Param::ARENA_REFRESH_COOLDOWN), ERR_TOO_FREQUENT);
  arena.rivals_changed = call.now();
  arena.rivals = drawRivals(call);
  describeRivals(call, *reply.mutable_rival());
}

void buyAttempt(Call& call, const pb::Pad1&, BuyArenaRsp& reply) {
  Arena& arena = arenaOf(call);
  require(arena.bought < vipAllows(call, &VipInfoRow::arena_num), ERR_TIMES_LIMIT);
  // Each further attempt of the day costs one base price more: with a price of 10 the first costs
  // 10, the second 20 and the third 30. The count is raised only after the payment.
  pay(call, ITEM_ID_DIAMOND, call.config().param(Param::ARENA_CHALLENGE_PRICE) * (arena.bought + 1));
  reply.set_todayhadbuytimes(++arena.bought);
}

void startFight(Call& call, const PKStartReq& request, PKStartRsp& reply) {
  Arena& arena = arenaOf(call);
  // Only a rival from the player's current list may be attacked.
  require(std::ranges::find(arena.rivals, request.uid()) != arena.rivals.end(), ERR_ILLEGAL_REQ);
  require(!arena.attack.cards.empty(), ERR_ILLEGAL_REQ);
  require(usedToday(call) < allowedToday(call), ERR_TIMES_LIMIT);
  // The attempt is spent at the start, so a fight that is never finished still counts against the
  // day.
  countTask(call, TASK_TYPE::BATTLE_ARENA);
  // Remembered for endFight(), which takes the opponent from here and not from its request.
  arena.fighting = request.uid();
  if (utils::isRobotID(request.uid())) return;
  const Player rival = call.other(request.uid());
  const ArenaDeck& defence = rival.state<Arena>().defend;
  // A rival with no defence deck is flagged to the client and no cards are sent. The fight is
  // under way all the same and can be ended as usual.
  if (defence.cards.empty()) {
    reply.set_bemptyrivalcard(1);
    return;
  }
  *reply.mutable_extrainfoforpvp() = describeTreasures(rival);
  std::vector<int> ids = defence.cards;
  // The lord is kept apart from the deck's cards, with 0 for none, so it has to be added for its
  // card to be described as well.
  if (defence.lord != 0) ids.push_back(defence.lord);
  pb::card::GetMoreCardInfoRsp cards;
  *cards.mutable_cardlist()->mutable_cards() = describeCards(rival, ids).cards();
  *cards.mutable_cardlist()->mutable_lordlist() = describeLords(rival);
  cards.mutable_cardlist()->set_usinglordid(defence.lord);
  // The rival's cards travel as a card message of their own, beside the reply to this command.
  call.tell(pb::CSCardCmd_GetMoreCardInfo, cards);
}

// Passed to logFight() as a function, so that it can reach the logs of both the attacker and the
// rival.
std::vector<ArenaLogEntry>& logOf(const Player& owner) { return owner.state<Arena>().log; }

// The loser's place goes to a winner placed below it.
void endFight(Call& call, const PKEndReq& request, PKEndRsp& reply) {
  Arena& arena = arenaOf(call);
  require(arena.fighting != 0, ERR_ILLEGAL_REQ);
  // Clears the running fight as it reads it, so each start allows one result; a second PKEnd fails
  // the check above.
  const Uid rival_uid = std::exchange(arena.fighting, 0);
  const bool won = request.result() == 1;
  ArenaLadder& ladder = ladderOf(call);
  // Both places are taken before the swap, which needs them, as does the log entry below.
  // arenaRank() also makes sure that the attacker has a place to give away.
  const int own_rank = arenaRank(call);
  const int rival_rank = rankOf(call, rival_uid);
  // If place 50 beats place 12, the two change places. A defeat, or a win over someone placed
  // lower, leaves the ladder as it was.
  if (won && rival_rank > 0 && rival_rank < own_rank) {
    ladder.by_rank[rival_rank] = call.uid();
    ladder.by_rank[own_rank] = rival_uid;
    // These rivals were drawn for the old place; describeRivals() draws new ones when the list is
    // next shown.
    arena.rivals.clear();
  }
  // The role carries a copy of the place, which the arena achievement reads, so it has to follow
  // the ladder for both sides. Robots have no role to update.
  call.state<Role>().rank = arenaRank(call);
  if (!utils::isRobotID(rival_uid)) call.other(rival_uid).state<Role>().rank = rankOf(call, rival_uid);

  const int honor = won ? HONOR_WON : HONOR_LOST;
  give(call, ITEM_ID_ARENA_COIN, honor);
  arena.today_honor += honor;
  reply.set_rank(arenaRank(call));
  reply.set_pkhonor(honor);

  const PlayerRow rival_row = describedAs(call, rival_uid, rival_rank);
  logFight(call, ladder.last_seq,
           {.rival_uid = rival_uid,
            .won = won,
            .own_rank = own_rank,
            .rival_rank = rival_rank,
            .rival_name = rival_row.name(),
            .rival_head = rival_row.imageid(),
            .video = request.video()},
           logOf);
}

void fetchLog(Call& call, const pb::Pad1&, PKLogpRsp& reply) {
  for (const ArenaLogEntry& entry : arenaOf(call).log) describeLog(call, entry, 0, *reply.add_arenalogs());
}

void fetchVideo(Call& call, const PKVideoReq& request, PKVideoRsp& reply) {
  const std::vector<ArenaLogEntry>& log = arenaOf(call).log;
  // A fight is identified by its time, the value that describeLog() gives the client.
  const auto entry = std::ranges::find(log, request.timespace(), &ArenaLogEntry::time);
  require(entry != log.end(), ERR_ILLEGAL_REQ);
  reply.set_video(entry->video.video());
}

void saveDecks(Call& call, const SaveDeckReq& request, pb::Pad0&) {
  Arena& arena = arenaOf(call);
  arena.attack = checkedDeck(call, request.deck().attackcards(), request.attacklord());
  arena.defend = checkedDeck(call, request.deck().defendcards(), request.defendlord());
}

void updateLords(Call& call, const UpdateUsingLordReq& request, pb::Pad0&) {
  Arena& arena = arenaOf(call);
  // Both lords are checked before either is stored, so a bad one changes nothing. A 0 takes the
  // lord off the deck.
  for (const int lord : {request.attacklord(), request.defendlord()}) {
    if (lord != 0) requireOwned(call, {&lord, 1});
  }
  arena.attack.lord = request.attacklord();
  arena.defend.lord = request.defendlord();
}

// An offer of the arena shop, paid in honour.
void buyWithHonor(Call& call, const ShoppingReq& request, ShoppingRsp& reply) {
  const ShopRow& offer = required(call.config().read(SHOP_CONFIG, request.id()), ERR_ILLEGAL_REQ);
  // The table holds offers of more than this shop, so both the shop and the currency must match;
  // the payment below is made in arena coins.
  require(offer.shop_type == SHOP_ID_ARENA && offer.coin_id == ITEM_ID_ARENA_COIN, ERR_ILLEGAL_REQ);
  // The bounds keep the products below positive and limited. Three of an offer of 5 items for 20
  // coins cost 60 and bring 15 items.
  require(request.num() >= 1 && request.num() <= 99, ERR_ILLEGAL_REQ);
  pay(call, ITEM_ID_ARENA_COIN, offer.coin_num * request.num());
  give(call, offer.item_id, offer.item_num * request.num());
  reply.set_itemid(offer.item_id);
  reply.set_itemnum(offer.item_num * request.num());
  reply.set_totalhonor(held(call, ITEM_ID_ARENA_COIN));
}

}  // namespace

// Draws up to `count` different rivals, preferring those placed above `own` and faces not yet in
// the draw. The ladder and the source of the heads are parameters, so nothing here depends on the
// arena's own state.
std::vector<Uid> drawRivalsAbove(const Player& player, const std::map<int, Uid>& by_rank, int own, int count,
                                 const std::function<int(Uid)>& head) {
  // How far up to look: at least three times the count, and a tenth of the place further down. For
  // three rivals, place 500 draws from 450 to 499, and place 5 from 1 to 4.
  const int span = std::max(count * 3, own / 10);
  std::vector<Uid> pool;
  for (int rank = std::max(1, own - span); rank < own; ++rank) {
    if (const auto held = by_rank.find(rank); held != by_rank.end()) pool.push_back(held->second);
  }
  // Near the top there are too few above, so the pool is filled from just below: place 1 gets 2, 3
  // and 4. It stops at the first empty place.
  for (int rank = own + 1; std::ssize(pool) < count && by_rank.contains(rank); ++rank) pool.push_back(by_rank.at(rank));
  std::vector<Uid> rivals;
  std::vector<int> heads;
  while (std::ssize(rivals) < count && !pool.empty()) {
    // Moves those whose head has not been drawn yet to the front. The returned range starts where
    // that group ends, so its begin marks the group's size.
    const auto unseen = std::ranges::stable_partition(
        pool, [&](Uid uid) { return std::ranges::count(heads, utils::getPlayerHeadID(head(uid))) == 0; });
    // Picks among the new heads while there are any, and from the whole pool otherwise, so that
    // repeated heads do not leave the list short.
    const auto choices = unseen.begin() != pool.begin() ? unseen.begin() - pool.begin() : std::ssize(pool);
    const auto pick = pool.begin() + player.server().randomInt(0, static_cast<int>(choices) - 1);
    heads.push_back(utils::getPlayerHeadID(head(*pick)));
    rivals.push_back(*pick);
    // Taking the pick out of the pool keeps it from being drawn twice and brings the loop to an
    // end.
    pool.erase(pick);
  }
  return rivals;
}

// Heroes and other cards live in different tables, but both lead to a unit, whose `power` is the
// card's cost in a deck.
int cardCost(const Player& player, int card_id) {
  const int unit_id = utils::isHeroIdRange(card_id)
                          ? required(player.config().read(HERO_DATA_CONFIG, card_id)).unit_id
                          : required(player.config().read(MAGIC_DATA_CONFIG, card_id)).unit_id;
  return required(player.config().read(UNIT_INFO_CONFIG, unit_id)).power;
}

// Not a mere query: a player without a place is entered at the bottom of the ladder by this call.
int arenaRank(const Player& player) { return placeOrBottom(ladderOf(player).by_rank, player.uid()); }

// Searches all the places, since the map is keyed by rank. Places start at 1, which leaves 0 free
// to mean none.
int placeOf(const std::map<int, Uid>& by_rank, Uid uid) {
  for (const auto& [rank, holder] : by_rank) {
    if (holder == uid) return rank;
  }
  return 0;
}

// A newcomer goes one below the last place taken: 1001 on a ladder filled to 1000, or 1 on an
// empty one.
int placeOrBottom(std::map<int, Uid>& by_rank, Uid uid) {
  if (const int rank = placeOf(by_rank, uid)) return rank;
  const int bottom = by_rank.empty() ? 1 : by_rank.rbegin()->first + 1;
  by_rank[bottom] = uid;
  return bottom;
}

// Fails on the first broken rule and changes nothing. An empty deck passes, so it can be saved;
// startFight() is what refuses to attack with one.
void checkDeck(const Player& player, const ArenaDeck& deck) {
  requireOwned(player, deck.cards);
  const DeckInfoRow& caps = required(player.config().read(DECK_INFO_CONFIG, 1));
  require(std::ssize(deck.cards) <= caps.require_prop[0], ERR_ILLEGAL_REQ);
  int cost = 0;
  for (const int id : deck.cards) {
    // A laird may stand only in the lord's slot, which in turn takes nothing else.
    require(!utils::isLairdIdRange(id), ERR_ILLEGAL_REQ);
    cost += cardCost(player, id);
  }
  require(cost <= player.config().param(Param::ARENA_DECK_COST_CAP), ERR_ILLEGAL_REQ);
  if (deck.lord != 0) {
    require(utils::isLairdIdRange(deck.lord), ERR_ILLEGAL_REQ);
    requireOwned(player, {&deck.lord, 1});
  }
}

namespace {

void keep(std::vector<ArenaLogEntry>& log, ArenaLogEntry entry) {
  log.push_back(std::move(entry));
  // The oldest entry is at the front. Entries are added one at a time, so dropping one is enough
  // to hold the limit.
  if (std::ssize(log) > LOG_KEPT) log.erase(log.begin());
}

pb::arena::PKVideoRsp videoOf(const std::string& bytes) {
  pb::arena::PKVideoRsp video;
  video.set_video(bytes);
  return video;
}

}  // namespace

// Writes the fight into the attacker's log and, unless the rival is a robot, mirrored into the
// rival's: sides and result are swapped. The attacker's entry counts as read, the defender's as
// unread. `last_seq` is the caller's counter and goes up by one for each entry, so the two never
// share a number. The ranks must be those from before any swap.
void logFight(const Player& attacker, std::int64_t& last_seq, const ArenaFight& fight,
              std::vector<ArenaLogEntry>& (*log_of)(const Player&)) {
  keep(log_of(attacker), {.seq = ++last_seq,
                          .time = attacker.now(),
                          .attacked = true,
                          .won = fight.won,
                          .read = true,
                          .own_uid = attacker.uid(),
                          .own_rank = fight.own_rank,
                          .rival_uid = fight.rival_uid,
                          .rival_rank = fight.rival_rank,
                          .rival_name = fight.rival_name,
                          .rival_head = fight.rival_head,
                          .video = videoOf(fight.video)});
  if (utils::isRobotID(fight.rival_uid)) return;
  const Role& own = attacker.state<Role>();
  keep(log_of(attacker.other(fight.rival_uid)), {.seq = ++last_seq,
                                                 .time = attacker.now(),
                                                 .attacked = false,
                                                 .won = !fight.won,
                                                 .read = false,
                                                 .own_uid = fight.rival_uid,
                                                 .own_rank = fight.rival_rank,
                                                 .rival_uid = attacker.uid(),
                                                 .rival_rank = fight.own_rank,
                                                 .rival_name = own.name,
                                                 .rival_head = own.head,
                                                 .video = videoOf(fight.video)});
}

// The owner's name and head are today's, from the role, while the rival's are those stored at the
// time of the fight.
void describeLog(const Player& owner, const ArenaLogEntry& entry, int read_flag, pb::arena::ArenaLog& row) {
  row.set_timespace(entry.time);
  row.set_arenaflag(entry.attacked ? 1 : 0);
  row.set_result(entry.won ? 1 : 0);
  // `read_flag` is the value that stands for read, and unread gets the other one. The arena passes
  // 0, so its unread entries are sent as 1.
  row.set_readflag(entry.read ? read_flag : 1 - read_flag);
  row.set_seq(entry.seq);
  const Role& own = owner.state<Role>();
  pb::arena::ArenaLog::Side& mine = *row.mutable_preuserinfo();
  mine.set_uid(entry.own_uid);
  mine.set_rank(entry.own_rank);
  mine.set_name(own.name);
  mine.set_imageid(own.head);
  pb::arena::ArenaLog::Side& rival = *row.mutable_rivalinfo();
  rival.set_uid(entry.rival_uid);
  rival.set_rank(entry.rival_rank);
  rival.set_name(entry.rival_name);
  rival.set_imageid(entry.rival_head);
}

void installArena(DevServer& server) {
  server.on(pb::CSArenaCmd_FetchSelf, fetchSelf);
  server.on(pb::CSArenaCmd_FetchPlayer, fetchPlayers);
  server.on(pb::CSArenaCmd_ChangeRival, changeRivals);
  server.on(pb::CSArenaCmd_BuyArena, buyAttempt);
  server.on(pb::CSArenaCmd_OpenShop,
            [](Call& call, const auto&, auto& reply) { reply.set_totalhonor(held(call, ITEM_ID_ARENA_COIN)); });
  server.on(pb::CSArenaCmd_Shopping, buyWithHonor);
  server.on(pb::CSArenaCmd_SaveDeck, saveDecks);
  server.on(pb::CSArenaCmd_FetchDeck,
            [](Call& call, const auto&, auto& reply) { describeDecks(arenaOf(call), reply); });
  server.on(pb::CSArenaCmd_PKStart, startFight);
  server.on(pb::CSArenaCmd_PKEnd, endFight);
  server.on(pb::CSArenaCmd_PKLog, fetchLog);
  server.on(pb::CSArenaCmd_ReadLog, [](Call& call, const auto&, auto&) {
    for (ArenaLogEntry& entry : arenaOf(call).log) entry.read = true;
  });
  server.on(pb::CSArenaCmd_PKVideo, fetchVideo);
  server.on(pb::CSArenaCmd_UpdateUsingLord, updateLords);
  // Honour is earned in fights; a client's word adds none.
  server.on(pb::CSArenaCmd_AddHonor,
            [](Call& call, const auto&, auto& reply) { reply.set_totalhonor(held(call, ITEM_ID_ARENA_COIN)); });
}

}  // namespace tarvo::devserver
