// The unions' storage and chest: members give to the storage and take from it for contribution points, officers hand
// out its spoils one at a time, and every member's recharge hands a gift bag to the whole union: each member's claim of
// a bag adds to the chest's experience, and every level that it unlocks is claimed once.
#include <algorithm>

#include "base/calendar.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/game_codes.h"
#include "config/tables/item_info_config.h"
#include "config/tables/player_lv_config.h"
#include "config/tables/union_box_info_config.h"
#include "config/tables/union_box_task_config.h"
#include "devserver/feature.h"
#include "devserver/features/union_records.h"
#include "devserver/possessions.h"
#include "devserver/recharges.h"
#include "devserver/unions.h"
#include "proto/lm.h"

namespace tarvo::devserver {
namespace {

using namespace pb::lm;

// The key under which the config holds the wait, in seconds, and not the wait itself.
constexpr int PARAM_GIFT_SETTLE_SECONDS = 228;
constexpr int EXCHANGE_PRICE_TIMES = 2;  // taking an item costs this many times what giving it earned

// The cap counts units, not points. A level without a row gives 0, and since contribute wants at
// least one unit, such a player can give nothing.
int dailyContributionCap(const Player& player) {
  const PlayerLvRow* row = player.config().read(PLAYER_LEVEL_CONFIG, levelOf(player));
  return row ? row->comtribution_num : 0;
}

int pointsOf(const Player& player, int item_id) {
  const ItemInfoRow* row = player.config().read(ITEM_INFO_CONFIG, item_id);
  return row ? row->contribution : 0;
}

// Null when the item has no stack. The pointer leads into lm.storage and must not be kept across a
// change of it.
LmStoreItem* storeItem(LmRecord& lm, int item_id) {
  const auto found = std::ranges::find(lm.storage, item_id, &LmStoreItem::item_id);
  return found == lm.storage.end() ? nullptr : &*found;
}

void storeList(const Player& player, LmStoreListRsp& reply) {
  LmRecord& lm = requireOwn(player);
  const LmDaily& daily = today(player);
  reply.set_contribution(held(player, ITEM_ID_CONTRIBUTION));
  reply.set_todaycontributes(daily.contributed);
  reply.set_contributioncd(0);
  for (const LmStoreItem& item : lm.storage) {
    auto& out = *reply.add_storelist();
    out.set_itemid(item.item_id);
    out.set_itemnum(item.num);
    out.set_srctype(item.src_type);
    out.set_restrict(item.restrict_num);
    const auto taken = item.taken.find(player.uid());
    out.set_restricthad(taken == item.taken.end() ? 0 : taken->second);
    // Has to match the unit price in exchange: 15 points show as 30, and an item worth 0 still
    // shows as 2.
    out.set_excontribution(std::max(1, pointsOf(player, item.item_id)) * EXCHANGE_PRICE_TIMES);
  }
}

// Only graph items that the player holds go to the storage, up to the day's allowance of units.
void contribute(const Player& player, const LmItemReq& request, LmContributeRsp& reply) {
  LmRecord& lm = requireOwn(player);
  const ItemInfoRow& row = required(player.config().read(ITEM_INFO_CONFIG, request.itemid()), ERR_ILLEGAL_REQ);
  require(row.item_type == ITEM_TYPE_GRAPH && request.itemnum() > 0, ERR_ILLEGAL_REQ);
  LmDaily& daily = today(player);
  // With a cap of 20 and 15 units given today, 5 more pass and 6 are refused as a whole.
  require(daily.contributed + request.itemnum() <= dailyContributionCap(player), ERR_LM_CONTRIBUTE_MAX);
  // The payment stands before the storage and the counters change, so that a refusal there leaves
  // them as they were.
  pay(player, request.itemid(), request.itemnum());
  LmStoreItem* item = storeItem(lm, request.itemid());
  if (!item) item = &lm.storage.emplace_back(LmStoreItem{.item_id = request.itemid()});
  item->num += request.itemnum();
  daily.contributed += request.itemnum();
  const int points = row.contribution * request.itemnum();
  give(player, ITEM_ID_CONTRIBUTION, points);
  LmMember& member = counted(player, lm, player.uid());
  member.week_contribution += points;
  member.total_contribution += points;
  noteDeed(player, {.kind = LmDeedKind::GAVE,
                    .union_id = player.state<Role>().union_id,
                    .item_id = request.itemid(),
                    .count = request.itemnum()});
  reply.set_itemid(request.itemid());
  reply.set_itemnum(request.itemnum());
  reply.set_contribution(held(player, ITEM_ID_CONTRIBUTION));
  reply.set_todaycontributions(daily.contributed);
}

void exchange(const Player& player, const LmItemReq& request, LmExchangeRsp& reply) {
  LmRecord& lm = requireOwn(player);
  LmStoreItem& item = required(storeItem(lm, request.itemid()), ERR_LM_STORAGE_SHORT);
  require(request.itemnum() > 0 && request.itemnum() <= item.num, ERR_LM_STORAGE_SHORT);
  // Indexing starts a member at 0. The count is kept for stacks of every kind, but only spoils are
  // held to restrict_num: with a limit of 3 and 2 taken, one more unit passes.
  int& taken = item.taken[player.uid()];
  if (item.src_type == STORAGE_SPOILS_KIND) require(taken + request.itemnum() <= item.restrict_num, ERR_TIMES_LIMIT);
  // Four units of an item worth 15 points cost 15 * 2 * 4 = 120. An item worth 0 counts as 1, so
  // that nothing is free.
  const int price = std::max(1, pointsOf(player, item.item_id)) * EXCHANGE_PRICE_TIMES * request.itemnum();
  pay(player, ITEM_ID_CONTRIBUTION, price);
  taken += request.itemnum();
  item.num -= request.itemnum();
  give(player, item.item_id, request.itemnum());
  // An emptied stack goes, and with it the record of what each member took of it. The item
  // reference is dead from here on, so the lines below read the request instead.
  if (item.num <= 0) std::erase_if(lm.storage, [](const LmStoreItem& gone) { return gone.num <= 0; });
  noteDeed(player, {.kind = LmDeedKind::TOOK,
                    .union_id = player.state<Role>().union_id,
                    .item_id = request.itemid(),
                    .count = request.itemnum()});
  reply.set_itemid(request.itemid());
  reply.set_itemnum(request.itemnum());
  reply.set_contribution(held(player, ITEM_ID_CONTRIBUTION));
}

void spoilsStore(const Player& player, LmSpoilsStoreFetchRsp& reply) {
  LmRecord& lm = requireOwn(player);
  for (const auto& [item_id, count] : lm.spoils) {
    auto& out = *reply.mutable_spoilsstore()->add_iteminfo();
    out.set_id(item_id);
    out.set_num(count);
  }
  for (const LmMember& entry : lm.members) {
    const LmMember& member = counted(player, lm, entry.uid);
    const Role& role = player.other(member.uid).state<Role>();
    auto& out = *reply.mutable_spoilsinfo()->add_spoils();
    out.set_uid(member.uid);
    out.set_name(role.name);
    out.set_lv(role.level);
    out.set_image(role.head);
    out.set_wkcontri(member.week_contribution);
    out.set_putspoils(member.spoils_given ? 1 : 0);
  }
}

// One unit of one item to a member who has had none this week.
void distributeSpoils(const Player& player, Uid receiver, int item_id) {
  LmRecord& lm = requireOwn(player);
  requireOfficer(player, lm);
  LmMember& member = counted(player, lm, receiver);
  require(!member.spoils_given, ERR_LM_SPOILS_GIVEN);
  const auto stack = lm.spoils.find(item_id);
  require(stack != lm.spoils.end() && stack->second > 0, ERR_LM_STORAGE_SHORT);
  // An entry that reaches 0 is erased, so that spoilsStore does not list it.
  if (--stack->second <= 0) lm.spoils.erase(stack);
  member.spoils_given = true;
  give(player.other(receiver), item_id, 1);
}

// The bag of the greatest recharge task that a payment reaches.
const UnionBoxTaskRow* rechargeTask(const Player& player, int diamonds) {
  // Type 2 rows belong to addCommonProgress. With thresholds of 60, 300 and 980, a payment of 500
  // gets the 300 row, and one of 50 gets null and so no bag. Of equal thresholds the earlier row
  // stays.
  const UnionBoxTaskRow* best = nullptr;
  for (const UnionBoxTaskRow& row : player.config().rows(UNION_BOX_TASK_CONFIG)) {
    if (row.task_type != 1 || row.task_param > diamonds) continue;
    if (!best || row.task_param > best->task_param) best = &row;
  }
  return best;
}

// Creates the task's record on first use and starts it afresh once the server's day has turned,
// which drops both the count of bags born and any unfinished progress.
LmTaskDay& taskToday(const Player& player, LmRecord& lm, int task_id) {
  LmTaskDay& day = lm.gift_tasks[task_id];
  if (day.day != serverDay(player)) day = LmTaskDay{.day = serverDay(player)};
  return day;
}

void issueGift(const Player& player, LmRecord& lm, const UnionBoxTaskRow& row, std::vector<LmGiftProvider> providers) {
  LmTaskDay& day = taskToday(player, lm, row.id);
  // A task_num of 0 or less sets no daily limit. With a limit of 5, the sixth bag of the day is
  // silently dropped.
  if (row.task_num > 0 && day.born >= row.task_num) return;
  ++day.born;
  // Each bag takes a new, higher key, so an old key in gifts_claimed cannot match a later bag. Its
  // life runs from this moment, not from the payment.
  lm.gifts.push_back({.key = ++lm.last_gift_key, .task_id = row.id, .born = player.now(), .providers = providers});
}

// Members' recharges since the chest was last looked at become gift bags of the union.
void issueRechargeGifts(const Player& player, LmRecord& lm) {
  for (LmMember& member : lm.members) {
    const Player other = player.other(member.uid);
    const auto& payments = other.state<RechargeLedger>().payments;
    // payments_seen is the member's place in the ledger, so a payment is looked at once however
    // often this runs. Payments that are skipped, or whose bag the daily limit refuses, are passed
    // for good too.
    for (; member.payments_seen < payments.size(); ++member.payments_seen) {
      const RechargePayment& payment = payments[member.payments_seen];
      if (payment.at < member.join_time) continue;
      if (const UnionBoxTaskRow* row = rechargeTask(player, payment.diamonds))
        issueGift(player, lm, *row, {{.uid = member.uid, .times = 1}});
    }
  }
  // Bags without a task row go, and so do expired ones: with a task_time of 3600, a bag is still
  // there at an age of 3599 and gone at 3600.
  std::erase_if(lm.gifts, [&](const LmGift& gift) {
    const UnionBoxTaskRow* row = player.config().read(UNION_BOX_TASK_CONFIG, gift.task_id);
    return !row || player.now() - gift.born >= row->task_time;
  });
}

// The member must be the player's own entry, as the union is read from the player's Role. A
// claimed bag stays closed; any other opens to a member who is in their first union or has been in
// this one longer than the wait. Until then a newcomer may open only bags they helped to provide.
bool mayOpenGift(const Player& player, const LmMember& member, const LmGift& gift) {
  if (std::ranges::find(member.gifts_claimed, gift.key) != member.gifts_claimed.end()) return false;
  if (player.shared<Unions>().first_union[member.uid] == player.state<Role>().union_id) return true;
  if (player.now() - member.join_time > player.config().param(PARAM_GIFT_SETTLE_SECONDS)) return true;
  return std::ranges::find(gift.providers, member.uid, &LmGiftProvider::uid) != gift.providers.end();
}

bool chestLevelClaimable(const Player& player, const LmRecord& lm, const LmMember& member) {
  for (const UnionBoxInfoRow& row : player.config().rows(UNION_BOX_INFO_CONFIG)) {
    // Claimed levels are bits of a 64-bit mask, so a box_level of 64 or more is passed over before
    // the shift, which would be undefined for it.
    if (lm.chest_exp >= row.up_level && row.box_level < 64 && ((member.chest_levels >> row.box_level) & 1U) == 0)
      return true;
  }
  return false;
}

void boxFetch(const Player& player, lmboxfetchrsp& reply) {
  LmRecord& lm = requireOwn(player);
  // Recharges become bags before anything is read, so that both the day's counts and the list
  // below include them.
  issueRechargeGifts(player, lm);
  LmMember& member = self(player, lm);
  for (const UnionBoxTaskRow& row : player.config().rows(UNION_BOX_TASK_CONFIG)) {
    const LmTaskDay& day = taskToday(player, lm, row.id);
    auto& out = *reply.add_boxstate();
    out.set_boxid(row.id);
    out.set_dayborntimes(day.born);
    out.set_dayfinishtimes(day.progress);
  }
  for (const LmGift& gift : lm.gifts) {
    // Announces the bags born since this member's last fetch, even one claimed in between; the
    // list below leaves claimed ones out.
    if (gift.born > member.gifts_seen_until) reply.add_bornboxid(gift.task_id);
    if (std::ranges::find(member.gifts_claimed, gift.key) != member.gifts_claimed.end()) continue;
    auto& out = *reply.add_lmboxlist();
    out.set_boxid(gift.task_id);
    out.set_borntime(gift.born);
    out.set_onlykey(gift.key);
    for (const LmGiftProvider& provider : gift.providers) {
      const Role& role = player.other(provider.uid).state<Role>();
      auto& giver = *out.add_providelist();
      giver.set_uid(provider.uid);
      giver.set_name(role.name);
      giver.set_image(role.head);
      giver.set_providetimes(provider.times);
    }
  }
  // Moved on only after the loop, which compares each bag with the previous fetch. Any earlier, no
  // bag would count as new.
  member.gifts_seen_until = player.now();
  reply.set_lmboxexp(lm.chest_exp);
  reply.set_getboxkey(static_cast<std::int64_t>(member.chest_levels));
}

void boxGift(const Player& player, std::int64_t key, lmboxawardgiftrsp& reply) {
  LmRecord& lm = requireOwn(player);
  issueRechargeGifts(player, lm);
  LmMember& member = self(player, lm);
  const auto gift = std::ranges::find(lm.gifts, key, &LmGift::key);
  require(gift != lm.gifts.end(), ERR_LM_GIFT_GONE);
  // mayOpenGift covers repeats too, so a second claim of the same key ends here and adds no
  // experience.
  require(mayOpenGift(player, member, *gift), ERR_LM_SETTLING);
  const UnionBoxTaskRow& row = required(player.config().read(UNION_BOX_TASK_CONFIG, gift->task_id), ERR_LM_GIFT_GONE);
  member.gifts_claimed.push_back(key);
  // The chest is shared while the claim is the member's own: a bag worth 10, claimed by five
  // members, adds 50.
  lm.chest_exp += row.empirical_value;
  reply.set_onlykey(key);
  reply.set_addexp(row.empirical_value);
  *reply.mutable_list() = giveDrop(player, row.drop_id);
}

void boxLevel(const Player& player, int level, lmboxawardhonorrsp& reply) {
  LmRecord& lm = requireOwn(player);
  LmMember& member = self(player, lm);
  const UnionBoxInfoRow& row = required(player.config().read(UNION_BOX_INFO_CONFIG, level), ERR_ILLEGAL_REQ);
  // Levels 1 to 63 fit the mask. up_level is a total to be reached and a claim spends none of
  // chest_exp, so other members can still claim the same level.
  require(level > 0 && level < 64 && lm.chest_exp >= row.up_level, ERR_LM_CHEST_LOCKED);
  // The one must be 64 bits wide, as a plain int has no room for the higher levels. Level 3 gives
  // 8.
  const std::uint64_t bit = std::uint64_t{1} << level;
  require((member.chest_levels & bit) == 0, ERR_ALREADY_CLAIMED);
  member.chest_levels |= bit;
  reply.set_awardid(level);
  *reply.mutable_list() = giveDrop(player, row.drop_id);
}

}  // namespace

// More than a query: it issues the bags that are due and drops expired ones, hence the record that
// is not const.
bool chestRemind(const Player& player, LmRecord& lm) {
  issueRechargeGifts(player, lm);
  const LmMember& member = self(player, lm);
  if (chestLevelClaimable(player, lm, member)) return true;
  return std::ranges::any_of(lm.gifts, [&](const LmGift& gift) { return mayOpenGift(player, member, gift); });
}

// The union's common task: the acting member's part in it, and a bag for every member who took part once it is met.
void addCommonProgress(const Player& player, int amount) {
  LmRecord& lm = requireOwn(player);
  for (const UnionBoxTaskRow& row : player.config().rows(UNION_BOX_TASK_CONFIG)) {
    if (row.task_type != 2) continue;
    LmTaskDay& day = taskToday(player, lm, row.id);
    day.progress += amount;
    if (day.progress < row.task_param) continue;
    // The surplus carries over within the day: 95 done of 100 and 10 more give a bag and leave 5.
    // The progress is spent even when issueGift refuses the bag for the daily limit.
    day.progress -= row.task_param;
    issueGift(player, lm, row, {{.uid = player.uid(), .times = row.task_param}});
  }
}

void installUnionStorage(DevServer& server) {
  server.on(pb::CSLmCmd_LmStoreList, [](Call& call, const auto&, LmStoreListRsp& reply) { storeList(call, reply); });
  server.on(pb::CSLmCmd_LmContribute,
            [](Call& call, const LmItemReq& request, LmContributeRsp& reply) { contribute(call, request, reply); });
  server.on(pb::CSLmCmd_LmExchange,
            [](Call& call, const LmItemReq& request, LmExchangeRsp& reply) { exchange(call, request, reply); });
  server.on(pb::CSLmCmd_LmSpoilsStoreFetch,
            [](Call& call, const auto&, LmSpoilsStoreFetchRsp& reply) { spoilsStore(call, reply); });
  // Nothing is written to the reply; what is left of the spoils shows in the next
  // LmSpoilsStoreFetch.
  server.on(pb::CSLmCmd_LmSpoilsDistribute, [](Call& call, const LmSpoilsDistributeReq& request, auto&) {
    distributeSpoils(call, request.distributeuid(), request.itemid());
  });
  server.on(pb::CSLmCmd_LmBoxFetch, [](Call& call, const auto&, lmboxfetchrsp& reply) { boxFetch(call, reply); });
  server.on(pb::CSLmCmd_LmBoxAwardGift, [](Call& call, const lmboxawardgiftreq& request, lmboxawardgiftrsp& reply) {
    boxGift(call, request.onlykey(), reply);
  });
  server.on(pb::CSLmCmd_LmBoxAwardHonor, [](Call& call, const lmboxawardhonorreq& request, lmboxawardhonorrsp& reply) {
    boxLevel(call, request.awardid(), reply);
  });
}

}  // namespace tarvo::devserver
