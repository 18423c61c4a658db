// A player's system mail on the chat server. Any feature of the stand-in sends one with sendMail(); a player whose chat
// link is up hears of it at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devserver/claims.h"
#include "devserver/player.h"
#include "devserver/possessions.h"
#include "proto/timemsg.pb.h"

namespace tarvo::devserver {

struct Mail {
  int template_id = 0;  // a row of the mail table
  int param = 0;
  std::string str_param{};
  std::string text{};  // of a mail that the server writes itself
  Items items{};
  bool only_shown = false;  // the items are shown and cannot be claimed
};

struct Mailbox {
  void start(const Player& player);

  std::vector<pb::timemsg::TimeMsg> mails;  // oldest first
  int unread = 0;
  int sent = 0;   // numbers the keys within a second
  Claims claims;  // by that number

  TARVO_STORED(Mailbox, mails, unread, sent, claims)
};

void sendMail(const Player& player, const Mail& mail);

}  // namespace tarvo::devserver
