#include "models/home/portal_proxy.h"

#include <algorithm>

#include "config/config_reader.h"
#include "models/player/player_proxy.h"

namespace tarvo {
namespace {

constexpr int BIG_MAP_OPEN_PARAM = 75;
constexpr int COPIES_OPEN_PARAM = 121;
constexpr int TRIAL_OPEN_PARAM = 123;
constexpr int HERO_SOUL_OPEN_PARAM = 132;
constexpr int FOREVER_FIGHT_OPEN_PARAM = 214;

struct Mode {
  int (PortalProxy::*open_level)() const;
  bool (PortalProxy::*remind)() const;
};

constexpr Mode MODES[] = {
    {&PortalProxy::bigMapOpenLv, &PortalProxy::bigMapRemind},
    // TODO(copies): copiesRemind: dataReady, and timesRemainCopies left over the types 1 to 3 that are open today
    // TODO(hero_soul): heroSoulRemind: dataReady and timesAllHeroSoulRemain > 0
    // TODO(trial): trialRemind: dataReady, and timesReset > 0 or not isPassAllTrial
    // TODO(forever_fight): foreverFightRemind: timesFight > 0
    // TODO(copies): runeCopiesOpenLv (RuneCopiesProxy::openLevel, or 0) and runeCopiesRemind: timesAllCanChallenge > 0
};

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

bool PortalProxy::portalRemind() const {
  const int level = retrievePlayerProxy().playerLevel();
  return std::ranges::any_of(
      MODES, [this, level](const Mode& mode) { return (this->*mode.open_level)() <= level && (this->*mode.remind)(); });
}

}  // namespace tarvo
