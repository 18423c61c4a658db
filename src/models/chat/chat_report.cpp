/*
 * Sends a report about a chat line's sender to the report service and tells the player how it
 * went. reqInformPlayer() first looks into the record of successful reports, then sends the form;
 * onReply() later reads the answer and adds to that record.
 */
#include "models/chat/chat_report.h"

#include <map>
#include <set>

#include "base/json.h"
#include "base/runtime.h"
#include "config/client_localize.h"
#include "frame/channel_config.h"
#include "frame/prompts.h"
#include "frame/service_forms.h"
#include "models/login/login_proxy.h"
#include "models/login/server_proxy.h"
#include "models/player/player_proxy.h"
#include "platform/http_client.h"

namespace tarvo {
namespace {

// By reporter, whom each has reported with success this run.
struct ReportedPlayers {
  std::map<std::int64_t, std::set<std::int64_t>> by_reporter;
};

ReportedPlayers& reported() { return service<ReportedPlayers>(); }

// The fields go by position, so their order is part of the format. Without a current server, host
// and port are empty strings and the array keeps its eight places.
Json reportFields(const ChatDataVO& line, std::int64_t reporter) {
  const ServerProxy& servers = retrieveServerProxy();
  const ServerEntry* server = servers.getCurrentServer();
  return Json::array({reporter, servers.getCurrentServerID(), line.from_uid, line.from_name, line.from_lv, line.msg,
                      server ? server->endpoint.host : "", server ? std::to_string(server->endpoint.port) : ""});
}

void onReply(const HttpResponse& response, std::int64_t reporter, std::int64_t reported_uid) {
  if (!response.ok()) return floatServiceFailure(response);
  const std::optional<int> answer = serviceAnswer(response);
  if (!answer) return;
  switch (static_cast<InformReply>(*answer)) {
    case InformReply::REPORTED:
      // Just this answer blocks a repeat; after REPORTED_BY_OTHERS the same player can be reported
      // again.
      reported().by_reporter[reporter].insert(reported_uid);
      return floatMsg(tr("CHAT_INFORM_SUCCESS"));
    case InformReply::REPORTED_BY_OTHERS:
      return floatMsg(tr("CHAT_INFORM_OTHER_INFORM"));
    default:
      return;  // the player may report again
  }
}

}  // namespace

// True means that the request went out, not that the report was accepted.
bool reqInformPlayer(const ChatDataVO& line, const Owner& owner) {
  const std::int64_t reporter = retrievePlayerProxy().playerUID();
  if (reported().by_reporter[reporter].contains(line.from_uid)) {
    floatMsg(tr("CHAT_INFORM_REPEAT"));
    return false;
  }
  // The reply comes after this call has returned, so the callback holds copies of both ids and not
  // the line.
  httpClient().send(
      serviceForm(utils::getChannelInformUrl(), reportFields(line, reporter), retrieveLoginProxy().loginSession()),
      owner, [reporter, uid = line.from_uid](const HttpResponse& response) { onReply(response, reporter, uid); });
  return true;
}

}  // namespace tarvo
