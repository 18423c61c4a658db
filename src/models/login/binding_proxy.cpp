#include "models/login/binding_proxy.h"

#include "frame/request.h"
#include "proto/binding.h"

namespace tarvo {

void BindingProxy::reqBindingOpenID(const ChannelCredentials& credentials) {
  auto binding = request(*this, pb::CSBindingCmd_OpenID);
  auto& info = *binding->mutable_openidinfo();
  info.set_channelid(credentials.channel_id);
  info.set_openid(credentials.open_id);
  info.set_token(credentials.token);
  // TODO(achievement): on success, makeDone() of achievementByID(1020001) if it is there, and NOTI_ACHIEVEMENT_CHANGE
  binding.send();
}

}  // namespace tarvo
