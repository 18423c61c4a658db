/*
 * Ties the broadcasts to the session: a login hands over the player's UID, a logout stops the
 * marquee, and the proxy is listed as kept.
 */
#include "models/broadcast/broadcast_feature.h"

#include "models/broadcast/broadcast_proxy.h"
#include "models/player/player_proxy.h"

namespace tarvo {

FeatureDeclaration broadcastFeature() {
  return {
      .session_opened = [] { retrieveBroadcastProxy().setPlayerUID(retrievePlayerProxy().playerUID()); },
      .logout = [] { retrieveBroadcastProxy().stopRunning(); },
      .kept_proxies = {BroadcastProxy::NAME},
  };
}

}  // namespace tarvo
