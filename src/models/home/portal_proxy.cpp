#include "models/home/portal_proxy.h"

#include <algorithm>
#include <array>

#include "config/config_reader.h"
#include "frame/feature_registry.h"
#include "models/player/player_proxy.h"

namespace tarvo {
namespace {

constexpr int BIG_MAP_OPEN_PARAM = 75;
constexpr int COPIES_OPEN_PARAM = 121;
constexpr int TRIAL_OPEN_PARAM = 123;
constexpr int HERO_SOUL_OPEN_PARAM = 132;
constexpr int FOREVER_FIGHT_OPEN_PARAM = 214;
// The portal's cards whose marks light its button, after the campaign map's, in the order they are asked: material
// copies, hero soul stages, the trial, the endless waves and rune copies. Other cards keep their marks to themselves.
constexpr std::array REMINDING_CARDS{2, 3, 4, 6, 7};

}  // namespace

int PortalProxy::bigMapOpenLv() const { return configReader().param(BIG_MAP_OPEN_PARAM); }
int PortalProxy::copiesOpenLv() const { return configReader().param(COPIES_OPEN_PARAM); }
int PortalProxy::heroSoulOpenLv() const { return configReader().param(HERO_SOUL_OPEN_PARAM); }
int PortalProxy::trialOpenLv() const { return configReader().param(TRIAL_OPEN_PARAM); }
int PortalProxy::foreverFightOpenLv() const { return configReader().param(FOREVER_FIGHT_OPEN_PARAM); }

bool PortalProxy::bigMapRemind() const {
  const PlayerProxy& player = retrievePlayerProxy();
  return player.playerActPower() >= player.currentMaxAct();
}

// The other modes declare their portal marks, each lit only while its mode is open.
bool PortalProxy::portalRemind() const {
  if (bigMapOpenLv() <= retrievePlayerProxy().playerLevel() && bigMapRemind()) return true;
  const FeatureRegistry& features = featureRegistry();
  return std::ranges::any_of(REMINDING_CARDS,
                             [&features](int card) { return features.isLit(EntryPoint::PORTAL, "", card); });
}

}  // namespace tarvo
