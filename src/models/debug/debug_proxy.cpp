/*
 * Keeps the developer's switches and server overrides in one SettingsFile and puts them into force
 * on request. The constructor completes the switches, the setters change and save them, and the
 * apply methods hand them to mdebug or the global flags. The endpoint getters weigh stored
 * overrides against the server configuration. A new authentication address is tried on a socket
 * first and reaches the file only from the connected handler.
 */
#include "models/debug/debug_proxy.h"

#include <fmt/format.h>

#include "base/log.h"
#include "base/mdebug.h"
#include "frame/channel_config.h"
#include "frame/flags.h"
#include "frame/prompts.h"
#include "frame/socket_mgr.h"
#include "models/login/notifications.h"
#include "models/update/game_loading_proxy.h"
#include "platform/settings_file.h"

namespace tarvo {

DebugProxy::DebugProxy() : file_(std::make_unique<SettingsFile>("debug_data.json")) {
  // A stored switch wins, a missing one takes its default. Writing the keys back lets state() read
  // them with at(), which throws for an absent key. No save happens here, so defaults reach the
  // file with the next one.
  const auto default_to = [this](const std::string& key, bool on) {
    file_->values()[key] = jsonMember<bool>(file_->values(), key).value_or(on);
  };
  default_to("debug", false);
  default_to("guide", flags().NEWBIER_GUIDE_ENABLE);
  default_to("guide_map", flags().NEWBIER_NEWBIE_MAP_ENABLE);
  default_to("gm", flags().GM_ENABLE);
}

// Defined here because SettingsFile is incomplete in the header, and unique_ptr needs the full
// type to delete it.
DebugProxy::~DebugProxy() = default;

bool DebugProxy::state(const std::string& key) const { return file_->values().at(key).get<bool>(); }

void DebugProxy::setState(const std::string& key, bool on) {
  file_->values()[key] = on;
  file_->save();
}

void DebugProxy::applyDebugState() const { mdebug::showAtScene(getDebugState()); }
void DebugProxy::applyGuideState() const { flags().NEWBIER_GUIDE_ENABLE = getGuideState(); }
void DebugProxy::applyGuideMapState() const { flags().NEWBIER_NEWBIE_MAP_ENABLE = getGuideMapState(); }
void DebugProxy::applyGMState() const { flags().GM_ENABLE = getGMState(); }

void DebugProxy::applyAllSetting() const {
  applyDebugState();
  applyGuideState();
  applyGuideMapState();
  applyGMState();
}

std::optional<Endpoint> DebugProxy::overrideOf(const std::string& server) const {
  const auto text = [this](const std::string& key) {
    return jsonMember<std::string>(file_->values(), key).value_or("");
  };
  return makeEndpoint(text(server + "_ip"), text(server + "_port"));
}

// Changes the values in memory only; the caller has to save the file.
void DebugProxy::setOverride(const std::string& server, const std::string& ip, const std::string& port) {
  file_->values()[server + "_ip"] = ip;
  file_->values()[server + "_port"] = port;
}

// An address marked as given beats the override, which in turn beats the configured default.
Endpoint DebugProxy::authEndpoint() const {
  const ServerConfig& config = serverConfig();
  return config.auth_given ? config.auth : overrideOf("account").value_or(config.auth);
}

Endpoint DebugProxy::patchEndpoint() const {
  const ServerConfig& config = serverConfig();
  return config.patch_given ? config.patch : overrideOf("update").value_or(config.patch);
}

void DebugProxy::saveUpdateIP(const std::string& ip, const std::string& port) {
  setOverride("update", ip, port);
  file_->save();
  floatMsg(fmt::format("Save update server ip:{} port:{}", ip, port));
}

void DebugProxy::applyAccountIP(const std::string& ip, const std::string& port) {
  // The server that was in force stays so.
  const auto failed = [ip, port] {
    floatMsg(fmt::format("Connect {}:{} failed!", ip, port));
    socketMgr().closeSocket(AUTH_NAME);
    socketMgr().removeSocket(AUTH_NAME);
    retrieveGameLoadingProxy().createAuthSocket();
  };
  // An address that makes no endpoint takes the path of a failed connection: the current socket is
  // closed, removed and created anew.
  const auto endpoint = makeEndpoint(ip, port);
  if (!endpoint) return failed();
  socketMgr().replaceSocket(AUTH_NAME, *endpoint);
  socketMgr().registerSocketEventHandler(AUTH_NAME, *this,
                                         {.connected = [this, ip, port] { onAccountConnected(ip, port); },
                                          .connect_failure = failed,
                                          .auto_reconnect = [] { logInfo("Auto reconnect server"); }});
  socketMgr().connect(AUTH_NAME);
}

// The override is stored before the socket is created again, so authEndpoint() already answers
// with the new address, unless the configuration gives one.
void DebugProxy::onAccountConnected(const std::string& ip, const std::string& port) {
  floatMsg(fmt::format("Connect {}:{} success!", ip, port));
  setOverride("account", ip, port);
  file_->save();
  retrieveGameLoadingProxy().createAuthSocket();  // It takes the connection's events back.
  sendNotification(NOTI_CLOSE_DEBUG_LAYER);
  sendNotification(utils::getAccountChannelId() == DEFAULT_CHANNEL_ID ? NOTI_LOGIN_ADD_LOGIN_LAYER : NOTI_LOGIN_CANCEL);
}

}  // namespace tarvo
