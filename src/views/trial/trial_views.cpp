// The victory screen of a trial fight, which the starter map's duel shows as well.
#include "config/time_text.h"
#include "engine/widgets/text.h"
#include "models/fight/battle_proxy.h"
#include "models/trial/routes.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/fight/result/result_layers.h"

namespace tarvo::trial {
namespace {

// The best hero on the left and the length of the fight on the right. Confirm, or a tap once the banner has landed,
// leads on through the loading scene.
class TrialFightWinLayer final : public View<TrialResultArgs, fight::FightWinBaseLayer> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/result/TrialFightWinLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    FightWinBaseLayer::onCreate();
    onTap("Button_Confirm", [this] { leave(); });
  }

  void startView(const TrialResultArgs& args) override {
    args_ = args;
    showSummary();
    showWithLayer();
    playResult({});
  }

  void showSummary() {
    const FightPtr fight = retrieveBattleProxy().loadedFight();
    get("Panel_Summary").setVisible(fight != nullptr);
    if (fight) get<Text>("Text_time").setText(utils::battleClock(fight->engine().timeElapsed()));
  }

  void leave() override {
    fight::leaveFight(args_.next_view, args_.resume);
    close();
  }

  TrialResultArgs args_;
};

}  // namespace

void registerViews(ViewRegistry& views) { views.add<TrialFightWinLayer>(TRIAL_FIGHT_WIN_LAYER); }

}  // namespace tarvo::trial
