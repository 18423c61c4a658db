/*
 * Takes the player from a task to the place where it can be done. hasGotoButton tells which kinds
 * offer the way, and gotoTask picks the destination by the task's kind. Some destinations are
 * views opened directly, others go through a feature's own opener or a proxy's request. The
 * helpers above them hold the checks for buildings, the big map and hero battles.
 */
#include "views/task/task_goto.h"

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/param_base_config.h"
#include "config/tables/task_info_config.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "frame/verdict.h"
#include "models/activity/activity_proxy.h"
#include "models/building/building_proxy.h"
#include "models/building/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "models/hero_battle/hero_battle_proxy.h"
#include "models/hero_soul/hero_soul_proxy.h"
#include "models/home/home_proxy.h"
#include "models/loading/loading_proxy.h"
#include "models/map/big_map_proxy.h"
#include "models/player/player_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/shop/shop_proxy.h"
#include "models/store/store_proxy.h"

namespace tarvo::task {
namespace {

// Opens the first candidate. With none the page is still opened, with id 0.
void openCardOn(const std::vector<int>& candidates, CardInfoPage page) {
  openView(CARD_INFO_SCENE, {.id = candidates.empty() ? 0 : candidates.front(), .page = page});
}

// The checks run from the most basic on: an unknown building does nothing, while a locked or
// upgrading one explains itself in a message. The dialog opens only from the home scene. From
// elsewhere the player is just taken home, and the building is not carried along.
void gotoBuilding(int building_id) {
  const BuildingDataVO* building = retrieveBuildingProxy().dataBuildingByID(building_id);
  if (!building) return;
  if (!building->unlock) return floatMsg(tr("BUILDING_UNLOCK_BUILDING"));
  if (building->cur_is_upgrading) return floatMsg(tr("BUILDING_UPGRAND_DOING"));
  if (retrieveUIManagerProxy().isCurHomeScene()) return openView(BUILDING_UPGRADE_LAYER, {building_id});
  retrieveLoadingProxy().startHomeLoading();
}

void gotoBigMap() {
  // Already there, so neither the check nor the request is needed.
  if (retrieveUIManagerProxy().isCurBigMapScene()) return;
  // A refusal is explained to the player by the same call that tests it.
  if (allowedOrExplain(retrieveHomeProxy().checkCanOpenBigMap())) retrieveBigMapProxy().reqBigMapInfo();
}

// A level to win opens its dialog; a count of wins opens the chapters where the player has got to.
void openHeroBattle(const TaskDataVO& task) {
  HeroBattleChapterArgs at;
  // A task that counts, such as 5 wins, keeps the default chapter arguments. With a count of 0,
  // task_param is the level to open.
  if (task.total_times == 0 && task.config_info) {
    at.level_id = task.config_info->task_param;
    at.open_detail = true;
  }
  retrieveHeroBattleProxy().reqFetchData(true, at);
}

}  // namespace

// Kinds not listed get a button, so a new kind without a destination has to be added here.
bool hasGotoButton(TASK_TYPE type) {
  switch (type) {
    case TASK_TYPE::FREE_FOOD:
    case TASK_TYPE::DIAMOND_CONSUM:
    case TASK_TYPE::CHAT_WORLD:
    case TASK_TYPE::FIGHT_FRIEND:
    case TASK_TYPE::LOGIN:
      return false;
    default:
      return true;
  }
}

// False comes back only when the union's feature refuses to open. True means that the task was
// handled, not that a view opened: a locked building shows its message and still gives true.
bool gotoTask(const TaskDataVO& task) {
  DeckProxy& deck = retrieveDeckProxy();
  switch (task.task_type) {
    case TASK_TYPE::HERO_UP:
      openCardOn(deck.listHeroCanUpgrade(), CardInfoPage::PROPERTY);
      break;
    case TASK_TYPE::HERO_STAR:
      openCardOn(deck.listHeroCanUpStar(), CardInfoPage::SKILL);
      break;
    case TASK_TYPE::HERO_EXCLUSIVE:
      openCardOn(deck.listHeroCanUpExclusive(), CardInfoPage::EXCLUSIVE);
      break;
    case TASK_TYPE::MAGIC_UP:
      openView(BUILDING_MAGIC_NEW_LAYER);
      break;
    case TASK_TYPE::BUILDING_UP:
      // For building tasks the subtype is the building's id.
      gotoBuilding(task.task_subtype);
      break;
    case TASK_TYPE::BATTLE_PVE:
    case TASK_TYPE::HERO_BATTLE_COM:
    case TASK_TYPE::HERO_BATTLE_ELITE:
      openHeroBattle(task);
      break;
    case TASK_TYPE::CHALLENGE_HERO:
    case TASK_TYPE::BATTLE_SOURCE:
    case TASK_TYPE::BATTLE_CASTLE:
    case TASK_TYPE::BATTLE_DEFENSE:
      gotoBigMap();
      break;
    case TASK_TYPE::SEACH_FOG:
      gotoBigMap();
      // The scroll target is a separate step, because gotoBigMap returns at once when the map is
      // already the current scene.
      if (task.config_info) retrieveBigMapProxy().makeAutoScrollToPoint(POINT_TYPE_CLOUD, task.config_info->task_param);
      break;
    case TASK_TYPE::BATTLE_ARENA:
      featureRegistry().openFeature("arena");
      break;
    case TASK_TYPE::BATTLE_QUALIFYING:
      featureRegistry().openFeature("qualifying");
      break;
    case TASK_TYPE::VIP_FOOD:
      // The same request as the store's VIP button makes.
      retrieveStoreProxy().reqStoreInfo(true);
      break;
    case TASK_TYPE::COPISE_TIMES:
      featureRegistry().openFeature("copies");
      break;
    case TASK_TYPE::TRIAL_TIMES:
      featureRegistry().openFeature("trial");
      break;
    case TASK_TYPE::HERO_SOUL_TIMES:
      // While the system is closed nothing is requested and no message is shown here, yet the
      // result is still true.
      if (HeroSoulProxy& soul = retrieveHeroSoulProxy(); soul.isOpenSys()) soul.reqOpenSoulLayer();
      break;
    case TASK_TYPE::SHOP_BUY_TIMES:
      retrieveShopProxy().reqOpenShopLayer();
      break;
    case TASK_TYPE::UNION_EXCHANGE:
      // The union's gate is its open level; its opener fetches the union.
      if (!featureRegistry().openFeature("union")) return false;
      break;
    case TASK_TYPE::BUY_FOOD:
      retrieveShopProxy().reqFetchFoodInfo();
      break;
    case TASK_TYPE::MONTH_CARD:
      retrieveActivityProxy().reqActivity(true, ACTIVITY_ID_MONTH_CARD);
      break;
    default:  // searching, player battles and the kinds without a button lead nowhere
      break;
  }
  return true;
}

}  // namespace tarvo::task
