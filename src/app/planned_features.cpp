#include "app/planned_features.h"

#include <map>

#include "models/player/gates.h"

namespace tarvo {
namespace {

constexpr int QUALIFYING_OPEN_PARAM = 57;
constexpr int QUALIFYING_OPEN_FALLBACK = 99;
constexpr int RANK_OPEN_PARAM = 73;

Opener town(std::string place) { return {.entry = EntryPoint::TOWN, .place = std::move(place)}; }

std::map<std::string_view, FeatureDeclaration> planned() {
  std::map<std::string_view, FeatureDeclaration> features;
  features["bag"] = {.openers = {town("btn_bag")}, .awaits = "the bag screen"};
  features["laird"] = {.openers = {town("Button_laird")}, .awaits = "the lord screens"};
  features["player_info"] = {.openers = {town("Panel_p_head")}, .awaits = "the player panel"};
  features["qualifying"] = {
      .gate = levelGate(QUALIFYING_OPEN_PARAM, "QUALIFYING_LEVEL_NOT_ENOUGH", QUALIFYING_OPEN_FALLBACK),
      .openers = {town("Button_qualifyting")},
      .awaits = "FightProxy::getPvpInfo opens it",
  };
  features["rank"] = {
      .gate = levelGate(RANK_OPEN_PARAM, "RANK_LEVEL_NOT_ENOUGH"),
      .openers = {town("Button_rank")},
      .awaits = "RankProxy::isCanOpen, then the rank scene",
  };
  features["store"] = {
      .openers = {town("Button_vip"), town("Button_adddiamond")},
      .awaits = "StoreProxy::reqStoreInfo, at its VIP page for the VIP button",
  };
  features["shop"] = {
      .openers = {town("Button_addfood"), town("Button_addwood"), town("Button_addgold")},
      .awaits = "ShopProxy::reqOpenShopLayer(SHOP_ID_DIAMOND), and ShopProxy::reqFetchFoodInfo for food",
  };
  return features;
}

}  // namespace

FeatureDeclaration plannedFeature(std::string_view name) {
  const std::map<std::string_view, FeatureDeclaration> features = planned();
  const auto feature = features.find(name);
  return feature == features.end() ? FeatureDeclaration{} : feature->second;
}

}  // namespace tarvo
