// The first screen: it shows the hot update, and hands over to the game when that is done.
#include "config/client_localize.h"
#include "engine/director.h"
#include "frame/phone.h"
#include "frame/restart.h"
#include "models/debug/debug_proxy.h"
#include "models/update/game_loading_proxy.h"
#include "models/update/hot_update.h"
#include "models/update/routes.h"
#include "models/update/update_feature.h"
#include "ui/loading_screen_base.h"
#include "ui/secret_knock.h"
#include "ui/view_registry.h"

namespace tarvo::update {
namespace {

// HotUpdate does the work and this view mirrors it. Taps go in as calls on update_, its changed
// signal comes back through refresh(), and its finished signal asks for a restart.
class UpdateView final : public View<NoArgs, LoadingScreenBase> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "loading/HotUpdate.csb", .full_screen = true, .is_loading_scene = true};

 private:
  void onCreate() override {
    onTap("Button_Continue", [this] { update_.confirmDownload(); });
    onTap("Button_Exit", [] { director().quit(); });
    onTap("Button_openApp", [this] { update_.openStorePage(); });
    onTouches("Panel_Left", {.click = [this](const Touch&) { knock_.tapLeft(); }});
    onTouches("Panel_Right", {.click = [this](const Touch&) { panelRightClick(); }});
    update_.changed.connect(*this, [this] { refresh(); });
    update_.finished.connect(*this, requestRestart);
  }

  void startView() override {
    // The scene is emptied before this view is shown in it, so nothing of an earlier screen stays
    // around it. The update starts last, once the view is there to show its progress.
    runningScene().removeAllChildren();
    showWithScene();
    update_.start();
  }

  void onEnter() override {
    LoadingScreenBase::onEnter();
    utils::screenOn();
  }

  // The reverse of onEnter: the base class enters first and leaves last, and each screenOn() is
  // paired with a screenOff().
  void onExit() override {
    utils::screenOff();
    LoadingScreenBase::onExit();
  }

  // Redraws everything from update_ and keeps no copy, so it can run at any stage and as often as
  // needed.
  void refresh() {
    updateProgress(update_.percent());
    status_->setText(update_.statusText());
    speed_->setText(update_.speedText());
    version_->setText(tr("UPDATE_CLIENT_VERSION", retrieveGameLoadingProxy().getLongVersion()));
    size_->setText(update_.totalSizeText());
    // Both panels depend on the one stage, so at most one is visible; in every other stage both
    // are hidden.
    confirm_panel_->setVisible(update_.stage() == HotUpdate::Stage::CONFIRMING);
    open_app_panel_->setVisible(update_.stage() == HotUpdate::Stage::NEEDS_PACKAGE);
  }

  // Both side panels feed the same knock_, but only a tap on the right can complete it, so the
  // debug layer is opened from here alone.
  void panelRightClick() {
    if (knock_.tapRight()) openView(DEBUG_LAYER);
  }

  // Owned by the view, so the update object lives exactly as long as the screen that shows it.
  HotUpdate update_;
  SecretKnock knock_;
  Bound<Text> status_{this, "Txt_progress"};
  Bound<Text> speed_{this, "Txt_speed"};
  Bound<Text> version_{this, "Txt_version_client"};
  Bound<Text> size_{this, "Text_size"};
  Bound<Widget> confirm_panel_{this, "Panel_confirm"};
  Bound<Widget> open_app_panel_{this, "Panel_openapp"};
};

}  // namespace

// Not for the gallery: it would restart the client.
void registerViews(ViewRegistry& views) {
  views.add<UpdateView>(UPDATE_VIEW, nullptr);
  declareFeature("update", updateFeature());
}

}  // namespace tarvo::update
