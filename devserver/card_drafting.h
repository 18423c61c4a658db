// Card drafting on the stand-in: each player's run, its offers, its matchmaker, its results and chest, the daily
// ticket gift, the star lists and the highlight videos. Its matches are fought on the ranked matches' fight relay.
#pragma once

#include <functional>

#include "devserver/player.h"
#include "proto/qualifying.pb.h"

namespace tarvo::devserver {

class DevServer;

struct DraftMatches {
  // Tells both sides a made match of type 2 and opens it on the relay; the first side attacks.
  std::function<void(const Player&, TarvoProto::qualifying::MatchPlayer, const Player&,
                     TarvoProto::qualifying::MatchPlayer)>
      make;
  // Ends the relay's match of that player.
  std::function<void(Uid)> close;
};

// Installs the drafting commands, which the ranked matches' feature installs with its relay.
void installCardDrafting(DevServer& server, DraftMatches matches);

}  // namespace tarvo::devserver
