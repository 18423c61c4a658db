// The broadcasts of the chat server, for any feature of the stand-in that announces a player's deed.
#pragma once

#include "devserver/player.h"
#include "proto/msgcenter.pb.h"

namespace tarvo::devserver {

// To everyone on the chat server; the system's announcements are kept for later logins too.
void broadcast(const Player& anyone, const pb::msgcenter::NoticeEntry& notice);
// For the chat login's reply.
void addKeptNotices(const Player& player, pb::msgcenter::LoginRsp::Notices& notices);

}  // namespace tarvo::devserver
