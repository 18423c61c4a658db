// The trial: fifteen robot rivals, drawn by the strength of the attack deck and fought in order with it. Both sides
// keep the health and energy that the last reported fight left them; a win makes its chest claimable, and the next
// rival waits for that claim. A reset, one free a day and more bought under the VIP cap, draws fresh rivals and heals
// all. Reported outcomes are trusted for the started rival, within the cards of both line-ups.
#include "proto/expedition.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <vector>

#include "config/economy_codes.h"
#include "config/id_ranges.h"
#include "config/tables/deck_info_config.h"
#include "config/tables/hero_trial_buy_config.h"
#include "config/tables/hero_trial_info_config.h"
#include "config/tables/hero_trial_reward_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/robot_data_config.h"
#include "config/tables/vip_info_config.h"
#include "devserver/arena.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

using namespace pb::expedition;

constexpr int TRIALS = 15;
constexpr int AREA_TRIALS = 5;  // on one map
constexpr int FREE_RESETS = 1;  // a day
constexpr int FULL_BLOOD = 10000;
constexpr int FULL_ENERGY = 100;
constexpr int FIRST_ROBOT = 1001;  // the robots after the arena's ladder

enum ChestFlag : int { HIDDEN, VIEWABLE, CLAIMABLE, CLAIMED };

struct Health {
  int blood = FULL_BLOOD;
  int energy = 0;

  TARVO_STORED(Health, blood, energy)
};

struct ChestItem {
  int id = 0;
  int count = 0;

  TARVO_STORED(ChestItem, id, count)
};

struct Rival {
  int uid = 0;
  bool passed = false;
  int chest = HIDDEN;
  std::map<int, Health> cards;   // by the robot's enemy id; full when absent
  std::vector<ChestItem> prize;  // rolled at the first look or win, given at the claim

  TARVO_STORED(Rival, uid, passed, chest, cards, prize)
};

struct Trial {
  std::vector<Rival> rivals;    // trials 1 to 15
  std::map<int, Health> cards;  // the player's, by card id; full when absent
  SavedDeck deck;
  bool deck_set = false;
  int resets = FREE_RESETS;
  int bought = 0;  // today
  int day = 0;
  int started = 0;  // the trial whose fight start was accepted and not yet reported

  TARVO_STORED(Trial, rivals, cards, deck, deck_set, resets, bought, day, started)
};

std::vector<int> robotLineUp(const RobotDataRow& robot) {
  std::vector<int> ids;
  for (const int id : robot.npc_id) {
    if (id > 0) ids.push_back(id);
  }
  return ids;
}

struct Robot {
  int id = 0;
  int power = 0;
  int head = 0;
};

std::vector<Robot> trialRobots(const ConfigReader& config) {
  std::vector<Robot> robots;
  for (const RobotDataRow& robot : config.rows(ROBOTS_CONFIG)) {
    if (robot.robot_id < FIRST_ROBOT) continue;
    int power = 0;
    for (const int enemy : robotLineUp(robot)) power += enemyPower(config, enemy);
    robots.push_back({robot.robot_id, power, robot.robot_res});
  }
  return robots;
}

// Each trial's row gives the band of its rival's power against the attack deck's, in hundredths above or below it:
// the first rivals are far weaker, the last about as strong. The rival is drawn at random from the robots not drawn
// yet whose power lies in the band, or else from the few nearest its middle; the slot's last rival is passed over
// while another is there, so that a reset brings new faces, and so is one whose head an earlier rival of the same
// area wears, so that the five on an area's map look apart.
constexpr std::size_t NEAREST = 3;

