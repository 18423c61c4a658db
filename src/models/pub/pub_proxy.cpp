/*
 * Keeps the pub's draw counts, looks up its prices and carries out draws. The draw table is
 * indexed once, by type and day, when the proxy is created. A fetch then brings the current day
 * and the counts, and queries that are given no day use the day it stored, so they need a fetch
 * first. A draw's reply raises the count and is announced with its items, while whether a draw can
 * be paid for is read from the bag and the player's currencies.
 */
#include "models/pub/pub_proxy.h"

#include "base/random.h"
#include "base/strings.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/item_info_config.h"
#include "frame/request.h"
#include "models/bag/bag_proxy.h"
#include "models/player/player_proxy.h"
#include "models/pub/notifications.h"
#include "models/pub/routes.h"
#include "proto/pub.h"

namespace tarvo {
namespace {

using namespace pb::pub;

constexpr int SUMMONS_FOR_TEN = 10;
constexpr int UNKNOWN_CYCLE = 99;

}  // namespace

void PubProxy::onCreate() {
  for (const DrawCardInfoRow& row : configReader().rows(DRAW_CARD_CONFIG)) {
    // The row id packs both keys: 12003 is type 3 on day 12.
    const int type = row.id % 1000;
    const int day = row.id / 1000;
    config_tab_[type][day] = &row;
    for (const int item : row.item_show) {
      // Numbers of 0 or less are passed over. An item that several rows of one day show is listed
      // once for each.
      if (item > 0) display_items_[day].push_back(item);
    }
  }
}

void PubProxy::reqFetch() {
  request(*this, pb::CSBarCmd_Fetch).send([this](const FetchRsp& reply) { onFetch(reply); });
}

void PubProxy::reqDrawCard(int type) {
  auto draw = request(*this, pb::CSBarCmd_Lottery);
  draw->set_type(type);
  draw.send([this](const LotteryRsp& reply) { onDrawCard(reply); });
}

void PubProxy::reqOpenPubLayer() {
  reqFetch();
  auto_open_layer_ = true;
}

void PubProxy::onFetch(const FetchRsp& reply) {
  std::map<int, PubDrawCount> counts;
  for (const auto& info : reply.lotinfolist().lotinfos()) {
    counts[info.type()] = {.today_times = info.times(), .is_first = info.firstlottery() == 0};
  }
  cur_day_ = reply.day();
  // The counts are replaced as a whole, so a type that the reply leaves out is no longer known.
  info_tab_ = std::move(counts);
  if (auto_open_layer_) openView(PUB_SCENE);
}

void PubProxy::onDrawCard(const LotteryRsp& reply) {
  ItemList items = utils::tableRandomize(utils::unpackItemList(reply.iteminfolist(), true));
  // The count is kept up here without a new fetch; a type that the last fetch did not list stays
  // uncounted.
  if (const auto found = info_tab_.find(reply.type()); found != info_tab_.end()) {
    ++found->second.today_times;
    found->second.is_first = false;
  }
  sendNotification(NOTI_PUB_OPEN_CARD, {std::move(items), reply.type()});
  sendNotification(NOTI_PUB_INFO_CHANGED);
}

const DrawCardInfoRow* PubProxy::configDrawCard(int type, std::optional<int> day) const {
  const auto by_type = config_tab_.find(type);
  if (by_type == config_tab_.end()) return nullptr;
  const auto row = by_type->second.find(day.value_or(cur_day_));
  return row == by_type->second.end() ? nullptr : row->second;
}

int PubProxy::priceByType(int type, std::optional<int> day) const {
  const DrawCardInfoRow* row = configDrawCard(type, day);
  // A missing row also gives 0, so the price alone does not tell whether the type exists on that
  // day.
  return row ? row->num : 0;
}

std::vector<int> PubProxy::listDisplayItems(std::optional<int> day) const {
  const auto found = display_items_.find(day.value_or(cur_day_));
  return found == display_items_.end() ? std::vector<int>{} : found->second;
}

Verdict PubProxy::isCanDrawCard(int type) const {
  const DrawCardInfoRow* row = configDrawCard(type);
  // Without a row for today the draw is refused, even if the bag holds tickets for it.
  if (!row) return refuse("");
  const BagProxy& bag = retrieveBagProxy();
  // Tickets are tried before the price, so ten summon items allow a ten-draw however little of the
  // row's own item is left.
  if (type == DRAW_TYPE_TEN && bag.getItemNum(ITEM_ID_SUMMON) >= SUMMONS_FOR_TEN) return ALLOWED;
  if (type == DRAW_TYPE_FIVE && bag.getItemNum(ITEM_ID_PUB_TICKET2) >= 1) return ALLOWED;
  if (retrievePlayerProxy().numberByItemID(row->item_id) < row->num) {
    const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, row->item_id);
    return refuse("SHOP_BUY_NOT_COIN_FOR_NAME", item ? item->item_name : std::string()).shortOf(row->item_id);
  }
  return ALLOWED;
}

bool PubProxy::isCanDrawCardByTicket() const {
  const BagProxy& bag = retrieveBagProxy();
  // Despite the name, this also holds without tickets when the price of a single draw can be paid.
  return bag.getItemNum(ITEM_ID_SUMMON) >= SUMMONS_FOR_TEN || bag.getItemNum(ITEM_ID_PUB_TICKET2) >= 1 ||
         static_cast<bool>(isCanDrawCard(DRAW_TYPE_SINGLE));
}

int PubProxy::cycleLeft(int type, int param) const {
  const auto found = info_tab_.find(type);
  if (found == info_tab_.end()) return UNKNOWN_CYCLE;
  const int cycle = configReader().param(param, UNKNOWN_CYCLE);
  // A cycle of 0 or less would break the remainder below, so 99 takes its place.
  const int length = cycle > 0 ? cycle : UNKNOWN_CYCLE;
  // With a cycle of 10, 3 draws leave 7; after 10 draws the result is 10 again, not 0.
  return length - found->second.today_times % length;
}

}  // namespace tarvo
