// Where the servers are, and how long each may stay silent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "wire/servers.h"

namespace tarvo {

struct Endpoint {
  bool operator==(const Endpoint&) const = default;

  std::string host;
  int port = 0;
};

// Nothing unless there is a host and the port is one.
std::optional<Endpoint> makeEndpoint(std::string_view host, std::string_view port);
// From "HOST", "HOST:PORT" or "[IPV6]:PORT".
std::optional<Endpoint> parseEndpoint(std::string_view text, int default_port);

// The fixed endpoints; the others arrive in replies. The hosts start as the settings "auth_server", "patch_server" and
// "web_server" say, and are empty where they say nothing.
struct ServerConfig {
  static constexpr int AUTH_PORT = 5001;
  static constexpr int PATCH_PORT = 19940;

  ServerConfig();

  std::string submitUrl() const;
  std::string playerCommentUrl() const;
  std::string playerInformUrl() const;
  // Where the desktop, which has no account SDK, finds a social account's picture.
  std::string samplePictureUrl(std::string_view open_id) const;

  Endpoint auth{"", AUTH_PORT};
  Endpoint patch{"", PATCH_PORT};
  // Given on the command line, which beats the addresses the developer saved on the debug screen.
  bool auth_given = false;
  bool patch_given = false;
  int pvp_ping_port = 12345;
  // The site of the web paths, as "http://HOST:PORT". Without one they lie on the authentication host.
  std::string web_root;
  // The key that the desktop shares with a stand-in to sign its channel logins (wire/channel_token.h); the stand-in in
  // the client's own process gives its own.
  std::string channel_key;
};

ServerConfig& serverConfig();

// The seconds of silence after which a connection counts as lost.
double silenceTimeOut(std::string_view connection);

}  // namespace tarvo