int rivalFor(std::mt19937& random, std::span<const Robot> robots, const HeroTrialInfoRow& row, int deck_power, int last,
             std::vector<int>& drawn, std::vector<int>& area_heads) {
  const double low = deck_power * (1 + row.low_value / 100.0);
  const double high = deck_power * (1 + row.high_value / 100.0);
  const double middle = (low + high) / 2;
  std::vector<const Robot*> free;
  for (const Robot& robot : robots) {
    if (std::ranges::count(drawn, robot.id) == 0) free.push_back(&robot);
  }
  if (free.empty()) return 0;
  std::ranges::sort(free, {}, [&](const Robot* robot) { return std::abs(robot->power - middle); });
  const auto in_band = std::ranges::count_if(free, [&](const Robot* r) { return r->power >= low && r->power <= high; });
  free.resize(std::max(static_cast<std::size_t>(in_band), std::min(NEAREST, free.size())));
  if (free.size() > 1) std::erase_if(free, [&](const Robot* robot) { return robot->id == last; });
  const auto worn = [&](const Robot* robot) { return std::ranges::count(area_heads, robot->head) > 0; };
  if (!std::ranges::all_of(free, worn)) std::erase_if(free, worn);
  const Robot& pick = *free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(random)];
  drawn.push_back(pick.id);
  area_heads.push_back(pick.head);
  return pick.id;
}

// The count of the first deck row, as in the arena.
int deckCount(const Player& player) { return required(player.config().read(DECK_INFO_CONFIG, 1)).require_prop[0]; }

void drawRivals(const Player& player, Trial& trial) {
  const std::vector<Robot> robots = trialRobots(player.config());
  const int deck_power = cardsPower(player, trial.deck.cards);
  std::vector<int> last(TRIALS, 0);
  for (std::size_t slot = 0; slot < std::min(trial.rivals.size(), last.size()); ++slot) {
    last[slot] = trial.rivals[slot].uid;
  }
  // The draw has a generator of its own, seeded by the player, the deck and the rivals it replaces, so that it takes
  // nothing from the stand-in's shared sequence, which the other features' draws follow.
  std::seed_seq seed{static_cast<int>(player.uid()), deck_power, std::accumulate(last.begin(), last.end(), 0)};
  std::mt19937 random(seed);
  std::vector<int> drawn;
  std::vector<int> area_heads;
  trial.rivals.assign(TRIALS, {});
  for (int id = 1; id <= TRIALS; ++id) {
    if (id % AREA_TRIALS == 1) area_heads.clear();
    const HeroTrialInfoRow& row = required(player.config().read(HERO_TRAIL_INFO_CONFIG, id));
    trial.rivals[id - 1].uid = rivalFor(random, robots, row, deck_power, last[id - 1], drawn, area_heads);
  }
  trial.rivals.front().chest = VIEWABLE;
  trial.cards.clear();
}

// The first look fills the attack deck from the deck in use, as far as the trial's caps allow.
void seedDeck(const Player& player, Trial& trial) {
  if (std::exchange(trial.deck_set, true)) return;
  const SavedDeck* deck = deckInUse(player);
  if (deck == nullptr) return;
  const int cap = player.config().param(Param::ARENA_DECK_COST_CAP);
  const int count = deckCount(player);
  int cost = 0;
  for (const int id : deck->cards) {
    if (utils::isLairdIdRange(id) || std::ssize(trial.deck.cards) >= count) continue;
    if (cost + cardCost(player, id) > cap) continue;
    cost += cardCost(player, id);
    trial.deck.cards.push_back(id);
  }
  trial.deck.lord = deck->lord;
}

Trial& trialOf(const Player& player) {
  Trial& trial = player.state<Trial>();
  if (dayTurned(player, trial.day)) {
    trial.bought = 0;
    trial.resets = std::max(trial.resets, FREE_RESETS);
  }
  seedDeck(player, trial);
  if (trial.rivals.size() != TRIALS) drawRivals(player, trial);
  return trial;
}

void requireOpen(const Player& player) {
  require(levelOf(player) >= player.config().param(Param::TRIAL_OPEN_LEVEL), ERR_LEVEL_NOT_ENOUGH);
}

Rival& rivalOf(Trial& trial, int id) {
  require(id >= 1 && id <= TRIALS, ERR_ILLEGAL_REQ);
  return trial.rivals[id - 1];
}

