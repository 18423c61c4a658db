// The application object, made once the hot update is over: the global tick, the back key, the store's SDK, and the
// hiding of screens that lie under a newer one.
#pragma once

#include <optional>
#include <vector>

#include "base/lifetime.h"
#include "platform/input_event.h"
#include "ui/resident_mediator.h"

namespace tarvo {

class ViewBase;

class MyApp : public Owner {
 public:
  static constexpr double TICK_SECONDS = 0.1;
  static constexpr double FRAME_RATE = 60;

  MyApp();

 private:
  void globalCheck(double dt);
  bool keyboardPressed(Key key);
  void onViewEnter(ViewBase& view);
  void onViewExit(ViewBase& view);

  std::optional<int> last_press_back_;  // the whole second at which the exit tip was shown
  std::vector<ViewBase*> views_;        // the open ones that cover the screen, oldest first
  ResidentMediator resident_mediator_;
};

}  // namespace tarvo
