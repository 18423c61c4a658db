// The coin shops' server: eight offers a shop, drawn by chance and renewed each day at the set hour, refreshes free
// within the VIP allowance and paid after, and the daily purchases of food and action power.
#include "proto/shop.h"

#include <algorithm>
#include <vector>

#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/buy_act_config.h"
#include "config/tables/buy_food_config.h"
#include "config/tables/shop_config.h"
#include "config/tables/shop_require_config.h"
#include "config/tables/shop_reset_config.h"
#include "config/tables/vip_info_config.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/unions.h"

namespace tarvo::devserver {
namespace {

using namespace pb::shop;

constexpr int CELLS = 8;
constexpr int PARAM_RENEWAL_SECONDS = 152;
constexpr int UNLOCK_BY_LEVEL = 1;
constexpr int UNLOCK_BY_VIP = 2;
constexpr int UNLOCK_BY_UNION_LEVEL = 3;

struct ShopOffer {
  int id = 0;
  bool sold = false;
  TARVO_STORED(ShopOffer, id, sold)
};

struct OneShop {
  std::vector<ShopOffer> offers;
  int free_used = 0;
  int paid_used = 0;
  TARVO_STORED(OneShop, offers, free_used, paid_used)
};

struct Shops {
  std::map<int, OneShop> shops;  // by shop id
  std::int64_t renewal = 0;      // the renewal period that the offers are of
  int day = 0;
  int food_bought = 0;
  int act_bought = 0;
  TARVO_STORED(Shops, shops, renewal, day, food_bought, act_bought)
};

// Renewals count from the server's midnight plus the set hour.
std::int64_t renewalPeriod(const Player& player) {
  // The offset moves the turn from midnight to the set hour. With an offset of 3600, 00:30 server
  // time still belongs to the period of the day before, and 01:00 starts the next.
  const std::int64_t offset = player.config().param(PARAM_RENEWAL_SECONDS);
  return (player.now() + 8 * 3600 - offset) / 86400;
}

// Draws up to eight different rows of the shop's pool, weighted by chance, taking each drawn row
// out of the pool. A small pool gives fewer offers, and an empty one gives none.
std::vector<ShopOffer> drawOffers(const Player& player, int shop_id) {
  std::vector<const ShopRow*> pool;
  for (const ShopRow& row : player.config().rows(SHOP_CONFIG)) {
    if (row.shop_type == shop_id) pool.push_back(&row);
  }
  std::vector<ShopOffer> offers;
  while (std::ssize(offers) < CELLS && !pool.empty()) {
    int total = 0;
    for (const ShopRow* row : pool) total += std::max(row->chance, 1);
    // The roll is used up along the weights. Chances 3, 1 and 0 weigh 3, 1 and 1, a total of 5; a
    // roll of 4 leaves 1 after the first row and 0 at the second, which is chosen. The floor of 1
    // must be the same in the sum and in the walk, or the walk could run past the pool.
    int roll = player.server().randomInt(1, total);
    auto chosen = pool.begin();
    while ((roll -= std::max((*chosen)->chance, 1)) > 0) ++chosen;
    offers.push_back({(*chosen)->id});
    pool.erase(chosen);
  }
  // An offer's position is its cell number, which the unlock rules refer to, so the order is fixed
  // here and must not change afterwards.
  std::ranges::sort(offers, {}, &ShopOffer::id);
  return offers;
}

// Keeps the day's counts and the renewal's offers up to date.
Shops& shopsOf(const Player& player) {
  Shops& shops = player.state<Shops>();
  if (dayTurned(player, shops.day)) {
    shops.food_bought = 0;
    shops.act_bought = 0;
    for (auto& [_, shop] : shops.shops) shop.free_used = shop.paid_used = 0;
  }
  // The offers follow the renewal hour and the counts above follow the day, so the two are tested
  // apart.
  if (std::exchange(shops.renewal, renewalPeriod(player)) != renewalPeriod(player)) {
    for (auto& [id, shop] : shops.shops) shop.offers = drawOffers(player, id);
  }
  // Fills in shops that the record lacks, which is all of them for a new player. After this every
  // id from 1 to SHOP_ID_MAX has an entry, so a failed lookup in fresh or buy means a wrong id.
  for (int id = 1; id <= SHOP_ID_MAX; ++id) {
    if (!shops.shops.contains(id)) shops.shops[id].offers = drawOffers(player, id);
  }
  return shops;
}

// The level of the union that the player is a member of; 0 outside any.
int unionLevelOf(const Player& player) {
  for (const UnionRoster& roster : unionRosters(player)) {
    if (std::ranges::find(roster.members, player.uid()) != roster.members.end()) return roster.level;
  }
  return 0;
}

bool unlocked(const Player& player, int shop_id, int cell) {
  // The key joins shop and cell, with cells counted from 1: cell 5 of shop 2 reads row 2005.
  const ShopRequireRow* rule = player.config().read(SHOP_REQUIRE_CONFIG, shop_id * 1000 + cell);
  if (!rule || (rule->cell_type[0] == 0 && rule->cell_type[1] == 0)) return true;
  const Role& role = player.state<Role>();
  const auto meets = [&](int type, int param) {
    if (type == UNLOCK_BY_LEVEL) return role.level >= param;
    if (type == UNLOCK_BY_VIP) return role.vip_lv >= param;
    return type == UNLOCK_BY_UNION_LEVEL && unionLevelOf(player) >= param;
  };
  // Either condition is enough. A type of 0 beside a real one is met by nobody, so the other
  // decides alone.
  return meets(rule->cell_type[0], rule->cell_param[0]) || meets(rule->cell_type[1], rule->cell_param[1]);
}

void describe(const Player& player, int shop_id, const OneShop& shop, PerStore& record) {
  record.set_storetype(shop_id);
  record.set_hadfreshfreetimes(shop.free_used);
  record.set_hadfreshpaytimes(shop.paid_used);
  int cell = 0;
  for (const ShopOffer& offer : shop.offers) {
    Goods& goods = *record.mutable_goodinfo()->add_goods();
    goods.set_id(offer.id);
    goods.set_stat(offer.sold ? 1 : 0);
    goods.set_blimit(unlocked(player, shop_id, ++cell) ? 1 : 0);
  }
}

void fetch(Call& call, const pb::Pad1&, FetchRsp& reply) {
  for (const auto& [id, shop] : shopsOf(call).shops) {
    describe(call, id, shop, *reply.mutable_perstoreinfo()->add_perstore());
  }
}

// Type 1 uses up a free refresh of the VIP allowance, and other types pay. Both replace the whole
// list, sold offers included.
void fresh(Call& call, const FreshReq& request, FreshRsp& reply) {
  Shops& shops = shopsOf(call);
  const auto found = shops.shops.find(request.storetype());
  require(found != shops.shops.end(), ERR_ILLEGAL_REQ);
  OneShop& shop = found->second;
  const VipInfoRow* vip = vipRow(call);
  if (request.type() == 1) {
    require(vip && shop.free_used < vip->shop_num, ERR_TIMES_LIMIT);
    ++shop.free_used;
  } else {
    const auto& prices = call.config().rows(SHOP_RESET_CONFIG);
    require(!prices.empty(), ERR_CONFIG_NOT_FOUND);
    // The row is the number of this paid refresh, and past the table's end the last row goes on
    // applying: with 3 rows, the fifth refresh costs what the third did. This needs rows numbered
    // from 1 without gaps.
    const ShopResetRow* price = call.config().read(SHOP_RESET_CONFIG, shop.paid_used + 1);
    if (!price) price = call.config().read(SHOP_RESET_CONFIG, static_cast<int>(prices.size()));
    pay(call, ITEM_ID_DIAMOND, required(price).diamond);
    ++shop.paid_used;
  }
  shop.offers = drawOffers(call, found->first);
  reply.set_type(request.type());
  describe(call, found->first, shop, *reply.mutable_perstore());
}

void buy(Call& call, const BuyReq& request, BuyRsp& reply) {
  Shops& shops = shopsOf(call);
  const auto found = shops.shops.find(request.storetype());
  require(found != shops.shops.end(), ERR_ILLEGAL_REQ);
  auto& offers = found->second.offers;
  const auto offer = std::ranges::find(offers, request.id(), &ShopOffer::id);
  require(offer != offers.end() && !offer->sold, ERR_ILLEGAL_REQ);
  // The offset counts from 0 and cells from 1, hence the added 1, which matches describe.
  require(unlocked(call, found->first, static_cast<int>(offer - offers.begin()) + 1), ERR_LEVEL_NOT_ENOUGH);
  const ShopRow& row = required(call.config().read(SHOP_CONFIG, offer->id));
  static constexpr std::array COINS{ITEM_ID_HONOR,        ITEM_ID_DIAMOND,       ITEM_ID_TRIAL_COIN,
                                    ITEM_ID_ARENA_COIN,   ITEM_ID_WAR_COIN,      ITEM_ID_MASTER_COIN,
                                    ITEM_ID_CONTRIBUTION, ITEM_ID_TREASURE_COIN, ITEM_ID_EQUIP_COIN};
  // The coin is picked by shop id less one: shop 1 takes honor and shop 2 diamonds. The list must
  // therefore reach as far as SHOP_ID_MAX.
  pay(call, COINS[static_cast<std::size_t>(found->first - 1)], row.coin_num);
  give(call, row.item_id, row.item_num);
  // A sold offer stays in the list, so that the cells after it keep their numbers.
  offer->sold = true;
  countTask(call, TASK_TYPE::SHOP_BUY_TIMES);
  reply.set_storetype(found->first);
  reply.set_id(row.id);
  reply.set_itemid(row.item_id);
  reply.set_itemnum(row.item_num);
}

void fetchFood(Call& call, const pb::Pad1&, FetchFoodRsp& reply) {
  reply.set_todaybuyfoodnum(shopsOf(call).food_bought);
}

void buyFood(Call& call, const pb::Pad1&, pb::Pad0&) {
  Shops& shops = shopsOf(call);
  require(shops.food_bought < vipAllows(call, &VipInfoRow::food_num), ERR_TIMES_LIMIT);
  // Row N prices the day's Nth purchase, so buying ends at the VIP allowance or at the table's
  // last row, whichever comes first.
  const BuyFoodRow& row = required(call.config().read(BUY_FOOD_CONFIG, shops.food_bought + 1), ERR_TIMES_LIMIT);
  pay(call, ITEM_ID_DIAMOND, row.diamond);
  give(call, ITEM_ID_FOOD, row.food);
  ++shops.food_bought;
  countTask(call, TASK_TYPE::BUY_FOOD);
}

void fetchActPower(Call& call, const pb::Pad1&, FetchActPowerRsp& reply) {
  reply.set_todaybuytimes(shopsOf(call).act_bought);
}

void buyActPower(Call& call, const pb::Pad1&, pb::Pad0&) {
  Shops& shops = shopsOf(call);
  // The table's length is the daily limit here; no VIP allowance is asked.
  const BuyActRow& row = required(call.config().read(BUY_ACT_CONFIG, shops.act_bought + 1), ERR_TIMES_LIMIT);
  pay(call, ITEM_ID_DIAMOND, row.diamond);
  give(call, ITEM_ID_ACT_POWER, row.act_power);
  ++shops.act_bought;
}

void unionShop(Call& call, const pb::Pad1&, LmSafeVerifyRsp& reply) {
  require(call.state<Role>().union_id != 0, ERR_ILLEGAL_REQ);
  reply.set_lmlv(1);
  describe(call, SHOP_ID_UNION, shopsOf(call).shops[SHOP_ID_UNION], *reply.mutable_perstore());
}

}  // namespace

void installShop(DevServer& server) {
  server.on(pb::CSStoreCmd_Fetch, fetch);
  server.on(pb::CSStoreCmd_Fresh, fresh);
  server.on(pb::CSStoreCmd_Buy, buy);
  server.on(pb::CSStoreCmd_FetchFood, fetchFood);
  server.on(pb::CSStoreCmd_BuyFood, buyFood);
  server.on(pb::CSStoreCmd_FetchActPower, fetchActPower);
  server.on(pb::CSStoreCmd_BuyActPower, buyActPower);
  server.on(pb::CSStoreCmd_LmSafeVerify, unionShop);
}

}  // namespace tarvo::devserver
