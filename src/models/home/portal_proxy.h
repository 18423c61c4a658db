// The home town's portal to the single-player modes: the level at which each opens, and whether it has something to do.
#pragma once

#include "frame/facade.h"

namespace tarvo {

class PortalProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.PortalProxy";

  int bigMapOpenLv() const;
  int copiesOpenLv() const;
  int heroSoulOpenLv() const;
  int trialOpenLv() const;
  int foreverFightOpenLv() const;

  // The act power is full.
  bool bigMapRemind() const;
  // The campaign, or some other mode open to the player, reminds.
  bool portalRemind() const;
};

inline PortalProxy& retrievePortalProxy() { return retrieveProxy<PortalProxy>(); }

}  // namespace tarvo
