// Hears the game server's report of every gain and spend, and hands each part of it to its model.
#pragma once

#include "frame/facade.h"

namespace tarvo {

// It hears nothing until it has been retrieved once after the login.
class ThingChangeProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.ThingChangeProxy";

 private:
  void onCreate() override;
};

inline ThingChangeProxy& retrieveThingChangeProxy() { return retrieveProxy<ThingChangeProxy>(); }

}  // namespace tarvo
