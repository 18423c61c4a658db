// Endless waves. A start is checked (level, deck, attempts); the reported wave is trusted once for the started
// battle, within the wave table, and credits nothing unless it passes the battle's first wave. Sweeps need the sweep
// wave; wave chests are claimed in wave order once the best wave reaches them. The timed activity ranks the best waves
// of its period and gives a supply gift for each wave target reached.
#include "proto/fight_to_end.h"

#include <algorithm>

#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/id_ranges.h"
#include "config/tables/activity_fight_rank_config.h"
#include "config/tables/deck_info_config.h"
#include "config/tables/fight_forever_data_config.h"
#include "config/tables/fight_forever_initial_config.h"
#include "config/tables/fight_forever_reward_config.h"
#include "config/tables/param_base_config.h"
#include "devserver/accounts.h"
#include "devserver/activities.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/forever_fight.h"
#include "devserver/possessions.h"
#include "devserver/tasks.h"

namespace tarvo::devserver {
namespace {

using namespace pb::fight_to_end;

// Keeps the whole mode in one record per player, which the handlers read through stateOf() so that
// daily and activity values are current. A battle takes two calls: startFight stores its first
// wave in started_from, and endFight takes that value once, counts the attempt, pays and raises
// the best waves. A sweep is paid within startFight. The best wave then opens chests in getAward,
// while the separate activity wave feeds the ranking and the supply gifts.
constexpr int ACTIVITY_RANK = 16;
constexpr int ACTIVITY_SUPPLY = 17;
constexpr int WAVE_AWARD_TYPE = 1;
// Serves both the starting blocks and the iron reward, so a change moves the two together.
constexpr int BLOCK = 5;
constexpr int GOLD_PER_WAVE = 300;
constexpr int IRON_PER_FIVE_WAVES = 4;
constexpr int TOP = 10;

// waves is compared with the wave reached in the current activity period, not with the best wave
// ever.
struct SupplyGift {
  int id;
  int waves;
  int drop_id;
};
// The supply activity's gifts, which the client learns only from here.
constexpr SupplyGift SUPPLY_GIFTS[] = {
    {1, 10, 27301}, {2, 30, 27302}, {3, 60, 27303}, {4, 100, 27304}, {5, 150, 27305}};

// Resets happen here on access, with no timer: a new day clears the attempts, and a new cycle of
// the ranking activity clears its wave and the supply claims. Best wave, chests and deck outlive
// both. Reading the record without this call can show values of an earlier day or cycle.
ForeverFight& stateOf(const Player& player) {
  ForeverFight& state = player.state<ForeverFight>();
  if (dayTurned(player, state.day)) state.runs_today = 0;
  const ActivityPeriod period = activityPeriod(player, ACTIVITY_RANK);
  if (state.activity_cycle != period.cycle) {
    state.activity_cycle = period.cycle;
    state.activity_wave = 0;
    state.supplies.clear();
  }
  return state;
}

int runsAllowed(const Player& player) { return player.config().param(Param::FOREVER_FREE_RUNS); }
int runsLeft(const Player& player) { return std::max(0, runsAllowed(player) - stateOf(player).runs_today); }
// Takes the number of rows as the last wave, which holds as long as the table has one row for each
// wave from 1.
int lastWave(const Player& player) { return std::ssize(player.config().rows(FIGHT_FOREVER_DATA_CONFIG)); }

// As the client counts it: a newcomer by the level band, else the block of five before the best wave's.
int startWave(const Player& player) {
  const int best = stateOf(player).best_wave;
  // Best waves 21 to 25 all start at 16: for 23, (27 / 5 - 2) * 5 + 1 = 16. Best wave 20 starts at
  // 11. Up to 10 the result is 1 or lower, and the max keeps it at 1.
  if (best > 0) return std::max(1, ((best + BLOCK - 1) / BLOCK - 2) * BLOCK + 1);
  for (const FightForeverInitialRow& band : player.config().rows(FIGHT_FOREVER_INITIAL_CONFIG)) {
    // Both ends of a band belong to it, and the first band that fits wins. The start is never
    // below 1, because 0 in started_from means that no battle is open.
    if (band.lv_low <= levelOf(player) && levelOf(player) <= band.lv_high) return std::max(1, band.initial_wave);
  }
  return 1;
}

void requireOpen(const Player& player) {
  require(levelOf(player) >= player.config().param(Param::FOREVER_OPEN_LEVEL), ERR_LEVEL_NOT_ENOUGH);
}

// What the waves passed bring: gold for each, iron for each five.
Items waveReward(int passed) {
  // Twelve waves bring 3600 gold and 8 iron. Below five waves the iron is left out rather than
  // listed with a count of 0.
  Items items{{ITEM_ID_GOLD, GOLD_PER_WAVE * passed}};
  if (passed >= BLOCK) items.push_back({ITEM_ID_IRON, IRON_PER_FIVE_WAVES * (passed / BLOCK)});
  return items;
}

void fetch(Call& call, const auto&, FetchRsp& reply) {
  requireOpen(call);
  const ForeverFight& state = stateOf(call);
  for (const int id : state.deck) reply.add_cards(id);
  reply.set_canfighttimes(runsLeft(call));
  reply.set_maxlevel(state.best_wave);
  reply.set_hadrewardkey(state.award_wave);
}

void startFight(Call& call, const StartFightReq& request, ItemsRsp& reply) {
  requireOpen(call);
  ForeverFight& state = stateOf(call);
  require(runsLeft(call) > 0, ERR_TIMES_LIMIT);
  // Type 1 opens a battle and type 2 sweeps. Opening only checks that an attempt is left; endFight
  // counts it. Starting again before the report overwrites started_from, so one battle at most is
  // open.
  if (request.type() == 1) {
    require(!state.deck.empty(), ERR_ILLEGAL_REQ);
    state.started_from = startWave(call);
    return;
  }
  require(request.type() == 2, ERR_ILLEGAL_REQ);
  // A sweep uses its attempt at once and pays from the start wave to the best wave, both included:
  // best 23 starts at 16, so 8 waves pay 2400 gold and 4 iron. It leaves the best wave as it is.
  require(state.best_wave >= call.config().param(Param::FOREVER_SWEEP_WAVE), ERR_NOT_FINISHED);
  ++state.runs_today;
  *reply.mutable_list() = give(call, waveReward(state.best_wave - startWave(call) + 1));
}

void endFight(Call& call, const WaveReq& request, WaveItemsRsp& reply) {
  ForeverFight& state = stateOf(call);
  // Checked before started_from is cleared, so a refused report leaves the battle open for a valid
  // one.
  require(state.started_from > 0 && request.wave() >= 0 && request.wave() <= lastWave(call), ERR_ILLEGAL_REQ);
  // Taking the value and setting it to 0 in one step makes a second report of the same battle fail
  // the check above.
  const int first = std::exchange(state.started_from, 0);
  ++state.runs_today;
  // The attempt is already counted here: a battle from wave 16 that reports 15 costs one and
  // brings nothing.
  if (request.wave() < first) return reply.set_wave(0);
  reply.set_wave(request.wave());
  state.best_wave = std::max(state.best_wave, request.wave());
  if (activityPeriod(call, ACTIVITY_RANK).isActive())
    state.activity_wave = std::max(state.activity_wave, request.wave());
  *reply.mutable_list() = give(call, waveReward(request.wave() - first + 1));
}

// The next chest in wave order, and only once the best wave has reached it.
void getAward(Call& call, const WaveReq& request, WaveItemsRsp& reply) {
  ForeverFight& state = stateOf(call);
  const FightForeverRewardRow* next = nullptr;
  for (const FightForeverRewardRow& row : call.config().rows(FIGHT_FOREVER_REWARD_CONFIG)) {
    // Looks for the lowest wave above the last one claimed, so the order of the table's rows does
    // not matter. With chests at 5, 10 and 15 and 5 claimed, only 10 is accepted, even if the best
    // wave is 20. After the last chest, next stays null and the request is refused.
    if (row.type == WAVE_AWARD_TYPE && row.wave > state.award_wave && (!next || row.wave < next->wave)) next = &row;
  }
  require(next && next->wave == request.wave(), ERR_ILLEGAL_REQ);
  require(state.best_wave >= next->wave, ERR_NOT_FINISHED);
  state.award_wave = next->wave;
  reply.set_wave(next->wave);
  *reply.mutable_list() = giveDrop(call, next->drop_id);
}

void setDeck(Call& call, const SetDeckReq& request, auto&) {
  std::vector<int> cards;
  int lords = 0;
  for (const int id : request.id()) {
    // A card may appear only once in a deck.
    require(std::ranges::find(cards, id) == cards.end(), ERR_ILLEGAL_REQ);
    if (utils::isLairdIdRange(id)) ++lords;
    cards.push_back(id);
  }
  const DeckInfoRow& caps = required(call.config().read(DECK_INFO_CONFIG, 1));
  // At most one lord, who does not count towards the cap on the other cards. The stored deck is
  // replaced only after every check has passed.
  require(lords <= 1 && std::ssize(cards) - lords <= caps.require_prop[0], ERR_ILLEGAL_REQ);
  requireOwned(call, cards);
  stateOf(call).deck = std::move(cards);
}

// Looks for an existing record first, so that ranking does not create one, then goes through
// stateOf() so that a wave from an earlier cycle counts as 0.
int activityWave(const Player& player) { return player.existing<ForeverFight>() ? stateOf(player).activity_wave : 0; }

void fetchRank(Call& call, const auto&, FetchRankRsp& reply) {
  std::vector<std::pair<int, Uid>> ranked;
  for (const Uid uid : call.everyoneWith<ForeverFight>()) {
    if (const int waves = activityWave(call.other(uid)); waves > 0) ranked.emplace_back(waves, uid);
  }
  // Highest wave first; among equal waves the larger uid comes first, as the pairs compare by uid
  // next.
  std::ranges::sort(ranked, std::greater{});
  const int mine = activityWave(call);
  reply.set_selfwave(mine);
  for (int place = 0; place < std::ssize(ranked); ++place) {
    const auto& [waves, uid] = ranked[place];
    if (uid == call.uid()) reply.set_selfrank(place + 1);
    // Continues rather than breaks, because the asking player's own rank may still come after the
    // tenth place.
    if (place >= TOP) continue;
    const Role& role = call.other(uid).state<Role>();
    auto& row = *reply.add_rankinfos();
    row.set_uid(uid);
    row.set_name(role.name);
    row.set_level(role.level);
    row.set_imageid(role.head);
    row.set_rankvalue(waves);
    row.set_svrid(Accounts(call).serverOf(uid));
  }
  // The waves to the place above, or to the last rewarded place from outside the list.
  const int self = reply.selfrank();
  // In fourth place with 47 waves under a third place with 50, the gap is 50 - 47 + 1 = 4, enough
  // to pass and not just to draw level. The first place gives target 0 and an empty ranking does
  // too, and the field then stays unset.
  const int target = self == 0 || self > TOP ? std::min<int>(TOP, std::ssize(ranked)) : self - 1;
  if (target >= 1 && target <= std::ssize(ranked)) reply.set_apartwave(ranked[target - 1].first - mine + 1);
}

void fetchSupply(Call& call, const auto&, FetchSupplyRsp& reply) {
  const ForeverFight& state = stateOf(call);
  for (const SupplyGift& gift : SUPPLY_GIFTS) {
    auto& info = *reply.add_infos();
    info.set_id(gift.id);
    info.set_waves(gift.waves);
    info.set_drop_id(gift.drop_id);
  }
  reply.set_supplykey(static_cast<std::uint32_t>(state.supplies.oneBitMask(1)));
  reply.set_waves(state.activity_wave);
}

void getSupply(Call& call, const GetSupplyReq& request, GetSupplyRsp& reply) {
  // The ranking must run as well, since the waves that earn the gifts are only recorded during its
  // period.
  require(activityPeriod(call, ACTIVITY_SUPPLY).isActive() && activityPeriod(call, ACTIVITY_RANK).isActive(),
          ERR_ACTIVITY_NOT_OPEN);
  const auto gift = std::ranges::find(SUPPLY_GIFTS, request.awardid(), &SupplyGift::id);
  require(gift != std::end(SUPPLY_GIFTS), ERR_ILLEGAL_REQ);
  ForeverFight& state = stateOf(call);
  state.supplies.claim(gift->id, state.activity_wave >= gift->waves);
  reply.set_awardid(gift->id);
  *reply.mutable_list() = giveDrop(call, gift->drop_id);
}

}  // namespace

// Reads the record directly, as neither a new day nor a new cycle changes the best wave, and gives
// 0 for a player without one.
int foreverFightBestWave(const Player& player) {
  const ForeverFight* state = player.existing<ForeverFight>();
  return state ? state->best_wave : 0;
}

void installForeverFight(DevServer& server) {
  // Handlers with auto parameters are templates and cannot be passed by name, so a lambda calls
  // them with the types deduced.
  server.on(pb::CSFightToEndCmd_Fetch,
            [](Call& call, const auto& request, auto& reply) { fetch(call, request, reply); });
  server.on(pb::CSFightToEndCmd_StartFight, startFight);
  server.on(pb::CSFightToEndCmd_EndFight, endFight);
  server.on(pb::CSFightToEndCmd_GetAward, getAward);
  server.on(pb::CSFightToEndCmd_SetDeck,
            [](Call& call, const auto& request, auto& reply) { setDeck(call, request, reply); });
  server.on(pb::CSFightToEndCmd_FetchRank,
            [](Call& call, const auto& request, auto& reply) { fetchRank(call, request, reply); });
  server.on(pb::CSFightToEndCmd_FetchSupply,
            [](Call& call, const auto& request, auto& reply) { fetchSupply(call, request, reply); });
  server.on(pb::CSFightToEndCmd_GetSupply, getSupply);
  // "forever_fight WAVE [CLAIMED]": the best wave passed, and the wave of the last chest claimed.
  server.onGrant("forever_fight", [](const Player& player, const auto& numbers) {
    // Through stateOf(), so that a pending change of cycle is done before the wave is set;
    // otherwise the next access would clear the activity wave just granted.
    ForeverFight& state = stateOf(player);
    state.best_wave = numbers.at(0);
    if (activityPeriod(player, ACTIVITY_RANK).isActive()) state.activity_wave = state.best_wave;
    if (numbers.size() > 1) state.award_wave = numbers.at(1);
  });
}

}  // namespace tarvo::devserver
