/*
 * Fetches the directory of game servers for the account logged in, keeps those that may be shown,
 * picks the current one and opens the game link to it. A reply replaces the list and the recent
 * ids, and the getters search or filter that list, which is sorted by falling id. The current
 * choice is held as an id, so it outlives a reload but may name a server that is not listed.
 * connectServer needs a listed one.
 */
#include "models/login/server_proxy.h"

#include <algorithm>
#include <map>

#include "base/log.h"
#include "config/client_localize.h"
#include "frame/analytics.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/debug/debug_proxy.h"
#include "models/login/auto_recovery_proxy.h"
#include "models/login/login_proxy.h"
#include "models/login/notifications.h"
#include "models/login/session_proxy.h"
#include "models/task/remind_proxy.h"
#include "proto/directory.h"

namespace tarvo {
namespace {

// These are bits of isnew: a value of 5 is 4 + 1, a visible and recommended server that is not
// new.
constexpr int VISIBLE_BIT = 1;
constexpr int NEW_BIT = 2;
constexpr int RECOMMENDED_BIT = 4;

ServerEntry readServer(const pb::directory::GsSvrInfo& info) {
  return {.server_id = info.svrid(),
          .name = info.svrname().empty() ? tr("SERVER_DEFAULT_NAME", info.svrid()) : info.svrname(),
          .endpoint = {info.ipaddr(), info.port()},
          .state = info.has_state() ? static_cast<ServerState>(info.state()) : ServerState::UNKNOWN,
          .is_new = (info.isnew() & NEW_BIT) != 0,
          .is_recommend = (info.isnew() & RECOMMENDED_BIT) != 0,
          .area = utils::getServerAreaByServerID(info.svrid())};
}

ServerList serversThat(const ServerList& servers, bool ServerEntry::*flag) {
  ServerList flagged;
  std::ranges::copy_if(servers, std::back_inserter(flagged), flag);
  return flagged;
}

}  // namespace

Verdict ServerProxy::reqServerInfo() {
  const Account* account = retrieveLoginProxy().getloginAccount();
  if (!account) return refuse("ACCOUNT_NONE_LOGGED_IN");
  auto fetch = request(*this, pb::CSDirCmd_Fetch);
  fetch->set_accountid(account->account_id);
  // The session can be dereferenced because LoginProxy remembers a login only from a reply that
  // carries one.
  fetch->set_session(*account->session);
  fetch.send(std::bind_front(&ServerProxy::onDirectory, this));
  return ALLOWED;
}

void ServerProxy::onDirectory(const pb::directory::FetchRsp& reply) {
  const bool list_hidden = retrieveDebugProxy().getDebugState();
  all_servers_.clear();
  for (const auto& info : reply.gssvrinfos()) {
    if (info.has_svrid() && ((info.isnew() & VISIBLE_BIT) || list_hidden)) all_servers_.push_back(readServer(info));
  }
  std::ranges::stable_sort(all_servers_, std::greater(), &ServerEntry::server_id);

  recently_server_ids_.clear();
  for (const auto& recent : reply.recsvrinfos()) recently_server_ids_.push_back(recent.svrid());
  // Roles are laid over the finished list; one on a server that was filtered out above is skipped.
  for (const auto& role : reply.rolesvrinfos()) {
    const auto server = std::ranges::find(all_servers_, role.svrid(), &ServerEntry::server_id);
    if (server == all_servers_.end()) continue;
    server->has_role = true;
    server->player_head_id = role.imageid();
    server->player_level = role.level();
  }

  chooseServer();
  sendNotification(NOTI_SERVER_LOAD_COMPLETE);
  // A choice missing from the list shows a message and is not reported as selected. A listed one
  // is announced again through setCurrServer.
  if (getCurrentServer()) setCurrServer(curr_server_id_);
}

// A recent server wins, then the new one with the highest id; failing both, an earlier choice
// stays. With servers 30, 20 and 10, no recent ones, and 20 and 10 new, 20 is chosen, even over an
// earlier choice.
void ServerProxy::chooseServer() {
  const auto newest = std::ranges::find_if(all_servers_, &ServerEntry::is_new);
  if (!recently_server_ids_.empty()) {
    curr_server_id_ = recently_server_ids_.front();
  } else if (newest != all_servers_.end()) {
    curr_server_id_ = newest->server_id;
  } else if (curr_server_id_ <= 0 && !all_servers_.empty()) {
    curr_server_id_ = all_servers_.front().server_id;
  }
}

ServerList ServerProxy::getRecentlyServers() const {
  ServerList recent;
  for (const int id : recently_server_ids_) {
    std::ranges::copy_if(all_servers_, std::back_inserter(recent),
                         [id](const ServerEntry& server) { return server.server_id == id; });
  }
  return recent;
}

ServerList ServerProxy::getRoleServers() const { return serversThat(all_servers_, &ServerEntry::has_role); }

ServerList ServerProxy::getRecommendServers() const { return serversThat(all_servers_, &ServerEntry::is_new); }

AreaServers ServerProxy::getAllAreaServers() const {
  AreaServers result;
  std::map<int, ServerList> by_area;
  for (const ServerEntry& server : all_servers_) {
    if (!server.area) {
      logWarn("not find area id {}", server.server_id);
      continue;
    }
    by_area[server.area->group].push_back(server);
    // Later servers overwrite this, and as the list falls by id, the new server with the lowest id
    // decides among several.
    if (server.is_new) result.new_area = server.area->group;
  }
  for (auto& [area_id, servers] : by_area) {
    // The map yields the areas by rising id, and the new one is put in front: areas 1, 2 and 3
    // with 2 new come out as 2, 1, 3.
    result.areas.insert(area_id == result.new_area ? result.areas.begin() : result.areas.end(),
                        {area_id, std::move(servers)});
  }
  return result;
}

// The pointer leads into all_servers_, so it must not be kept past the next directory reply, which
// clears the list.
const ServerEntry* ServerProxy::findServer(int server_id) const {
  const auto found = std::ranges::find(all_servers_, server_id, &ServerEntry::server_id);
  return found == all_servers_.end() ? nullptr : &*found;
}

void ServerProxy::setCurrServer(int server_id) {
  curr_server_id_ = server_id;
  sendNotification(NOTI_SERVER_LOAD_COMPLETE);
  retrievePlayerInfoGatherProxy().onSelectGameServer(server_id);
}

const ServerEntry* ServerProxy::getCurrentServer() const {
  const ServerEntry* server = findServer(curr_server_id_);
  if (!server) floatMsg(tr("SERVER_NOT_FOUND"));
  return server;
}

std::string ServerProxy::getCurrentServerName() const {
  const ServerEntry* server = getCurrentServer();
  return server ? server->name : "";
}

void ServerProxy::connectServer() {
  // The old link goes before the server is looked up, so a failed lookup leaves no game link
  // behind.
  socketMgr().closeSocket(GAME_NAME);
  socketMgr().removeSocket(GAME_NAME);
  const ServerEntry* server = getCurrentServer();
  if (!server) return;

  const auto log_in = [] {
    retrieveSessionProxy().reqPlayerLogin();
    retrieveRemindProxy();  // the login's snapshot of red dots follows at once
  };
  const auto offer_retry = [this] {
    showConfirm(tr("SERVER_CONNECT_FAILED"), {*this, [] { socketMgr().connect(AUTH_NAME); }});
  };
  retrieveAutoRecoveryProxy();  // It watches the connection from here on.
  socketMgr().createSocket(GAME_NAME, server->endpoint);
  // The handlers are registered before connect, so that its first result already reaches them.
  socketMgr().registerSocketEventHandler(GAME_NAME, *this,
                                         {.connected = log_in, .connect_failure = offer_retry, .auto_reconnect = [] {
                                            logInfo("Auto reconnect game server");
                                          }});
  socketMgr().connect(GAME_NAME);
}

}  // namespace tarvo
