/*
 * Sets the application going and then keeps it going through callbacks. The constructor prepares
 * the guide and the store, then subscribes this object to a repeating tick, the back key and the
 * entering and leaving of views. The tick drives the guide and the proxies in a fixed order, while
 * the view callbacks share a list of raw pointers in which the newest full-screen view is the one
 * left visible.
 */
#include "app/my_app.h"

#include <fmt/ranges.h>

#include "base/log.h"
#include "base/numbers.h"
#include "base/scheduler.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/recharge_config.h"
#include "engine/director.h"
#include "engine/input.h"
#include "frame/channel_config.h"
#include "frame/flags.h"
#include "frame/phone.h"
#include "models/clock/msg_server_proxy.h"
#include "models/guide/newbie_guide.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/task/task_proxy.h"
#include "ui/guide/guide_director.h"
#include "ui/resident_manager.h"
#include "ui/view_base.h"

namespace tarvo {
namespace {

constexpr int GOOGLE_CURRENCY_TYPE = 2;
constexpr int PELMORA_CURRENCY_TYPE = 4;

// Tells the Android store which products it sells.
void initStoreSdk() {
  const std::string channel = utils::getPayChannel();
  if (channel != SDK_CHANNEL::GOOGLE && channel != SDK_CHANNEL::PELMORA) return;
  const int currency_type = channel == SDK_CHANNEL::GOOGLE ? GOOGLE_CURRENCY_TYPE : PELMORA_CURRENCY_TYPE;
  const std::string column = utils::getProductConfigName();
  std::string products;
  for (const RechargeRow& row : configReader().rows(RECHARGE_CONFIG)) {
    if (row.currency_type != currency_type) continue;
    // A column name other than the two tested falls back to product_id. Each id is followed by
    // '|', so ids a and b give "a|b|", and with no matching row the SDK gets an empty string.
    products += column == "product_id1" ? row.product_id1 : column == "product_id2" ? row.product_id2 : row.product_id;
    products += '|';
  }
  utils::callAndroidStaticMethod(SDK_WARP_CLS, "initGooglePay", {products}, Returns::BOOLEAN);
}

void printConfigs(const AppConfigs& configs) {
  if (flags().DEBUG <= 1) return;
  logDebug("AppBase configs: defaultSceneName \"{}\", modelsRoot [\"{}\"], viewsRoot [\"{}\"]",
           configs.defaultSceneName, fmt::join(configs.modelsRoot, "\", \""), fmt::join(configs.viewsRoot, "\", \""));
}

}  // namespace

MyApp::MyApp(AppConfigs configs) : configs_(std::move(configs)) {
  printConfigs(configs_);
  residentManager();  // asked before an animation set is freed, so it is there from the start
  GuideDirector::install();
  renewGuide();
  scheduler().everyElapsed(*this, TICK_SECONDS, [this](double dt) { globalCheck(dt); });
  // FRAME_RATE is a double, so this is about 0.0167 seconds and not an integer division to zero.
  director().setFrameInterval(1 / FRAME_RATE);
  if (!utils::isIOS()) input().onKey(*this, [this](Key key) { return keyboardPressed(key); });
  if (utils::isAndroid()) initStoreSdk();
  eventpool().registerEvent(EVENT_VIEW_ENTER, *this, [this](ViewBase* view) { onViewEnter(*view); });
  eventpool().registerEvent(EVENT_VIEW_EXIT, *this, [this](ViewBase* view) { onViewExit(*view); });
}

// The proxies are fetched on every tick, because a relogin replaces them.
void MyApp::globalCheck([[maybe_unused]] double dt) {
  // The cast is unchecked: newbieGuide() must be a GuideDirector here, which is why the
  // constructor calls install() before it renews the guide.
  if (flags().NEWBIER_GUIDE_ENABLE) static_cast<GuideDirector&>(newbieGuide()).onTick();
  retrieveMsgServerProxy().onTick();
  retrieveUIManagerProxy().onTick(newbieGuide().isActive(), input().touchCircle().has_value());
  retrieveTaskProxy().onTick();
}

bool MyApp::keyboardPressed(Key key) {
  if (key != Key::BACK) return false;
  const int now = floorToInt(scheduler().now());
  // Whole seconds are compared: a tip at 12.9 stores 12, and a press at 13.1 floors to 13 and asks
  // to exit, while one at 14.0 shows the tip anew. Before the first tip the optional is empty and
  // equals no number.
  if (last_press_back_ == now - 1) {
    utils::sdkDestroy({*this, [](const std::string& answer) {
                         if (answer == "true") utils::exitAppliction();
                       }});
  } else {
    last_press_back_ = now;
    utils::showSystemTips(tr("CLOSE_GAME_CONFIRM"));
  }
  return true;
}

void MyApp::onViewEnter(ViewBase& view) {
  // Views that do not cover the screen are neither listed nor hide what lies under them.
  if (!view.traits().display_full_screen) return;
  for (ViewBase* older : views_) older->setVisible(false);
  views_.push_back(&view);
}

void MyApp::onViewExit(ViewBase& view) {
  // The list does not own its views, so a view has to leave it on exit or the pointer would
  // dangle. With A, B and C open, closing C shows B, while closing B leaves C on top and A hidden.
  std::erase(views_, &view);
  if (!views_.empty()) views_.back()->setVisible(true);
}

}  // namespace tarvo
