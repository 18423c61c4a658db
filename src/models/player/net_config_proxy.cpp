/*
 * Keeps server tables in a cache by name and fetches the ones it lacks through PlayerAboutProxy. A
 * checked request first asks for the server's start time, drops the cache if that has moved on,
 * and then takes the ordinary path. Callers receive copies of the tables they named.
 */
#include "models/player/net_config_proxy.h"

#include "base/log.h"
#include "base/lookup.h"
#include "frame/message_codec.h"
#include "models/player/player_about_proxy.h"
#include "proto/player_info.h"

namespace tarvo {

using pb::player_info::FetchConfigRsp;

void NetConfigProxy::reqFetchConfig(const std::vector<std::string>& names, Callback<const NetConfigs&> done) {
  std::vector<std::string> missing = names;
  std::erase_if(missing, [this](const std::string& name) { return cache_.contains(name); });
  if (missing.empty()) return done(cached(names));

  const auto on_fetched = [this, names, done](const FetchConfigRsp& reply) {
    // A table that fails to decode is not cached, so the next request for it asks the server
    // again.
    for (const auto& table : reply.configs()) store(table.configname(), table.config());
    done(cached(names));
  };
  retrievePlayerAboutProxy().reqFetchNetConfig(std::move(missing), {*this, on_fetched});
}

void NetConfigProxy::reqCheckAndFetchConfig(std::vector<std::string> names, Callback<const NetConfigs&> done) {
  const auto on_start_time = [this, names = std::move(names), done](const FetchConfigRsp& reply) {
    if (reply.serverstarttime() > server_start_time_) {
      // The first start time is only recorded. Going from 0 to 1000 keeps the cache, from 1000 to
      // 2000 clears it. This must precede reqFetchConfig(), which decides from the cache what is
      // missing.
      if (server_start_time_ != 0) cleanCache();
      server_start_time_ = reply.serverstarttime();
    }
    reqFetchConfig(names, done);
  };
  retrievePlayerAboutProxy().reqFetchNetConfig({}, {*this, on_start_time});
}

const Json* NetConfigProxy::getConfigByName(const std::string& name) const { return lookup(cache_, name); }

void NetConfigProxy::store(const std::string& name, std::string_view bytes) {
  const std::string type = "TarvoConfig." + name + "_Server_Array";
  const auto table = messageCodec().decode(type, bytes);
  if (!table) return logWarn("fetch net config error: {} {}", name, type);
  // A table without records is cached as an empty array and so counts as fetched.
  cache_[name] = table->contains("records") ? table->at("records") : Json::array();
}

NetConfigs NetConfigProxy::cached(const std::vector<std::string>& names) const {
  NetConfigs tables;
  for (const std::string& name : names) {
    if (const Json* records = getConfigByName(name)) tables[name] = *records;
  }
  return tables;
}

}  // namespace tarvo
