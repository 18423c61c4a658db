/*
 * Answers level questions for the town and runs queued work once the player is back in the home
 * scene. goHomeAndDo queues a callback and starts the loading; onSceneChange ends the wait and
 * runs the queue. A set uievent_id_ means that a wait is in progress.
 */
#include "models/home/home_proxy.h"

#include "config/config_reader.h"
#include "config/tables/sys_open_config.h"
#include "models/loading/loading_proxy.h"
#include "models/player/player_proxy.h"
#include "models/screens/ui_manager_proxy.h"

namespace tarvo {
namespace {

constexpr int BIG_MAP_OPEN_PARAM = 75;

}  // namespace

void HomeProxy::onCreate() { big_map_open_level_ = configReader().param(BIG_MAP_OPEN_PARAM); }

Verdict HomeProxy::checkCanOpenBigMap() const {
  if (retrievePlayerProxy().playerLevel() >= big_map_open_level_) return ALLOWED;
  return refuse("BIG_MAP_LEVEL_NOT_ENOUGH", big_map_open_level_);
}

ComingSystems HomeProxy::listComingSysData() {
  if (!open_sys_configs_) {
    open_sys_configs_.emplace();
    for (const SysOpenRow& row : configReader().rows(SYS_OPEN_CONFIG)) {
      (*open_sys_configs_)[row.open_lv].push_back(&row);
    }
  }
  const int level = retrievePlayerProxy().playerLevel();
  ComingSystems systems;
  // With opening levels 5, 8 and 12, a player at 8 gets 12 as next and 8 as opened now.
  if (const auto next = open_sys_configs_->upper_bound(level); next != open_sys_configs_->end()) {
    systems.next = next->second;
  }
  if (const auto now = open_sys_configs_->find(level); now != open_sys_configs_->end()) {
    systems.opened_now = now->second;
  }
  return systems;
}

void HomeProxy::goHomeAndDo(Callback<> callback) {
  func_list_.push_back(std::move(callback));
  // One listener and one loading serve all calls made during a wait.
  if (uievent_id_) return;
  uievent_id_ = retrieveUIManagerProxy().addSceneChangeEventCallFunc(*this, [this] { onSceneChange(); });
  goHomeScene();
}

void HomeProxy::goHomeScene() { retrieveLoadingProxy().startHomeLoading(); }

void HomeProxy::onSceneChange() {
  UIManagerProxy& ui_manager = retrieveUIManagerProxy();
  const ManagedView* scene = ui_manager.curScene();
  const bool home = ui_manager.isCurHomeScene();
  // The loading scene is only passed through, so the wait goes on.
  if (!home && scene && scene->traits().is_loading_scene) return;
  ui_manager.removeSceneChangeEventCallFunc(*std::exchange(uievent_id_, std::nullopt));
  // Work queued for a return that another scene cut short waits for the next return home.
  if (!home) return;
  // The list is emptied first, so a callback may call goHomeAndDo without changing the list being
  // walked.
  for (Callback<>& callback : std::exchange(func_list_, {})) callback();
}

}  // namespace tarvo
