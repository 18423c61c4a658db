#include "models/union/union_feature.h"

#include "models/player/player_proxy.h"
#include "models/union/union_proxy.h"

namespace tarvo {

FeatureDeclaration unionFeature() {
  return {
      // The contribution comes with the player's state; the member list shows it on the player's own row.
      .player_changed =
          [](const PlayerStateChange& change) {
            if (change.union_contribution)
              retrieveUnionProxy().onContributionChg(retrievePlayerProxy().playerUnionContribution());
          },
  };
}

}  // namespace tarvo
