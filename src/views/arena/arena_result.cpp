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

// The places count from the timeline's "showrank" and the honour from its "showaward", each label showing its first
// text until then; a skip before them shows where they end.
template <class Base>
class CountsAtEvents : public Base {
 protected:
  void countAtEvents(std::vector<ResultCount> counts) {
    award_ = counts.back();
    counts.pop_back();
    places_ = std::move(counts);
    this->timeline().onEvent("showrank", *this, [this] {
      for (const ResultCount& count : std::exchange(places_, {})) this->addCountUp(*count.label, count.roll);
      this->startCountUps();
    });
    this->timeline().onEvent("showaward", *this, [this] {
      if (const auto award = std::exchange(award_, std::nullopt)) this->addCountUp(*award->label, award->roll, false);
      this->startCountUps();
    });
  }

  void onSkip() override {
    for (const ResultCount& count : std::exchange(places_, {})) count.label->setText(count.roll.format(count.roll.to));
    if (const auto award = std::exchange(award_, std::nullopt))
      award->label->setText(award->roll.format(award->roll.to));
  }

 private:
  std::vector<ResultCount> places_;
  std::optional<ResultCount> award_;
};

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
    countAtEvents(fillResult(*this, places(args), args.honor, true));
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
    countAtEvents(fillResult(*this, places(args), args.honor, false));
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
