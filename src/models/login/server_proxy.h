// The directory of game servers, the player's choice among them, and the connection to that one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/facade.h"
#include "frame/server_config.h"
#include "frame/verdict.h"
#include "models/player/game_data.h"

namespace TarvoProto::directory {
class FetchRsp;
}

namespace tarvo {

// Numbered as on the wire.
enum class ServerState { UNKNOWN, MAINTAIN, IDLE, CROWDED, BUSY };

struct ServerEntry {
  int server_id = 0;
  std::string name{};
  Endpoint endpoint{};
  ServerState state = ServerState::UNKNOWN;
  bool is_new = false;
  bool is_recommend = false;
  std::optional<utils::ServerArea> area{};
  // The account's role there.
  bool has_role = false;
  int player_head_id = 2;
  int player_level = 1;
};

using ServerList = std::vector<ServerEntry>;

struct AreaServers {
  struct Area {
    int area_id = 0;
    ServerList servers;
  };
  std::vector<Area> areas;  // the new area first, then by number
  std::optional<int> new_area;
};

class ServerProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.ServerProxy";

  Verdict reqServerInfo();

  // All but the recent ones come highest id first.
  const ServerList& getAllServers() const { return all_servers_; }
  ServerList getRecentlyServers() const;
  ServerList getRoleServers() const;
  ServerList getRecommendServers() const;
  AreaServers getAllAreaServers() const;
  const ServerEntry* findServer(int server_id) const;

  void setCurrServer(int server_id);
  int getCurrentServerID() const { return curr_server_id_; }
  // These two tell the player when the directory lacks it.
  const ServerEntry* getCurrentServer() const;
  std::string getCurrentServerName() const;

  // Makes the game connection anew; the session login follows by itself.
  void connectServer();

 private:
  void onDirectory(const TarvoProto::directory::FetchRsp& reply);
  void chooseServer();

  ServerList all_servers_;
  std::vector<int> recently_server_ids_;
  int curr_server_id_ = 0;
};

inline ServerProxy& retrieveServerProxy() { return retrieveProxy<ServerProxy>(); }

}  // namespace tarvo
