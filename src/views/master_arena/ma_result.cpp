// The screens after a best of three: both places before and after, counting to the new ones, the master coins
// gained, and the statistics of every match; the victory shows the best card of the whole round.
#include <cmath>

#include "base/color.h"
#include "engine/widgets/text.h"
#include "models/fight/routes.h"
#include "models/master_arena/ma_proxy.h"
#include "models/master_arena/master_arena_manager_proxy.h"
#include "models/master_arena/routes.h"
#include "ui/timeline_node.h"
#include "views/fight/result/result_layers.h"
#include "views/master_arena/ma_views.h"

namespace tarvo::master_arena {
namespace {

double stepOver(double distance, int frames) {
  const double step = distance / frames;
  return std::abs(step) < 0.2 ? std::copysign(0.2, distance == 0 ? 1.0 : distance) : step;
}

void colourAward(Text& award, int coins) { award.setTextColor(coins > 0 ? Color{0, 255, 0} : Color{128, 128, 128}); }

void openSeriesStatistics() {
  openView(MULTI_FIGHT_STAT_LAYER, {.stat_info = retrieveMasterArenaManagerProxy().matchsStatics()});
}

// The player's card that dealt the most in one match of the round, summoned units left out.
std::optional<int> seriesMvp() {
  std::optional<int> best;
  double most = 0;
  for (const StatisticRecord& match : retrieveMasterArenaManagerProxy().matchsStatics()) {
    for (const auto& [entity, entry] : match[CAMP_PLAYER][static_cast<int>(Statistic::HIT)]) {
      if (entry.summoned || !entry.card || entry.card->unit_type != UNIT_TYPE_NORMAL) continue;
      if (!best || entry.value > most) {
        best = entry.card->id;
        most = entry.value;
      }
    }
  }
  return best;
}

}  // namespace

class MAFightWinLayer final : public View<MAResultArgs, fight::FightWinBaseLayer> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/result/MAWinLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    FightWinBaseLayer::onCreate();
    onTap("Button_ok", [this] { leave(); });
    onTap("Button_Statistics", openSeriesStatistics);
  }

  void updateMvpHero() override {
    if (left_page_) left_page_->setMvpHeroID(seriesMvp());
  }

  void startView(const MAResultArgs& args) override {
    const int coins = args.honor.value_or(0);
    for (const auto& [old_name, new_name, from, to] :
         {std::tuple{"Text_score_old1", "Text_score_new1", args.oldrank, args.rank},
          std::tuple{"Text_score_old2", "Text_score_new2", args.oldgrank, args.grank}}) {
      get<Text>(old_name).setText(from);
      get<Text>(new_name).setText(from);
      addCountUp(get<Text>(new_name), {.from = double(from), .to = double(to), .step = stepOver(to - from, 30)});
    }
    auto& award = get<Text>("Text_award");
    award.setText("+0");
    colourAward(award, coins);
    addCountUp(award, {.from = 0, .to = double(coins), .format = "+%d", .step = stepOver(coins, 12)});
    timeline().onEvent("showdd", *this, [this] {
      TimelineNode::create(get("Node_dd"), {}, "fight/result/sl_diandian.csb").play("action", true);
      Node& left = get("Panel_Left");
      TimelineNode::create(left, left.size().center(), "fight/result/ResWinLayer_0.csb").play("action", true);
    });
    timeline().onEvent("showrank1", *this, [this] { startCountUps(); });
    showWithLayer();
    playResult({.win = true, .count_after_start = false});
  }

  void leave() override {
    close();
    retrieveMAProxy().reqOpenArenaLayer();
  }
};

class MAFightLoseLayer final : public View<MAResultArgs, fight::ResultScreen> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/result/MALoseLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    ResultScreen::onCreate();
    onTap("Button_ok", [this] { leave(); });
    onTap("Button_stat", openSeriesStatistics);
  }

  // The new places show at once, then fall back to half and count up to them again.
  void startView(const MAResultArgs& args) override {
    const int coins = args.honor.value_or(0);
    for (const auto& [old_name, new_name, from, to] :
         {std::tuple{"Text_score_old1", "Text_score_new1", args.oldrank, args.rank},
          std::tuple{"Text_score_old2", "Text_score_new2", args.oldgrank, args.grank}}) {
      get<Text>(old_name).setText(from);
      get<Text>(new_name).setText(to);
      const double half = std::floor(to / 2.0);
      addCountUp(get<Text>(new_name), {.from = half, .to = double(to), .step = std::max((to - half) / 15, 0.2)});
    }
    auto& award = get<Text>("Text_award");
    award.setText(fmt::format("+{}", coins));
    colourAward(award, coins);
    addCountUp(award, {.from = 0, .to = double(coins), .format = "+%d", .step = stepOver(coins, 12)});
    timeline().onEvent("showrank1", *this, [this] { startCountUps(); });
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
