#include "app/client.h"

#include "app/features.h"
#include "app/my_app.h"
#include "app/splash_screen_scene.h"
#include "app/stand_in.h"
#include "base/device_clock.h"
#include "base/log.h"
#include "base/mdebug.h"
#include "base/random.h"
#include "base/resources.h"
#include "base/scheduler.h"
#include "config/config_reader.h"
#include "engine/label.h"
#include "frame/restart.h"
#include "frame/socket_mgr.h"
#include "frame/sound_manager.h"
#include "models/login/login_proxy.h"
#include "models/update/game_loading_proxy.h"
#include "models/update/routes.h"
#include "platform/credential_store.h"
#include "ui/view_base.h"

namespace tarvo {
namespace {

constexpr int ECHO_Z_ORDER = 10000;

// Owns what the client itself listens to, for as long as one runtime lives.
struct Host : Owner {};

FitPolicy reportFitPolicy(Size frame) {
  // In the order of FitPolicy's values, because the policy's number is the index; a new value
  // needs its name here.
  static constexpr std::string_view NAMES[] = {"SHOW_ALL", "FIXED_WIDTH", "FIXED_HEIGHT"};
  const FitPolicy policy = fitPolicyFor(frame);
  logDebug("width:{}  height:{},scale {}", frame.width, frame.height, NAMES[static_cast<int>(policy)]);
  return policy;
}

void didEnterBackground() {
  if (auto* sound = Runtime::current().find<SoundManager>()) sound->enterBackground();
}

void willEnterForeground() {
  if (auto* sound = Runtime::current().find<SoundManager>()) sound->enterForeground();
  netCheck();
}

// Each scene keeps a label of its own, which shows the whole pile; with no scene running, the next echo on one shows
// it.
void showEcho(const std::string& text) {
  constexpr std::string_view NAME = "echo_txt";
  Node* scene = director().runningScene();
  if (!scene) return;
  // Found by name, so a second echo on the same scene changes this label's text instead of laying
  // another label over it.
  auto* label = scene->child<Label>(NAME);
  if (!label) {
    const TextStyle style{.size = 18, .color = {205, 127, 50}, .outline = 2, .outline_color = colors::WHITE};
    label = &scene->add<Label>("", style);
    label->setName(std::string(NAME));
    label->setAnchor({0, 0});
    label->setPosition(10, 30);
    label->setZOrder(ECHO_Z_ORDER);
  }
  label->setText(text);
}

}  // namespace

void netCheck() {
  auto* sockets = Runtime::current().find<SocketMgr>();
  if (!sockets) return;
  logDebug("netCheck");
  sockets->netAllCheck();
}

Client::Client(ClientOptions options) : options_(std::move(options)) { relaunch(); }

Client::Client(ClientOptions options, StandIn& shared_stand_in)
    : options_(std::move(options)), shared_stand_in_(&shared_stand_in) {
  relaunch();
}

Client::~Client() = default;

void Client::relaunch() {
  buildRuntime();
  SplashScreenScene::run(findSplashes(), {service<Host>(), [] { openView(UPDATE_VIEW); }});
}

void Client::buildRuntime() {
  // False only on the constructor's call. Both values are read before the reset, because they come
  // from the runtime that goes. The seconds add up: after runtimes of 40 and 25 seconds, the third
  // one's virtual date starts 65 seconds past VIRTUAL_START_TIME.
  if (runtime_) {
    options_.frame = director().frameSize();
    seconds_before_ += scheduler().now();
  }
  runtime_.reset();
  runtime_.emplace();
  // The device's date goes on across restarts, as the stand-in's does.
  if (options_.virtual_clock) {
    useVirtualDeviceClock(devserver::DevServer::VIRTUAL_START_TIME + static_cast<std::int64_t>(seconds_before_));
  }
  if (options_.data_dir) {
    resources().setWritablePath(*options_.data_dir);
  } else {
    credentialStore().useKeyring();
  }
  retrieveGameLoadingProxy().mountPatches();
  if (options_.edition) resources().addRootInFront(*options_.edition);
  // A battle reads its tables as its scene goes, so they are made before the director, to be destroyed after it.
  configReader();
  chooseServers();
  if (options_.random_seed) seedRandom(*options_.random_seed);
  if (options_.sound) audio().openDevice();

  director().setFrameSize(options_.frame);
  director().setDesignResolution(DESIGN_RESOLUTION, reportFitPolicy);
  director().entered_background.connect(service<Host>(), didEnterBackground);
  director().entering_foreground.connect(service<Host>(), willEnterForeground);
  mdebug::echoed().connect(service<Host>(), showEcho);

  widgetHooks().play_click_sound = [] { soundManager().playEffect("button_click.mp3"); };
  registerFeatures();
  runningScene();
}

void Client::chooseServers() {
  ServerConfig& config = serverConfig();
  config.auth = options_.auth_server.value_or(config.auth);
  config.patch = options_.patch_server.value_or(config.patch);
  config.auth_given = options_.auth_server.has_value();
  config.patch_given = options_.patch_server.has_value();
  config.web_root = options_.web_root.value_or(config.web_root);
  config.pvp_ping_port = options_.ping_port.value_or(config.pvp_ping_port);
  config.channel_key = options_.channel_key.value_or(config.channel_key);
  if (config.auth.host.empty() && shared_stand_in_) {
    shared_stand_in_->attach(StandIn::Polling::BY_OWNER);
  } else if (config.auth.host.empty()) {
    if (!stand_in_) stand_in_ = std::make_unique<StandIn>(options_.virtual_clock);
    stand_in_->attach(StandIn::Polling::HERE);
  } else if (config.patch.host.empty()) {
    config.patch.host = config.auth.host;
  }
}

void Client::betweenFrames() {
  if (stand_in_) stand_in_->poll();
  // A restart replaces runtime_, so the checks below then look in the new one, and a relaunch or
  // exit request left in the old one is dropped.
  if (runtime_->find<RestartRequest>()) restart();
  if (runtime_->find<RelaunchRequest>()) relaunch();
  if (runtime_->find<ExitRequest>()) director().quit();
}

void Client::restart() {
  // Copied out first, since the proxy that holds it goes with the old runtime.
  std::string notice = retrieveGameLoadingProxy().notice;
  buildRuntime();
  retrieveGameLoadingProxy().notice = std::move(notice);
  startApp();
}

void Client::startApp() {
  // isAppRunning looks for this object, so a relaunch, whose new runtime starts without it, makes
  // the answer false again.
  runtime_->provide(std::make_shared<MyApp>());
  retrieveGameLoadingProxy().createAuthSocket();
  retrieveLoginProxy().openUpdateLoginScene();
}

bool Client::isAppRunning() const { return runtime_->find<MyApp>() != nullptr; }

}  // namespace tarvo
