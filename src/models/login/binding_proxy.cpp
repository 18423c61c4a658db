/*
 * Sends a channel's credentials to the server as one binding request and, when the reply comes,
 * marks the binding achievement done on this side. If that achievement is not found, nothing is
 * marked and no change is announced.
 */
#include "models/login/binding_proxy.h"

#include "frame/request.h"
#include "models/achievement/achievement_proxy.h"
#include "models/achievement/notifications.h"
#include "proto/binding.h"

namespace tarvo {

void BindingProxy::reqBindingOpenID(const ChannelCredentials& credentials) {
  auto binding = request(*this, pb::CSBindingCmd_OpenID);
  auto& info = *binding->mutable_openidinfo();
  info.set_channelid(credentials.channel_id);
  info.set_openid(credentials.open_id);
  info.set_token(credentials.token);
  binding.send([] {
    if (AchievementData* bound = retrieveAchievementProxy().achievementByID(ACHIEVEMENT_BINDING_ID)) {
      bound->makeDone();
      facade().sendNotification(NOTI_ACHIEVEMENT_CHANGE);
    }
  });
}

}  // namespace tarvo
