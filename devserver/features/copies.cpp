// The material copies. Starts are checked (the kind's open day, the player's levels, attempts and food); a reported
// win is trusted once for the started level and paid with its food; sweeps need a won level and an attempt; bought
// attempts follow the kind's price ladder up to the VIP level's purchases a day. The copy decks are stored per kind.
#include <algorithm>
#include <map>
#include <set>

#include "base/calendar.h"
#include "base/strings.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/buy_resource_lv_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/resource_lv_data_config.h"
#include "config/tables/resource_lv_info_config.h"
#include "config/tables/unit_info_config.h"
#include "config/tables/vip_info_config.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/level_modes.h"
#include "devserver/possessions.h"
#include "proto/resource.h"

namespace tarvo::devserver {
namespace {

using namespace pb::resource;

constexpr int WIN_ROLE_EXP = 12;
constexpr int WIN_CARD_EXP = 30;

struct Copies {
  std::set<int> won;                // level rows that may be swept
  std::map<int, KindCounts> today;  // by kind
  std::map<int, KindDeck> decks;    // by kind
  int day = 0;
  int started = 0;  // the row whose start was accepted and not yet reported

  TARVO_STORED(Copies, won, today, decks, day, started)
};

Copies& copiesOf(const Player& player) { return dailyRecord<Copies>(player); }

const ResourceLvInfoRow& openKind(const Player& player, int type) {
  return openKind(player, player.config().read(RESOURCE_LV_INFO_CONFIG, type),
                  player.config().param(Param::COPIES_OPEN_LEVEL));
}

const ResourceLvDataRow* levelRow(const Player& player, int type, int level) {
  for (const ResourceLvDataRow& row : player.config().rows(RESOURCE_LV_DATA_CONFIG)) {
    if (row.level_type == type && row.level == level) return &row;
  }
  return nullptr;
}

// Also: the level opens at the player's level, an attempt is left and the food is there.
const ResourceLvDataRow& playable(const Player& player, int type, int level) {
  const ResourceLvInfoRow& kind = openKind(player, type);
  const ResourceLvDataRow& row = required(levelRow(player, type, level), ERR_ILLEGAL_REQ);
  require(levelOf(player) >= row.open_lv, ERR_LEVEL_NOT_ENOUGH);
  require(copiesOf(player).today[type].left(kind.reward_num), ERR_TIMES_LIMIT);
  require(held(player, ITEM_ID_FOOD) >= row.food, ERR_ITEM_NOT_ENOUGH);
  return row;
}

// A hero of a race outside the kind's list may not join its deck; an empty list, or 0, admits all.
bool admits(const Player& player, const ResourceLvInfoRow& kind, int card_id) {
  const std::vector<std::string> races = split(kind.race, '_');
  if (races.empty() || races.front() == "0" || races.front().empty()) return true;
  const HeroDataRow* hero = player.config().read(HERO_DATA_CONFIG, card_id);
  const UnitInfoRow* unit = hero ? player.config().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
  return !unit || std::ranges::find(races, std::to_string(unit->race)) != races.end();
}

void fetch(Call& call, const TypeReq& request, FetchRsp& reply) {
  openKind(call, request.type());
  describeKind(copiesOf(call), request.type(), call.config().rows(RESOURCE_LV_DATA_CONFIG), reply);
}

// Cards that the player owns, of the kind's races, at most a deck's worth, and at most one lord, which comes last.
void saveDeck(Call& call, const SaveDeckReq& request, auto&) {
  const ResourceLvInfoRow& kind =
      required(call.config().read(RESOURCE_LV_INFO_CONFIG, request.type()), ERR_ILLEGAL_REQ);
  copiesOf(call).decks[request.type()].cards =
      storedDeck(call, request.attackdeack().card(), [&](int id) { return admits(call, kind, id); });
}

void challengeStart(Call& call, const CopyLevel& request, auto&) {
  copiesOf(call).started = playable(call, request.type(), request.level()).id;
}

void challengeDone(Call& call, const ChallengeDoneReq& request, ChallengeDoneRsp& reply) {
  Copies& copies = copiesOf(call);
  const ResourceLvDataRow& row = playable(call, request.type(), request.level());
  acceptWin(copies, request.iswin() == 1, row.id);
  spendAttempt(call, copies, row.level_type, row.food);
  *reply.mutable_iteminfolist() = giveDrop(call, row.drop_id);
  std::vector<int> deck = copies.decks[row.level_type].cards;
  std::erase_if(deck, [](int id) { return id == 0 || isLord(id); });
  giveWinExp(call, deck, WIN_ROLE_EXP, WIN_CARD_EXP, reply);
  countTask(call, TASK_TYPE::BATTLE_PVE);
  countTask(call, TASK_TYPE::BATTLE_SOURCE);
}

void sweeping(Call& call, const CopyLevel& request, SweepingRsp& reply) {
  const ResourceLvDataRow& row = playable(call, request.type(), request.level());
  Copies& copies = copiesOf(call);
  requireSweepable(call, copies, row.id, row.sweep_lv);
  spendAttempt(call, copies, row.level_type, row.food);
  *reply.mutable_iteminfolist() = giveDrop(call, row.drop_id);
  *reply.mutable_sweepiteminfolist() = giveDrop(call, row.sweep_drop_id);
  countTask(call, TASK_TYPE::BATTLE_SOURCE);
}

// One more attempt at the kind's price for the day's next purchase.
void buyTimes(Call& call, const TypeReq& request, BuyTimesRsp& reply) {
  openKind(call, request.type());
  const auto price_of = [&call, type = request.type()](int nth) {
    return call.config().read(BUY_RESOURCE_LV_CONFIG, 1000 * type + nth);
  };
  buyAttempt(call, copiesOf(call).today[request.type()], vipAllows(call, &VipInfoRow::exploration_num), price_of,
             request.type(), reply);
}

}  // namespace

void installCopies(DevServer& server) {
  server.on(pb::CSResourceCmd_Fetch, fetch);
  server.on(pb::CSResourceCmd_SaveDeck,
            [](Call& call, const SaveDeckReq& request, auto& reply) { saveDeck(call, request, reply); });
  server.on(pb::CSResourceCmd_ChallengeStart,
            [](Call& call, const CopyLevel& request, auto& reply) { challengeStart(call, request, reply); });
  server.on(pb::CSResourceCmd_ChallengeDone, challengeDone);
  server.on(pb::CSResourceCmd_Sweeping, sweeping);
  server.on(pb::CSResourceCmd_BuyTimes, buyTimes);
}

}  // namespace tarvo::devserver
