// The two scenes that show a bar between two other scenes.
#include "models/loading/loading_proxy.h"
#include "models/loading/routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "ui/loading_screen_base.h"
#include "ui/view_registry.h"

namespace tarvo::loading {
namespace {

// Keeps the loading proxy's count of these scenes balanced: what onEnter counts, uncount_ takes
// back on exit. Both scenes below build on it, so an override of onEnter or onExit must call this
// class's version.
class LoadingSceneBase : public LoadingScreenBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "loading/Loading.csb", .full_screen = true, .is_loading_scene = true};

 protected:
  void onCreate() override {
    enableRemoveTex(true);
    updateProgress(0);
  }

  void onEnter() override {
    LoadingScreenBase::onEnter();
    LoadingProxy& loading = retrieveLoadingProxy();
    loading.onEnter();
    // After a relogin there is another proxy, which never counted this scene.
    uncount_ = {loading, [&loading] { loading.onExit(); }};
  }

  void onExit() override {
    uncount_();
    LoadingScreenBase::onExit();
  }

 private:
  Callback<> uncount_;
};

class ComLoadingScene final : public View<NoArgs, LoadingSceneBase> {
  void startView() override {
    // The bar follows the percentages sent by whoever does the loading. This scene opens no other
    // view itself, unlike LoadingScene.
    mediator("ComLoadingMediator").on(NOTI_LOADING_PROGRESS_CHANGE, [this](double percent) {
      updateProgress(percent);
    });
    showWithScene();
  }
};

class LoadingScene final : public View<LoadingSceneArgs, LoadingSceneBase> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "loading/Loading.csb", .singleton = true, .full_screen = true, .is_loading_scene = true};

 private:
  static constexpr double DEFAULT_TIMEOUT = 1;

  void startView(const LoadingSceneArgs& args) override {
    args_ = args;
    showWithScene();
    tick_ = scheduler().everyFrame(*this, [this](double dt) { advance(dt); });
  }

  void onExit() override {
    // Stops the ticks if the scene is left before the bar is full, so that next_view isn't opened
    // from a scene already gone.
    tick_.cancel();
    LoadingSceneBase::onExit();
  }

  void advance(double dt) {
    // True on the first tick, before any time is added, so the layers are closed once the scene is
    // up.
    if (elapsed_ == 0) retrieveUIManagerProxy().closeAllLayer();
    elapsed_ += dt;
    // Half of the timeout gives 50, and a fraction is rounded up: 1.6 becomes 2.
    updateProgress(std::ceil(elapsed_ * 100 / DEFAULT_TIMEOUT));
    if (elapsed_ < DEFAULT_TIMEOUT) return;
    // Cancelled before the move to the next view, so that a further frame can't open it twice.
    tick_.cancel();
    // next_view is the fallback: it opens if no resume was asked for, or if popUIState reports
    // that it restored nothing.
    if (!args_.resume || !retrieveUIManagerProxy().popUIState()) openView(args_.next_view);
  }

  LoadingSceneArgs args_;
  Timer tick_;
  double elapsed_ = 0;
};

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<ComLoadingScene>(COM_LOADING_SCENE);
  views.add<LoadingScene>(LOADING_SCENE, nullptr);
}

}  // namespace tarvo::loading
