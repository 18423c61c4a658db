// The whole client, from the splash pictures through the hot update to the application. The game and the driver each
// make one and step the director.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/files.h"
#include "base/runtime.h"
#include "engine/director.h"
#include "frame/server_config.h"
#include "ui/view_base.h"

namespace tarvo {

class StandIn;

// The host calls this when the network has changed. It does nothing before there are connections.
void netCheck();

struct ClientOptions {
  std::optional<Path> data_dir;  // for the player's files; by default the XDG data folder
  Size frame = DESIGN_RESOLUTION;
  bool sound = false;
  std::optional<std::uint64_t> random_seed;  // by default the clock
  bool virtual_clock = false;                // the stand-in's and the device's, moved only by the frames
  // In place of the settings. With no authentication server anywhere, the client runs a stand-in of its own.
  std::optional<Endpoint> auth_server;
  std::optional<Endpoint> patch_server;
  std::optional<std::string> web_root;
  std::optional<int> ping_port;  // of the fight servers; by default the one they all listen on
  std::optional<std::string> channel_key;
  // A folder whose channel_config.json makes this another edition, for developers: patches may not change it.
  std::optional<Path> edition;
};

class Client {
 public:
  explicit Client(ClientOptions options);
  // A second client of the same process, which talks to that stand-in instead of one of its own. The stand-in's owner
  // polls it, and outlives this client.
  Client(ClientOptions options, StandIn& shared_stand_in);
  ~Client();

  // To be called after every frame, when no game code is on the stack: it may build the runtime anew.
  void betweenFrames();
  // Starts over from the splash, as if the program had been closed and opened again.
  void relaunch();
  // From the next relaunch on.
  void useEdition(Path folder) { options_.edition = std::move(folder); }
  // Whether the hot update is over and the application runs.
  bool isAppRunning() const;
  // Null when it talks to other servers.
  StandIn* standIn() const { return shared_stand_in_ ? shared_stand_in_ : stand_in_.get(); }
  // Its present runtime, which a relaunch or a restart replaces.
  Runtime& runtime() { return *runtime_; }

 private:
  void buildRuntime();
  void chooseServers();
  void restart();
  void startApp();

  ClientOptions options_;
  std::unique_ptr<StandIn> stand_in_;
  StandIn* shared_stand_in_ = nullptr;
  std::optional<Runtime> runtime_;
  double seconds_before_ = 0;  // on the clocks of the runtimes it has replaced
};

}  // namespace tarvo
