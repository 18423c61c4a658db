// Who is playing, for the services that lie below the player's model: user settings and analytics.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/lifetime.h"

namespace tarvo {

struct PlayerIdentity {
  std::int64_t uid = 0;
  int level = 0;
  std::string name{};
  std::int64_t union_id = 0;
  std::int64_t create_time = 0;
  int server_id = 0;
  std::string server_name{};
  bool has_role = false;  // The server directory already showed a role of this account on the server.
};

// The player's model says once how to describe the player.
void describePlayerWith(const Owner& owner, std::function<PlayerIdentity()> describe);

// Nobody (uid 0) while there is no player's model.
PlayerIdentity playerIdentity();

}  // namespace tarvo
