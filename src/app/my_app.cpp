#include "app/my_app.h"

#include "base/numbers.h"
#include "base/scheduler.h"
#include "engine/director.h"
#include "engine/input.h"
#include "models/screens/ui_manager_proxy.h"
#include "ui/view_base.h"

namespace tarvo {

MyApp::MyApp() {
  scheduler().everyElapsed(*this, TICK_SECONDS, [this](double dt) { globalCheck(dt); });
  director().setFrameInterval(1 / FRAME_RATE);
  input().onKey(*this, [this](Key key) { return keyboardPressed(key); });
  eventpool().registerEvent(EVENT_VIEW_ENTER, *this, [this](ViewBase* view) { onViewEnter(*view); });
  eventpool().registerEvent(EVENT_VIEW_EXIT, *this, [this](ViewBase* view) { onViewExit(*view); });
}

// The proxies are fetched on every tick, because a relogin replaces them.
void MyApp::globalCheck([[maybe_unused]] double dt) {
  // TODO(guide): the guide's tick, when flags().NEWBIER_GUIDE_ENABLE
  // TODO(clock): the server clock's tick
  // TODO(guide): the player is also guided while the guide is active
  retrieveUIManagerProxy().onTick(input().touchCircle().has_value());
  // TODO(task): the task proxy's tick with dt
}

bool MyApp::keyboardPressed(Key key) {
  if (key != Key::BACK) return false;
  const int now = floorToInt(scheduler().now());
  if (last_press_back_ == now - 1) {
    director().quit();
  } else {
    last_press_back_ = now;
  }
  return true;
}

void MyApp::onViewEnter(ViewBase& view) {
  if (!view.traits().display_full_screen) return;
  for (ViewBase* older : views_) older->setVisible(false);
  views_.push_back(&view);
}

void MyApp::onViewExit(ViewBase& view) {
  std::erase(views_, &view);
  if (!views_.empty()) views_.back()->setVisible(true);
}

}  // namespace tarvo
