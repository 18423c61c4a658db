/*
 * Registers the control command "notice", which joins its words with spaces and pushes them as an
 * error message to each player online in the game GAME_NAME.
 */
#include "proto/error_notice.h"

#include <fmt/ranges.h>

#include "devserver/feature.h"

namespace tarvo::devserver {

void installErrorNotice(DevServer& server) {
  server.onControl("notice", [&server](DevServer::Words words) {
    pb::error_notice::Ntf notice;
    notice.mutable_ntfparam()->mutable_errormsg()->set_errorinfo(fmt::format("{}", fmt::join(words, " ")));
    for (const Uid uid : server.playersOnline(GAME_NAME)) {
      server.actAs(uid, [&](const Player& player) { player.push(pb::CS_MSGID_ERROR_NTF, notice); });
    }
  });
}

}  // namespace tarvo::devserver
