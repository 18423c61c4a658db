// The hero battle's chapters: starts that it checks, reported wins that it trusts, sweeps, elite resets and chests.
#include "proto/hero_battle.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/battle_reset_buy_config.h"
#include "config/tables/level_info_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/star_reward_config.h"
#include "devserver/cards.h"
#include "devserver/claims.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

using namespace pb::hero_battle;

// Both the chests that chestAward accepts and the three states that describeMode fills in; a
// different number needs changes in both places.
constexpr int CHESTS = 3;
constexpr int STARS_MAX = 3;
constexpr int SWEEP_TEN = 10;
// What a won level teaches the player and the cards that fought, and a sweep the player.
constexpr int WIN_ROLE_EXP = 12;
constexpr int WIN_CARD_EXP = 30;
constexpr int SWEEP_ROLE_EXP = 12;

// Resets climbs while each reset puts attacks back to 0, so attacks tells what was used since the
// last reset, not over the whole day.
struct LevelCounts {
  int attacks = 0;
  int resets = 0;

  TARVO_STORED(LevelCounts, attacks, resets)
};

// The days of `today` end in progressOf, while stars, chests and the running totals stay from day
// to day.
struct HeroBattle {
  std::map<int, int> stars;          // best stars by level
  Claims chests;                     // by chestKey()
  std::map<int, LevelCounts> today;  // attacks and resets by level, for the server's day `day`
  int day = 0;
  int started = 0;  // the level whose start was accepted and not yet reported; 0 for none
  int food_spent = 0;
  int exp_given = 0;
  std::map<int, int> sweeps;  // runs swept, by level

  TARVO_STORED(HeroBattle, stars, chests, today, day, started, food_spent, exp_given, sweeps)
};

// The mode comes from the level id alone: the boundary id itself still counts as common, the next
// one is elite.
int modeOf(int level_id) {
  return level_id > ELITE_LEVEL_INFO_BEGAN_ID ? HERO_BATTLE_CHAPTER_MODE_ELTIE : HERO_BATTLE_CHAPTER_MODE_COM;
}

// Packs three numbers into one claim key: mode 2, chapter 3, chest 1 gives (2 * 1000 + 3) * 10 + 1
// = 20031. Keys stay distinct while chapter ids are below 1000 and chest numbers below 10.
int chestKey(int mode, int chapter_id, int chest) { return (mode * 1000 + chapter_id) * 10 + chest; }

// Code that reads or changes `today` comes through here, so that yesterday's counts are dropped
// before they are used. Code that needs only stars or totals may take the state directly.
HeroBattle& progressOf(const Player& player) {
  HeroBattle& battle = player.state<HeroBattle>();
  if (dayTurned(player, battle.day)) battle.today.clear();
  return battle;
}

// Null means that there is no such chapter. openLevel relies on this to recognise the first
// chapter of a mode.
const StarRewardRow* chapterRow(const Player& player, int chapter_id, int mode) {
  for (const StarRewardRow& row : player.config().rows(STAR_REWARD_CONFIG)) {
    if (row.chapter_id == chapter_id && row.chapter_type == mode) return &row;
  }
  return nullptr;
}

// The levels of a chapter in their order.
std::vector<const LevelInfoRow*> levelsOf(const Player& player, int chapter_id, int mode) {
  // The order is that of the table's rows, and it carries meaning: openLevel takes the entry
  // before a level as its precondition, and isChapterPassed takes the last entry as the chapter's
  // end.
  std::vector<const LevelInfoRow*> levels;
  for (const LevelInfoRow& row : player.config().rows(LEVEL_INFO_CONFIG)) {
    if (row.chapter_id == chapter_id && modeOf(row.level_id) == mode) levels.push_back(&row);
  }
  return levels;
}

// Tests the value and not the presence of an entry, because the lookup creates a 0 for a level
// without a record and a grant can store 0 too.
bool isPassed(const Player& player, int level_id) { return player.state<HeroBattle>().stars[level_id] > 0; }

// Looks at the last level only, which is enough in normal play because openLevel opens levels one
// after another. A chapter without levels is never passed.
bool isChapterPassed(const Player& player, int chapter_id, int mode) {
  const std::vector<const LevelInfoRow*> levels = levelsOf(player, chapter_id, mode);
  return !levels.empty() && isPassed(player, levels.back()->level_id);
}