// The lowest trial not passed, once the chest before it has been claimed.
bool isCurrent(const Trial& trial, int id) {
  for (int before = 1; before < id; ++before) {
    if (!trial.rivals[before - 1].passed) return false;
  }
  return !trial.rivals[id - 1].passed && (id == 1 || trial.rivals[id - 2].chest == CLAIMED);
}

void describeInfo(const Player& player, const Trial& trial, ExpeditionInfo& info) {
  info.set_resettimes(trial.resets);
  info.set_todaybuytimes(trial.bought);
  for (const auto& [id, health] : trial.cards) {
    CardStat& stat = *info.add_cardstat();
    stat.set_cardid(id);
    stat.set_nowblood(health.blood);
    stat.set_nowenergy(health.energy);
  }
  info.mutable_cards()->Add(trial.deck.cards.begin(), trial.deck.cards.end());
  info.set_attacklord(trial.deck.lord);
  for (int id = 1; id <= TRIALS; ++id) {
    const Rival& rival = trial.rivals[id - 1];
    ExLevel& level = *info.mutable_exlevelinfo()->add_exlevels();
    level.set_level(id);
    level.set_levelflag(rival.passed ? 1 : 0);
    level.set_chestflag(rival.chest);
    RivalInfo& who = *level.mutable_rivalinfo();
    who.set_uid(rival.uid);
    const RobotDataRow* robot = player.config().read(ROBOTS_CONFIG, rival.uid);
    if (!robot) continue;
    who.set_name(robot->robot_name);
    who.set_level(robot->robot_level);
    who.set_image(robot->robot_res);
    for (const int enemy : robotLineUp(*robot)) {
      const auto carried = rival.cards.find(enemy);
      const Health health = carried == rival.cards.end() ? Health{} : carried->second;
      RivalCard& card = *who.mutable_deck()->add_cards();
      card.set_id(enemy);
      card.set_nowblood(rival.passed ? 0 : health.blood);
      card.set_nowenergy(rival.passed ? 0 : health.energy);
    }
  }
}

void fetch(Call& call, const auto&, FetchRsp& reply) {
  requireOpen(call);
  describeInfo(call, trialOf(call), *reply.mutable_expeditioninfo());
}

void buyTimes(Call& call, const auto&, BuyTimesRsp& reply) {
  requireOpen(call);
  Trial& trial = trialOf(call);
  require(trial.bought < vipAllows(call, &VipInfoRow::hero_trial_num), ERR_VIP_NOT_ENOUGH);
  const HeroTrialBuyRow& price = required(call.config().read(HERO_TRIAL_BUY_CONFIG, trial.bought + 1), ERR_TIMES_LIMIT);
  pay(call, ITEM_ID_DIAMOND, price.diamond);
  ++trial.bought;
  ++trial.resets;
  reply.set_resettimes(trial.resets);
  reply.set_hadbuytimes(trial.bought);
}

// The deck's caps are the arena's; a dead hero cannot come back before a reset.
void deck(Call& call, const DeckReq& request, auto&) {
  requireOpen(call);
  Trial& trial = trialOf(call);
  const std::vector<int> cards(request.cards().begin(), request.cards().end());
  requireOwned(call, cards);
  require(std::ssize(cards) <= deckCount(call), ERR_ILLEGAL_REQ);
  int cost = 0;
  for (const int id : cards) {
    require(!utils::isLairdIdRange(id), ERR_ILLEGAL_REQ);
    const auto health = trial.cards.find(id);
    require(health == trial.cards.end() || health->second.blood > 0, ERR_ILLEGAL_REQ);
    cost += cardCost(call, id);
  }
  require(cost <= call.config().param(Param::ARENA_DECK_COST_CAP), ERR_ILLEGAL_REQ);
  const int lord = request.attacklord();
  if (lord != 0) {
    require(utils::isLairdIdRange(lord), ERR_ILLEGAL_REQ);
    requireOwned(call, {&lord, 1});
  }
  trial.deck = {.cards = cards, .lord = lord};
}

