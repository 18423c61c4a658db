/*
 * Keeps what a player owns: items, experience, levels and task counts, along with the role that
 * holds them. give() and pay() move items in and out; give() sends experience, cards and plain
 * items down separate paths, and some of these call it again for what a new level or a spare card
 * brings. Counts are read through held(), which first adds what has grown with time. What changes
 * is noted in one ChangeReport per player, and its finish() sends a single push after the handler
 * has returned. A refusal thrown half-way drops the whole transaction, so nothing here undoes its
 * own steps.
 */
#include "devserver/possessions.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/calendar.h"
#include "base/lookup.h"
#include "base/strings.h"
#include "base/weighted_choice.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_lookups.h"
#include "config/game_codes.h"
#include "config/tables/building_lv_info.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/drop_config.h"
#include "config/tables/initial_data_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/player_lv_config.h"
#include "config/tables/vip_info_config.h"
#include "devserver/cards.h"
#include "devserver/change_report.h"
#include "devserver/dev_server.h"
#include "devserver/recharges.h"
#include "devserver/tasks.h"
#include "proto/msgcenter.pb.h"
#include "proto/thing.h"

namespace tarvo::devserver {
namespace {

using pb::RoleInfo;
using pb::thing::Change;

constexpr int DROP_BY_WEIGHT = 2;
// The scale of the chances of slots that are drawn one by one: a chance of 2500 is one in four.
constexpr int CERTAIN = 10000;

// The items that have a field of their own in the role and in the change push.
struct Currency {
  int item_id;
  void (RoleInfo::*in_role)(std::int32_t);
  void (Change::*in_change)(std::int32_t);
};

// Both the role description and the change push go by this table. An item that is not in it
// appears in the push as a plain item entry.
constexpr Currency CURRENCIES[] = {
    {ITEM_ID_DIAMOND, &RoleInfo::set_diamond, &Change::set_diamond},
    {ITEM_ID_GOLD, &RoleInfo::set_gold, &Change::set_gold},
    {ITEM_ID_WOOD, &RoleInfo::set_wood, &Change::set_wood},
    {ITEM_ID_STONE, &RoleInfo::set_stone, &Change::set_stone},
    {ITEM_ID_HONOR, &RoleInfo::set_honor, &Change::set_honor},
    {ITEM_ID_CUP, &RoleInfo::set_trophy, &Change::set_trophy},
    {ITEM_ID_FOOD, &RoleInfo::set_food, &Change::set_food},
    {ITEM_ID_TRIAL_COIN, &RoleInfo::set_trailstone, &Change::set_trailstone},
    {ITEM_ID_ARENA_COIN, &RoleInfo::set_arenapoint, &Change::set_arenapoint},
    {ITEM_ID_ACT_POWER, &RoleInfo::set_actpower, &Change::set_actpower},
    {ITEM_ID_CONTRIBUTION, &RoleInfo::set_lmcontribution, &Change::set_lmcontribution},
    {ITEM_ID_WAR_COIN, &RoleInfo::set_warcoin, &Change::set_warcoin},
    {ITEM_ID_MASTER_COIN, &RoleInfo::set_mastercoin, &Change::set_mastercoin},
    {ITEM_ID_TREASURE_COIN, &RoleInfo::set_treasurecoin, &Change::set_treasurecoin},
    {ITEM_ID_EQUIP_COIN, &RoleInfo::set_drawingfragments, &Change::set_drawingfragments},
};

// Reached through counters(), which empties `today` on the first look of a new day; read directly,
// it could still show yesterday's counts.
struct TaskCounters {
  std::map<TASK_TYPE, int> total;
  std::map<TASK_TYPE, int> today;
  int day = 0;