// Adds up the best results: levels at 3, 2 and 0 stars make 5.
int starsOf(const Player& player, int chapter_id, int mode) {
  int stars = 0;
  for (const LevelInfoRow* level : levelsOf(player, chapter_id, mode))
    stars += player.state<HeroBattle>().stars[level->level_id];
  return stars;
}

// A level of a chapter that exists, that the player's level and the chapters before it open, after the one before it.
const LevelInfoRow& openLevel(const Player& player, int level_id) {
  const LevelInfoRow& level = required(player.config().read(LEVEL_INFO_CONFIG, level_id));
  const int mode = modeOf(level_id);
  const StarRewardRow& chapter = required(chapterRow(player, level.chapter_id, mode));
  require(levelOf(player) >= chapter.chapter_lock, ERR_LEVEL_NOT_ENOUGH);
  const int previous = chapter.chapter_id - 1;
  // Chapter ids are expected to run on by one within a mode. Where no row has the previous id, as
  // for the first chapter, nothing has to be passed.
  require(!chapterRow(player, previous, mode) || isChapterPassed(player, previous, mode), ERR_NOT_FINISHED);
  if (mode == HERO_BATTLE_CHAPTER_MODE_ELTIE) {
    // An elite chapter also needs the common chapter of the same id, on top of the elite chapter
    // before it.
    require(isChapterPassed(player, chapter.chapter_id, HERO_BATTLE_CHAPTER_MODE_COM), ERR_NOT_FINISHED);
  }
  const std::vector<const LevelInfoRow*> levels = levelsOf(player, chapter.chapter_id, mode);
  // Compares addresses, not ids, so it depends on read and rows handing out the same row objects.
  const auto at = std::ranges::find(levels, &level);
  require(at == levels.begin() || isPassed(player, (*std::prev(at))->level_id), ERR_NOT_FINISHED);
  return level;
}

int attacksAllowed(const Player& player) { return player.config().param(Param::HERO_BATTLE_DAILY_ATTACKS); }

// Common levels have no daily limit, although their attacks are counted as well.
void requireAttackLeft(const Player& player, int level_id) {
  if (modeOf(level_id) != HERO_BATTLE_CHAPTER_MODE_ELTIE) return;
  require(progressOf(player).today[level_id].attacks < attacksAllowed(player), ERR_TIMES_LIMIT);
}

void payFood(const Player& player, int food) {
  pay(player, ITEM_ID_FOOD, food);
  player.state<HeroBattle>().food_spent += food;
}

// Each win counts for two tasks, the general one and the one of its mode; sweep calls this once
// per run.
void countWin(const Player& player, int level_id) {
  countTask(player, TASK_TYPE::BATTLE_PVE);
  countTask(player, modeOf(level_id) == HERO_BATTLE_CHAPTER_MODE_ELTIE ? TASK_TYPE::HERO_BATTLE_ELITE
                                                                       : TASK_TYPE::HERO_BATTLE_COM);
}

void describeMode(const Player& player, int mode, ModeProgress& progress) {
  const HeroBattle& battle = player.state<HeroBattle>();
  for (const StarRewardRow& chapter : player.config().rows(STAR_REWARD_CONFIG)) {
    if (chapter.chapter_type != mode) continue;
    const int stars = starsOf(player, chapter.chapter_id, mode);
    auto& chests = *progress.mutable_chapterchestinfo()->add_chapterchests();
    chests.set_chapter(chapter.chapter_id);
    // 2 is claimed, 1 can be claimed, 0 is not reached. With thresholds 5, 10 and 15 and 12 stars,
    // unclaimed chests give 1, 1 and 0. Claimed is tested first, since a claimed chest has its
    // stars too.
    const auto state = [&](int chest) {
      if (battle.chests.has(chestKey(mode, chapter.chapter_id, chest))) return 2;
      return stars >= chapter.star_num[chest - 1] ? 1 : 0;
    };
    chests.set_star1stat(state(1));
    chests.set_star2stat(state(2));
    chests.set_star3stat(state(3));
    for (const LevelInfoRow* level : levelsOf(player, chapter.chapter_id, mode)) {
      const auto won = battle.stars.find(level->level_id);
      if (won == battle.stars.end()) continue;
      auto& entry = *progress.mutable_levelinfo()->add_battlelevels();
      entry.set_level(level->level_id);
      entry.set_star(won->second);
      progress.set_curlevel(level->level_id);
      progress.set_curchapter(chapter.chapter_id);
    }
  }
}

