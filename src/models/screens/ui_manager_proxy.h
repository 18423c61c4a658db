// The layer manager: what is on screen, what waits to open, and where the player should return to.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/event_pool.h"
#include "frame/facade.h"
#include "frame/route.h"
#include "models/screens/managed_view.h"

namespace tarvo {

inline constexpr Event<> EVENT_LAYER_CLOSE{"EVENT_LAYER_CLOSE"};

class UIManagerProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.UIManagerProxy";

  // Reported by the views.
  void onSceneChange(ManagedView& view);
  void onLayerOpen(ManagedView& layer);
  // Called for every view that leaves the screen; true if it was an open layer.
  bool onLayerClose(ManagedView& view);
  void onSingletonOpen(const std::string& path) { open_singletons_.insert(path); }
  void onSingletonClose(const std::string& path) { open_singletons_.erase(path); }

  bool isSingletonOpen(std::string_view path) const { return open_singletons_.contains(path); }
  bool hasLayer() const { return !open_layers_.empty(); }
  // Bottom first.
  const std::vector<ManagedView*>& openLayers() const { return open_layers_; }
  void closeAllLayer();

  ManagedView* curScene() const { return cur_scene_; }
  const std::string& getCurSceneName() const { return cur_scene_path_; }
  bool isCurHomeScene() const { return cur_scene_path_ == "app.views.home.HomeScene"; }
  bool isCurBigMapScene() const { return cur_scene_path_ == "app.views.map.BigMapScene"; }

  // Answers an id for removing the callback early.
  int addSceneChangeEventCallFunc(const Owner& owner, std::function<void()> callback);
  void removeSceneChangeEventCallFunc(int id) { scene_callbacks_.erase(id); }

  // Opens `layer` as soon as one of the scenes with these paths is current.
  void addAutoOpenLayerQueue(ViewRequest layer, std::vector<std::string> conditions);
  // The request of the view with this path that waits in the queue, to be changed in place; null when none waits.
  ViewRequest* queuedLayer(std::string_view path);
  // Takes the first request of the view with this path out of the queue; nothing when none waits.
  std::optional<ViewRequest> takeQueuedLayer(std::string_view path);
  // At a logout what still waits is the ended session's, as a level-up counted from the level that player had then.
  void dropQueuedLayers() { auto_queue_.clear(); }
  // While a guide step is on screen the layers that are due are dropped in place of opened. While touches are only
  // locked, as between two steps of the guide, nothing of it shows: they wait until the lock lifts.
  void onTick(bool guide_step_shown, bool touch_locked = false);

  // Saves the current scene with its layers; false if that scene cannot be saved.
  bool pushUIState();
  // Reopen the newest saved state; false if there is none. Only pop forgets it.
  bool resumeUIState();
  bool popUIState();
  // Forgets the newest saved state without reopening it, as when the way back it was saved for is not taken; false if
  // there is none.
  bool dropUIState();
  bool hasUIState() const { return !ui_states_.empty(); }
  void removeAllUIState() { ui_states_.clear(); }

  void reset();

 private:
  struct QueuedLayer {
    ViewRequest layer;
    std::vector<std::string> conditions;
  };
  struct UIState {
    ViewRequest scene;
    std::vector<ViewRequest> layers;
  };

  void showCoveredLayers(bool shown);

  ManagedView* cur_scene_ = nullptr;
  std::string cur_scene_path_;
  std::string reported_scene_;  // The current scene's name for analytics; empty if it is not reported.
  std::vector<ManagedView*> open_layers_;
  std::set<std::string, std::less<>> open_singletons_;
  std::vector<QueuedLayer> auto_queue_;
  bool queue_needs_check_ = false;
  std::vector<UIState> ui_states_;
  std::map<int, Callback<>> scene_callbacks_;
  int last_callback_id_ = 0;
};

inline UIManagerProxy& retrieveUIManagerProxy() { return retrieveProxy<UIManagerProxy>(); }

}  // namespace tarvo
