/*
 * Tells whether the player holds enough of some items and, when not, opens a way to more. The ways
 * are tried in a fixed order: a pack in the bag, the food shop, then the layer of the item's
 * sources. The notification of a shortage enters at the same point as the checks, except for
 * diamonds, which go to the store.
 */
#include "models/bag/item_manager_proxy.h"

#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/item_use_config.h"
#include "config/tables/resource_data_config.h"
#include "models/bag/bag_proxy.h"
#include "models/player/player_proxy.h"
#include "models/shop/shop_proxy.h"
#include "models/store/store_proxy.h"

namespace tarvo {
namespace {

const BagItemVO* packThatYields(int item_id) {
  const ItemUseRow* row = configReader().read(ITEM_USE_CONFIG, item_id);
  if (!row) return nullptr;
  for (const int pack_id : row->item_use) {
    const BagItemVO* pack = retrieveBagProxy().getItemVO(pack_id);
    // The count is tested as well, because consumeItem can leave a stack of 0 in the bag.
    if (pack && pack->count > 0) return pack;
  }
  return nullptr;
}

}  // namespace

void ItemManagerProxy::onCreate() {
  // A refusal for want of diamonds has said so already: it leads to the store, which no item source does.
  facade().registerCommand(NOTI_ITEM_SHORT, *this, [this](int item_id) {
    if (item_id == ITEM_ID_DIAMOND) {
      retrieveStoreProxy().handleDiamondShortage("");
    } else {
      tryFetchItem(item_id);
    }
  });
}

ItemCheck ItemManagerProxy::checkItemInfo(const std::vector<int>& item_ids, int need) const {
  ItemCheck check{.need = need};
  for (const int id : item_ids) check.held += retrievePlayerProxy().numberByItemID(id);
  return check;
}

ItemCheck ItemManagerProxy::checkItemInfoAndTryFetchIfNeed(const std::vector<int>& item_ids, int need, bool try_fetch,
                                                           std::optional<ItemArgs> item_args) const {
  const ItemCheck check = checkItemInfo(item_ids, need);
  // The check is returned as it was before the attempt: opening a screen does not make it true.
  if (check || !try_fetch) return check;
  for (const int id : item_ids) {
    // Stops at the first id that has a way, so one shortage does not open several screens.
    if (tryFetchItem(id, need, item_args)) break;
  }
  return check;
}

ItemCheck ItemManagerProxy::checkItemInfoAndTryFetchIfNeed(int item_id, int need, bool try_fetch,
                                                           std::optional<ItemArgs> item_args) const {
  return checkItemInfoAndTryFetchIfNeed(std::vector{item_id}, need, try_fetch, item_args);
}

bool ItemManagerProxy::tryFetchItem(int item_id, int need, std::optional<ItemArgs> item_args) const {
  if (const BagItemVO* pack = packThatYields(item_id)) {
    openUseBagItemLayer(*pack);
    return true;
  }
  if (item_id == ITEM_ID_FOOD) {
    retrieveShopProxy().reqOpenFoodLayerIfCan();
    return true;
  }
  // False lets the caller go on to its next id.
  if (!configReader().read(RESOURCE_DATA_CONFIG, item_id)) return false;
  // Filled in only for a known need; the notification passes none, so the layer then gets no
  // item_args.
  if (!item_args && need > 0) item_args = {item_id, retrievePlayerProxy().numberByItemID(item_id), need};
  openFetchItemLayer(item_id, item_args);
  return true;
}

void ItemManagerProxy::openUseBagItemLayer(const BagItemVO& stack) const {
  const bool is_box = stack.config && stack.config->item_type == ITEM_TYPE_BOX;
  openView(is_box ? BAG_ITEM_USE_LAYER1 : BAG_ITEM_USE_LAYER, {.data = stack});
}

void ItemManagerProxy::openFetchItemLayer(int item_id, std::optional<ItemArgs> item_args) const {
  openView(FETCH_INFO_LAYER, {.res_id = item_id, .item_args = item_args});
}

}  // namespace tarvo