void fetch(Call& call, const auto&, FetchRsp& reply) {
  describeMode(call, HERO_BATTLE_CHAPTER_MODE_COM, *reply.mutable_lowbattle());
  describeMode(call, HERO_BATTLE_CHAPTER_MODE_ELTIE, *reply.mutable_highbattle());
  for (const auto& [level_id, counts] : progressOf(call).today) {
    auto& attack = *reply.mutable_attackinfo()->add_attack();
    attack.set_level(level_id);
    attack.set_hadattacktimes(counts.attacks);
    attack.set_hadresettimes(counts.resets);
  }
}

void fightStart(Call& call, const FightStartReq& request, FightStartRsp& reply) {
  const LevelInfoRow& level = openLevel(call, request.level());
  requireAttackLeft(call, level.level_id);
  // Food is only checked here and paid in fightEnd, where the attack is counted too, so a fight
  // that is started and never reported costs nothing.
  require(held(call, ITEM_ID_FOOD) >= level.food, ERR_ITEM_NOT_ENOUGH);
  // One start is remembered at a time; starting another level replaces it.
  call.state<HeroBattle>().started = level.level_id;
  reply.set_mod(modeOf(level.level_id));
  reply.set_level(level.level_id);
}

// The result is the client's word: only a level whose start was accepted can be reported, once.
void fightEnd(Call& call, const FightEndReq& request, FightEndRsp& reply) {
  HeroBattle& battle = progressOf(call);
  require(battle.started == request.level(), ERR_ILLEGAL_REQ);
  require(request.star() >= 1 && request.star() <= STARS_MAX, ERR_ILLEGAL_REQ);
  // The conditions are checked again because attacks or the day may have changed since the start.
  const LevelInfoRow& level = openLevel(call, request.level());
  requireAttackLeft(call, level.level_id);
  payFood(call, level.food);
  // Cleared only after the checks and the payment, so a refused report leaves the start standing.
  battle.started = 0;
  int& stars = battle.stars[level.level_id];
  // A worse replay never lowers the record: 3 stars followed by 1 stay 3.
  stars = std::max(stars, request.star());
  ++battle.today[level.level_id].attacks;
  reply.set_mod(modeOf(level.level_id));
  reply.set_level(level.level_id);
  FightAward& award = *reply.mutable_award();
  *award.mutable_list() = giveDrop(call, level.drop_id);
  giveWinExp(call, cardsInUse(call), WIN_ROLE_EXP, WIN_CARD_EXP, award);
  battle.exp_given += WIN_ROLE_EXP;
  countWin(call, level.level_id);
}

// As many runs as asked and as the food allows; an elite level runs once, against its attacks.
void sweep(Call& call, const SweepReq& request, SweepRsp& reply) {
  const LevelInfoRow& level = openLevel(call, request.level());
  require(isPassed(call, level.level_id), ERR_NOT_FINISHED);
  // The method is the number of runs wanted, and only 1 or 10 is accepted.
  require(request.method() == 1 || request.method() == SWEEP_TEN, ERR_ILLEGAL_REQ);
  const bool elite = modeOf(level.level_id) == HERO_BATTLE_CHAPTER_MODE_ELTIE;
  require(!elite || request.method() == 1, ERR_ILLEGAL_REQ);
  if (request.method() == SWEEP_TEN) {
    require(levelOf(call) >= call.config().param(Param::SWEEP_TEN_OPEN_LEVEL), ERR_LEVEL_NOT_ENOUGH);
  }
  requireAttackLeft(call, level.level_id);
  // The floor of 1 keeps the division below defined for a level that costs no food.
  const int food = std::max(level.food, 1);
  // Asked for 10 runs with 45 food at 6 each, it makes 45 / 6 = 7 runs and pays 42.
  const int runs = std::min(request.method(), held(call, ITEM_ID_FOOD) / food);
  require(runs >= 1, ERR_ITEM_NOT_ENOUGH);
  HeroBattle& battle = progressOf(call);
  payFood(call, runs * level.food);
  for (int run = 0; run < runs; ++run) {
    SweepAward& award = *reply.add_awards();
    *award.mutable_list() = giveDrop(call, level.drop_id);
    *award.mutable_sweeplist() = giveDrop(call, level.sweep_drop);
    give(call, ITEM_ID_EXP, SWEEP_ROLE_EXP);
    battle.exp_given += SWEEP_ROLE_EXP;
    award.set_roleexp(SWEEP_ROLE_EXP);
    countWin(call, level.level_id);
  }
  // Cannot pass an elite level's limit: such a sweep is one run, and requireAttackLeft has found
  // at least one attack left.
  battle.today[level.level_id].attacks += runs;
  battle.sweeps[level.level_id] += runs;
  reply.set_mod(modeOf(level.level_id));
  reply.set_level(level.level_id);
  reply.set_method(request.method());
  // May be lower than the method when the food ran short.
  reply.set_realtimes(runs);
}

