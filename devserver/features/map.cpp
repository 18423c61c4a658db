// The campaign map's server: its points in the areas that the player has explored, each held by another player's castle
// or a keeper, and taken by a battle until the point's reset; a held resource point yields every hour. The player's
// castle keeps a line-up to defend it. The map's reports and its events are served by the files beside this one.
#include "proto/map.h"
#include "proto/set_defence.h"

#include <algorithm>
#include <ranges>
#include <set>

#include "base/compression.h"
#include "battle/record/record_text.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/id_ranges.h"
#include "config/tables/map_info_config.h"
#include "config/tables/map_rival_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/player_lv_config.h"
#include "devserver/accounts.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/features/map_records.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

using namespace pb::map;

// Line-ups built here have this length, with 0 for an empty slot, so an index is a position on the
// field.
constexpr int LINE_SLOTS = 16;
// Keepers from this id on fill enemy points for which no player was chosen. Other points take the
// keeper whose id equals their own map id.
constexpr int FIRST_PREY_RIVAL = 101;

// The player's castle: its line-up and the tile layout of its placed units.
struct HomeDefence {
  // Starts as sixteen empty slots, so a castle whose owner saved nothing is defended by nobody.
  std::vector<int> cards = std::vector<int>(LINE_SLOTS, 0);
  int lord = 0;
  pb::set_defence::Positions positions;

  TARVO_STORED(HomeDefence, cards, lord, positions)
};

// Relies on the order of the point types: whatever is numbered above the enemy type counts as a
// resource.
bool isResource(const MapInfoRow& row) { return row.map_type > POINT_TYPE_ENEMY; }

// The next reset of the point after now, in seconds.
std::int64_t nextReset(const Player& player, const MapInfoRow& row) {
  // A row without a cycle resets daily. The fallback also keeps the division below from dividing
  // by zero.
  const std::int64_t cycle = row.reset_cycle > 0 ? row.reset_cycle : 86400;
  // Before the first reset point this is held at 0, and the result is then one full cycle after
  // that point.
  const std::int64_t passed = std::max<std::int64_t>(0, player.now() - row.reset_point);
  // With a reset point of 1000, a cycle of 3600 and now at 9000, 8000 seconds have passed, two
  // whole cycles, so the answer is 1000 + 3 * 3600 = 11800. Exactly on a reset it gives the
  // following one, so the result lies after now.
  return row.reset_point + (passed / cycle + 1) * cycle;
}

// Returns the first other player with a role who is not yet the prey of any point on this map, or
// 0 when there is none.
Uid rivalHolder(const Player& player, const CampaignMap& map) {
  std::set<Uid> taken;
  std::set<int> rivals;
  for (const HeldPoint& point : map.points | std::views::values) {
    taken.insert(point.prey);
    rivals.insert(point.rival);
  }
  for (const Uid uid : player.everyoneWith<Role>()) {
    if (uid != player.uid() && !taken.contains(uid) && hasRole(player.other(uid))) return uid;
  }
  return 0;
}

// Takes the first unused keeper in table order. Once all are in use it returns the first id again,
// so two points may then share a keeper.
int freePreyRival(const Player& player, const CampaignMap& map) {
  std::set<int> used;
  for (const HeldPoint& point : map.points | std::views::values) used.insert(point.rival);
  for (const MapRivalRow& row : player.config().rows(MAP_RIVAL_CONFIG)) {
    if (row.rival_id >= FIRST_PREY_RIVAL && !used.contains(row.rival_id)) return row.rival_id;
  }
  return FIRST_PREY_RIVAL;
}

// Leaves the point with either a prey or a keeper, the other field being 0. The rest of the code
// tells the two cases apart by prey != 0.
void choosePrey(const Player& player, CampaignMap& map, int map_id, Uid except = 0) {
  HeldPoint& point = map.points[map_id];
  // Cleared before the search, so that the point's former occupant no longer counts as taken by
  // this very point.
  point.prey = 0;
  point.rival = 0;
  const Uid other = rivalHolder(player, map);
  // When the first free player is the excepted one, the point goes to a keeper; the search does
  // not go on to a further player.
  if (other != 0 && other != except) {
    point.prey = other;
  } else {
    point.rival = freePreyRival(player, map);
  }
}

