// The union war's server: each day the unions of the war's level are paired in the order they were founded, the last
// one without a partner meeting a company of sellswords. A union's map has twenty cells, its members on the first
// ones and robot guards on the rest. In the daily window a member attacks the rival's cells three times a day; a won
// difficulty scores for the attacker's union once. The attacker's union hears each cell's change.
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "base/calendar.h"
#include "config/economy_codes.h"
#include "config/game_codes.h"
#include "config/id_ranges.h"
#include "config/tables/deck_info_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/union_battle_npc_config.h"
#include "config/tables/union_battle_score_config.h"
#include "devserver/accounts.h"
#include "devserver/arena.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/tasks.h"
#include "devserver/treasures.h"
#include "devserver/unions.h"
#include "proto/lm.h"
#include "proto/lm_battle.h"

namespace tarvo::devserver {
namespace {

using namespace pb::lm_battle;
using pb::master_arena::DeckSet;
using pb::master_arena::DeckSets;

constexpr int CELLS = 20;
constexpr int DIFFICULTIES = 3;
constexpr int LINES = MATCH_LINES;
// The three difficulty bits together, 1 + 2 + 4; it has to change along with DIFFICULTIES.
constexpr int ALL_BEATEN = 7;
// Attacking takes STAT_IN_WAR, while the maps and the log turn away just STAT_OUT, so a member who
// is too new may look on but not fight.
constexpr int STAT_IN_WAR = 1;
constexpr int STAT_TOO_NEW = -5;
constexpr int STAT_OUT = 0;
constexpr int REMIND_RIVAL_CELL = 19;
constexpr int PUSH_UNDER_ATTACK = 1;
constexpr int PUSH_STATE = 2;
constexpr int WIN_CONTRIBUTION = 20;
constexpr int LOSS_CONTRIBUTION = 5;
constexpr std::int64_t SELLSWORDS = -1;  // the rival of a union that has no partner today
// How long a started attack keeps others off its cell; an attack that is never ended lapses after
// these six minutes without anything being written.
constexpr std::int64_t ATTACK_LOCK_SECONDS = 360;

using WarLine = ArenaDeck;

// A member's lines and today's attacks.
struct WarMember {
  std::array<WarLine, LINES> attack{};
  std::array<WarLine, LINES> defend{};
  int day = 0;
  int attacks = 0;
  std::int64_t attacking = 0;  // the union whose cell the started attack is on
  // Counted from 1, as everywhere on the server's side; the positions sent to clients count from
  // 0.
  int attacking_pos = 0;
  int attacking_dic = 0;
  TARVO_STORED(WarMember, attack, defend, day, attacks, attacking, attacking_pos, attacking_dic)
};

// The holder is a member's uid or a robot guard's id, told apart by isRobotID. An attacker of 0
// means that no attack is under way.
struct WarCell {
  Uid holder = 0;
  int beaten = 0;  // bit n: difficulty n + 1
  Uid attacker = 0;
  std::int64_t attack_time = 0;
  TARVO_STORED(WarCell, holder, beaten, attacker, attack_time)
};

// One attack touches two maps: the beaten bits and the defences are written on the attacked
// union's map, the scores on the map of the attacker's own union.
struct WarMap {
  std::vector<WarCell> cells;
  int score = 0;                // won today on the rival's map
  std::map<Uid, int> scores;    // by member
  std::map<Uid, int> defences;  // by member: attacks held
  TARVO_STORED(WarMap, cells, score, scores, defences)
};

struct UnionWars {
  int day = -1;
  std::map<std::int64_t, std::int64_t> rivals;  // today's pairs, both ways
  std::map<std::int64_t, WarMap> maps;          // today's, by union
  // By week, then by union. It stands apart from the maps because those are thrown away each day.
  std::map<int, std::map<std::int64_t, int>> week_scores;
  TARVO_STORED(UnionWars, day, rivals, maps, week_scores)
};

using LmRef = UnionRoster;

std::vector<LmRef> unionsOf(const Player& player) { return unionRosters(player); }

// Shifting by the time zone first makes the remainder count from local midnight instead of UTC
// midnight. A shifted time of 90000 gives 3600, one in the morning.
int secondOfDay(const Player& player) {
  return static_cast<int>((player.now() + DevServer::TIME_ZONE) % SECONDS_PER_DAY);
}

// Both ends belong to the window: a start of 36000 with a duration of 3600 is open from 36000
// through 39600. The window has to end within the same day, as the second count begins again at 0
// at midnight.
bool windowOpen(const Player& player) {
  const int open = player.config().param(Param::UNION_FIGHT_START);
  const int s = secondOfDay(player);
  return s >= open && s <= open + player.config().param(Param::UNION_FIGHT_DURATION);
}

// Robot guards by position, the strongest on the first cells.
Uid robotFor(const Player& player, int position) {
  std::vector<int> ids;
  for (const UnionBattleNpcRow& row : player.config().rows(UNION_BATTLE_NPC_CONFIG)) ids.push_back(row.id);
  // An empty table leaves the cell with holder 0 instead of reading outside the list.
  if (ids.empty()) return 0;
  // Counts from the back, so the table's rows must rise in strength. With five rows, position 20
  // gets the first row, 17 the fourth, and 1 to 16 all share the last.
  return ids[static_cast<std::size_t>(std::min(CELLS - position, static_cast<int>(ids.size()) - 1))];
}

// Three members take cells 1 to 3 and guards take 4 to 20; members past the twentieth get no cell.
// The map is a picture of the roster when it was made, so whoever joins later that day holds no
// cell on it.
WarMap makeMap(const Player& player, const std::vector<Uid>& members) {
  WarMap map;
  for (int position = 1; position <= CELLS; ++position) {
    const std::size_t index = static_cast<std::size_t>(position - 1);
    map.cells.push_back({.holder = index < members.size() ? members[index] : robotFor(player, position)});
  }
  return map;
}

// The day's pairs and maps, made at its first look.
UnionWars& today(const Player& player) {
  UnionWars& wars = player.shared<UnionWars>();
  if (!dayTurned(player, wars.day)) return wars;
  // Yesterday's pairs and maps go together, so that no rival is left without its map. The week's
  // scores stay.
  wars.rivals.clear();
  wars.maps.clear();
  std::vector<std::int64_t> fighting;
  for (const LmRef& lm : unionsOf(player)) {
    // A union below the level gets neither a map nor a rival, which is how statusOf knows it is
    // out. The level counts at the day's first look, so one reached later takes effect on the next
    // day.
    if (lm.level < player.config().param(Param::UNION_FIGHT_UNION_LEVEL)) continue;
    fighting.push_back(lm.id);
    wars.maps[lm.id] = makeMap(player, lm.members);
  }
  // Unions 1, 4 and 7 give the pair 1 and 4, with 7 left for the sellswords. Writing the bound as
  // k + 1 < size keeps it right for an empty list, where size - 1 would wrap around.
  for (std::size_t k = 0; k + 1 < fighting.size(); k += 2) {
    wars.rivals[fighting[k]] = fighting[k + 1];
    wars.rivals[fighting[k + 1]] = fighting[k];
  }
  if (fighting.size() % 2 == 1) {
    // The sellswords are entered like any union, with a pair both ways and a map full of guards,
    // so attacks on them need no case of their own.
    wars.rivals[fighting.back()] = SELLSWORDS;
    wars.rivals[SELLSWORDS] = fighting.back();
    wars.maps[SELLSWORDS] = makeMap(player, {});
  }
  return wars;
}

// Returns a copy of the roster, or nothing for a player whose id names no living union. Each call
// builds all the rosters anew.
std::optional<LmRef> ownUnion(const Player& player) {
  std::vector<LmRef> unions = unionsOf(player);
  const std::int64_t id = player.state<Role>().union_id;
  const auto found = std::ranges::find(unions, id, &LmRef::id);
  if (found == unions.end()) return std::nullopt;
  return std::move(*found);
}

WarMember& member(const Player& player) {
  WarMember& state = player.state<WarMember>();
  // A started attack is dropped with the day because the map it points into is made anew; one
  // begun before midnight can no longer be ended after it. The saved lines stay.
  if (dayTurned(player, state.day)) {
    state.attacks = 0;
    state.attacking = 0;
  }
  return state;
}

int statusOf(const Player& player) {
  const std::optional<LmRef> own = ownUnion(player);
  // Asking today first makes the day's pairs when nobody has looked yet, so the answer does not
  // depend on who comes first.
  if (!own || !today(player).rivals.contains(own->id)) return STAT_OUT;
  if (player.now() - player.state<Role>().union_join_time < player.config().param(Param::UNION_FIGHT_NEWCOMER_LOCK))
    return STAT_TOO_NEW;
  return STAT_IN_WAR;
}

// Refuses where statusOf would answer STAT_OUT, so callers that want a plain answer ask for the
// status first.
std::int64_t rivalOf(const Player& player) {
  const std::optional<LmRef> own = ownUnion(player);
  require(own.has_value(), ERR_ILLEGAL_REQ);
  const auto& rivals = today(player).rivals;
  const auto found = rivals.find(own->id);
  require(found != rivals.end(), ERR_ILLEGAL_REQ);
  return found->second;
}

void fetchStat(Call& call, const pb::Pad1&, FetchStatRsp& reply) {
  reply.set_stat(statusOf(call));
  reply.set_hadattacktimes(member(call).attacks);
  // Must come before rivalOf, which would refuse the whole request for a player who is out; such a
  // player gets just the status and the attack count.
  if (reply.stat() == STAT_OUT) return;
  const std::int64_t rival = rivalOf(call);
  reply.set_lmserver(FIRST_SERVER);  // the sellswords'; a union's own below
  // No roster exists for the sellswords, so their name, leader, image and level are fixed here.
  if (rival == SELLSWORDS) {
    reply.set_lmname("Sellsword Company");
    reply.set_leadername("Captain Varro");
    reply.set_lmimage(UNION_ICON_END);
    reply.set_lmlv(1);
    return;
  }
  for (const LmRef& lm : unionsOf(call)) {
    if (lm.id != rival) continue;
    reply.set_lmname(lm.name);
    reply.set_leadername(lm.leader);
    reply.set_lmimage(lm.logo);
    reply.set_lmlv(lm.level);
    reply.set_lmserver(lm.server);
  }
}

int powerOf(const Player& holder) { return levelOf(holder) * 1000; }

// Takes the position counted from 1 and sends it counted from 0.
void describeCell(const Player& player, const WarCell& cell, int position, Cell& out) {
  out.set_pos(position - 1);
  out.set_uid(cell.holder);
  // Beaten on all difficulties goes before being under attack. An attack older than the lock shows
  // as 0 even though its attacker is still stored.
  out.set_beatkstat(cell.beaten == ALL_BEATEN                                                     ? 2
                    : cell.attacker != 0 && player.now() - cell.attack_time < ATTACK_LOCK_SECONDS ? 1
                                                                                                  : 0);
  out.set_dicstat(cell.beaten);
  // A robot guard's cell carries its id and state only; name, image, level and power are read from
  // a player's role.
  if (utils::isRobotID(cell.holder)) return;
  const Player holder = player.other(cell.holder);
  const Role& role = holder.state<Role>();
  out.set_name(role.name);
  out.set_image(role.head);
  out.set_lv(role.level);
  out.set_power(powerOf(holder));
}

void fetchMaps(Call& call, const pb::Pad1&, FetchRsp& reply) {
  // Guards the lines below: past this check the player has a union and a rival, so the optional
  // may be dereferenced and both maps are those made for today.
  require(statusOf(call) != STAT_OUT, ERR_ILLEGAL_REQ);
  UnionWars& wars = today(call);
  const WarMap& own = wars.maps[ownUnion(call)->id];
  const WarMap& rival = wars.maps[rivalOf(call)];
  for (int k = 0; k < std::ssize(rival.cells); ++k) describeCell(call, rival.cells[k], k + 1, *reply.add_rivals());
  for (int k = 0; k < std::ssize(own.cells); ++k) describeCell(call, own.cells[k], k + 1, *reply.add_selfs());
}

void describeRival(const Player& player, Uid holder_uid, RivalDeckRsp& reply) {
  if (utils::isRobotID(holder_uid)) return;
  const Player holder = player.other(holder_uid);
  // Read straight from the state and not through member, as the lines do not depend on the day.
  const auto& lines = holder.state<WarMember>().defend;
  std::vector<int> ids;
  for (const WarLine& line : lines) {
    ids.insert(ids.end(), line.cards.begin(), line.cards.end());
    // Lords are described along with the cards, and a 0 means that the line has none.
    if (line.lord != 0) ids.push_back(line.lord);
  }
  *reply.mutable_rivalcardlist()->mutable_cards() = describeCards(holder, ids).cards();
  *reply.mutable_rivalcardlist()->mutable_lordlist() = describeLords(holder);
  describeLines(lines, *reply.mutable_rivaldefenddeck());
  *reply.mutable_extrainfoforpvp() = describeTreasures(holder);
}

// Answers a position counted from 1, which leaves 0 free to mean that the holder is not on this
// map.
int positionOf(const WarMap& map, Uid holder) {
  const auto found = std::ranges::find(map.cells, holder, &WarCell::holder);
  return found == map.cells.end() ? 0 : static_cast<int>(found - map.cells.begin()) + 1;
}

// Every member of the attacking union hears the cell's change on the map of their rival.
void tellAttackers(const Player& player, std::int64_t union_id, int position, int type, int stat) {
  // Built once and pushed to each member on the present roster, the attacker included.
  pb::remind::RemindMsg remind;
  remind.set_type(REMIND_RIVAL_CELL);
  auto& change = *remind.mutable_lmbattlerivalstatchangearg();
  change.set_pos(position - 1);
  change.set_type(type);
  change.set_stat(stat);
  for (const LmRef& lm : unionsOf(player)) {
    if (lm.id != union_id) continue;
    for (const Uid uid : lm.members) pushRemind(player.other(uid), remind);
  }
}

void attackStart(Call& call, const AttackStartReq& request, RivalDeckRsp& reply) {
  // All the conditions come before the first write, so a refused start costs no attempt and locks
  // no cell.
  require(statusOf(call) == STAT_IN_WAR, ERR_ILLEGAL_REQ);
  require(windowOpen(call), ERR_ACTIVITY_NOT_OPEN);
  WarMember& me = member(call);
  // Attempts are charged at the start, so an attack that is begun and never ended is spent as
  // well.
  require(me.attacks < call.config().param(Param::UNION_FIGHT_FREE_ATTACKS), ERR_TIMES_LIMIT);
  require(std::ranges::all_of(me.attack, [](const WarLine& line) { return !line.cards.empty(); }), ERR_ILLEGAL_REQ);
  require(request.dic() >= 1 && request.dic() <= DIFFICULTIES, ERR_ILLEGAL_REQ);
  UnionWars& wars = today(call);
  const std::int64_t rival = rivalOf(call);
  WarMap& map = wars.maps[rival];
  const int position = positionOf(map, request.beatkuid());
  require(position > 0, ERR_ILLEGAL_REQ);
  WarCell& cell = map.cells[position - 1];
  // Bit dic - 1 stands for the difficulty. With beaten at 5, difficulties 1 and 3 are done: 3
  // tests bit 4 and is refused, 2 tests bit 2 and passes.
  require((cell.beaten & (1 << (request.dic() - 1))) == 0, ERR_ALREADY_CLAIMED);
  // The same attacker may start again at once; others wait. A start at 1000 keeps them off through
  // 1359, and at 1360 the cell is free.
  require(cell.attacker == 0 || cell.attacker == call.uid() || call.now() - cell.attack_time >= ATTACK_LOCK_SECONDS,
          ERR_ILLEGAL_REQ);
  ++me.attacks;
  // A member has one started attack at a time: a new start overwrites the last, and attackEnd
  // knows just this one.
  me.attacking = rival;
  me.attacking_pos = position;
  me.attacking_dic = request.dic();
  cell.attacker = call.uid();
  cell.attack_time = call.now();
  describeRival(call, cell.holder, reply);
  tellAttackers(call, ownUnion(call)->id, position, PUSH_UNDER_ATTACK, cell.beaten);
}

void attackEnd(Call& call, const AttackEndReq& request, AttackEndRsp& reply) {
  WarMember& me = member(call);
  // Only the attack that was started can be ended, and only once, as attacking is cleared below.
  // The window is not asked about again, so a fight begun in time may end after it closes.
  require(me.attacking != 0 && me.attacking_dic == request.dic(), ERR_ILLEGAL_REQ);
  UnionWars& wars = today(call);
  WarMap& map = wars.maps[me.attacking];
  WarCell& cell = map.cells[me.attacking_pos - 1];
  require(cell.holder == request.beatkuid(), ERR_ILLEGAL_REQ);
  const std::int64_t own = ownUnion(call)->id;
  WarMap& mine = wars.maps[own];
  const bool won = request.result() == 1;
  int score = 0;
  if (won) {
    cell.beaten |= 1 << (request.dic() - 1);
    // The score depends on the cell's position and the difficulty; a position without a row scores
    // 0. The index is in range because the difficulty equals the one attackStart accepted.
    const UnionBattleScoreRow* row = call.config().read(UNION_BATTLE_SCORE_CONFIG, me.attacking_pos);
    score = row ? row->score[request.dic() - 1] : 0;
    // One win goes into three tallies: the union's day, the member's day and the union's week. The
    // first two vanish with the day's map.
    mine.score += score;
    mine.scores[call.uid()] += score;
    wars.week_scores[weekOf(serverDay(call))][own] += score;
  } else if (!utils::isRobotID(cell.holder)) {
    // A lost attack counts as held by the cell's member; robot guards are not counted.
    ++map.defences[cell.holder];
  }
  // Frees the cell at once instead of leaving it to the six minutes, so another member can try the
  // next difficulty.
  cell.attacker = 0;
  const int position = me.attacking_pos;
  me.attacking = 0;
  const int contribution = won ? WIN_CONTRIBUTION : LOSS_CONTRIBUTION;
  give(call, ITEM_ID_CONTRIBUTION, contribution);
  reply.set_addlmcontribution(contribution);
  reply.set_addscore(score);
  // Sent after the bit is set, so the members hear the new state; after a lost attack it is the
  // old one, telling them that the cell is free again.
  tellAttackers(call, own, position, PUSH_STATE, cell.beaten);
}

void log(Call& call, const pb::Pad1&, LogRsp& reply) {
  require(statusOf(call) != STAT_OUT, ERR_ILLEGAL_REQ);
  const LmRef own = *ownUnion(call);
  const WarMap& map = today(call).maps[own.id];
  const WarMap& rival = today(call).maps[rivalOf(call)];
  for (const Uid uid : own.members) {
    const Role& role = call.other(uid).state<Role>();
    LogEntry& entry = *reply.add_logs();
    entry.set_uid(uid);
    entry.set_name(role.name);
    entry.set_lv(role.level);
    entry.set_image(role.head);
    const auto score = map.scores.find(uid);
    // Looked up with find, so a member who has not scored shows 0 and the stored map gains no
    // entry from reading.
    entry.set_score(score == map.scores.end() ? 0 : score->second);
    const auto held = rival.defences.find(uid);
    entry.set_defendtimes(held == rival.defences.end() ? 0 : held->second);
  }
}

void weekRank(Call& call, const pb::Pad1&, WeekRankRsp& reply) {
  const auto& scores = today(call).week_scores[weekOf(serverDay(call))];
  std::vector<const LmRef*> ranked;
  // Must live as long as ranked, which holds pointers into it, and must not change meanwhile.
  const std::vector<LmRef> unions = unionsOf(call);
  for (const LmRef& lm : unions) {
    // Unions without an entry this week are left out, which also makes the at calls below sure to
    // find their score.
    if (scores.contains(lm.id)) ranked.push_back(&lm);
  }
  // Highest first, with equals in the order of founding. Ranks simply count on: 90, 70 and 70
  // become 1, 2 and 3.
  std::ranges::stable_sort(ranked, std::greater{}, [&](const LmRef* lm) { return scores.at(lm->id); });
  const std::int64_t own = call.state<Role>().union_id;
  int rank = 0;
  for (const LmRef* lm : ranked) {
    RankEntry& entry = *reply.add_rank();
    entry.set_rank(++rank);
    entry.set_score(scores.at(lm->id));
    entry.set_lmname(lm->name);
    entry.set_leadername(lm->leader);
    entry.set_lmimage(lm->logo);
    entry.set_lmserver(lm->server);
    // Copied after all the fields are filled. It stays unset for a player whose union has no score
    // this week, or who has no union.
    if (lm->id == own) *reply.mutable_self() = entry;
  }
}

}  // namespace

void installUnionBattle(DevServer& server) {
  server.on(pb::CSLmBattleCmd_FetchStat, fetchStat);
  server.on(pb::CSLmBattleCmd_Fetch, fetchMaps);
  server.on(pb::CSLmBattleCmd_FetchDeck, [](Call& call, const pb::Pad1&, DeckSets& reply) {
    const WarMember& me = call.state<WarMember>();
    describeLines(me.attack, *reply.mutable_attackdeck());
    describeLines(me.defend, *reply.mutable_defenddeck());
  });
  server.on(pb::CSLmBattleCmd_SaveDeck, [](Call& call, const DeckSets& request, pb::Pad0&) {
    // Both sets are checked before either is stored, so a refused defence does not leave a new
    // attack saved beside the old defence.
    const auto attack = checkedLines(call, request.attackdeck());
    const auto defend = checkedLines(call, request.defenddeck());
    WarMember& me = call.state<WarMember>();
    me.attack = attack;
    me.defend = defend;
  });
  server.on(pb::CSLmBattleCmd_AttackStart, attackStart);
  server.on(pb::CSLmBattleCmd_AttackEnd, attackEnd);
  server.on(pb::CSLmBattleCmd_Log, log);
  server.on(pb::CSLmBattleCmd_WeekRank, weekRank);
  server.on(pb::CSLmBattleCmd_FetchRivalDeck, [](Call& call, const FetchRivalDeckReq& request, RivalDeckRsp& reply) {
    // Showing the lines neither uses an attempt nor locks the cell; a robot guard's id gives an
    // empty reply.
    describeRival(call, request.rivaluid(), reply);
  });
}

}  // namespace tarvo::devserver
