// Binds a channel's account to the player's from inside the game. The login counts as the channel's from the next one
// on.
#pragma once

#include "frame/facade.h"
#include "models/login/account_channel.h"

namespace tarvo {

class BindingProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.BindingProxy";

  // The credentials come from LoginProxy::doSdkLogin.
  void reqBindingOpenID(const ChannelCredentials& credentials);
};

inline BindingProxy& retrieveBindingProxy() { return retrieveProxy<BindingProxy>(); }

}  // namespace tarvo