// May return null. Display code puts up with that, while keeperLineUp insists on a row.
const MapRivalRow* rivalRow(const Player& player, int rival) { return player.config().read(MAP_RIVAL_CONFIG, rival); }

// Read live from the prey, so the point's level and its gold rise as that player levels up.
int pointLevel(const Player& player, const HeldPoint& point) {
  if (point.prey != 0) return levelOf(player.other(point.prey));
  const MapRivalRow* keeper = rivalRow(player, point.rival);
  return keeper ? keeper->level : 1;
}

// What a win on the point brings.
pb::ItemList pointAward(const Player& player, const MapInfoRow& row, const HeldPoint& point) {
  pb::ItemList award;
  const int level = pointLevel(player, point);
  // A base of 100 and an upgrade of 10 on a level 7 point bring 100 + 10 * 7 = 170 gold. Wood and
  // cups do not depend on the level.
  addItem(award, ITEM_ID_GOLD, row.gold_base + row.gold_upgrade * level);
  addItem(award, ITEM_ID_WOOD, row.wood_base);
  addItem(award, ITEM_ID_CUP, row.cup_point);
  // War coins come from enemy points alone; resource points pay through their hourly yield.
  if (!isResource(row)) addItem(award, ITEM_ID_WAR_COIN, row.coin_num);
  return award;
}

MapInfo describePoint(const Player& player, const CampaignMap& map, int map_id) {
  const MapInfoRow& row = pointRow(player, map_id);
  // Throws if the point has no entry, so currentMap must have run and the point's area must be
  // explored.
  const HeldPoint& point = map.points.at(map_id);
  MapInfo info;
  info.set_mapid(map_id);
  info.set_cost(row.need_act_power);
  info.set_lv(pointLevel(player, point));
  info.set_refreshtime(static_cast<int>(std::max<std::int64_t>(1, nextReset(player, row) - player.now())));
  if (point.prey != 0) {
    // Name, head and cups are read from the other player at each request; the point stores no more
    // than the uid.
    const Role& other = player.other(point.prey).state<Role>();
    info.set_name(other.name);
    info.set_uid(point.prey);
    if (const int server = Accounts(player).serverOf(point.prey)) info.set_serverid(server);
    info.set_image(other.head);
    info.set_cup(held(player.other(point.prey), ITEM_ID_CUP));
  } else if (const MapRivalRow* keeper = rivalRow(player, point.rival)) {
    info.set_name(keeper->name);
    info.set_image(keeper->head);
    info.set_cup(keeper->cup);
  }
  info.set_playerlv(info.lv());
  info.set_state(point.state);
  if (isResource(row)) {
    // For a resource point 1 means held by the player, and any other state is sent as 2. Enemy
    // points send their stored state as it is.
    if (point.state != 1) info.set_state(2);
    addItem(*info.mutable_growlist(), row.item_id, row.item_num_hour);
    // Must follow the block that names the occupant, because it replaces that uid with the
    // holder's own.
    if (point.state == 1) info.set_uid(player.uid());
  }
  *info.mutable_itemlist() = pointAward(player, row, point);
  return info;
}

// The player's own castle, as the point list would hold it: it costs nothing, never refreshes and is nobody's to take.
MapInfo describeOwnCastle(const Player& player) {
  const Role& role = player.state<Role>();
  MapInfo info;
  info.set_mapid(SELF_MAP_ID);
  info.set_name(role.name);
  info.set_uid(player.uid());
  if (const int server = Accounts(player).serverOf(player.uid())) info.set_serverid(server);
  info.set_image(role.head);
  info.set_lv(levelOf(player));
  info.set_playerlv(levelOf(player));
  info.set_cup(held(player, ITEM_ID_CUP));
  info.set_cost(0);
  info.set_refreshtime(0);
  info.set_state(0);
  return info;
}

// ---- Line-ups

struct LineUp {
  // A line-up copied out of its source, so later changes to the castle or the point do not reach
  // it. The owner field decides whether cards are described from a player's collection or from the
  // keeper's level.
  std::vector<int> cards;
  int lord = 0;
  Uid owner = 0;  // a player, or 0 for a keeper
  int level = 1;
};

