// The few tables that the game server delivers at run time, kept until the logout or until that server restarts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/json.h"
#include "frame/facade.h"

namespace tarvo {

// By table name, each a JSON array of records. A table that did not come, or does not decode, is absent.
using NetConfigs = std::map<std::string, Json>;

class NetConfigProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.NetConfigProxy";

  // Asks only for what is not cached, and answers at once when that is nothing.
  void reqFetchConfig(const std::vector<std::string>& names, Callback<const NetConfigs&> done = {});
  // The same, after asking whether the server has restarted since the cache was filled.
  void reqCheckAndFetchConfig(std::vector<std::string> names, Callback<const NetConfigs&> done = {});

  const Json* getConfigByName(const std::string& name) const;
  void cleanCache() { cache_.clear(); }

 private:
  void store(const std::string& name, std::string_view bytes);
  NetConfigs cached(const std::vector<std::string>& names) const;

  NetConfigs cache_;
  std::int64_t server_start_time_ = 0;
};

inline NetConfigProxy& retrieveNetConfigProxy() { return retrieveProxy<NetConfigProxy>(); }

}  // namespace tarvo
