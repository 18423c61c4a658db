#include "models/chat/chat_feature.h"

#include "models/chat/msg_center_proxy.h"

namespace tarvo {

FeatureDeclaration chatFeature() {
  return {
      .player_changed =
          [](const PlayerStateChange& change) {
            if (change.kind == PlayerStateChange::Kind::IDENTITY) retrieveMsgCenterProxy().reqRefreshPlayerInfo();
            // The chat server is not told: it learns the new union at the next login.
            if (change.kind == PlayerStateChange::Kind::UNION) retrieveMsgCenterProxy().onUnionChg();
          },
      .logout = [] { retrieveMsgCenterProxy().closeMsgSvrSocket(); },
  };
}

}  // namespace tarvo
