// The social account's SDK beyond its pictures: the friends who may be invited, which only iOS can list.
#pragma once

#include <string_view>

#include "frame/facade.h"

namespace tarvo {

class SocialProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.SocialProxy";

  // The answer is not used yet; elsewhere than on iOS nothing is asked.
  void invitableFriends();
};

inline SocialProxy& retrieveSocialProxy() { return retrieveProxy<SocialProxy>(); }

}  // namespace tarvo
