// Questions to the game server that belong to no feature: drops, delivered tables, and who other players are.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/facade.h"
#include "models/bag/bag_item.h"
#include "models/player/notifications.h"
#include "models/player/player_data.h"

namespace TarvoProto::player_info {
class FetchConfigRsp;
}

namespace tarvo {

using DropContents = std::map<int, ItemList>;  // by drop id
// Of each record only uid, name, player_level and player_head are filled.
using PlayerBaseInfos = std::map<std::int64_t, PlayerDataVO>;

class PlayerAboutProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.PlayerAboutProxy";

  // Each of these three has a queue, with one request under way at a time. A failure is shown, its callback is
  // dropped, and the queue goes on. False without a callback.
  bool reqFetchDropConfig(std::vector<int> drop_ids, Callback<const DropContents&> done);
  bool reqFetchNetConfig(std::vector<std::string> config_names,
                         Callback<const TarvoProto::player_info::FetchConfigRsp&> done);
  bool reqFetchPlayerInfos(std::vector<std::int64_t> uids, Callback<const PlayerBaseInfos&> done);

  // Fires EVENT_OPENID_READY for each player who has one.
  void reqOpenIdList(const std::vector<std::int64_t>& uids);
  void reqFetchPlayerDailyTimes();
  void reqFetchPlayerInfo(std::int64_t uid);

 private:
  // The front one is under way.
  class RequestQueue {
   public:
    void add(std::function<void()> send);
    void next();
    void fail(int result);

   private:
    std::deque<std::function<void()>> requests_;
  };

  RequestQueue drop_queue_;
  RequestQueue config_queue_;
  RequestQueue player_queue_;
  std::optional<DailyTimes> daily_param_;
};

// The name, level and head of other players, each asked for once.
class PlayerBaseInfoCacheProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.PlayerBaseInfoCacheProxy";

  // Answers at once when all are known. Players whom the server does not know are left out.
  void fetch(const std::vector<std::int64_t>& uids, Callback<const PlayerBaseInfos&> done = {});
  const PlayerDataVO* getPlayerBaseInfoByUID(std::int64_t uid) const;
  void clearCache() { cache_.clear(); }

 private:
  PlayerBaseInfos cache_;
};

inline PlayerAboutProxy& retrievePlayerAboutProxy() { return retrieveProxy<PlayerAboutProxy>(); }
inline PlayerBaseInfoCacheProxy& retrievePlayerBaseInfoCacheProxy() {
  return retrieveProxy<PlayerBaseInfoCacheProxy>();
}

}  // namespace tarvo
