// The screens after a best of three: both places before and after, counting to the new ones, the master coins
// gained, and the statistics of every match; the victory shows the best card of the whole round.
#include "engine/widgets/text.h"
#include "models/fight/routes.h"
#include "models/master_arena/ma_proxy.h"
#include "models/master_arena/master_arena_manager_proxy.h"
#include "models/master_arena/routes.h"
#include "views/arena/arena_parts.h"
#include "views/fight/result/result_layers.h"
#include "views/master_arena/ma_views.h"

namespace tarvo::master_arena {
namespace {

// The place on this server and on all.
std::vector<arena::PlaceChange> places(const MAResultArgs& args) {
  return {{.old_text = "Text_score_old1", .new_text = "Text_score_new1", .from = args.oldrank, .to = args.rank},
          {.old_text = "Text_score_old2", .new_text = "Text_score_new2", .from = args.oldgrank, .to = args.grank}};
}

const std::vector<std::string> COUNT_EVENTS{"showrank1", "showrank2", "showaward"};

void openSeriesStatistics() {
  openView(MULTI_FIGHT_STAT_LAYER, {.stat_info = retrieveMasterArenaManagerProxy().matchsStatics()});
}

}  // namespace

class MAFightWinLayer final : public View<MAResultArgs, arena::CountsAtEvents<fight::FightWinBaseLayer>> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/result/MAWinLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    CountsAtEvents::onCreate();
    onTap("Button_ok", [this] { leave(); });
    onTap("Button_Statistics", openSeriesStatistics);
    onTap("Button_share", [] {});  // a round has nothing to share to
  }

  void updateMvpHero() override {
    if (left_page_) left_page_->setMvpHeroID(bestCardOfMatches(retrieveMasterArenaManagerProxy().matchsStatics()));
  }

  void startView(const MAResultArgs& args) override {
    countAtEvents(arena::fillResult(*this, places(args), args.honor.value_or(0), true), COUNT_EVENTS);
    arena::showVictoryLights(*this);
    showWithLayer();
    playResult({.win = true, .count_after_start = false});
  }

  void leave() override {
    close();
    retrieveMAProxy().reqOpenArenaLayer();
  }
};

class MAFightLoseLayer final : public View<MAResultArgs, arena::CountsAtEvents<fight::ResultScreen>> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/result/MALoseLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    CountsAtEvents::onCreate();
    onTap("Button_ok", [this] { leave(); });
    onTap("Button_stat", openSeriesStatistics);
    onTap("Button_share", [] {});  // a round has nothing to share to
  }

  // The new places show at once, then fall back to half and count up to them again.
  void startView(const MAResultArgs& args) override {
    countAtEvents(arena::fillResult(*this, places(args), args.honor.value_or(0), false), COUNT_EVENTS);
    showWithLayer();
    playResult({.win = false, .start = "action", .repeat = "", .count_after_start = false});
  }

  void leave() override {
    close();
    retrieveMAProxy().reqOpenArenaLayer();
  }
};

void registerMAResults(ViewRegistry& views) {
  views.add<MAFightWinLayer>(MA_FIGHT_WIN_LAYER, [] {
    return MAResultArgs{.oldrank = 201, .rank = 150, .oldgrank = 1201, .grank = 1150, .honor = 40};
  });
  views.add<MAFightLoseLayer>(MA_FIGHT_LOSE_LAYER, [] {
    return MAResultArgs{.oldrank = 201, .rank = 201, .oldgrank = 1201, .grank = 1201, .honor = 10};
  });
}

}  // namespace tarvo::master_arena
