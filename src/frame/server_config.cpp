/*
 * Works out where the servers are. Stored settings overwrite the auth and patch endpoints when
 * ServerConfig is built, and web addresses are put together on each call, so a later change of
 * web_root or the auth host shows in the next one.
 */
#include "frame/server_config.h"

#include "base/log.h"
#include "base/runtime.h"
#include "base/strings.h"
#include "platform/settings_store.h"

namespace tarvo {
namespace {

void readSetting(std::string_view key, Endpoint& endpoint) {
  const std::string text = settingsStore().getString(std::string(key));
  // The present port is the default, so a setting that names just a host keeps it. Text that does
  // not parse leaves the endpoint as it was.
  if (const auto parsed = parseEndpoint(text, endpoint.port)) {
    endpoint = *parsed;
  } else if (!text.empty()) {
    logWarn("The setting {} is not HOST:PORT: {}", key, text);
  }
}

std::string webUrl(const ServerConfig& config, std::string_view path) {
  // The paths begin with a slash, so the root should end without one.
  if (!config.web_root.empty()) return fmt::format("{}{}", config.web_root, path);
  // An IPv6 host needs brackets in a URL, or its colons would be taken for the start of a port.
  const bool is_ipv6 = config.auth.host.find(':') != std::string::npos;
  return is_ipv6 ? fmt::format("http://[{}]{}", config.auth.host, path)
                 : fmt::format("http://{}{}", config.auth.host, path);
}

}  // namespace

std::optional<Endpoint> makeEndpoint(std::string_view host, std::string_view port) {
  const auto number = parseNumber<std::uint16_t>(port);
  // An unreadable port and port 0 are refused alike.
  if (trim(host).empty() || number.value_or(0) == 0) return std::nullopt;
  return Endpoint{std::string(trim(host)), *number};
}

std::optional<Endpoint> parseEndpoint(std::string_view text, int default_port) {
  // A closing bracket at the end means that no port follows: "[a::b]" takes the default port,
  // while "[a::b]:80" splits at its last colon into host "a::b" and port 80.
  const auto colon = text.ends_with(']') ? std::string_view::npos : text.rfind(':');
  std::string_view host = text.substr(0, colon);
  if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
  if (colon == std::string_view::npos) return makeEndpoint(host, std::to_string(default_port));
  return makeEndpoint(host, text.substr(colon + 1));
}

ServerConfig::ServerConfig()
    : web_root(settingsStore().getString("web_server")), channel_key(settingsStore().getString("channel_key")) {
  readSetting(AUTH_NAME, auth);
  readSetting(PATCH_NAME, patch);
}

std::string ServerConfig::submitUrl() const { return webUrl(*this, "/recharge.cgi"); }
std::string ServerConfig::playerCommentUrl() const { return webUrl(*this, "/Back/Tease/tease"); }
std::string ServerConfig::playerInformUrl() const { return webUrl(*this, "/Back/Inform/receive"); }
std::string ServerConfig::samplePictureUrl(std::string_view open_id) const {
  return webUrl(*this, fmt::format("/avatars/{}.jpg", open_id));
}

ServerConfig& serverConfig() { return service<ServerConfig>(); }

double silenceTimeOut(std::string_view connection) {
  if (connection == PVP_NAME) return 23;
  for (const auto name : {AUTH_NAME, GAME_NAME, CHATSVR_NAME, PATCH_NAME}) {
    if (connection == name) return 53;
  }
  return 63;
}

}  // namespace tarvo