// Gold and the row's drops; the VIP privileges raise the amounts as their badges say.
std::vector<ChestItem> rollPrize(const Player& player, int id) {
  const HeroTrialRewardRow& row = required(player.config().read(HERO_TRAIL_REWARD_CONFIG, id));
  Items items{{.id = ITEM_ID_GOLD, .count = row.gold_param}};
  for (const int drop : row.drop_id) {
    for (const ItemCount& item : rollDrop(player, drop)) items.push_back(item);
  }
  const Items treasure = rollDrop(player, row.treasure_drop);
  const VipInfoRow* vip = vipRow(player);
  std::vector<ChestItem> prize;
  auto add = [&](const ItemCount& item, bool is_treasure) {
    int times = 1;
    if (vip && vip->hero_trial_double > 0) {
      times = 3;
    } else if (vip && vip->hero_trial_treasure > 0) {
      times = 2;
    } else if (vip && vip->hero_trial_reward > 0) {
      times = is_treasure ? 1 : 2;
    } else if (vip && vip->hero_trial_gold > 0) {
      times = item.id == ITEM_ID_GOLD ? 2 : 1;
    }
    prize.push_back({.id = item.id, .count = item.count * times});
  };
  for (const ItemCount& item : items) add(item, false);
  for (const ItemCount& item : treasure) add(item, true);
  return prize;
}

pb::ItemList describePrize(const std::vector<ChestItem>& prize) {
  Items items;
  for (const ChestItem& item : prize) items.push_back({.id = item.id, .count = item.count});
  return packItems(items);
}

void chest(Call& call, const ChestReq& request, ChestRsp& reply) {
  requireOpen(call);
  Trial& trial = trialOf(call);
  Rival& rival = rivalOf(trial, request.level());
  reply.set_level(request.level());
  if (request.way() == 1) {
    require(rival.chest != HIDDEN, ERR_ILLEGAL_REQ);
    if (rival.prize.empty()) rival.prize = rollPrize(call, request.level());
    *reply.mutable_iteminfolist() = describePrize(rival.prize);
    return;
  }
  require(request.way() == 2, ERR_ILLEGAL_REQ);
  require(rival.chest != CLAIMED, ERR_ALREADY_CLAIMED);
  require(rival.chest == CLAIMABLE, ERR_NOT_FINISHED);
  if (rival.prize.empty()) rival.prize = rollPrize(call, request.level());
  Items items;
  for (const ChestItem& item : rival.prize) items.push_back({.id = item.id, .count = item.count});
  *reply.mutable_iteminfolist() = give(call, items);
  rival.chest = CLAIMED;
  rival.prize.clear();
}

void fightStart(Call& call, const FightStartReq& request, auto&) {
  requireOpen(call);
  Trial& trial = trialOf(call);
  rivalOf(trial, request.level());
  require(isCurrent(trial, request.level()), ERR_ILLEGAL_REQ);
  require(!trial.deck.cards.empty(), ERR_ILLEGAL_REQ);
  trial.started = request.level();
}

Health checkedHealth(const CardStat& stat) {
  require(stat.nowblood() >= 0 && stat.nowblood() <= FULL_BLOOD, ERR_ILLEGAL_REQ);
  require(stat.nowenergy() >= 0 && stat.nowenergy() <= FULL_ENERGY, ERR_ILLEGAL_REQ);
  return {.blood = stat.nowblood(), .energy = stat.nowenergy()};
}

