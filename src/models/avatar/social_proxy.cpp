/*
 * Makes one call into the iOS SDK for invitable friends and discards the record that comes back.
 */
#include "models/avatar/social_proxy.h"

#include "platform/phone_bridge.h"

namespace tarvo {

void SocialProxy::invitableFriends() {
  if (!utils::isIOS()) return;
  const BridgeRecordCallback ignored{*this, [](const BridgeRecord&) {}};
  utils::callOCStaticMethod(SDK_WARP_OC_CLS, "invitableFriends", {{"functionId", ignored}});
}

}  // namespace tarvo
