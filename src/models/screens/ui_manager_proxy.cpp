/*
 * Tracks the current scene and the stack of open layers. Opening or closing a layer hides or shows
 * those below it. Entering a scene reports to analytics, runs the registered callbacks and has the
 * auto-open queue checked on a later tick. The screens can also be saved on a stack of states and
 * reopened from there. Views are held as plain pointers, so each must report its closing before it
 * is destroyed.
 */
#include "models/screens/ui_manager_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "frame/analytics.h"

namespace tarvo {
namespace {

ViewRequest savedRequest(const ManagedView& view) { return {view.path(), view.saveUIArgs()}; }

}  // namespace

void UIManagerProxy::onSceneChange(ManagedView& view) {
  if (!reported_scene_.empty()) retrievePlayerInfoGatherProxy().onExitScene(reported_scene_, reported_scene_);
  const bool reported = !view.traits().is_login_scene && !view.traits().is_loading_scene;
  cur_scene_ = &view;
  cur_scene_path_ = view.path();
  // Empty for login and loading scenes, which suppresses both the enter report below and the exit
  // report at the next change.
  reported_scene_ = reported ? view.getShortName() : "";
  queue_needs_check_ = true;

  std::erase_if(scene_callbacks_, [](const auto& entry) { return !entry.second; });
  // The loop runs over a copy, so a callback may register another without disturbing it.
  const auto callbacks = scene_callbacks_;
  for (const auto& [id, callback] : callbacks) callback();
  if (!reported_scene_.empty()) retrievePlayerInfoGatherProxy().onEnterScene(reported_scene_, reported_scene_);
}

void UIManagerProxy::onLayerOpen(ManagedView& layer) {
  // Must run before the new layer is added, or the walk would start at that layer and stop there.
  if (!layer.traits().small_dialogs) showCoveredLayers(false);
  open_layers_.push_back(&layer);
}

bool UIManagerProxy::onLayerClose(ManagedView& view) {
  if (cur_scene_ == &view) cur_scene_ = nullptr;
  const auto found = std::ranges::find(open_layers_, &view);
  if (found == open_layers_.end()) return false;
  // Noted before the erase, after which the back of the list is another layer.
  const bool was_top = &view == open_layers_.back();
  open_layers_.erase(found);
  if (was_top && !view.traits().small_dialogs) showCoveredLayers(true);
  eventpool().fireEvent(EVENT_LAYER_CLOSE);
  return true;
}

// A layer covers the small dialogs below it and the first full one.
void UIManagerProxy::showCoveredLayers(bool shown) {
  // With A and B full and C small on top, opening a full D hides C and B if they are auto_visible
  // and stops at B; A was dealt with when B opened.
  for (auto layer = open_layers_.rbegin(); layer != open_layers_.rend(); ++layer) {
    if ((*layer)->traits().auto_visible) (*layer)->setShown(shown);
    if (!(*layer)->traits().small_dialogs) break;
  }
}

void UIManagerProxy::closeAllLayer() {
  // Removed views live until the end of the frame, so one layer may close another on its way out.
  for (ManagedView* layer : std::exchange(open_layers_, {})) layer->dismiss();
  // One event serves the whole batch: the list was emptied first, so onLayerClose() finds no layer
  // in it and fires none.
  eventpool().fireEvent(EVENT_LAYER_CLOSE);
}

int UIManagerProxy::addSceneChangeEventCallFunc(const Owner& owner, std::function<void()> callback) {
  scene_callbacks_.emplace(++last_callback_id_, Callback<>(owner, std::move(callback)));
  return last_callback_id_;
}

void UIManagerProxy::addAutoOpenLayerQueue(ViewRequest layer, std::vector<std::string> conditions) {
  auto_queue_.push_back({std::move(layer), std::move(conditions)});
  queue_needs_check_ = true;
}

// The result points into the queue, so it is good only until the queue next changes.
ViewRequest* UIManagerProxy::queuedLayer(std::string_view path) {
  const auto found =
      std::ranges::find_if(auto_queue_, [path](const QueuedLayer& entry) { return entry.layer.new_view_path == path; });
  return found == auto_queue_.end() ? nullptr : &found->layer;
}

std::optional<ViewRequest> UIManagerProxy::takeQueuedLayer(std::string_view path) {
  const auto found =
      std::ranges::find_if(auto_queue_, [path](const QueuedLayer& entry) { return entry.layer.new_view_path == path; });
  if (found == auto_queue_.end()) return std::nullopt;
  ViewRequest layer = std::move(found->layer);
  auto_queue_.erase(found);
  return layer;
}

void UIManagerProxy::onTick(bool guide_step_shown, bool touch_locked) {
  // The flag stays up while touch is locked, so the check is put off and not lost.
  if (!queue_needs_check_ || (touch_locked && !guide_step_shown)) return;
  queue_needs_check_ = false;
  // The due entries leave the queue first: a layer may queue another as it opens.
  std::vector<ViewRequest> due;
  for (QueuedLayer& entry : std::exchange(auto_queue_, {})) {
    // Conditions are scene paths, and one match is enough. Entries without a match go back and
    // wait for the next scene change or addition to the queue.
    if (std::ranges::count(entry.conditions, cur_scene_path_) > 0) {
      due.push_back(std::move(entry.layer));
    } else {
      auto_queue_.push_back(std::move(entry));
    }
  }
  if (guide_step_shown) return;
  for (const ViewRequest& layer : due) sendNotification(COMMAND_START_VIEW, layer);
}

bool UIManagerProxy::pushUIState() {
  if (!cur_scene_ || !cur_scene_->traits().can_save_state) {
    logInfo("{} can not be saved.", cur_scene_path_);
    return false;
  }
  // Saving again from the same scene replaces its state, so resuming does not meet it twice in a
  // row.
  if (!ui_states_.empty() && ui_states_.back().scene.new_view_path == cur_scene_path_) ui_states_.pop_back();
  UIState state{savedRequest(*cur_scene_), {}};
  for (const ManagedView* layer : open_layers_) {
    if (layer->traits().can_save_state) state.layers.push_back(savedRequest(*layer));
  }
  ui_states_.push_back(std::move(state));
  return true;
}

bool UIManagerProxy::resumeUIState() {
  if (ui_states_.empty()) {
    logInfo("UIManagerProxy:resumeUIState null ui_state");
    return false;
  }
  const UIState state = ui_states_.back();  // A copy: the views may change the stack as they open.
  sendNotification(COMMAND_START_VIEW, state.scene);
  for (const ViewRequest& layer : state.layers) sendNotification(COMMAND_START_VIEW, layer);
  return true;
}

bool UIManagerProxy::popUIState() {
  if (!resumeUIState()) return false;
  // Checked again, as the views just opened may have emptied the stack.
  if (!ui_states_.empty()) ui_states_.pop_back();
  return true;
}

bool UIManagerProxy::dropUIState() {
  if (ui_states_.empty()) return false;
  ui_states_.pop_back();
  return true;
}

void UIManagerProxy::reset() {
  scene_callbacks_.clear();
  auto_queue_.clear();
  ui_states_.clear();
}

}  // namespace tarvo
