/*
 * Answers from the player's current level and the VIP table, both read anew at each call.
 */
#include "models/vip/vip_system_proxy.h"

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "models/player/player_proxy.h"
#include "models/vip/routes.h"

namespace tarvo {

int VIPSystemProxy::vipLevel() const { return retrievePlayerProxy().playerVipLevel(); }

const VipInfoRow* VIPSystemProxy::configCurrentVipLevel() const {
  return configReader().read(VIP_INFO_CONFIG, vipLevel());
}

// The highest level is the one whose successor has no row: if the rows end at 15, level 15 looks
// for 16 and answers true.
bool VIPSystemProxy::isMaxVIPLevel() const { return !configReader().read(VIP_INFO_CONFIG, vipLevel() + 1); }

void VIPSystemProxy::handleVIPPrivileges(int privilege_type) const {
  openView(VIP_NOTICE_LAYER, {.text = trNumbered("VIP_PRIVILEGES_TIPS_", privilege_type)});
}

int VIPSystemProxy::atLevel(VipColumn column, int level) {
  const VipInfoRow* row = configReader().read(VIP_INFO_CONFIG, level);
  return row ? row->*column : 0;
}

}  // namespace tarvo
