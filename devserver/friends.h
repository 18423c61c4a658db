// A player's friends on the chat server, which other features of the stand-in read too.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "devserver/player.h"
#include "proto/friends.pb.h"

namespace tarvo::devserver {

struct Friends {
  std::set<Uid> friends;
  std::set<Uid> applicants;                                    // who applied to this player and wait for an answer
  std::map<Uid, std::vector<pb::friends::PrivateLine>> lines;  // by friend, both sides, oldest first
  std::map<Uid, int> unread;                                   // lines from that friend not yet fetched
  TARVO_STORED(Friends, friends, applicants, lines, unread)
};

}  // namespace tarvo::devserver
