// Hero soul: boss stages per hero. Starts are checked; a reported win is trusted once for the started level, and paid
// with food and a soul item; sweeps, resets of a hero's attempts and purchases of soul items are checked and paid.
#include "proto/hero_soul.h"

#include <algorithm>
#include <map>
#include <set>

#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/buy_hero_soul_num_config.h"
#include "config/tables/hero_soul_attack_config.h"
#include "config/tables/hero_soul_buy_config.h"
#include "config/tables/hero_soul_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/vip_info_config.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

using namespace pb::hero_soul;

// Soul items come back to this many at the server's midnight, and a purchase brings this many.
constexpr int DAILY_SOUL_ITEMS = 10;
constexpr int SOUL_ITEMS_BOUGHT = 5;
constexpr int WIN_ROLE_EXP = 15;
constexpr int WIN_CARD_EXP = 40;

struct HeroCounts {
  int attacks = 0;
  int resets = 0;

  TARVO_STORED(HeroCounts, attacks, resets)
};

struct HeroSoul {
  std::set<int> passed;             // levels won
  std::map<int, HeroCounts> today;  // by hero
  int attempts_today = 0;           // over all heroes
  int purchases_today = 0;          // of soul items
  int day = 0;
  int started = 0;  // the level whose start was accepted and not yet reported
  int stage = 1;    // the highest ranked stage, as far as this mode knows it
  int food_spent = 0;

  TARVO_STORED(HeroSoul, passed, today, attempts_today, purchases_today, day, started, stage, food_spent)
};

// A new day starts the counts again and tops the soul items up.
HeroSoul& soulOf(const Player& player) {
  HeroSoul& soul = player.state<HeroSoul>();
  if (dayTurned(player, soul.day)) {
    soul.today.clear();
    soul.attempts_today = soul.purchases_today = 0;
    if (const int held_now = held(player, ITEM_ID_SOUL_ITEM); held_now < DAILY_SOUL_ITEMS)
      give(player, ITEM_ID_SOUL_ITEM, DAILY_SOUL_ITEMS - held_now);
  }
  return soul;
}

int attemptsAllowed(const Player& player) { return player.config().param(Param::HERO_SOUL_FREE_CHALLENGES); }

int foodOf(const Player& player, const HeroSoulRow& level) {
  const int attempt = std::min(attemptsAllowed(player), soulOf(player).today[level.boss_id].attacks + 1);
  const HeroSoulAttackRow* row = player.config().read(HERO_SOUL_ATTACK_CONFIG, level.level * 1000 + attempt);
  return row ? row->food : 0;
}

// The level exists, its group and level are open, the hero is owned and has attempts left, and a soul item and the
// food are there.
const HeroSoulRow& playableLevel(const Player& player, int id) {
  const HeroSoulRow& level = required(player.config().read(HERO_SOUL_CONFIG, id));
  HeroSoul& soul = soulOf(player);
  require(soul.stage >= level.rank_id, ERR_LEVEL_NOT_ENOUGH);
  require(levelOf(player) >= level.open_level, ERR_LEVEL_NOT_ENOUGH);
  const int hero = level.boss_id;
  requireOwned(player, std::span(&hero, 1));
  require(soul.today[level.boss_id].attacks < attemptsAllowed(player), ERR_TIMES_LIMIT);
  require(held(player, ITEM_ID_SOUL_ITEM) >= 1, ERR_ITEM_NOT_ENOUGH);
  require(held(player, ITEM_ID_FOOD) >= foodOf(player, level), ERR_ITEM_NOT_ENOUGH);
  return level;
}

void spendAttempt(const Player& player, const HeroSoulRow& level) {
  HeroSoul& soul = soulOf(player);
  const int food = foodOf(player, level);
  pay(player, ITEM_ID_FOOD, food);
  pay(player, ITEM_ID_SOUL_ITEM, 1);
  soul.food_spent += food;
  ++soul.today[level.boss_id].attacks;
  ++soul.attempts_today;
  countTask(player, TASK_TYPE::HERO_SOUL_TIMES);
}

void fetch(Call& call, const auto&, FetchRsp& reply) {
  HeroSoul& soul = soulOf(call);
  FetchRsp::Info& info = *reply.mutable_infos();
  info.set_copychanllengetimes(soul.attempts_today);
  info.set_copybuytimes(soul.purchases_today);
  info.set_maxqualifyingstage(soul.stage);
  info.set_herosoultoken(held(call, ITEM_ID_SOUL_ITEM));
  for (const int id : soul.passed) info.mutable_passinfo()->add_id(id);
  for (const auto& [hero, counts] : soul.today) {
    auto& attack = *info.mutable_attackinfo()->add_attack();
    attack.set_id(hero);
    attack.set_hadchallengetimes(counts.attacks);
    attack.set_hadbuytimes(counts.resets);
  }
}