// The castle's saved defence, whichever point the owner is met on.
LineUp homeLineUp(const Player& owner) {
  const HomeDefence& home = owner.state<HomeDefence>();
  return {home.cards, home.lord, owner.uid(), levelOf(owner)};
}

LineUp keeperLineUp(const Player& player, int rival) {
  // A missing row is an error here, as there would be nobody to fight.
  const MapRivalRow& keeper = required(rivalRow(player, rival));
  return {keeper.cards, keeper.lord, 0, keeper.level};
}

void describeLineUp(const Player& player, const LineUp& line_up, InvesteRsp& reply) {
  auto& defence = *reply.mutable_defence();
  std::vector<int> cards = line_up.cards;
  // Pads a shorter list with empty slots and cuts a longer one, so the client gets sixteen.
  cards.resize(LINE_SLOTS, 0);
  for (const int id : cards) defence.add_cards(id);
  defence.set_lordid(line_up.lord);
  defence.set_defencenum(4);
  auto& list = *reply.mutable_cardlist();
  std::set<int> shown;
  for (const int id : cards) {
    // Every slot was sent above; the card details follow once for each id, and empty slots have
    // none.
    if (id <= 0 || !shown.insert(id).second) continue;
    *list.add_cards() = line_up.owner != 0 ? describeCard(player.other(line_up.owner), id)
                                           : describeKeeperCard(player.config(), id, line_up.level);
  }
  // The lord stands outside the slots, so its card is added separately.
  if (line_up.lord > 0) {
    *list.add_cards() = line_up.owner != 0 ? describeCard(player.other(line_up.owner), line_up.lord)
                                           : describeKeeperCard(player.config(), line_up.lord, line_up.level);
  }
  list.set_buildavglv(line_up.owner != 0 ? trainingAverageLevel(player.other(line_up.owner)) : 1);
  if (line_up.owner != 0) *list.mutable_lordlist() = describeLords(player.other(line_up.owner));
}

// A held point's line-up keeps only the cards that its holder still owns.
std::vector<int> ownedLineUp(const Player& player, const google::protobuf::RepeatedField<int>& sent) {
  std::vector<int> cards(LINE_SLOTS, 0);
  std::set<int> placed;
  const auto& owned = player.state<Cards>().owned;
  // Slots beyond the sixteenth are ignored, and missing ones stay empty.
  for (int slot = 0; slot < std::min(sent.size(), LINE_SLOTS); ++slot) {
    const int id = sent[slot];
    if (id == 0) continue;
    // One bad card refuses the whole line-up instead of being dropped from it. A card must be a
    // hero but no lord, be owned, and stand in one slot: the insertion fails on the second
    // appearance. It comes last, so only cards that passed the other tests are recorded.
    require(utils::isHeroIdRange(id) && !utils::isLairdIdRange(id) && owned.contains(id) && placed.insert(id).second,
            ERR_ILLEGAL_REQ);
    cards[slot] = id;
  }
  return cards;
}

// Zero is accepted and means that no lord leads the line-up.
int ownedLord(const Player& player, int lord) {
  require(lord == 0 || (utils::isLairdIdRange(lord) && player.state<Cards>().owned.contains(lord)), ERR_ILLEGAL_REQ);
  return lord;
}

// What a fallen castle loses: a tenth of its gold and wood, and a few cups.
pb::ItemList castleLoss(const Player& loser) {
  pb::ItemList lost;
  // Whole division: 95 gold loses 9, and less than 10 loses nothing, in which case addItem leaves
  // the entry out.
  addItem(lost, ITEM_ID_GOLD, held(loser, ITEM_ID_GOLD) / 10);
  addItem(lost, ITEM_ID_WOOD, held(loser, ITEM_ID_WOOD) / 10);
  // At most five cups, and no more than are there: a player with 3 loses 3.
  addItem(lost, ITEM_ID_CUP, std::min(held(loser, ITEM_ID_CUP), 5));
  return lost;
}

// Each amount is cut to what the loser holds at that moment, so pay is not asked for more than is
// there.
void takeFrom(const Player& loser, const pb::ItemList& items) {
  for (const auto& entry : items.iteminfo()) pay(loser, entry.id(), std::min(entry.num(), held(loser, entry.id())));
}

// ---- Attacks

