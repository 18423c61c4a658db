// The screens after an arena fight: the place before and after it, counting to the new one, and the honour earned.
#include "engine/widgets/text.h"
#include "models/arena/arena_proxy.h"
#include "models/arena/routes.h"
#include "views/arena/arena_parts.h"
#include "views/arena/arena_views.h"
#include "views/fight/result/result_layers.h"

namespace tarvo::arena {
namespace {

std::vector<PlaceChange> places(const ArenaResultArgs& args) {
  return {{.old_text = "Text_score_old", .new_text = "Text_score_new", .from = args.oldrank, .to = args.rank}};
}

}  // namespace

class ArenaFightWinLayer final : public View<ArenaResultArgs, CountsAtEvents<fight::FightWinBaseLayer>> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/result/ArenaWinLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    CountsAtEvents::onCreate();
    onTap("Button_ok", [this] { leave(); });
    onTap("Button_share", [] {});  // a fight has nothing to share to
  }

  void startView(const ArenaResultArgs& args) override {
    countAtEvents(fillResult(*this, places(args), args.honor, true), {"showrank", "showaward"});
    showVictoryLights(*this);
    showWithLayer();
    playResult({.win = true, .count_after_start = false});
  }

  void leave() override {
    close();
    retrieveArenaProxy().reqArenaLayerInfo();
  }
};

class ArenaFightLoseLayer final : public View<ArenaResultArgs, CountsAtEvents<fight::ResultScreen>> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/result/ArenaLoseLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    CountsAtEvents::onCreate();
    onTap("Button_ok", [this] { leave(); });
    onTap("Button_share", [] {});  // a fight has nothing to share to
  }

  // The new place shows at once, then falls back to half and counts up to it again.
  void startView(const ArenaResultArgs& args) override {
    countAtEvents(fillResult(*this, places(args), args.honor, false), {"showrank", "showaward"});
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