void challengeStart(Call& call, const LevelReq& request, auto&) {
  soulOf(call).started = playableLevel(call, request.id()).id;
}

void challengeDone(Call& call, const ChallengeDoneReq& request, AwardRsp& reply) {
  HeroSoul& soul = soulOf(call);
  require(request.iswin() == 1 && soul.started == request.id(), ERR_ILLEGAL_REQ);
  const HeroSoulRow& level = playableLevel(call, request.id());
  soul.started = 0;
  spendAttempt(call, level);
  soul.passed.insert(level.id);
  Award& award = *reply.mutable_award();
  *award.mutable_iteminfolist() = giveDrop(call, level.drop_id);
  giveWinExp(call, cardsInUse(call), WIN_ROLE_EXP, WIN_CARD_EXP, award);
  reply.set_herosoultoken(held(call, ITEM_ID_SOUL_ITEM));
}

void sweeping(Call& call, const LevelReq& request, AwardRsp& reply) {
  const HeroSoulRow& level = playableLevel(call, request.id());
  require(levelOf(call) >= level.sweep_level, ERR_LEVEL_NOT_ENOUGH);
  require(soulOf(call).passed.contains(level.id), ERR_NOT_FINISHED);
  spendAttempt(call, level);
  Award& award = *reply.mutable_award();
  *award.mutable_iteminfolist() = giveDrop(call, level.drop_id);
  *award.mutable_sweepiteminfolist() = giveDrop(call, level.sweep_drop_id);
  reply.set_herosoultoken(held(call, ITEM_ID_SOUL_ITEM));
}

// A hero whose attempts are spent gets them all back, at the price of its next reset.
void buyTimes(Call& call, const LevelReq& request, auto&) {
  HeroCounts& counts = soulOf(call).today[request.id()];
  require(counts.attacks >= attemptsAllowed(call), ERR_ILLEGAL_REQ);
  const HeroSoulBuyRow& price = required(call.config().read(HERO_SOUL_BUY_CONFIG, counts.resets + 1), ERR_TIMES_LIMIT);
  pay(call, ITEM_ID_DIAMOND, price.diamond);
  counts.attacks = 0;
  ++counts.resets;
}

void buyCopyTimes(Call& call, const auto&, CopyBuyTimesRsp& reply) {
  HeroSoul& soul = soulOf(call);
  const VipInfoRow& vip = required(vipRow(call));
  require(soul.purchases_today < vip.soul_num, ERR_TIMES_LIMIT);
  const ItemInfoRow& item = required(call.config().read(ITEM_INFO_CONFIG, ITEM_ID_SOUL_ITEM));
  const int held_now = held(call, ITEM_ID_SOUL_ITEM);
  require(held_now < item.stacking_ceiling, ERR_ILLEGAL_REQ);
  const BuyHeroSoulNumRow& price =
      required(call.config().read(BUY_HERO_SOUL_NUM_CONFIG, soul.purchases_today + 1), ERR_TIMES_LIMIT);
  pay(call, ITEM_ID_DIAMOND, price.diamond);
  give(call, ITEM_ID_SOUL_ITEM, std::min(SOUL_ITEMS_BOUGHT, item.stacking_ceiling - held_now));
  ++soul.purchases_today;
  reply.set_copyhadbuytimes(soul.purchases_today);
  reply.set_herosoultoken(held(call, ITEM_ID_SOUL_ITEM));
}

}  // namespace

void installHeroSoul(DevServer& server) {
  server.on(pb::CSHeroSoulCmd_Fetch, [](Call& call, const auto& request, auto& reply) { fetch(call, request, reply); });
  server.on(pb::CSHeroSoulCmd_ChallengeStart,
            [](Call& call, const auto& request, auto& reply) { challengeStart(call, request, reply); });
  server.on(pb::CSHeroSoulCmd_ChallengeDone, challengeDone);
  server.on(pb::CSHeroSoulCmd_Sweeping, sweeping);
  server.on(pb::CSHeroSoulCmd_BuyTimes,
            [](Call& call, const auto& request, auto& reply) { buyTimes(call, request, reply); });
  server.on(pb::CSHeroSoulCmd_BuyCopyTimes,
            [](Call& call, const auto& request, auto& reply) { buyCopyTimes(call, request, reply); });
  // "hero_soul_stage N": the highest ranked stage that this mode opens its groups by.
  server.onGrant("hero_soul_stage", [](const Player& player, const auto& numbers) {
    player.state<HeroSoul>().stage = std::max(1, numbers.at(0));
  });
}

}  // namespace tarvo::devserver
