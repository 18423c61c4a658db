// The rune vaults. Starts are checked (the kind's open day, the player's levels and attempts); a reported win is
// trusted once for the started level; sweeps need a won level and an attempt; bought attempts follow the one price
// ladder up to the VIP level's purchases a day. The decks are stored per kind, and hold only the kind's heroes.
#include <algorithm>
#include <map>
#include <set>

#include "base/calendar.h"
#include "base/strings.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/buy_rune_level_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/rune_level_data_config.h"
#include "config/tables/rune_level_info_config.h"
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

constexpr int DECK_RACES = 5;

struct RuneCopies {
  std::set<int> won;                // level rows that may be swept
  std::map<int, KindCounts> today;  // by kind
  std::map<int, KindDeck> decks;    // by kind
  int day = 0;
  int started = 0;  // the row whose start was accepted and not yet reported

  TARVO_STORED(RuneCopies, won, today, decks, day, started)
};

RuneCopies& runesOf(const Player& player) { return dailyRecord<RuneCopies>(player); }

const RuneLevelInfoRow& openKind(const Player& player, int type) {
  return openKind(player, player.config().read(RUNE_LEVEL_INFO_CONFIG, type),
                  player.config().param(Param::RUNE_COPIES_OPEN_LEVEL));
}

// Also: the level opens at the player's level and an attempt is left.
const RuneLevelDataRow& playable(const Player& player, int id) {
  const RuneLevelDataRow& row = required(player.config().read(RUNE_LEVEL_DATA_CONFIG, id), ERR_ILLEGAL_REQ);
  const RuneLevelInfoRow& kind = openKind(player, row.level_type);
  require(levelOf(player) >= row.open_lv, ERR_LEVEL_NOT_ENOUGH);
  require(runesOf(player).today[row.level_type].left(kind.reward_num), ERR_TIMES_LIMIT);
  return row;
}

// A hero outside races 1 to 5, or of no hero kind the vault admits, may not join its deck.
bool admits(const Player& player, const RuneLevelInfoRow& kind, int card_id) {
  const HeroDataRow* hero = player.config().read(HERO_DATA_CONFIG, card_id);
  const UnitInfoRow* unit = hero ? player.config().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
  if (!unit) return true;
  if (unit->race < 1 || unit->race > DECK_RACES) return false;
  std::vector<std::string> kinds = split(kind.hero_type, '_');
  if (kinds.empty() || kinds.front().empty() || kinds.front() == "0") kinds = {"1", "2", "3"};
  return std::ranges::any_of(kinds, [unit](const std::string& each) {
    if (each == "1") return unit->attack_type == 2;
    if (each == "2") return unit->attack_type == 1;
    if (each == "3") return unit->mate == 2;
    return false;
  });
}

void fetch(Call& call, const TypeReq& request, FetchRsp& reply) {
  openKind(call, request.type());
  describeKind(runesOf(call), request.type(), call.config().rows(RUNE_LEVEL_DATA_CONFIG), reply);
}

void saveDeck(Call& call, const SaveDeckReq& request) {
  const RuneLevelInfoRow& kind = required(call.config().read(RUNE_LEVEL_INFO_CONFIG, request.type()), ERR_ILLEGAL_REQ);
  runesOf(call).decks[request.type()].cards =
      storedDeck(call, request.attackdeack().card(), [&](int id) { return admits(call, kind, id); });
}

void challengeDone(Call& call, const RuneChallengeDoneReq& request, ItemsRsp& reply) {
  RuneCopies& runes = runesOf(call);
  const RuneLevelDataRow& row = playable(call, request.id());
  acceptWin(runes, request.iswin() == 1, row.id);
  spendAttempt(call, runes, row.level_type);
  *reply.mutable_iteminfolist() = giveDrop(call, row.drop_id);
  countTask(call, TASK_TYPE::BATTLE_PVE);
}

void sweeping(Call& call, const RuneLevel& request, ItemsRsp& reply) {
  const RuneLevelDataRow& row = playable(call, request.id());
  RuneCopies& runes = runesOf(call);
  requireSweepable(call, runes, row.id, row.sweep_lv);
  spendAttempt(call, runes, row.level_type);
  *reply.mutable_iteminfolist() = giveDrop(call, row.drop_id);
}

void buyTimes(Call& call, const TypeReq& request, BuyTimesRsp& reply) {
  openKind(call, request.type());
  const auto price_of = [&call](int nth) { return call.config().read(BUY_RUNE_LEVEL_CONFIG, nth); };
  buyAttempt(call, runesOf(call).today[request.type()], vipAllows(call, &VipInfoRow::rune_data_num), price_of,
             request.type(), reply);
}

}  // namespace

void installRuneCopies(DevServer& server) {
  server.on(pb::CSResourceCmd_RuneFetch, fetch);
  server.on(pb::CSResourceCmd_RuneSaveDeck,
            [](Call& call, const SaveDeckReq& request, auto&) { saveDeck(call, request); });
  server.on(pb::CSResourceCmd_RuneChallengeStart, [](Call& call, const RuneLevel& request, auto&) {
    runesOf(call).started = playable(call, request.id()).id;
  });
  server.on(pb::CSResourceCmd_RuneChallengeDone, challengeDone);
  server.on(pb::CSResourceCmd_RuneSweeping, sweeping);
  server.on(pb::CSResourceCmd_RuneBuyTimes, buyTimes);
}

}  // namespace tarvo::devserver
