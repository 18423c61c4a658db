// Plays the real client from a script, on a virtual clock. docs/journeys.md lists the commands.
#pragma once

#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/client.h"
#include "base/log.h"
#include "platform/window.h"

namespace tarvo::drive {

// Thrown by a command that does not come off.
struct StepFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Thrown once the window is closed or the process is told to stop. Not a std::exception, so that no command's own
// handling of failures takes it for one and the script ends at once.
struct WindowClosed {};

class Driver;
using Words = std::span<const std::string>;

struct Command {
  std::string_view name;
  // Its arguments, which it is checked against: "NODE [SECONDS]". "WORDS..." takes any number.
  std::string_view usage;
  std::function<void(Driver&, Words)> run;
};

// A file of commands/ adds its commands by defining one of these.
struct Commands {
  Commands(std::initializer_list<Command> commands);
};

class Driver {
 public:
  // How long, in the game's seconds, a command waits for what it needs.
  static constexpr double PATIENCE = 20;

  // The first player, "A", runs a stand-in of its own unless the options name servers.
  Driver(ClientOptions options, Path shots_folder);
  ~Driver();

  // Both throw StepFailure, which for a script names the file and line.
  void runScript(std::string_view script, const Path& file);
  void runCommand(Words words);
  // A path written in the running script, which is relative to that script.
  Path besideScript(const Path& path) const { return script_folder_ / path; }

  // The player whom the commands play.
  Client& client() { return *players_[active_].client; }
  // Makes that player the one whom the commands play, starting its client on the first call: a data folder of its own
  // beside the first player's, the first player's stand-in, and the same frame size. All clients step together.
  void switchPlayer(const std::string& name);
  // The frame size that the run began with.
  Size startFrame() const { return options_.frame; }
  // A folder of the running player's own for files that a command makes, outside its data folder.
  Path scratchFolder() const;
  // In a script that has only one player, empty.
  std::string playerLabel() const;
  void stepFrame();
  void advance(double seconds);
  // Steps frames until `obstacle` answers an empty text; in the end that text is the failure.
  void waitOut(const std::function<std::string()>& obstacle, double seconds = PATIENCE);
  void waitForApp();

  // A relative path lies in the screenshots' folder.
  // With several players, those of a player other than A go in a folder named for it.
  void saveShot(const Path& file);
  // As the player drags the window's edge: the device's window, which is unseen, takes the size, the game hears the
  // window's size event, and the frame that follows must fill the window as a whole frame of that size does. Where
  // the run is shown in a window, that window is resized instead, and the game takes the size the desktop gives it.
  void resizeWindow(Size frame);
  // From now on every frame is also shown in this window, at the game's own pace.
  void showIn(std::unique_ptr<Window> window) { window_ = std::move(window); }
  bool hasWindow() const { return window_ != nullptr; }
  // While set, the window's mouse and keys reach the game as a player's would.
  void setHandsOn(bool hands_on) { hands_on_ = hands_on; }

  // Fails if an error has been logged since the last check.
  void checkLog();

 private:
  void addPlayer(const std::string& name);
  void present();
  void resizeShownWindow(Size frame);

  struct Player {
    std::string name;
    std::unique_ptr<Client> client;
  };

  ClientOptions options_;
  int errors_seen_ = loggedErrorCount();
  std::vector<Player> players_;  // never empty
  size_t active_ = 0;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Window> device_;  // from the first resize on
  bool hands_on_ = false;
  Path shots_folder_;
  Path script_folder_;
  int script_depth_ = 0;
};

double numberIn(const std::string& word);

// Without a login the player record holds only its placeholder name, which stories and sample views would show; this
// names a sample player instead.
void nameSamplePlayer();

// One line for each command.
std::string describeCommands();

}  // namespace tarvo::drive
