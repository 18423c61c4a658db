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
#include "devserver/possessions.h"
#include "proto/resource.h"

namespace tarvo::devserver {
namespace {

using namespace pb::resource;

constexpr int WIN_ROLE_EXP = 12;
constexpr int WIN_CARD_EXP = 30;
constexpr int MAX_DECK_CARDS = 20;
constexpr int LORD_FIRST = 500;
constexpr int LORD_LAST = 999;

struct CopyCounts {
  int times = 0;
  int bought = 0;

  TARVO_STORED(CopyCounts, times, bought)
};

struct CopyDeck {
  std::vector<int> cards;  // card ids, then the lord id
  TARVO_STORED(CopyDeck, cards)
};

struct Copies {
  std::set<int> won;                // level rows that may be swept
  std::map<int, CopyCounts> today;  // by kind
  std::map<int, CopyDeck> decks;    // by kind
  int day = 0;
  int started = 0;  // the row whose start was accepted and not yet reported

  TARVO_STORED(Copies, won, today, decks, day, started)
};

Copies& copiesOf(const Player& player) {
  Copies& copies = player.state<Copies>();
  if (std::exchange(copies.day, serverDay(player)) != serverDay(player)) copies.today.clear();
  return copies;
}

// The kind exists, the mode and the kind are open for the player, and the kind opens today.
const ResourceLvInfoRow& openKind(const Player& player, int type) {
  const ResourceLvInfoRow& kind = required(player.config().read(RESOURCE_LV_INFO_CONFIG, type), ERR_ILLEGAL_REQ);
  require(levelOf(player) >= player.config().param(Param::COPIES_OPEN_LEVEL), ERR_LEVEL_NOT_ENOUGH);
  require(levelOf(player) >= kind.open_lv, ERR_LEVEL_NOT_ENOUGH);
  require(opensToday(player, kind.open_time), ERR_ACTIVITY_NOT_OPEN);
  return kind;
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
  const CopyCounts& counts = copiesOf(player).today[type];
  require(counts.times < kind.reward_num + counts.bought, ERR_TIMES_LIMIT);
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

int purchasable(const Player& player) {
  const VipInfoRow* vip = player.config().read(VIP_INFO_CONFIG, player.state<Role>().vip_lv);
  return vip ? vip->exploration_num : 0;
}

void fetch(Call& call, const TypeReq& request, FetchRsp& reply) {
  openKind(call, request.type());
  Copies& copies = copiesOf(call);
  FetchRsp::Info& info = *reply.mutable_info();
  info.set_type(request.type());
  for (const ResourceLvDataRow& row : call.config().rows(RESOURCE_LV_DATA_CONFIG)) {
    if (row.level_type != request.type()) continue;
    auto& level = *info.mutable_levelinfo()->add_levels();
    level.set_level(row.level);
    level.set_sweepingflag(copies.won.contains(row.id) ? 1 : 0);
  }
  const CopyCounts& counts = copies.today[request.type()];
  info.set_times(counts.times);
  info.set_buytimes(counts.bought);
  for (const int id : copies.decks[request.type()].cards) info.mutable_attackdeack()->add_card(id);
}

// Cards that the player owns, of the kind's races, at most a deck's worth, and at most one lord, which comes last.
void saveDeck(Call& call, const SaveDeckReq& request, auto&) {
  const ResourceLvInfoRow& kind =
      required(call.config().read(RESOURCE_LV_INFO_CONFIG, request.type()), ERR_ILLEGAL_REQ);
  std::vector<int> cards;
  int lord = 0;
  for (const int id : request.attackdeack().card()) {
    if (id == 0) continue;
    if (id >= LORD_FIRST && id <= LORD_LAST) {
      require(lord == 0, ERR_ILLEGAL_REQ);
      lord = id;
    } else {
      require(std::ranges::find(cards, id) == cards.end() && admits(call, kind, id), ERR_ILLEGAL_REQ);
      cards.push_back(id);
    }
  }
  require(cards.size() <= MAX_DECK_CARDS, ERR_ILLEGAL_REQ);
  requireOwned(call, cards);
  if (lord) requireOwned(call, std::vector{lord});
  cards.push_back(lord);
  copiesOf(call).decks[request.type()].cards = std::move(cards);
}

void challengeStart(Call& call, const CopyLevel& request, auto&) {
  copiesOf(call).started = playable(call, request.type(), request.level()).id;
}

void challengeDone(Call& call, const ChallengeDoneReq& request, ChallengeDoneRsp& reply) {
  Copies& copies = copiesOf(call);
  const ResourceLvDataRow& row = playable(call, request.type(), request.level());
  require(request.iswin() == 1 && copies.started == row.id, ERR_ILLEGAL_REQ);
  copies.started = 0;
  pay(call, ITEM_ID_FOOD, row.food);
  ++copies.today[row.level_type].times;
  copies.won.insert(row.id);
  *reply.mutable_iteminfolist() = giveDrop(call, row.drop_id);
  give(call, ITEM_ID_EXP, WIN_ROLE_EXP);
  reply.set_roleexp(WIN_ROLE_EXP);
  std::vector<int> deck = copies.decks[row.level_type].cards;
  std::erase_if(deck, [](int id) { return id == 0 || (id >= LORD_FIRST && id <= LORD_LAST); });
  *reply.mutable_explist() = giveCardExp(call, deck, WIN_CARD_EXP);
  countTask(call, TASK_TYPE::BATTLE_PVE);
  countTask(call, TASK_TYPE::BATTLE_SOURCE);
}

void sweeping(Call& call, const CopyLevel& request, SweepingRsp& reply) {
  const ResourceLvDataRow& row = playable(call, request.type(), request.level());
  require(levelOf(call) >= row.sweep_lv, ERR_LEVEL_NOT_ENOUGH);
  Copies& copies = copiesOf(call);
  require(copies.won.contains(row.id), ERR_NOT_FINISHED);
  pay(call, ITEM_ID_FOOD, row.food);
  ++copies.today[row.level_type].times;
  *reply.mutable_iteminfolist() = giveDrop(call, row.drop_id);
  *reply.mutable_sweepiteminfolist() = giveDrop(call, row.sweep_drop_id);
  countTask(call, TASK_TYPE::BATTLE_SOURCE);
}

// One more attempt at the kind's price for the day's next purchase.
void buyTimes(Call& call, const TypeReq& request, BuyTimesRsp& reply) {
  openKind(call, request.type());
  CopyCounts& counts = copiesOf(call).today[request.type()];
  require(counts.bought < purchasable(call), ERR_VIP_NOT_ENOUGH);
  const BuyResourceLvRow& price =
      required(call.config().read(BUY_RESOURCE_LV_CONFIG, 1000 * request.type() + counts.bought + 1), ERR_TIMES_LIMIT);
  pay(call, ITEM_ID_DIAMOND, price.diamond);
  ++counts.bought;
  reply.set_type(request.type());
  reply.set_hadbuytimes(counts.bought);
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
