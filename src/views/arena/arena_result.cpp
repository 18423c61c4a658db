// The screens after an arena fight: the place before and after it, counting to the new one, and the honour earned.
#include <cmath>

#include "base/color.h"
#include "engine/widgets/text.h"
#include "models/arena/arena_proxy.h"
#include "models/arena/routes.h"
#include "ui/timeline_node.h"
#include "views/arena/arena_views.h"
#include "views/fight/result/result_layers.h"

namespace tarvo::arena {
namespace {

// At least 0.2 a frame, keeping its sign: a better place counts down.
double stepOver(double distance, int frames) {
  const double step = distance / frames;
  return std::abs(step) < 0.2 ? std::copysign(0.2, distance == 0 ? 1.0 : distance) : step;
}

void colourAward(Text& award, int honor) {
  award.setTextColor(honor > 0 ? Color{0, 255, 0} : honor < 0 ? Color{255, 0, 0} : Color{128, 128, 128});
}

}  // namespace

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
    colourAward(award, args.honor);
    addCountUp(get<Text>("Text_score_new"),
               {.from = double(args.oldrank), .to = double(args.rank), .step = stepOver(args.rank - args.oldrank, 30)});
    addCountUp(award, {.from = 0, .to = double(args.honor), .format = "+%d", .step = stepOver(args.honor, 12)});
    timeline().onEvent("showdd", *this, [this] {
      TimelineNode::create(get("Node_dd"), {}, "fight/result/sl_diandian.csb").play("action", true);
      Node& left = get("Panel_Left");
      TimelineNode::create(left, left.size().center(), "fight/result/ResWinLayer_0.csb").play("action", true);
    });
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
    colourAward(award, args.honor);
    const double half = std::floor(args.rank / 2.0);
    addCountUp(get<Text>("Text_score_new"),
               {.from = half, .to = double(args.rank), .step = std::max((args.rank - half) / 15, 0.2)});
    addCountUp(award, {.from = 0, .to = double(args.honor), .format = "+%d", .step = stepOver(args.honor, 12)});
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
