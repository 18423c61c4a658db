// The victory screen of a trial fight, which the starter map's duel shows as well.
#include "views/trial/trial_views.h"
#include "battle/match/battle_view.h"
#include "config/client_localize.h"
#include "config/time_text.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/fight/battle_proxy.h"
#include "models/trial/notifications.h"
#include "models/trial/routes.h"
#include "models/trial/trial_proxy.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/fight/result/result_layers.h"
#include "views/fight/result/result_screen.h"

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
    if (fight) get<Text>("Text_time").setText(utils::battleClock(fight->view().timeElapsed()));
  }

  void leave() override {
    fight::leaveFight(args_.next_view, args_.resume);
    close();
  }

  TrialResultArgs args_;
};

// The defeat: the advice to grow stronger, which leads nowhere, and the statistics. Confirm, or a tap once the
// banner has landed, leads on through the loading scene; a trial fight is never retried.
class TrialFightLoseLayer final : public View<TrialResultArgs, fight::ResultScreen> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/result/FightLoseLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    ResultScreen::onCreate();
    onTap("Button_Confirm", [this] { leave(); });
  }

  void startView(const TrialResultArgs& args) override {
    args_ = args;
    get("Button_Retry").setVisible(false);
    showWithLayer();
    playResult({.win = false, .start = "action"});
  }

  std::string_view skipArea() const override { return "UI_Layer"; }

  void leave() override {
    fight::leaveFight(args_.next_view, args_.resume);
    close();
  }

  TrialResultArgs args_;
};

constexpr int TRIAL_CARD = 4;

// The portal's card says whether a reset waits, or whether the ladder is cleared.
Counter portalCounter() {
  const TrialProxy& trial = retrieveTrialProxy();
  if (trial.timesReset() > 0) return {.text = tr("PORTAL_CAN_RESET"), .tone = Counter::Tone::GOOD, .red = true};
  if (trial.isPassAllTrial()) return {.text = tr("PORTAL_PASS")};
  return {.text = tr("PORTAL_NOT_PASS"), .red = true};
}

bool portalMark() {
  const TrialProxy& trial = retrieveTrialProxy();
  return trial.isOpenTrialSys() && trial.dataReady() && (trial.timesReset() > 0 || !trial.isPassAllTrial());
}

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<TrialFightWinLayer>(TRIAL_FIGHT_WIN_LAYER);
  views.add<TrialFightLoseLayer>(TRIAL_FIGHT_LOSE_LAYER);
  registerTrialScene(views);
  registerTrialInfoLayer(views);
  registerTrialFightScene(views);
  const std::vector<Subscription> changed = {changedBy(NOTI_TRIAL_INFO_CHANGE), changedBy(NOTI_TRIAL_TIMES_CHANGE),
                                             changedBy(NOTI_TRIAL_RESET)};
  declareFeature(
      "trial",
      {.gate = [] { return retrieveTrialProxy().isOpenTrialSys(); },
       .openers = {{.entry = EntryPoint::PORTAL,
                    .card = TRIAL_CARD,
                    .open = [] { retrieveTrialProxy().reqFetchData(); },
                    .level = [] { return retrieveTrialProxy().openLevel(); },
                    .counter = portalCounter,
                    .changed_by = changed}},
       .red_dots = {{.entry = EntryPoint::PORTAL, .card = TRIAL_CARD, .lit = portalMark, .changed_by = changed}},
       .town_fetch = [] { retrieveTrialProxy().tryReqFetchData(); }});
}

}  // namespace tarvo::trial