// Who defends what the player attacks: a revenge's attacker, the point's prey, or its keeper.
LineUp defenderOf(Call& call, CampaignMap& map, int map_id, Uid revenge_uid) {
  // A revenge is aimed at a player, so neither the map id nor the explored areas are checked on
  // this path.
  if (revenge_uid != 0) {
    // If the attacker has no role any more, or is the player, the first keeper numbered 101 or
    // above steps in.
    if (hasRole(call.other(revenge_uid)) && revenge_uid != call.uid()) return homeLineUp(call.other(revenge_uid));
    const auto& rivals = call.config().rows(MAP_RIVAL_CONFIG);
    const auto prey = std::ranges::find_if(rivals, [](const MapRivalRow& row) { return row.rival_id >= 101; });
    require(prey != rivals.end(), ERR_CONFIG_NOT_FOUND);
    return keeperLineUp(call, prey->rival_id);
  }
  requireOpen(call, map, map_id);
  require(map_id != SELF_MAP_ID, ERR_ILLEGAL_REQ);
  // The entry exists because callers ran currentMap first and the area was just found open.
  const HeldPoint& point = map.points.at(map_id);
  if (point.prey != 0) return homeLineUp(call.other(point.prey));
  return keeperLineUp(call, point.rival);
}

// Turns a report's number into the player to strike back at; 0 means an ordinary attack.
Uid revengeTarget(Call& call, int seq) {
  if (seq == 0) return 0;
  const ReportRsp::Report& report = ownReport(call, seq);
  // The report must tell of a castle that fell and must not be avenged yet. attack sets that flag
  // after a won revenge, so each report is good for one.
  require(report.baseinfo().type() == "CSMapReportType_HomeFire" && report.baseinfo().isrevenge() == 0,
          ERR_ILLEGAL_REQ);
  return report.playerinfo().uid();
}

// A revenge has one price for all targets, so its map id is not looked up.
int attackCost(Call& call, int map_id, int seq) {
  if (seq != 0) return call.config().param(Param::REVENGE_FOOD);
  return pointRow(call, map_id).need_act_power;
}

// A win must bring the battle's record, which the report keeps for its replay.
std::optional<std::string> readRecord(const AttackReq& request) {
  // A missing record is accepted here, and attack refuses it for a win. One that was sent must
  // unpack and parse even after a defeat.
  if (!request.has_warreport()) return std::nullopt;
  auto text = utils::unzip(request.warreport());
  require(text && recordFromText(*text).has_value(), ERR_ILLEGAL_REQ);
  return text;
}

// Writes everything on the loser's side: the report, the loss and the replay. What the winner
// earns is settled in attack.
void winCastleOfPlayer(Call& call, const Player& loser, const std::optional<std::string>& record, bool revenge) {
  ReportRsp::Report& report =
      addReport(loser, revenge ? "CSMapReprotType_RevengeWin" : "CSMapReportType_HomeFire", SELF_MAP_ID);
  nameOther(report, call);
  // Worked out once and before anything is taken, so the report and the deduction name the same
  // amounts.
  const pb::ItemList lost = castleLoss(loser);
  *report.mutable_baseinfo()->mutable_itemlistlost() = lost;
  takeFrom(loser, lost);
  // Filed under the report's number, which ties the replay to its report.
  if (record) loser.state<MapReports>().videos[report.baseinfo().seq()] = *record;
  loser.tell(pb::CSMapCmd_NoticeHomeFire, {});
}

// Here the caller lost, so the holder gets a report of the defence but loses nothing and is sent
// no notice.
void loseToCastleOfPlayer(Call& call, const Player& holder, const std::optional<std::string>& record, bool revenge) {
  ReportRsp::Report& report =
      addReport(holder, revenge ? "CSMapReprotType_RevengeFail" : "CSMapReportType_HomeDef", SELF_MAP_ID);
  nameOther(report, call);
  if (record) holder.state<MapReports>().videos[report.baseinfo().seq()] = *record;
}

