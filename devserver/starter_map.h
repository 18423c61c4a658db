// How far a player has come on the starter map, which the login reply reports.
#pragma once

#include "devserver/player.h"

namespace TarvoProto {
class NewbieInfo;
}

namespace tarvo::devserver {

struct StarterMap {
  void start(const Player& player);

  int passed = 0;    // points crossed
  int team = 1;      // of questions, from 1
  int answered = 0;  // questions of that team

  TARVO_STORED(StarterMap, passed, team, answered)
};

TarvoProto::NewbieInfo describeStarterMap(const Player& player);

}  // namespace tarvo::devserver
