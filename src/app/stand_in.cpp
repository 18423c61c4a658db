#include "app/stand_in.h"

#include "base/resources.h"
#include "base/runtime.h"
#include "base/scheduler.h"
#include "config/config_reader.h"
#include "config/tables/daily_sys_config.h"
#include "frame/server_config.h"
#include "platform/http_client.h"

namespace tarvo {

using devserver::DevServer;

StandIn::StandIn(bool virtual_clock)
    : virtual_clock_(virtual_clock),
      server_({.store_file = resources().writablePath() / "devserver.sqlite",
               .patch_folder = resources().writablePath() / "patches",
               .start_time = virtual_clock ? std::optional(DevServer::VIRTUAL_START_TIME) : std::nullopt,
               .drafting_days =
                   virtual_clock ? std::optional<std::string>(DevServer::VIRTUAL_DRAFTING_DAYS) : std::nullopt}) {}

void StandIn::attach(Polling polling) {
  ServerConfig& config = serverConfig();
  config.auth = {devserver::LOOPBACK, server_.port(AUTH_NAME)};
  if (config.patch.host.empty()) config.patch = {devserver::LOOPBACK, server_.port(PATCH_NAME)};
  if (config.web_root.empty()) config.web_root = server_.webRoot();
  config.pvp_ping_port = server_.port(PVP_PING_NAME);
  config.channel_key = server_.channelKey();
  if (virtual_clock_) httpClient().finishWithinFrames([this] { server_.poll(0); });
  // On a virtual clock the stand-in serves card drafting's evenings of its own, and its client keeps them as it does.
  if (virtual_clock_) {
    for (const DailySysRow& row : server_.config().rows(DAILY_SYS_CONFIG)) {
      service<ConfigReader>().put(DAILY_SYS_CONFIG, row);
    }
  }
  if (polling == Polling::HERE) polled_at_ = scheduler().now();
}

void StandIn::poll() {
  const double now = scheduler().now();
  server_.poll(now - std::exchange(polled_at_, now));
}

}  // namespace tarvo
