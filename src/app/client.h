// The whole client, from the splash pictures through the hot update to the application. The game and the driver each
// make one and step the director.
#pragma once

#include <optional>
#include <vector>

#include "base/files.h"
#include "base/runtime.h"
#include "engine/director.h"

namespace tarvo {

inline constexpr Size DESIGN_RESOLUTION{1200, 720};

FitPolicy fitPolicyFor(Size frame);

// The host calls this when the network has changed. It does nothing before there are connections.
void netCheck();

struct ClientOptions {
  std::optional<Path> data_dir;  // for the player's files; by default the XDG data folder
  Size frame = DESIGN_RESOLUTION;
  bool sound = false;
  std::optional<std::uint64_t> random_seed;  // by default the clock
};

class Client {
 public:
  explicit Client(ClientOptions options);
  ~Client();

  // To be called after every frame, when no game code is on the stack: it may build the runtime anew.
  void betweenFrames();
  // Starts over from the splash, as if the program had been closed and opened again.
  void relaunch();
  // Whether the hot update is over and the application runs.
  bool isAppRunning() const;

 private:
  void buildRuntime(std::optional<std::vector<Path>> resource_roots);
  void startHotUpdate();
  void startApp();

  ClientOptions options_;
  std::optional<Runtime> runtime_;
};

}  // namespace tarvo
