/*
 * Fills a resource's tip from three sources: the speeds the caller passes in, the buildings' own
 * rate, and the storage building's current level for capacity and protection. create builds the
 * view, fills it through startView and only then adds it to the parent, so it appears complete.
 * Nothing refreshes it afterwards, and a tap on its ground removes it.
 */
#include "ui/home/resource_tips.h"

#include <algorithm>
#include <cstdint>

#include <cmath>

#include "base/numbers.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/game_codes.h"
#include "config/tables/item_info_config.h"
#include "models/building/building_proxy.h"
#include "models/player/player_proxy.h"
#include "ui/icons.h"

namespace tarvo {
namespace {

constexpr std::int64_t PROTECT_SCALE = 10000;

// Null when there is no storage building or its level has no row; the callers turn that into 0.
const BuildingLvInfoRow* storageLevel() {
  const BuildingDataVO* storage = retrieveBuildingProxy().dataBuildingByID(BUILDING_STORAGE_ID);
  return storage ? storage->currLevelConfig() : nullptr;
}

// The share is counted in ten-thousandths of what the player holds now, not of the capacity. Items
// other than gold, wood and food have none.
int protectedAmount(int item_id) {
  const BuildingLvInfoRow* storage = storageLevel();
  if (!storage || (item_id != ITEM_ID_GOLD && item_id != ITEM_ID_WOOD && item_id != ITEM_ID_FOOD)) return 0;
  // In 64 bits: a full store of a high level times its share overflows an int.
  const std::int64_t held = retrievePlayerProxy().numberByItemID(item_id);
  // Multiplied before dividing, or a share below the scale would become 0. With 1000000 held and a
  // share of 2500 the product is 2500000000, past the range of an int, and the result is 250000. A
  // negative holding counts as 0.
  return static_cast<int>(std::max<std::int64_t>(held, 0) * storage->protect / PROTECT_SCALE);
}

}  // namespace

namespace utils {

const ItemInfoRow* fillResourceTitle(ViewBase& tip, int item_id) {
  const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, item_id);
  // Without a row the tip is left untouched and the caller gets null.
  if (!item) return nullptr;
  setItemSprite(tip.get<Image>("Sprite_icon"), *item);
  tip.get<Text>("Text_name").setText(item->item_name);
  tip.get<Image>("Sprite_frame").setImage(fmt::format("art_res/ui/slot_{}.png", item->item_quality));
  return item;
}

int storageCapacityOf(int item_id) {
  const BuildingLvInfoRow* storage = storageLevel();
  if (!storage) return 0;
  switch (item_id) {
    case ITEM_ID_GOLD:
      return storage->gold_capacity;
    case ITEM_ID_WOOD:
      return storage->wood_capacity;
    case ITEM_ID_FOOD:
      return storage->food_capacity;
    default:
      return 0;
  }
}

}  // namespace utils

ResourceTipsLayer& ResourceTipsLayer::create(int item_id, Size parent_size, Node& parent, Vec2 pos,
                                             ResourceSpeed data) {
  // The layout given here depends on the item. The view takes the parent's size, and pos is a
  // point in the parent's own space.
  auto tip = makeView<ResourceTipsLayer>(
      {.layout = item_id == ITEM_ID_FOOD ? "home/ResourceTipsLayer2.csb" : "home/ResourceTipsLayer.csb",
       .size = parent_size});
  tip->setName("ResourceTipsLayer");
  tip->startView(item_id, pos, data);
  parent.addChild(tip);
  return *tip;
}

void ResourceTipsLayer::onCreate() {
  onTap("UI_Layer", [this] { removeFromParent(); }, {.ban_fire_touch = true});
}

void ResourceTipsLayer::startView(int item_id, Vec2 pos, ResourceSpeed data) {
  get("Panel").setPosition(pos);
  // An item without a row leaves the labels as the layout has them.
  if (!utils::fillResourceTitle(*this, item_id)) return;
  const double buildings = retrieveBuildingProxy().numberResourceRateByItemID(item_id);
  // The total and its two parts: with 300 for both speeds and 200 from the buildings, the labels
  // read 500, 300 and 200.
  get<Text>("Text_speed_hour").setText(utils::numberConversion(data.speed_hour + buildings));
  get<Text>("Text_speed_res").setText(utils::numberConversion(data.speed_res));
  get<Text>("Text_speed_build").setText(utils::numberConversion(buildings));
  get<Text>("Text_capacity").setText(utils::numberConversion(utils::storageCapacityOf(item_id)));
  // Looked up with tryGet, so a layout without this label is accepted.
  if (auto* protect = tryGet<Text>("Text_protect")) protect->setText(utils::numberConversion(protectedAmount(item_id)));
}

}  // namespace tarvo