// Every card reported must be of its side's line-up; the whole report is checked before anything is kept.
void fightOver(Call& call, const FightOverReq& request, auto&) {
  requireOpen(call);
  Trial& trial = trialOf(call);
  Rival& rival = rivalOf(trial, request.level());
  require(trial.started == request.level() && isCurrent(trial, request.level()), ERR_ILLEGAL_REQ);
  std::map<int, Health> ours;
  for (const CardStat& stat : request.usdeck()) {
    require(std::ranges::find(trial.deck.cards, stat.cardid()) != trial.deck.cards.end(), ERR_ILLEGAL_REQ);
    ours[stat.cardid()] = checkedHealth(stat);
  }
  const RobotDataRow& robot = required(call.config().read(ROBOTS_CONFIG, rival.uid));
  const std::vector<int> line_up = robotLineUp(robot);
  std::map<int, Health> theirs;
  for (const CardStat& stat : request.opdeck()) {
    require(std::ranges::find(line_up, stat.cardid()) != line_up.end(), ERR_ILLEGAL_REQ);
    theirs[stat.cardid()] = checkedHealth(stat);
  }
  trial.started = 0;
  countTask(call, TASK_TYPE::TRIAL_TIMES);
  for (const auto& [id, health] : ours) trial.cards[id] = health;
  std::erase_if(trial.deck.cards, [&](int id) { return trial.cards.contains(id) && trial.cards[id].blood <= 0; });
  if (request.result() != 1) {
    for (const auto& [id, health] : theirs) rival.cards[id] = health;
    return;
  }
  rival.passed = true;
  rival.chest = CLAIMABLE;
  if (request.level() < TRIALS) trial.rivals[request.level()].chest = VIEWABLE;
}

void reset(Call& call, const auto&, FetchRsp& reply) {
  requireOpen(call);
  Trial& trial = trialOf(call);
  require(trial.resets > 0, ERR_TIMES_LIMIT);
  --trial.resets;
  drawRivals(call, trial);
  describeInfo(call, trial, *reply.mutable_expeditioninfo());
}

}  // namespace

void installTrial(DevServer& server) {
  server.on(pb::CSExpeditionCmd_Fetch,
            [](Call& call, const auto& request, auto& reply) { fetch(call, request, reply); });
  server.on(pb::CSExpeditionCmd_BuyTimes,
            [](Call& call, const auto& request, auto& reply) { buyTimes(call, request, reply); });
  server.on(pb::CSExpeditionCmd_Deck, [](Call& call, const auto& request, auto& reply) { deck(call, request, reply); });
  server.on(pb::CSExpeditionCmd_Chest, chest);
  server.on(pb::CSExpeditionCmd_FightStart,
            [](Call& call, const auto& request, auto& reply) { fightStart(call, request, reply); });
  server.on(pb::CSExpeditionCmd_FightOver,
            [](Call& call, const auto& request, auto& reply) { fightOver(call, request, reply); });
  server.on(pb::CSExpeditionCmd_Reset,
            [](Call& call, const auto& request, auto& reply) { reset(call, request, reply); });
  // A hero's carried health and energy, as a fight would leave them: `trial_hero CARD HEALTH ENERGY`.
  server.onGrant("trial_hero", [](const Player& player, const auto& numbers) {
    Trial& trial = trialOf(player);
    const int id = static_cast<int>(numbers.at(0));
    trial.cards[id] = {.blood = std::clamp(static_cast<int>(numbers.at(1)), 0, FULL_BLOOD),
                       .energy = std::clamp(static_cast<int>(numbers.at(2)), 0, FULL_ENERGY)};
    if (trial.cards[id].blood <= 0) std::erase(trial.deck.cards, id);
  });
  // The first N rivals beaten and their chests claimed, so that the next one is the rival to fight:
  // `trial_passed N`; `trial_passed N 1` leaves the last one's chest to claim.
  server.onGrant("trial_passed", [](const Player& player, const auto& numbers) {
    Trial& trial = trialOf(player);
    const int passed = std::clamp(static_cast<int>(numbers.at(0)), 0, TRIALS);
    const bool last_unclaimed = numbers.size() > 1 && numbers[1] != 0;
    for (int id = 1; id <= TRIALS; ++id) {
      Rival& rival = trial.rivals[id - 1];
      rival.passed = id <= passed;
      rival.chest = id < passed        ? CLAIMED
                    : id == passed     ? (last_unclaimed ? CLAIMABLE : CLAIMED)
                    : id == passed + 1 ? VIEWABLE
                                       : HIDDEN;
    }
  });
}

}  // namespace tarvo::devserver
