/*
 * Answers two requests: the server's time with its zone, and the loopback address with the port of
 * the chat server.
 */
#include "proto/server_info.h"

#include "devserver/feature.h"

namespace tarvo::devserver {

void installServerInfo(DevServer& server) {
  server.on(pb::CSServerInfoCmd_Time, [](Call& call, const auto&, auto& reply) {
    reply.set_time(call.now());
    reply.set_timezone("UTC+8");
    reply.set_timeoff(DevServer::TIME_ZONE);
  });
  server.on(pb::CSServerInfoCmd_Fetch, [](Call& call, const auto&, auto& reply) {
    reply.mutable_servermsg()->set_ip(LOOPBACK);
    reply.mutable_servermsg()->set_port(call.server().port(CHATSVR_NAME));
  });
}

}  // namespace tarvo::devserver
