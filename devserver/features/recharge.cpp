// The recharge store's server: the products, orders, and the one check of a paid order's receipt that credits its
// diamonds and VIP experience exactly once, however often it is submitted.
#include "proto/recharge.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include <set>

#include "base/lookup.h"
#include "config/economy_codes.h"
#include "config/tables/recharge_config.h"
#include "devserver/activities.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/recharges.h"
#include "devserver/store_receipts.h"
#include "proto/activity.h"
#include "wire/channel_token.h"

namespace tarvo::devserver {
namespace {

using namespace pb::recharge;

// Days that a card pays, from its purchase.
constexpr int MONTH_CARD_DAYS = 30;
constexpr int YEAR_CARD_DAYS = 365;

struct RechargeOrder {
  int product = 0;
  std::int64_t channel = 0;
  bool credited = false;
  TARVO_STORED(RechargeOrder, product, channel, credited)
};

struct Recharge {
  std::set<int> bought;  // at least once
  std::map<std::string, RechargeOrder> orders;
  int next_order = 1;
  std::map<int, std::int64_t> cards_until;  // by card type
  std::map<int, int> cards_claimed_day;     // the server day of each card's last daily reward
  TARVO_STORED(Recharge, bought, orders, next_order, cards_until, cards_claimed_day)
};

constexpr std::array MONTH_CARDS{1001, 2001, 3001, 3101, 4001, 5001};
constexpr std::array YEAR_CARDS{1002, 2002, 3002, 3102, 4002, 5002};
constexpr int DAY = 86400;
// What a card pays each day, by its type.
constexpr std::array CARD_DAILY_DIAMONDS{100, 150, 200};
constexpr int CARD_CLAIMABLE = 1;
constexpr int CARD_CLAIMED = 2;
constexpr int FIRST_CARD_TIP = 2001;  // the login snapshot's entry of card type 1

// The card type that a product is, 1 for a month's and 2 for a year's, or 0.
int cardType(int id) {
  if (std::ranges::find(MONTH_CARDS, id) != MONTH_CARDS.end()) return 1;
  if (std::ranges::find(YEAR_CARDS, id) != YEAR_CARDS.end()) return 2;
  return 0;
}

int cardDays(int type) { return type == 1 ? MONTH_CARD_DAYS : YEAR_CARD_DAYS; }

void startCard(const Player& player, int type, int days) {
  std::int64_t& until = player.state<Recharge>().cards_until[type];
  until = std::max(until, player.now()) + std::int64_t{DAY} * days;
}

// The key of the platform store's receipts, drawn on first use.
struct ReceiptKey {
  std::string key;
  TARVO_STORED(ReceiptKey, key)
};

const std::string& receiptKey(const Player& anyone) {
  std::string& key = anyone.shared<ReceiptKey>().key;
  if (key.empty()) key = drawChannelKey();
  return key;
}

std::string receiptText(std::string_view order_id, std::string_view store_product_id) {
  return fmt::format("store receipt:{}:{}", order_id, store_product_id);
}

void fetchStore(Call& call, const pb::Pad1&, FetchStoreRsp& reply) {
  const Recharge& recharge = call.state<Recharge>();
  for (const RechargeRow& row : call.config().rows(RECHARGE_CONFIG)) {
    Good& goods = *reply.add_goods();
    goods.set_id(row.id);
    goods.set_currency_type(row.currency_type);
    goods.set_currency_num(row.currency_num);
    goods.set_diamond_1(row.diamond_1);
    goods.set_diamond_2(row.diamond_2);
    goods.set_diamond_3(row.diamond_3);
  }
  for (const int id : recharge.bought) reply.mutable_rechageinfo()->add_rechargeitems()->set_goodid(id);
}

void getOrder(Call& call, const GetOrderReq& request, GetOrderRsp& reply) {
  required(call.config().read(RECHARGE_CONFIG, request.itemid1()));
  Recharge& recharge = call.state<Recharge>();
  const std::string order_id = fmt::format("{}-{}", call.uid(), recharge.next_order++);
  recharge.orders[order_id] = {.product = request.itemid1(), .channel = request.channelid()};
  reply.set_itemid1(request.itemid1());
  reply.set_channelid(request.channelid());
  reply.set_orderid(order_id);
  // The web payment page's authorisation of this order.
  reply.set_param1("auth/" + order_id);
}

void credit(Call& call, Recharge& recharge, const RechargeOrder& order, const RechargeRow& product) {
  const bool first = recharge.bought.insert(product.id).second;
  give(call, ITEM_ID_DIAMOND, product.diamond_1 + (first ? product.diamond_3 : product.diamond_2));
  give(call, ITEM_ID_VIP_EXP, product.diamond_1);
  noteRecharge(call, product.diamond_1);
  if (const int type = cardType(product.id)) startCard(call, type, cardDays(type));
  Ntf done;
  done.set_cmd(Ntf::CSRechargeNtfCmd_Done);
  done.mutable_ntfparam()->mutable_ntfdone()->set_channelid(order.channel);
  done.mutable_ntfparam()->mutable_ntfdone()->set_isfirst(first ? 1 : 0);
  call.push(pb::CS_MSGID_RECHARGE_NTF, done);
}

void submitOrder(Call& call, const SubmitOrderReq& request, SubmitOrderRsp& reply) {
  Recharge& recharge = call.state<Recharge>();
  const auto order = recharge.orders.find(request.orderid());
  require(order != recharge.orders.end(), ERR_ILLEGAL_REQ);
  const RechargeRow& product = required(call.config().read(RECHARGE_CONFIG, order->second.product));
  // What the platform store handed the payer, submitted as the first parameter.
  require(isStoreReceipt(call, order->first, product.product_id, request.param1()), ERR_ILLEGAL_REQ);
  reply.set_orderid(order->first);
  reply.set_itemid1(product.id);
  // A submission again after a lost answer is answered again, and credits nothing more.
  if (std::exchange(order->second.credited, true)) return;
  credit(call, recharge, order->second, product);
}

struct RunningCard {
  int type = 0;
  int flag = 0;
  int days_left = 0;
};

std::vector<RunningCard> runningCards(const Player& player) {
  std::vector<RunningCard> cards;
  const Recharge& recharge = player.state<Recharge>();
  for (const auto& [type, until] : recharge.cards_until) {
    if (until <= player.now()) continue;
    const bool claimed = lookupOr(recharge.cards_claimed_day, type, 0) == serverDay(player);
    cards.push_back({.type = type,
                     .flag = claimed ? CARD_CLAIMED : CARD_CLAIMABLE,
                     .days_left = static_cast<int>((until - player.now() + DAY - 1) / DAY)});
  }
  return cards;
}

void fetchDoubleCard(Call& call, const pb::Pad1&, pb::activity::FetchDoubleCardRsp& reply) {
  for (const RunningCard& running : runningCards(call)) {
    auto& card = *reply.mutable_doublecardinfo()->add_doublecards();
    card.set_type(running.type);
    card.set_flag(running.flag);
    card.set_remaindday(running.days_left);
  }
}

// Once a server day while the card runs.
void awardDoubleCard(Call& call, const pb::activity::AwardDoubleCardReq& request,
                     pb::activity::AwardDoubleCardRsp& reply) {
  Recharge& recharge = call.state<Recharge>();
  const int type = request.type();
  require(type >= 1 && type <= std::ssize(CARD_DAILY_DIAMONDS), ERR_ILLEGAL_REQ);
  require(lookupOr(recharge.cards_until, type, std::int64_t{0}) > call.now(), ERR_NOT_FINISHED);
  int& claimed_day = recharge.cards_claimed_day[type];
  require(claimed_day != serverDay(call), ERR_ALREADY_CLAIMED);
  claimed_day = serverDay(call);
  reply.set_type(type);
  *reply.mutable_list() = give(call, {{ITEM_ID_DIAMOND, CARD_DAILY_DIAMONDS[static_cast<std::size_t>(type - 1)]}});
}

}  // namespace

std::string storeReceipt(DevServer& server, std::string_view order_id, std::string_view store_product_id) {
  std::string receipt;
  server.actAs(0, [&](const Player& anyone) {
    receipt = channelToken(receiptKey(anyone), receiptText(order_id, store_product_id));
  });
  return receipt;
}

bool isStoreReceipt(const Player& anyone, std::string_view order_id, std::string_view store_product_id,
                    std::string_view receipt) {
  return isChannelToken(receiptKey(anyone), receiptText(order_id, store_product_id), receipt);
}

void describeCardTips(const Player& player, pb::remind::RedTips& tips) {
  for (const RunningCard& running : runningCards(player)) {
    auto& card = *tips.add_activityargs();
    card.set_activityid(FIRST_CARD_TIP + running.type - 1);
    card.set_stat(running.flag);
    card.set_cardsusdays(running.days_left);
  }
}

void installRecharge(DevServer& server) {
  // A card's days begun as its purchase would begin them, for tests and journeys that skip the payment.
  server.onGrant("month_card", [](const Player& player, const auto& numbers) {
    const int type = numbers.at(0);
    require(type == 1 || type == 2, ERR_ILLEGAL_REQ);
    startCard(player, type, cardDays(type));
  });
  server.on(pb::CSRechargeCmd_FetchStore, fetchStore);
  server.on(pb::CSRechargeCmd_GetOrder, getOrder);
  server.on(pb::CSRechargeCmd_SubmitOrder, submitOrder);
  server.on(pb::CSActivityCmd_FetchDoubleCard, fetchDoubleCard);
  server.on(pb::CSActivityCmd_AwardDoubleCard, awardDoubleCard);
}

}  // namespace tarvo::devserver