void attack(Call& call, const AttackReq& request, AttackRsp& reply) {
  // Ends expired takings and fills in missing occupants before the defender is looked up.
  CampaignMap& map = currentMap(call);
  const int seq = request.reportseq();
  const Uid revenge_uid = revengeTarget(call, seq);
  const int map_id = request.mapid();
  const LineUp defender = defenderOf(call, map, map_id, revenge_uid);
  // Charged before the outcome is considered, so a lost battle costs as much as a won one.
  pay(call, ITEM_ID_ACT_POWER, attackCost(call, map_id, seq));
  const auto record = readRecord(request);
  const bool won = request.iswin() == 1;
  require(!won || record.has_value(), ERR_ILLEGAL_REQ);
  reply.set_mapid(map_id);
  if (defender.owner != 0) {
    const Player other = call.other(defender.owner);
    won ? winCastleOfPlayer(call, other, record, revenge_uid != 0)
        : loseToCastleOfPlayer(call, other, record, revenge_uid != 0);
  }
  // A defeat ends here, with neither reward nor experience, and the point unchanged.
  if (!won) return;
  countTask(call, TASK_TYPE::BATTLE_PVE);
  if (revenge_uid != 0) {
    ReportRsp::Report& avenged = ownReport(call, seq);
    // Uses up the report: revengeTarget refuses it from now on.
    avenged.mutable_baseinfo()->set_isrevenge(1);
    const pb::ItemList award = revengeAward(avenged);
    for (const auto& entry : award.iteminfo()) give(call, entry.id(), entry.num());
    *reply.mutable_itemlistreward() = award;
  } else {
    const MapInfoRow& row = pointRow(call, map_id);
    HeldPoint& point = map.points.at(map_id);
    // Taken while the point still names its occupant, whose level sets the gold.
    const pb::ItemList award = pointAward(call, row, point);
    for (const auto& entry : award.iteminfo()) give(call, entry.id(), entry.num());
    *reply.mutable_itemlistreward() = award;
    point.state = 1;
    // The taking lasts until the point's next reset, however late in the cycle it was won.
    point.until = nextReset(call, row);
    // The hourly yield counts from the moment of the win.
    point.yield_at = call.now();
    // A newly won resource point starts with an empty line-up, which the holder fills through
    // RscPtDefend.
    if (isResource(row)) point.cards = std::vector<int>(LINE_SLOTS, 0);
  }
  // A level 12 player passes 10 + 12 = 22 for both amounts.
  const int exp = 10 + levelOf(call);
  giveWinExp(call, cardsInUse(call), exp, exp, reply);
}

// A held point pays what it yielded in whole hours.
void collect(Call& call, int map_id) {
  // Run first, this ends a taking whose reset has passed. The check below then refuses the
  // request, so yield not fetched before the reset is not paid.
  CampaignMap& map = currentMap(call);
  const MapInfoRow& row = pointRow(call, map_id);
  HeldPoint& point = map.points[map_id];
  require(isResource(row) && point.state == 1, ERR_ILLEGAL_REQ);
  const std::int64_t hours = (call.now() - point.yield_at) / 3600;
  // Less than an hour is no error; the request succeeds without paying.
  if (hours <= 0) return;
  give(call, row.item_id, static_cast<int>(hours) * row.item_num_hour);
  // Moves on by the paid hours and not to now, so the remainder is kept. After 9000 seconds two
  // hours are paid, the mark moves by 7200, and 1800 seconds count toward the next hour.
  point.yield_at += hours * 3600;
}

// ---- The castle's defence

void installDefence(DevServer& server) {
  server.on(pb::CSSetDefenceCmd_info, [](Call& call, const auto&, auto& reply) {
    const HomeDefence& home = call.state<HomeDefence>();
    auto& defence = *reply.mutable_defence();
    for (const int id : home.cards) defence.add_cards(id);
    defence.set_lordid(home.lord);
    defence.set_defencenum(4);
    *reply.mutable_poitionlist() = home.positions;
  });
  server.on(pb::CSSetDefenceCmd_saveInfo, [](Call& call, const auto& request, auto& reply) {
    HomeDefence& home = call.state<HomeDefence>();
    // The line-up and the tile layout are saved independently; a part that the request leaves out
    // keeps its stored value.
    if (request.has_defence()) {
      home.cards = ownedLineUp(call, request.defence().cards());
      home.lord = ownedLord(call, request.defence().lordid());
    }
    if (request.has_poitionlist()) {
      for (const auto& placed : request.poitionlist().poitions()) {
        // All placed cards are checked before the layout is replaced, so one card that is not
        // owned leaves the former layout standing.
        require(call.state<Cards>().owned.contains(placed.cardid()), ERR_ILLEGAL_REQ);
      }
      home.positions = request.poitionlist();
    }
    reply.set_result(0);
  });
}

