/*
 * Runs the development server inside the client and points the current runtime's server
 * configuration at it. attach() comes first, and poll() then moves the server on by the scheduler
 * time that has passed since the last call.
 */
#include "app/stand_in.h"

#include "base/resources.h"
#include "base/runtime.h"
#include "base/scheduler.h"
#include "config/config_reader.h"
#include "frame/server_config.h"
#include "platform/http_client.h"

namespace tarvo {

using devserver::DevServer;

StandIn::StandIn(bool virtual_clock)
    : virtual_clock_(virtual_clock),
      server_({.store_file = resources().writablePath() / "devserver.sqlite",
               .patch_folder = resources().writablePath() / "patches",
               .start_time = virtual_clock ? std::optional(DevServer::VIRTUAL_START_TIME) : std::nullopt,
               .journey_calendar = virtual_clock}) {}

void StandIn::attach(Polling polling) {
  ServerConfig& config = serverConfig();
  config.auth = {devserver::LOOPBACK, server_.port(AUTH_NAME)};
  // A patch host or web root that is already set is kept, unlike the authentication address, ping
  // port and channel key, which are overwritten.
  if (config.patch.host.empty()) config.patch = {devserver::LOOPBACK, server_.port(PATCH_NAME)};
  if (config.web_root.empty()) config.web_root = server_.webRoot();
  config.pvp_ping_port = server_.port(PVP_PING_NAME);
  config.channel_key = server_.channelKey();
  if (virtual_clock_) httpClient().finishWithinFrames([this] { server_.poll(0); });
  // The rows that the stand-in serves in place of the tables', this client reads as it does.
  server_.serveOverridesTo(service<ConfigReader>());
  // Taking the time here keeps the seconds before attaching out of the first poll.
  if (polling == Polling::HERE) polled_at_ = scheduler().now();
}

void StandIn::poll() {
  const double now = scheduler().now();
  // The exchange stores the new time and yields the old: from 10.0 to 10.25 the server advances
  // 0.25 seconds.
  server_.poll(now - std::exchange(polled_at_, now));
}

}  // namespace tarvo