  TARVO_STORED(TaskCounters, total, today, day)
};

bool isCardItem(const ItemInfoRow& item) {
  return item.item_type == ITEM_TYPE_CARDS || item.item_type == ITEM_TYPE_BINDING_CARDS;
}

// The first call in a request creates the report and books its finish(); later calls add to the
// same one.
ChangeReport& changes(const Player& player) { return player.gathered<ChangeReport>(); }

TaskCounters& counters(const Player& player) {
  TaskCounters& state = player.state<TaskCounters>();
  if (dayTurned(player, state.day)) state.today.clear();
  return state;
}

// Adds the points that have grown since it was last looked at, and answers the seconds until the next, or -1.
int regenerate(const Player& player, int item_id, int cap, int period) {
  Role& role = player.state<Role>();
  // A reference into the map, made as 0 if the item is missing, so the growth below is stored by
  // assigning to it. The change report is not told.
  int& amount = role.items[item_id];
  std::int64_t& since = role.growing_since.try_emplace(item_id, player.now()).first->second;
  // A start in the future would make the growth negative and take points away.
  since = std::min(since, player.now());  // the clock can be set back
  // With a cap of 100, a period of 60 s, 50 points and 130 s gone by, 2 points are added, the
  // start moves on by 120 s and the answer is 50 s. An amount already above the cap neither grows
  // nor shrinks.
  const std::int64_t grown = std::min<std::int64_t>((player.now() - since) / period, std::max(cap - amount, 0));
  amount += static_cast<int>(grown);
  // The unused part of a period is carried over. At the cap the start follows the clock, so time
  // spent full earns nothing once points are paid out.
  since = amount < cap ? since + grown * period : player.now();
  return amount < cap ? static_cast<int>(since + period - player.now()) : -1;
}

int regenerateFood(const Player& player) {
  // The food cap comes from the level of the storage building, while that of action power below
  // comes from the player's level.
  const int key = buildingLvKey(BUILDING_STORAGE_ID, buildingLevel(player, BUILDING_STORAGE_ID));
  return regenerate(player, ITEM_ID_FOOD, required(player.config().read(BUILDING_LV_INFO, key)).food_capacity,
                    player.config().param(Param::FOOD_REGEN_SECONDS));
}

int regenerateActPower(const Player& player) {
  const int cap = required(player.config().read(PLAYER_LEVEL_CONFIG, levelOf(player))).act_power_limit;
  return regenerate(player, ITEM_ID_ACT_POWER, cap, player.config().param(Param::ACTION_POWER_REGEN_SECONDS));
}

void setHeld(const Player& player, int item_id, int count) {
  auto& items = player.state<Role>().items;
  if (count > 0) {
    items[item_id] = count;
  } else {
    // Nothing held means no entry, which held() reads as 0. The item is still reported, so the
    // client learns that it has run out.
    items.erase(item_id);
  }
  changes(player).items.insert(item_id);
}

// One gain can pass several levels: if level 1 needs 100 and level 2 needs 200, a gain of 350 from
// nothing ends at level 3 with 50 left.
void gainExp(const Player& player, int exp) {
  Role& role = player.state<Role>();
  role.exp += exp;
  changes(player).items.insert(ITEM_ID_EXP);
  while (true) {
    const PlayerLvRow& row = required(player.config().read(PLAYER_LEVEL_CONFIG, role.level));
    // On the last level experience stops one short of the requirement, so the next line always
    // ends the loop there.
    if (!player.config().read(PLAYER_LEVEL_CONFIG, role.level + 1)) role.exp = std::min(role.exp, row.upgrade_exp - 1);
    if (role.exp < row.upgrade_exp) return;
    role.exp -= row.upgrade_exp;
    ++role.level;
    changes(player).level = true;
    noteProgress(player);
    // Uses the row of the level just completed, not of the one reached. This call goes through
    // give() again, but food never leads back here.
    give(player, ITEM_ID_FOOD, row.food_level);
  }
}

void gainVipExp(const Player& player, int exp) {
  Role& role = player.state<Role>();
  role.vip_exp += exp;
  changes(player).items.insert(ITEM_ID_VIP_EXP);
  // Ends at the last VIP level, where further experience simply adds up; unlike gainExp(), nothing
  // caps it.
  while (player.config().read(VIP_INFO_CONFIG, role.vip_lv + 1)) {
    const int needed = required(player.config().read(VIP_INFO_CONFIG, role.vip_lv)).vip_value;
    if (role.vip_exp < needed) return;
    role.vip_exp -= needed;
    ++role.vip_lv;
    changes(player).vip_level = true;
  }
}

void gainCardItem(const Player& player, const ItemInfoRow& item, int count) {
  // When giveCard() answers true, one of the count becomes the card itself and only the others are
  // spare. Of 3 with 10 pieces each, 2 are spare and bring 20 pieces.
  const int spare = giveCard(player, item.value1) ? count - 1 : count;
  const CardUpgradeRow* card = player.config().read(CARD_UPGRADE_CONFIG, item.value1);
  if (spare == 0 || !card) return;
  give(player, card->piece_resource[0], card->piece_num * spare);
  changes(player).spare_cards[item.item_id] += spare;
}

}  // namespace

// Reads the amounts as they are at the end, so an item changed several times in a request is sent
// once with its final count. It runs before the transaction writes its states, so growth that
// held() adds here is stored too.
void ChangeReport::finish(const Player& player) const {
  const Role& role = player.state<Role>();
  pb::thing::Ntf push;
  Change& change = *push.mutable_ntfparam()->mutable_change();
  if (level) change.set_rolelv(role.level);
  if (vip_level) change.set_viplv(role.vip_lv);
  for (const int id : items) {
    const auto currency = std::ranges::find(CURRENCIES, id, &Currency::item_id);
    if (id == ITEM_ID_EXP) {
      change.set_roleexp(role.exp);
    } else if (id == ITEM_ID_VIP_EXP) {
      change.set_vipexp(role.vip_exp);
    } else if (currency != std::end(CURRENCIES)) {
      (change.*currency->in_change)(held(player, id));
    } else {
      auto& item = *change.add_items();
      item.set_itemid(id);
      item.set_num(held(player, id));
      item.set_isfull(full_items.contains(id));
    }
  }
  for (const int id : new_cards) change.add_cards()->set_cardid(id);
  for (const auto& [id, count] : spare_cards) {
    auto& item = *change.add_carditem();
    item.set_itemid(id);
    item.set_num(count);
  }
  player.push(pb::CS_MSGID_THING_NTF, push);
}

namespace {

// The title shows a guest's name before its lord is chosen, and the stories later show it on the lord's portrait, so
// every given name suits a lord of either look; the house goes with anyone.
constexpr std::array GIVEN{"Alder",   "Avery",   "Blair",  "Briar",   "Carey",  "Dale",   "Drew", "Ellis",
                           "Emery",   "Fen",     "Gray",   "Hollis",  "Jules",  "Kit",    "Lark", "Linden",
                           "Marlowe", "Merritt", "Morgan", "Oakley",  "Perry",  "Quinn",  "Reed", "Robin",
                           "Rowan",   "Sage",    "Shay",   "Sparrow", "Tarran", "Teagan", "Wynn", "Ember"};
constexpr std::array HOUSES{"Ashford",   "Blackmere", "Corrow",   "Dunmarrow", "Elderbrook", "Fallowmere",
                            "Greyfen",   "Hollin",    "Ironvale", "Kettleby",  "Larkspur",   "Marrowgate",
                            "Northwold", "Oakhurst",  "Pellmoor", "Ravensby",  "Stonewick",  "Thornbury"};

}  // namespace

// Steps through the 576 pairs of 32 given names and 18 houses until one is free. Number 1 picks
// 97, which is given name 1 and house 3, "Avery Dunmarrow"; number 2 picks 194, "Blair Greyfen".
// The same number gives the same first choice each time.
std::string freshName(std::int64_t number, const std::function<bool(const std::string&)>& taken) {
  constexpr std::int64_t given_kinds = std::ssize(GIVEN);
  const std::int64_t kinds = given_kinds * std::ssize(HOUSES);
  constexpr std::int64_t STRIDE = 97;  // shares no factor with the kinds, so that neighbours differ in both words
  number = number % kinds + kinds;     // the pick below stays positive for any number
  for (std::int64_t attempt = 0;; ++attempt) {
    const std::int64_t pick = (number + attempt) * STRIDE % kinds;
    std::string name = fmt::format("{} {}", GIVEN[pick % given_kinds], HOUSES[pick / given_kinds]);
    // Reached only when all pairs are taken: the second round adds 2, the third 3, so the search
    // goes on until a name is free.
    if (attempt >= kinds) name += fmt::format(" {}", attempt / kinds + 1);
    if (!taken(name)) return name;
  }
}

bool roleNameTaken(const Player& player, const std::string& name) {
  // Goes through players who have a stored role, so looking does not create any. The player's own
  // name does not count as taken.
  return std::ranges::any_of(player.everyoneWith<Role>(), [&](Uid uid) {
    return uid != player.uid() && player.other(uid).state<Role>().name == name;
  });
}

void Role::start(const Player& player) {
  name = freshName(player.uid(), [&player](const std::string& name) { return roleNameTaken(player, name); });
  create_time = player.now();
  for (const InitialDataRow& gift : player.config().rows(INITIAL_DATA_CONFIG)) {
    const ItemInfoRow& item = required(player.config().read(ITEM_INFO_CONFIG, gift.item_id));
    // Adds rather than sets, since the table may list an item more than once. Card items are left
    // out of the role's items.
    if (!isCardItem(item) && gift.item_num > 0) items[gift.item_id] += gift.item_num;
  }
  growing_since = {{ITEM_ID_FOOD, create_time}, {ITEM_ID_ACT_POWER, create_time}};
}

// Asks the store instead of calling state(), which would create the role. A role made in the
// current transaction counts only after it is stored.
bool hasRole(const Player& player) { return std::ranges::count(player.everyoneWith<Role>(), player.uid()) > 0; }

RoleInfo describeRole(const Player& player) {
  const Role& role = player.state<Role>();
  RoleInfo info;
  info.set_uid(player.uid());
  info.set_name(role.name);
  info.set_openid(role.open_id);
  info.set_image(role.head);
  info.set_role(role.role);
  info.set_namemodflag(role.renamed);
  info.set_isnew(1);
  info.set_createtime(role.create_time);
  info.set_onlineday(role.online_day);
  info.set_ranking(role.rank);
  info.set_lmid(role.union_id);
  info.set_lmjointime(role.union_join_time);
  info.set_level(role.level);
  info.set_exp(role.exp);
  info.set_viplevel(role.vip_lv);
  info.set_vipexp(role.vip_exp);
  info.set_usedeckid(player.state<Cards>().using_deck);
  // These two are the seconds until the next point, or -1 when the player is at the cap.
  info.set_foodrecoverleftsec(regenerateFood(player));
  info.set_actpowerrecoverleftsec(regenerateActPower(player));
  for (const Currency& currency : CURRENCIES) (info.*currency.in_role)(held(player, currency.item_id));
  return info;
}

pb::msgcenter::RoleInfo chatRole(const Player& player) {
  const Role& role = player.state<Role>();
  pb::msgcenter::RoleInfo info;
  info.set_uid(player.uid());
  info.set_image(role.head);
  info.set_name(role.name);
  info.set_lv(role.level);
  info.set_stage(0);
  info.set_viplv(role.vip_lv);
  return info;
}

int levelOf(const Player& player) { return player.state<Role>().level; }

const VipInfoRow* vipRow(const Player& player) {
  return player.config().read(VIP_INFO_CONFIG, player.state<Role>().vip_lv);
}

// Takes the column as a member pointer, so one function serves every allowance of the VIP table.
// Without a row for the level the answer is 0.
int vipAllows(const Player& player, int VipInfoRow::*column) {
  const VipInfoRow* row = vipRow(player);
  return row ? row->*column : 0;
}

int buildingLevel(const Player& player, int building_id) {
  // A building that the player does not have counts as level 0.
  return lookupOr(player.state<Estate>().buildings, building_id, 0);
}

// Food and action power are brought up to date first, so read them through here: the number in the
// role's items may be out of date.
int held(const Player& player, int item_id) {
  if (item_id == ITEM_ID_FOOD) regenerateFood(player);
  if (item_id == ITEM_ID_ACT_POWER) regenerateActPower(player);
  return lookupOr(player.state<Role>().items, item_id, 0);
}

void pay(const Player& player, int item_id, int count) {
  require(count >= 0, ERR_ILLEGAL_REQ);
  if (count == 0) return;
  // For growing items this also moves the start of growth up to now when they are full, so the
  // next point is counted from the payment.
  const int before = held(player, item_id);
  require(before >= count, ERR_ITEM_NOT_ENOUGH);
  setHeld(player, item_id, before - count);
  if (item_id == ITEM_ID_DIAMOND) {
    countTask(player, TASK_TYPE::DIAMOND_CONSUM, count);
    noteSpending(player, count);
  }
}

// Uses up the items in the order given: for 5 out of holdings of 3 and 10, it takes 3 of the first
// and 2 of the second. A shortage shows only after the loop, and the refusal then drops the
// payments already made.
void payFrom(const Player& player, std::span<const int> item_ids, int count) {
  for (const int id : item_ids) {
    const int share = std::min(count, held(player, id));
    pay(player, id, share);
    count -= share;
  }
  require(count == 0, ERR_ITEM_NOT_ENOUGH);
}

void give(const Player& player, int item_id, int count) {
  require(count >= 0, ERR_ILLEGAL_REQ);
  if (item_id == 0 || count == 0) return;
  noteProgress(player);
  const ItemInfoRow& item = required(player.config().read(ITEM_INFO_CONFIG, item_id));
  // Limits a single gift before the paths divide, so it holds for experience and cards too, which
  // never reach the limit on the total below.
  count = std::min(count, item.stacking_ceiling);
  if (item_id == ITEM_ID_EXP) return gainExp(player, count);
  if (item_id == ITEM_ID_VIP_EXP) return gainVipExp(player, count);
  if (isCardItem(item)) return gainCardItem(player, item, count);

  const int total = held(player, item_id) + count;
  // Reaching the ceiling exactly also counts as full. With a ceiling of 999, 990 held and 20
  // given, the player ends with 999 and the other 11 are lost.
  if (total >= item.stacking_ceiling) changes(player).full_items.insert(item_id);
  setHeld(player, item_id, std::min(total, item.stacking_ceiling));
}

pb::ItemList give(const Player& player, const Items& items) {
  for (const auto& [id, count] : items) give(player, id, count);
  // Lists what was given in name: amounts cut off by a ceiling and cards turned into pieces still
  // appear as they were asked for.
  return packItems(items);
}

pb::ItemList giveDrop(const Player& player, int drop_id, int times) {
  Items items;
  // All rolls are made before anything is given. An item that falls in several rolls keeps an
  // entry for each.
  for (int time = 0; time < times; ++time) std::ranges::copy(rollDrop(player, drop_id), std::back_inserter(items));
  return give(player, items);
}

Items rollDrop(const Player& player, int drop_id) {
  if (drop_id == 0) return {};
  const DropRow& drop = required(player.config().read(DROP_CONFIG, drop_id));
  const auto draw = std::bind_front(&DevServer::randomInt, &player.server());
  const auto chance = [&drop](std::size_t slot) { return static_cast<int>(drop.drop_chance[slot]); };

  std::vector<std::size_t> slots;
  for (std::size_t slot = 0; slot < drop.item_id.size(); ++slot) {
    if (drop.item_id[slot] > 0) slots.push_back(slot);
  }
  // In this mode the chances are weights against each other, and at least one pick is asked for
  // even if the row says 0.
  if (drop.drop_type == DROP_BY_WEIGHT) {
    slots = utils::chanceRandom(slots, chance, static_cast<std::size_t>(std::max(drop.drop_num, 1)), draw);
  } else {
    // Here every slot is drawn on its own, so any number of them may fall, even none. With a
    // chance of 2500, draws from 1 to 2500 keep the slot; a chance of 0 never does, and one of
    // 10000 always does.
    std::erase_if(slots, [&](std::size_t slot) { return draw(1, CERTAIN) > chance(slot); });
  }

  Items items;
  for (const std::size_t slot : slots)
    items.push_back({drop.item_id[slot], draw(drop.min_num[slot], drop.max_num[slot])});
  return items;
}

pb::ItemList packItems(const Items& items) {
  pb::ItemList list;
  for (const auto& [id, count] : items) {
    // Empty entries are left out, but repeated items are not merged.
    if (id == 0 || count == 0) continue;
    pb::ItemInfo& item = *list.add_iteminfo();
    item.set_id(id);
    item.set_num(count);
  }
  return list;
}

void setLevel(const Player& player, int level) {
  Role& role = player.state<Role>();
  role.level = required(player.config().read(PLAYER_LEVEL_CONFIG, level)).player_lv;
  // Experience starts again from nothing, and the levels passed over bring no food, unlike those
  // gained in gainExp().
  role.exp = 0;
  changes(player).level = true;
  noteProgress(player);
  changes(player).items.insert(ITEM_ID_EXP);
}

void setVipLevel(const Player& player, int level) {
  Role& role = player.state<Role>();
  role.vip_lv = required(player.config().read(VIP_INFO_CONFIG, level)).vip_level;
  role.vip_exp = 0;
  changes(player).vip_level = true;
  changes(player).items.insert(ITEM_ID_VIP_EXP);
}

void setExp(const Player& player, int exp) {
  require(exp >= 0, ERR_ILLEGAL_REQ);
  player.state<Role>().exp = 0;
  // Goes through the normal gain from 0, so an amount beyond the current level's requirement
  // raises the level and brings its food.
  gainExp(player, exp);
}

void setVipExp(const Player& player, int exp) {
  require(exp >= 0, ERR_ILLEGAL_REQ);
  player.state<Role>().vip_exp = 0;
  gainVipExp(player, exp);
}

int serverDay(const Player& player) {
  // The zone's offset is added before dividing, so the day changes at midnight in that zone and
  // not at midnight UTC.
  return static_cast<int>((player.now() + DevServer::TIME_ZONE) / SECONDS_PER_DAY);
}

// Stores today in `day` as it answers, so it is true once for each change of day. Every use needs
// a day field of its own, or the first to ask would hide the change from the others. A clock set
// back to an earlier day counts as a change too.
bool dayTurned(const Player& player, int& day) {
  const int today = serverDay(player);
  return std::exchange(day, today) != today;
}

int serverWeekday(const Player& player) {
  // Runs from 1 for Sunday to 7 for Saturday: day 0 gives 4 % 7 + 1 = 5, a Thursday, and day 3
  // gives 7 % 7 + 1 = 1.
  return (serverDay(player) + 4) % 7 + 1;  // 1 January 1970 was a Thursday
}

bool opensToday(const Player& player, std::string_view days) {
  const std::vector<std::string> listed = split(days, '_');
  // An empty list, or one that begins with 0, means open every day. Otherwise "1_7" opens on
  // Sunday and Saturday.
  if (listed.empty() || listed.front() == "0" || listed.front().empty()) return true;
  return std::ranges::find(listed, std::to_string(serverWeekday(player))) != listed.end();
}

void countTask(const Player& player, TASK_TYPE type, int amount) {
  noteProgress(player);
  // Fetched through counters() before adding, so the first count of a new day starts from an empty
  // `today`, while the total runs on.
  TaskCounters& state = counters(player);
  state.total[type] += amount;
  state.today[type] += amount;
}

int taskCount(const Player& player, TASK_TYPE type) { return lookupOr(counters(player).total, type, 0); }

int taskCountToday(const Player& player, TASK_TYPE type) { return lookupOr(counters(player).today, type, 0); }

}  // namespace tarvo::devserver