void installPoints(DevServer& server) {
  server.on(pb::CSMapCmd_Fetch, [](Call& call, const auto&, auto& reply) {
    const CampaignMap& map = currentMap(call);
    for (const auto& [map_id, point] : map.points) {
      if (map_id != SELF_MAP_ID) *reply.mutable_maplist()->add_mapinfos() = describePoint(call, map, map_id);
    }
    reply.set_reportmaxseq(call.state<MapReports>().maxSeq());
  });
  server.on(pb::CSMapCmd_GetMapInfo, [](Call& call, const auto& request, auto& reply) {
    // Answered first because the castle has no entry among the points: currentMap passes over it.
    if (request.mapid() == SELF_MAP_ID) {
      *reply.mutable_mapinfo() = describeOwnCastle(call);
      return;
    }
    const CampaignMap& map = currentMap(call);
    requireOpen(call, map, request.mapid());
    *reply.mutable_mapinfo() = describePoint(call, map, request.mapid());
  });
  server.on(pb::CSMapCmd_Explore, [](Call& call, const auto& request, auto&) {
    CampaignMap& map = currentMap(call);
    const auto& rows = call.config().rows(MAP_INFO_CONFIG);
    // The area's level and price are read from the first of its rows in the table.
    const auto first = std::ranges::find(rows, request.areaid(), &MapInfoRow::area_number);
    require(first != rows.end() && !map.areas.contains(request.areaid()), ERR_ILLEGAL_REQ);
    require(levelOf(call) >= first->area_level, ERR_LEVEL_NOT_ENOUGH);
    pay(call, ITEM_ID_ACT_POWER, first->area_need_act_power);
    map.areas.insert(request.areaid());
    // Called again so that the points of the new area get their entries and occupants now.
    currentMap(call);
    // rollEvents fills only an empty list, so clearing it lets the next fetch roll events for the
    // larger map.
    call.state<MapEvents>().random.clear();
  });
  server.on(pb::CSMapCmd_ChangePrey, [](Call& call, const auto& request, auto& reply) {
    CampaignMap& map = currentMap(call);
    const int map_id = request.mapid();
    requireOpen(call, map, map_id);
    require(pointRow(call, map_id).map_type == POINT_TYPE_ENEMY, ERR_ILLEGAL_REQ);
    const PlayerLvRow* level = call.config().read(PLAYER_LEVEL_CONFIG, levelOf(call));
    // Without a row for the level, or with no price in it, the change costs 20 diamonds.
    pay(call, ITEM_ID_DIAMOND, level && level->pay_diamond > 0 ? level->pay_diamond : 20);
    HeldPoint& point = map.points[map_id];
    // Both occupants are noted before the point is wiped, since the new choice is compared with
    // them.
    const Uid former = point.prey;
    const int former_rival = point.rival;
    // This also ends a taking, so the point can be attacked again with its new occupant.
    point = {};
    choosePrey(call, map, map_id, former);
    // choosePrey had freed the former keeper and may have picked it again. Now that it sits on the
    // point it counts as used, so a second search passes it over: with 101 used elsewhere and 102
    // here, the point gets 103 if that is free.
    if (point.rival != 0 && point.rival == former_rival) point.rival = freePreyRival(call, map);
    reply.set_mapid(map_id);
  });
  server.on(pb::CSMapCmd_GetRsc, [](Call& call, const auto& request, auto&) { collect(call, request.mapid()); });
}

