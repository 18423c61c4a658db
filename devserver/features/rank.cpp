// The ranking lists, made when asked from what the other features keep: trophies, the arena's ladder, the qualifying
// scores, combat power, the master arena's ladder and the unions' trophies, with the player's own place. This stand-in
// is one server, so a list of all servers holds the same players.
#include "proto/rank.h"

#include <algorithm>

#include "config/economy_codes.h"
#include "config/game_codes.h"
#include "config/id_ranges.h"
#include "devserver/accounts.h"
#include "devserver/arena.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/features/qualifying_records.h"
#include "devserver/forever_fight.h"
#include "devserver/possessions.h"
#include "devserver/unions.h"

namespace tarvo::devserver {
namespace {

using namespace pb::rank;

constexpr int LISTED = 50;

RankRow rowOf(const Player& player, Uid uid, std::int64_t value) {
  RankRow row;
  row.set_uid(uid);
  row.set_rankvalue(value);
  row.set_svrid(Accounts(player).listedServerOf(uid));
  if (utils::isRobotID(uid)) return row;  // the client names robots from its tables
  const Role& role = player.other(uid).state<Role>();
  row.set_name(role.name);
  row.set_level(role.level);
  row.set_imageid(role.head);
  if (role.union_id <= 0) return row;
  for (const UnionStanding& standing : unionStandings(player)) {
    if (standing.id == role.union_id) row.set_lmname(standing.name);
  }
  return row;
}

std::int64_t combatPower(const Player& player) {
  std::int64_t power = 0;
  const pb::CardList cards_of_deck = describeCards(player, cardsInUse(player));
  for (const pb::Card& card : cards_of_deck.cards()) power += card.baseinfo().power();
  return power;
}

// Whether a player with nothing of the value yet has a place: no trophies is a standing, no wave passed is not.
enum class Unscored : bool { LISTED, LEFT_OUT };

// Every player by a value, the highest first.
void byValue(const Player& player, std::int64_t (*value)(const Player&), InfoRsp& reply,
             Unscored unscored = Unscored::LISTED) {
  std::vector<std::pair<std::int64_t, Uid>> players;
  for (const Uid uid : player.everyoneWith<Role>()) {
    if (!hasRole(player.other(uid))) continue;
    const std::int64_t points = value(player.other(uid));
    if (points > 0 || unscored == Unscored::LISTED) players.emplace_back(points, uid);
  }
  std::ranges::sort(players, std::greater{});
  for (int place = 0; place < std::ssize(players); ++place) {
    const auto& [points, uid] = players[place];
    if (uid == player.uid()) reply.set_selfrank(place + 1);
    if (place < LISTED) *reply.add_rankinfos() = rowOf(player, uid, points);
  }
  // The trophies that the place above has more.
  if (reply.selfrank() > 1) reply.set_param1(static_cast<int>(players[reply.selfrank() - 2].first - value(player)));
}

void byLadder(const Player& player, const std::map<int, Uid>& ladder, InfoRsp& reply) {
  for (const auto& [rank, uid] : ladder) {
    if (uid == player.uid()) reply.set_selfrank(rank);
    if (rank <= LISTED) *reply.add_rankinfos() = rowOf(player, uid, rank);
  }
}

// Every union by its members' trophies, and the place of the player's own.
void byUnion(const Player& player, InfoRsp& reply) {
  const std::vector<UnionStanding> standings = unionStandings(player);
  const std::int64_t own = player.state<Role>().union_id;
  for (int place = 0; place < std::ssize(standings); ++place) {
    const UnionStanding& standing = standings[place];
    if (standing.id == own) reply.mutable_rolelminfo()->set_rank(place + 1);
    if (place >= LISTED) continue;
    RankRow& row = *reply.add_rankinfos();
    row.set_uid(standing.id);
    row.set_name(standing.name);
    row.set_imageid(standing.logo);
    row.set_rankvalue(standing.cups);
    row.set_lmnums(standing.members);
    row.set_svrid(standing.server);
  }
}

void info(Call& call, const InfoReq& request, InfoRsp& reply) {
  reply.set_type(request.type());
  switch (request.type()) {
    case RANK_TYPE::CUP:
    case RANK_TYPE::CUP_ALL:
      return byValue(
          call, [](const Player& player) -> std::int64_t { return held(player, ITEM_ID_CUP); }, reply);
    case RANK_TYPE::QUALIFYING:
    case RANK_TYPE::QUALIFYING_ALL:
      return byValue(
          call, [](const Player& player) -> std::int64_t { return player.state<Qualifying>().score; }, reply);
    case RANK_TYPE::COMBAT_POWER:
      return byValue(call, combatPower, reply);
    case RANK_TYPE::ARENA:
      return byLadder(call, arenaLadder(call).by_rank, reply);
    case RANK_TYPE::MASTER:
    case RANK_TYPE::MASTER_ALL:
      return byLadder(call, masterLadder(call).by_rank, reply);
    case RANK_TYPE::FOREVER_FIGHT:
      return byValue(
          call, [](const Player& player) -> std::int64_t { return foreverFightBestWave(player); }, reply,
          Unscored::LEFT_OUT);
    case RANK_TYPE::UNION:
    case RANK_TYPE::UNION_ALL:
      return byUnion(call, reply);
    default:
      throw Refused{ERR_ILLEGAL_REQ};
  }
}

}  // namespace

void installRank(DevServer& server) { server.on(pb::CSRandCmd_info, info); }

}  // namespace tarvo::devserver
