/*
 * Holds the bag as a map from item id to stack, filled whole by a fetch and then patched by pushes
 * that carry absolute counts. A stack enters the map only if its config row exists, which lets the
 * type filter and the sort read the row untested. Using an item sends a request and leaves the map
 * alone. Card-to-piece displays run apart from the counts: they wait in the shared reveal queue,
 * which moves on when a layer closes.
 */
#include "models/bag/bag_proxy.h"

#include <algorithm>
#include <tuple>

#include "base/log.h"
#include "base/lookup.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/bag/notifications.h"
#include "models/bag/routes.h"
#include "models/screens/reveal_queue.h"
#include "proto/bag.h"

namespace tarvo {
namespace {

// By type, then best first; consumables by id alone.
std::tuple<int, int, int> bagOrder(const BagItemVO& item) {
  // Quality is negated because the sort is ascending: quality 5 becomes -5 and comes before
  // quality 3. The id settles ties. The item needs a config row.
  const int type = item.config->item_type;
  return {type, type == ITEM_TYPE_CONSUMABLES ? 0 : -item.config->item_quality, item.item_id};
}

}  // namespace

void BagProxy::buildReqBagInfo(Batch& batch) {
  request(*this, pb::CSBagCmd_Fetch).addTo(batch, [this](const pb::bag::FetchRsp& reply) { onFetch(reply); });
}

void BagProxy::reqBagInfo() {
  request(*this, pb::CSBagCmd_Fetch).send([this](const pb::bag::FetchRsp& reply) { onFetch(reply); });
}

void BagProxy::onFetch(const pb::bag::FetchRsp& reply) {
  logDebug("================= fetch bag infomation succeed");
  // The reply is the whole bag, so old stacks go first. Pointers handed out by getItemVO end here.
  bag_data_.clear();
  for (const auto& grid : reply.baginfo().gridinfo()) {
    if (const BagItemVO stack(grid.itemid(), grid.num()); stack.config) bag_data_[stack.item_id] = stack;
  }
  data_ready_ = true;
}

Verdict BagProxy::reqUseItem(const BagItemVO& stack, int number, std::optional<int> picked_id) {
  if (stack.count < number) return refuse("BAG_ITEM_NOT_ENOUGH");
  auto use = request(*this, pb::CSBagCmd_Use);
  use->set_itemid(stack.item_id);
  use->set_itemnum(number);
  if (picked_id) use->set_pickedid(*picked_id);
  use.send(
      [](const pb::bag::UseRsp& reply) { utils::showGainItemsLayer(utils::unpackItemList(reply.iteminfolist())); });
  return ALLOWED;
}

const BagItemVO* BagProxy::getItemVO(int item_id) const { return lookup(bag_data_, item_id); }

int BagProxy::getItemNum(int item_id) const {
  const BagItemVO* stack = getItemVO(item_id);
  return stack ? stack->count : 0;
}

ItemList BagProxy::getItemsByType(const std::vector<int>& item_types) const {
  ItemList items;
  for (const auto& [id, stack] : bag_data_) {
    if (std::ranges::count(item_types, stack.config->item_type) > 0) items.push_back(stack);
  }
  std::ranges::sort(items, {}, bagOrder);
  return items;
}

int BagProxy::getItemUpperLimit(int item_id) const {
  const ItemInfoRow* row = configReader().read(ITEM_INFO_CONFIG, item_id);
  return row ? row->stacking_ceiling : 0;
}

// Asked for 5 with 3 held, it takes 3. A stack brought down to 0 stays in the map, so code that
// uses getItemVO has to look at the count too. The early return also keeps operator[] from
// creating an entry without a config row.
int BagProxy::consumeItem(int item_id, int number) {
  const int taken = std::min(number, getItemNum(item_id));
  if (taken <= 0) return 0;
  bag_data_[item_id].count -= taken;
  return taken;
}

void BagProxy::onCreate() {
  retrieveRevealQueue().setShower(Reveal::PIECE, *this, [this](int item_id) { display(item_id); });
}

void BagProxy::reset() {
  retrieveRevealQueue().clear(Reveal::PIECE);
  data_ready_ = false;
}

void BagProxy::chgItems(const std::vector<ItemCountChange>& items) {
  std::vector<BagItemChange> changes;
  std::string full_names;
  for (const auto& [id, count, is_full] : items) {
    // Taken before the map is updated, since getItemNum must still give the old count: 3 held and
    // 5 pushed give 2, 3 held and 0 pushed give -3.
    changes.push_back({id, count - getItemNum(id)});
    const BagItemVO stack(id, count);
    if (!stack.config || count <= 0) {
      bag_data_.erase(id);
      continue;
    }
    bag_data_[id] = stack;
    if (is_full) full_names += (full_names.empty() ? "" : ",") + stack.config->item_name;
  }
  // Sent after the loop, so listeners that read the bag find the new counts of the whole push.
  if (!changes.empty()) sendNotification(NOTI_BAG_ITEM_CHANGE, changes);
  if (!full_names.empty()) floatMsg(full_names + tr("BAG_ITEM_MAX_NUM"));
}

void BagProxy::onDrawCardToPiece(const std::vector<ItemCountChange>& card_items) {
  for (const ItemCountChange& item : card_items) {
    if (item.count > 0 && BagItemVO(item.item_id).config) {
      retrieveRevealQueue().push(Reveal::PIECE, item.item_id, item.count);
    }
  }
}

// The layer calls back as it closes; the queue goes on first.
void BagProxy::display(int item_id, Callback<> on_end) {
  const auto on_screen = std::make_shared<bool>();
  retrieveRevealQueue().markShown(on_screen);
  const auto closed = [on_end = std::move(on_end)] {
    retrieveRevealQueue().onRevealGone();
    on_end();
  };
  openView(CARD_TO_PIECE_LAYER, {.item_id = item_id, .end_cb_func = {*this, closed}, .on_screen = on_screen});
}

void BagProxy::displayItems(std::vector<int> item_ids, Callback<> on_end) {
  // Ids that are not waiting are skipped; the first that is gets taken out of the queue and shown,
  // and the rest is copied into its closing callback. For 1, 2, 3 with 2 waiting, 2 is shown, and
  // on_end runs after it closes because 3 is not found.
  for (auto id = item_ids.begin(); id != item_ids.end(); ++id) {
    if (!removeDisplayPieceByID(*id)) continue;
    const std::vector<int> rest(id + 1, item_ids.end());
    return display(*id, {*this, [this, rest, on_end] { displayItems(rest, on_end); }});
  }
  on_end();
}

bool BagProxy::removeDisplayPieceByID(int item_id) { return retrieveRevealQueue().remove(Reveal::PIECE, item_id); }

}  // namespace tarvo
