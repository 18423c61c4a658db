// The application object, made once the hot update is over: the global tick, the back key, the store's SDK, and the
// hiding of screens that lie under a newer one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/lifetime.h"
#include "platform/input_event.h"
#include "ui/resident_mediator.h"

namespace tarvo {

class ViewBase;

// What the application was told to start with. Printed at start for the developers; the first scene comes from the
// login road, not from here.
struct AppConfigs {
  std::string defaultSceneName = "login.GameLoadingScene";
  std::vector<std::string> modelsRoot{"app.models"};
  std::vector<std::string> viewsRoot{"app.views"};
};

class MyApp : public Owner {
 public:
  static constexpr double TICK_SECONDS = 0.1;
  static constexpr double FRAME_RATE = 60;

  explicit MyApp(AppConfigs configs = {});

  const AppConfigs& configs() const { return configs_; }

 private:
  void globalCheck(double dt);
  bool keyboardPressed(Key key);
  void onViewEnter(ViewBase& view);
  void onViewExit(ViewBase& view);

  AppConfigs configs_;
  std::optional<int> last_press_back_;  // the whole second at which the exit tip was shown
  std::vector<ViewBase*> views_;        // the open ones that cover the screen, oldest first
  ResidentMediator resident_mediator_;
};

}  // namespace tarvo
