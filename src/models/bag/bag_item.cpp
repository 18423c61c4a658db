/*
 * Turns item ids and counts into stacks bound to their config row, and converts lists of them to
 * and from protocol messages. The constructor does the table lookup that the rest relies on: a
 * null config marks an unknown id. The helpers that change a list take it by value, so a caller's
 * own list stays as it was unless it is moved in. Drop contents are read from the drop table by
 * one helper and put into words by another that builds on it.
 */
#include "models/bag/bag_item.h"

#include <algorithm>

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/number_words.h"
#include "config/tables/drop_config.h"
#include "models/bag/bag_proxy.h"
#include "proto/common.pb.h"

namespace tarvo {

// An unknown id still gives a stack with its id and counts, so it is up to the caller to test
// config and leave it out.
BagItemVO::BagItemVO(int id, int number, int need, bool extra)
    : config(configReader().read(ITEM_INFO_CONFIG, id)), item_id(id), count(number), need_count(need), is_extra(extra) {
  if (!config) logWarn("item config nont found id({})", id);
}

std::optional<int> BagItemVO::cardId() const {
  const bool is_card = config && (config->item_type == ITEM_TYPE_CARDS || config->item_type == ITEM_TYPE_BINDING_CARDS);
  return is_card ? std::optional(config->value1) : std::nullopt;
}

namespace utils {
namespace {

// The table's further slots can drop, but are not shown.
constexpr std::size_t SHOWN_DROP_SLOTS = 20;

constexpr std::pair<int, std::string_view> RESOURCE_ICONS[] = {
    {ITEM_ID_DIAMOND, "#s_common_icon_diamond.png"},
    {ITEM_ID_GOLD, "#s_common_icon_gold.png"},
    {ITEM_ID_WOOD, "#s_common_icon_wood.png"},
    {ITEM_ID_STONE, "#s_common_icon_stone.png"},
    {ITEM_ID_HONOR, "#s_common_icon_honor.png"},
    {ITEM_ID_CUP, "#s_common_icon_cup.png"},
    {ITEM_ID_FOOD, "#s_common_icon_food.png"},
    {ITEM_ID_CRYSTAL, "#s_common_icon_crystal.png"},
    {ITEM_ID_CONTRIBUTION, "#s_common_icon_contribution.png"},
    {ITEM_ID_TRIAL_COIN, "#s_common_icon_trial.png"},
    {ITEM_ID_WAR_COIN, "#s_common_icon_map_big.png"},
    {ITEM_ID_MASTER_COIN, "#s_common_icon_master.png"},
    {ITEM_ID_ARENA_COIN, "#s_common_icon_arena_coin.png"},
    {ITEM_ID_FRIEND_COIN, "#s_common_icon_friend_coin.png"},
    {ITEM_ID_TREASURE_COIN, "#s_common2_icon_resolvent.png"},
    {ITEM_ID_TREASURE_STORE, "#s_common2_treasure_stone.png"},
    {ITEM_ID_IRON, "#s_common2_shutie.png"},
    {ITEM_ID_EQUIP_COIN, "#s_common2_icon_equip_f.png"},
};

}  // namespace

ItemList unpackItemList(const TarvoProto::ItemList& list, bool keep_apart, bool is_extra) {
  ItemList items;
  for (const TarvoProto::ItemInfo& entry : list.iteminfo()) {
    if (entry.id() <= 0) continue;
    // With keep_apart the search is skipped, and end() sends the entry on to the append branch.
    // Otherwise ids 5, 7, 5 with counts 2, 1, 3 become 5 with count 5, then 7 with count 1.
    const auto same = keep_apart ? items.end() : std::ranges::find(items, entry.id(), &BagItemVO::item_id);
    if (same != items.end()) {
      same->count += entry.num();
    } else if (const BagItemVO item(entry.id(), entry.num(), 0, is_extra); item.config) {
      items.push_back(item);
    } else {
      logWarn("[Items] The server gives the unknown item {}; it is left out", entry.id());
    }
  }
  return items;
}

// Id and count are what travels; need_count, is_extra and the marks for reward cells are not
// packed.
TarvoProto::ItemList packNetItemList(const ItemList& items) {
  TarvoProto::ItemList list;
  for (const BagItemVO& item : items) {
    TarvoProto::ItemInfo& entry = *list.add_iteminfo();
    entry.set_id(item.item_id);
    entry.set_num(item.count);
  }
  return list;
}

ItemList mergeItems(ItemList first, const ItemList& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

ItemList trimResItemList(ItemList items) {
  // The bound is inclusive: id 10 goes, id 11 stays.
  std::erase_if(items, [](const BagItemVO& item) { return item.item_id <= RES_ITEM_ID_MAX; });
  return items;
}

// The pointer leads into the caller's list and dies when that list is changed or destroyed.
const BagItemVO* getItem(const ItemList& items, int item_id) {
  const auto found = std::ranges::find(items, item_id, &BagItemVO::item_id);
  return found == items.end() ? nullptr : &*found;
}

std::optional<int> getItemCountById(const ItemList& items, int item_id) {
  const BagItemVO* item = getItem(items, item_id);
  return item ? std::optional(item->count) : std::nullopt;
}

int getItemCountFromBag(int item_id) { return retrieveBagProxy().getItemNum(item_id); }

ItemList getItemListByDropID(int drop_id, ItemList items) {
  const DropRow* drop = configReader().read(DROP_CONFIG, drop_id);
  if (!drop) logWarn("utils.getItemListByDropID fail, there is no id {} for drop", drop_id);
  // A null drop fails the condition at once, so the list comes back as it was passed in. An empty
  // slot is skipped and does not end the loop, as filled ones may follow.
  for (std::size_t slot = 0; drop && slot < SHOWN_DROP_SLOTS; ++slot) {
    if (drop->item_id[slot] > 0) items.emplace_back(drop->item_id[slot], drop->min_num[slot]);
  }
  return items;
}

std::string getDropDesByDropID(int drop_id) {
  const DropRow* drop = configReader().read(DROP_CONFIG, drop_id);
  if (!drop) return "error drop id";
  std::string text;
  if (drop->drop_type == 1 || drop->drop_type == 2) {
    text = tr("DROP_ITEMS_DESCRIPTION_TYPE_2", numToChinese2(std::max(drop->drop_num, 1)));
  }
  // The separator is empty until one item has been written, so it stands between entries and not
  // at the ends. Items without a config row have no name to print and are passed over.
  for (std::string separator; const BagItemVO& item : getItemListByDropID(drop_id)) {
    if (!item.config) continue;
    text += fmt::format("{}{}*{}", separator, item.config->item_name, item.count);
    separator = tr("CHARACTER_CHINESE_PUNCTUATION1");
  }
  return text;
}

std::string_view getResSpriteFrameName(int item_id) {
  for (const auto& [id, icon] : RESOURCE_ICONS) {
    if (id == item_id) return icon;
  }
  return {};
}

}  // namespace utils
}  // namespace tarvo
