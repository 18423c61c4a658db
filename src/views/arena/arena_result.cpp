// The screens after an arena fight: the place before and after it, counting to the new one, and the honour earned.
#include "engine/widgets/text.h"
#include "models/arena/arena_proxy.h"
#include "models/arena/routes.h"
#include "views/arena/arena_parts.h"
#include "views/arena/arena_views.h"
#include "views/fight/result/result_layers.h"

namespace tarvo::arena {

class ArenaFightWinLayer final : public View<ArenaResultArgs, fight::FightWinBaseLayer> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/result/ArenaWinLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    FightWinBaseLayer::onCreate();
    onTap("Button_ok", [this] { leave(); });
  }

  void startView(const ArenaResultArgs& args) override {
    get<Text>("Text_score_old").setText(args.oldrank);
    get<Text>("Text_score_new").setText(args.oldrank);
    auto& award = get<Text>("Text_award");
    award.setText("+0");
    colourHonour(award, args.honor);
    addCountUp(get<Text>("Text_score_new"), placeWonRoll(args.oldrank, args.rank));
    addCountUp(award, honourRoll(args.honor));
    showVictoryLights(*this);
    timeline().onEvent("showrank", *this, [this] { startCountUps(); });
    showWithLayer();
    playResult({.win = true, .count_after_start = false});
  }

  void leave() override {
    close();
    retrieveArenaProxy().reqArenaLayerInfo();
  }
};

class ArenaFightLoseLayer final : public View<ArenaResultArgs, fight::ResultScreen> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/result/ArenaLoseLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    ResultScreen::onCreate();
    onTap("Button_ok", [this] { leave(); });
  }

  // The new place shows at once, then falls back to half and counts up to it again.
  void startView(const ArenaResultArgs& args) override {
    get<Text>("Text_score_old").setText(args.oldrank);
    get<Text>("Text_score_new").setText(args.rank);
    auto& award = get<Text>("Text_award");
    award.setText(fmt::format("+{}", args.honor));
    colourHonour(award, args.honor);
    addCountUp(get<Text>("Text_score_new"), placeLostRoll(args.rank));
    addCountUp(award, honourRoll(args.honor));
    timeline().onEvent("showrank", *this, [this] { startCountUps(); });
    showWithLayer();
    playResult({.win = false, .start = "action", .repeat = "", .count_after_start = false});
  }

  void leave() override {
    close();
    retrieveArenaProxy().reqArenaLayerInfo();
  }
};

void registerArenaResults(ViewRegistry& views) {
  views.add<ArenaFightWinLayer>(ARENA_FIGHT_WIN_LAYER,
                                [] { return ArenaResultArgs{.oldrank = 37, .rank = 12, .honor = 30}; });
  views.add<ArenaFightLoseLayer>(ARENA_FIGHT_LOSE_LAYER,
                                 [] { return ArenaResultArgs{.oldrank = 37, .rank = 37, .honor = 10}; });
}

}  // namespace tarvo::arena
