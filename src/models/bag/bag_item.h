// A stack of one item. The bag, rewards, prices and drops are all lists of these.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/tables/item_info_config.h"

namespace TarvoProto {
class ItemList;
}

namespace tarvo {

struct BagItemVO {
  BagItemVO() = default;
  explicit BagItemVO(int item_id, int count = 0, int need_count = 0, bool is_extra = false);

  int qualityItem() const { return custom_qulity.value_or(config ? config->item_quality : 0); }
  void setCustomQuality(std::optional<int> quality) { custom_qulity = quality; }
  std::optional<int> getCustomQuality() const { return custom_qulity; }
  int numberCount() const { return count; }
  // The card that a card item gives.
  std::optional<int> cardId() const;

  const ItemInfoRow* config = nullptr;  // null for an id that the table lacks
  int item_id = 0;
  int count = 0;
  int need_count = 0;     // unless 0, cells show "count/need"
  bool is_extra = false;  // a bonus
  std::optional<int> custom_qulity;

  // Marks that features set for the reward cells.
  bool is_vip = false;
  int vip_rate = 2;
  std::optional<int> best_lv;
};

using ItemList = std::vector<BagItemVO>;

inline constexpr int RES_ITEM_ID_MIN = 1;
inline constexpr int RES_ITEM_ID_MAX = 10;

namespace utils {

// In order of first appearance, equal ids merged unless kept apart. Ids that the table lacks are left out.
ItemList unpackItemList(const TarvoProto::ItemList& list, bool keep_apart = false, bool is_extra = false);
TarvoProto::ItemList packNetItemList(const ItemList& items);

inline BagItemVO makeItemData(int item_id, int count) { return BagItemVO(item_id, count); }
// One after the other: equal ids are not merged.
ItemList mergeItems(ItemList first, const ItemList& second);
ItemList trimResItemList(ItemList items);
// These two look at the first stack of the id.
const BagItemVO* getItem(const ItemList& items, int item_id);
std::optional<int> getItemCountById(const ItemList& items, int item_id);
int getItemCountFromBag(int item_id);

// Appends every slot of the drop, at its least count. An unknown drop is logged and adds nothing.
ItemList getItemListByDropID(int drop_id, ItemList items = {});
std::string getDropDesByDropID(int drop_id);

// The small icon of a resource, as "#frame.png"; empty for other items.
std::string_view getResSpriteFrameName(int item_id);

}  // namespace utils
}  // namespace tarvo
