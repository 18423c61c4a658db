// The victory screen of a trial fight, which the starter map's duel shows as well.
#include "config/time_text.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/fight/battle_proxy.h"
#include "models/home/portal_proxy.h"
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

constexpr int TRIAL_CARD = 4;

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<TrialFightWinLayer>(TRIAL_FIGHT_WIN_LAYER);
  // TODO(trial): TrialProxy's opening through isOpenTrialSys and reqFetchData; the card's PORTAL_CAN_RESET,
  // PORTAL_PASS or PORTAL_NOT_PASS, and its portal mark: dataReady, and timesReset > 0 or not isPassAllTrial;
  // TrialProxy::tryReqFetchData on entering the town
  declareFeature("trial", {.openers = {{.entry = EntryPoint::PORTAL,
                                        .card = TRIAL_CARD,
                                        .open = [] { openView(TRIAL_SCENE); },
                                        .level = [] { return retrievePortalProxy().trialOpenLv(); }}}});
}

}  // namespace tarvo::trial