// An elite level whose attacks are spent buys them back, at the price of the reset's row.
void reset(Call& call, const ResetReq& request, ResetRsp& reply) {
  const LevelInfoRow& level = required(call.config().read(LEVEL_INFO_CONFIG, request.level()));
  require(modeOf(level.level_id) == HERO_BATTLE_CHAPTER_MODE_ELTIE, ERR_ILLEGAL_REQ);
  LevelCounts& counts = progressOf(call).today[level.level_id];
  require(counts.attacks >= attacksAllowed(call), ERR_ILLEGAL_REQ);
  // Rows are numbered from 1, so the day's first reset reads row 1. When no row is left, the level
  // has no more resets until the day turns.
  const BattleResetBuyRow& price =
      required(call.config().read(BATTLE_RESET_BUY_CONFIG, counts.resets + 1), ERR_TIMES_LIMIT);
  pay(call, ITEM_ID_DIAMOND, price.rest_diamond);
  counts.attacks = 0;
  ++counts.resets;
  reply.set_level(level.level_id);
  reply.set_hadattacktimes(counts.attacks);
  reply.set_hadresettimes(counts.resets);
}

void chestAward(Call& call, const ChsetAwardReq& request, ChsetAwardRsp& reply) {
  const StarRewardRow& chapter = required(chapterRow(call, request.chapter(), request.mod()));
  // The request names the chest by its star threshold, not its number: with thresholds 6, 12 and
  // 18, star 12 is chest 2 and pays drop_id[1].
  const auto at = std::ranges::find(chapter.star_num, request.star());
  require(at != chapter.star_num.end(), ERR_ILLEGAL_REQ);
  const int chest = static_cast<int>(at - chapter.star_num.begin()) + 1;
  require(chest <= CHESTS, ERR_ILLEGAL_REQ);
  const bool due = starsOf(call, chapter.chapter_id, chapter.chapter_type) >= request.star();
  // The claim comes before the drop is given, and receives whether the chapter's stars reach the
  // threshold.
  progressOf(call).chests.claim(chestKey(chapter.chapter_type, chapter.chapter_id, chest), due);
  reply.set_mod(chapter.chapter_type);
  reply.set_chapter(chapter.chapter_id);
  reply.set_star(request.star());
  *reply.mutable_list() = giveDrop(call, chapter.drop_id[chest - 1]);
}

}  // namespace

void installHeroBattle(DevServer& server) {
  // fetch takes its request as auto and is therefore a template, which the lambda instantiates
  // once the types are known.
  server.on(pb::CSBattleCmd_Fetch, [](Call& call, const auto& request, auto& reply) { fetch(call, request, reply); });
  server.on(pb::CSBattleCmd_FightStart, fightStart);
  server.on(pb::CSBattleCmd_FightEnd, fightEnd);
  server.on(pb::CSBattleCmd_Sweep, sweep);
  server.on(pb::CSBattleCmd_Reset, reset);
  server.on(pb::CSBattleCmd_ChsetAward, chestAward);
  // "hero_battle LEVEL STARS": that level won with those stars, as if it had been played.
  server.onGrant("hero_battle", [](const Player& player, const auto& numbers) {
    // Overwrites the record, so unlike fightEnd it can lower it, and 0 makes the level unpassed.
    // It skips openLevel and touches neither food, attacks nor tasks.
    int& stars = player.state<HeroBattle>().stars[numbers.at(0)];
    stars = std::clamp(numbers.at(1), 0, STARS_MAX);
  });
}

}  // namespace tarvo::devserver