void installAttacks(DevServer& server) {
  server.on(pb::CSMapCmd_Investe, [](Call& call, const auto& request, auto& reply) {
    CampaignMap& map = currentMap(call);
    const int map_id = request.mapid();
    reply.set_mapid(map_id);
    const HeldPoint* held_point = map.points.contains(map_id) ? &map.points.at(map_id) : nullptr;
    if (request.uid() == 0 && held_point && held_point->state == 1 && isResource(pointRow(call, map_id))) {
      // The holder looks at their own point's line-up.
      LineUp own{held_point->cards, held_point->lord, call.uid(), levelOf(call)};
      describeLineUp(call, own, reply);
      // The unplaced heroes follow, so the reply lists what the holder could still put into the
      // line-up.
      for (const int id : call.state<Cards>().owned | std::views::keys) {
        if (utils::isHeroIdRange(id) && std::ranges::find(own.cards, id) == own.cards.end() && id != own.lord) {
          *reply.mutable_cardlist()->add_cards() = describeCard(call, id);
        }
      }
      return;
    }
    describeLineUp(call, defenderOf(call, map, map_id, request.uid()), reply);
  });
  server.on(pb::CSMapCmd_Attempt2Attack, [](Call& call, const auto& request, auto& reply) {
    CampaignMap& map = currentMap(call);
    const Uid revenge_uid = revengeTarget(call, request.reportseq());
    // Called for its checks alone; the line-up it returns is not needed.
    defenderOf(call, map, request.mapid(), revenge_uid);
    // A point that the player already holds can't be attacked. A revenge skips this, as its map id
    // need not have an entry.
    if (revenge_uid == 0) require(map.points.at(request.mapid()).state != 1, ERR_ILLEGAL_REQ);
    // Compares without paying; the price is charged in attack.
    require(held(call, ITEM_ID_ACT_POWER) >= attackCost(call, request.mapid(), request.reportseq()),
            ERR_ITEM_NOT_ENOUGH);
    reply.set_mapid(request.mapid());
  });
  server.on(pb::CSMapCmd_Attack, attack);
  server.on(pb::CSMapCmd_RscPtDefend, [](Call& call, const auto& request, auto&) {
    CampaignMap& map = currentMap(call);
    HeldPoint& point = map.points[request.mapid()];
    require(isResource(pointRow(call, request.mapid())) && point.state == 1, ERR_ILLEGAL_REQ);
    // Kept on the point, apart from the castle's defence, and dropped when currentMap ends the
    // taking.
    point.cards = ownedLineUp(call, request.defence().cards());
    point.lord = ownedLord(call, request.defence().lordid());
  });
}

}  // namespace

// Ids come straight from requests, so an unknown one is reported as an illegal request.
const MapInfoRow& pointRow(const Player& player, int map_id) {
  return required(player.config().read(MAP_INFO_CONFIG, map_id), ERR_ILLEGAL_REQ);
}

// A taking ends at the point's reset; a prey's castle stays whose it was.
CampaignMap& currentMap(const Player& player) {
  // Brings the points of all explored areas up to date with the clock. Nothing runs at the reset
  // itself, so handlers call this before they rely on a point's state.
  CampaignMap& map = player.state<CampaignMap>();
  for (const MapInfoRow& row : player.config().rows(MAP_INFO_CONFIG)) {
    if (row.map_id == SELF_MAP_ID || !map.areas.contains(row.area_number)) continue;
    HeldPoint& point = map.points[row.map_id];
    if (point.state == 1 && point.until <= player.now()) {
      // Only the occupant is carried over; the state, the times and the holder's line-up return to
      // their defaults.
      point = {.prey = point.prey, .rival = point.rival};
    }
    // Chosen only while both are 0, so a prey stays the same from one call to the next until
    // ChangePrey replaces it.
    if (row.map_type == POINT_TYPE_ENEMY && point.prey == 0 && point.rival == 0) choosePrey(player, map, row.map_id);
    if (row.map_type != POINT_TYPE_ENEMY && point.rival == 0) point.rival = row.map_id;
  }
  return map;
}

void addItem(pb::ItemList& list, int id, int count) {
  // Empty amounts make no entry, so callers can pass table values that are 0 for a point.
  if (count <= 0) return;
  auto& entry = *list.add_iteminfo();
  entry.set_id(id);
  entry.set_num(count);
}

void requireOpen(const Player& player, const CampaignMap& map, int map_id) {
  // An id that is not in the table already fails in pointRow, with the same code.
  require(map.areas.contains(pointRow(player, map_id).area_number), ERR_ILLEGAL_REQ);
}

void installMap(DevServer& server) {
  installPoints(server);
  installAttacks(server);
  installDefence(server);
}

}  // namespace tarvo::devserver
