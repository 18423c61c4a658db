// Duels between friends and union members: who invited whom, the unions' open challenges, and the pairing of the two
// sides, which the ranked matchmaker turns into a made match of type 1.
#pragma once

#include <functional>

#include "devserver/player.h"

namespace tarvo::devserver {

class DevServer;

// Makes the duel's match; the inviter attacks.
using DuelMaker = std::function<void(const Player& inviter, const Player& invited)>;

// Installs the duel commands, which belong to the ranked matches' feature.
void installDuels(DevServer& server, DuelMaker make);

// Whether the two are friends on the chat server: friends.cpp keeps that.
bool areFriends(const Player& player, Uid other);

}  // namespace tarvo::devserver
