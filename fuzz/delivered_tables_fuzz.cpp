// The tables that the game server delivers in place of shipped ones. The stand-in delivers the bytes of a
// TarvoConfig.<name>_Server_Array in place of its own, and a signed-in client fetches them as the red envelopes and the
// online gifts do, takes them and reads the event's state by them. With the highest bit of the first byte, the rest is
// instead the text of a table file put in place of any table of the catalogue. The rest of the first byte picks the
// table.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/runtime.h"
#include "base/scheduler.h"
#include "config/config_reader.h"
#include "config/tables/activity_packet_box_config.h"
#include "config/tables/activity_packet_draw_config.h"
#include "config/tables/activity_packet_info_config.h"
#include "devserver/dev_server.h"
#include "frame/server_config.h"
#include "frame/socket_mgr.h"
#include "fuzz/fuzzing.h"
#include "models/activity/online_gift_proxy.h"
#include "models/player/net_config_proxy.h"
#include "models/red_envelope/red_envelopes_proxy.h"

namespace tarvo {
namespace {

constexpr Uid PLAYER = 1001;
constexpr double FRAME = 1.0 / 60;
// Enough for the fetch of the server's start time, of the tables and of the event's state.
constexpr int FRAMES = 12;
const std::array<std::string, 4> DELIVERED{"ActivityPacketInfo", "ActivityPacketDraw", "ActivityPacketBox",
                                           "OnlineReward"};
const std::array<const TableInfo*, 3> TAKEN{&ACTIVITY_PACKET_INFO_CONFIG, &ACTIVITY_PACKET_DRAW_CONFIG,
                                            &ACTIVITY_PACKET_BOX_CONFIG};

// The stand-in, with the player signed in on the game connection.
class GameServerSide {
 public:
  GameServerSide() : server_({.start_time = devserver::DevServer::VIRTUAL_START_TIME}) {
    server_.trustLinksAs(PLAYER);
    socketMgr().setDefaultUid(PLAYER);
    socketMgr().createSocket(GAME_NAME, {devserver::LOOPBACK, server_.port(GAME_NAME)});
    socketMgr().connect(GAME_NAME);
    for (int frame = 0; frame < 600 && !socketMgr().isConnectSocket(GAME_NAME); ++frame) run(1);
    for (const std::vector<std::string>& grant :
         {std::vector<std::string>{"grant", "level", "20"}, std::vector<std::string>{"grant", "activity", "18"}}) {
      if (!server_.control(grant)) std::abort();
    }
  }

  bool connected() const { return socketMgr().isConnectSocket(GAME_NAME); }

  // The client fetches the tables again, with `bytes` in place of the stand-in's own `name`, and reads by them.
  void deliver(const std::string& name, std::string_view bytes) {
    const std::string shipped = server_.deliveredTables().at(name);
    server_.deliverTable(name, std::string(bytes));
    retrieveNetConfigProxy().cleanCache();
    retrieveRedEnvelopesProxy().reqFetchData(false);
    retrieveOnlineGiftProxy().reqFetchData();
    run(FRAMES);
    static_cast<void>(retrieveOnlineGiftProxy().tiers());
    static_cast<void>(retrieveOnlineGiftProxy().getCurGiftRemainTime());
    static_cast<void>(retrieveRedEnvelopesProxy().listDisplayDrawAwards());
    static_cast<void>(retrieveRedEnvelopesProxy().listDrawChests());
    server_.deliverTable(name, shipped);
    for (const TableInfo* table : TAKEN) service<ConfigReader>().unload(*table);
  }

 private:
  void run(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      server_.poll(FRAME);
      scheduler().update(FRAME);
    }
  }

  devserver::DevServer server_;
};

void replaceTable(const TableInfo& table, std::string_view text) {
  auto& config = service<ConfigReader>();
  if (config.replace(table, text)) config.unload(table);
}

}  // namespace
}  // namespace tarvo

// The reader keeps every table it replaced, since rows may still be pointed at, so each input that delivers keeps some
// memory by design; libFuzzer would take that for a leak to look for and scan the whole heap after every one.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> arguments(*argv, *argv + *argc);
  static char no_leak_checks[] = "-detect_leaks=0";
  arguments.push_back(no_leak_checks);
  arguments.push_back(nullptr);
  *argc = static_cast<int>(arguments.size()) - 1;
  *argv = arguments.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  static fuzz::Guard guard;
  static GameServerSide server;
  if (size == 0 || !server.connected()) return 0;
  const std::string_view rest = fuzz::text(data + 1, size - 1);
  const int pick = data[0] & 0x7f;
  if (data[0] & 0x80) {
    replaceTable(*tableCatalogue()[pick % tableCatalogue().size()], rest);
  } else {
    server.deliver(DELIVERED[pick % DELIVERED.size()], rest);
  }
  guard.check();
  return 0;
}
