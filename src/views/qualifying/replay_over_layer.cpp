// Over a finished replay: both players with the winner's laurel, and again, exit and the statistics.
#include <fmt/format.h>

#include "config/art_constants.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/fight.h"
#include "models/fight/record_loading.h"
#include "models/home/routes.h"
#include "models/loading/routes.h"
#include "models/master_arena/master_arena_manager_proxy.h"
#include "ui/art_files.h"
#include "ui/player_heads.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/fight/result/result_layers.h"
#include "views/qualifying/qualifying_views.h"

namespace tarvo::qualifying {
namespace {

// Shown with the result as the viewing side saw it. The arguments are kept for the buttons, which
// need to know whether a master arena set was played and where to go back to.
class ReplayOverLayer final : public View<ReplayOverArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "rank_arena/ReplayOverLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    onTap("Button_Again", [this] { againClick(); });
    onTap("Button_Exit", [this] { exitClick(); });
    onTap("Button_static", [this] { statClick(); });
  }

  void startView(const ReplayOverArgs& args) override {
    args_ = args;
    // The players come from the record of the fight still loaded. Without a fight or its record
    // both sides keep the layout's look, and the buttons still work.
    if (const FightPtr fight = retrieveBattleProxy().loadedFight(); fight && fight->params.battle.record_input) {
      const RecordData& record = *fight->params.battle.record_input;
      showSide(1, record.viewingSide().desc, args.result);
      // The other side gets the opposite result, so exactly one laurel shows when both sides have
      // a description.
      showSide(2, record.otherSide().desc, !args.result);
    }
    showWithLayer();
  }

  // A side without a description keeps the layout's look, its flag too.
  void showSide(int side, const PlayerDesc& desc, bool won) {
    // Either a uid or a name is enough to count as a description.
    if (desc.uid == 0 && desc.nick.empty()) return;
    get(fmt::format("sprite_flag{}", side)).setVisible(won);
    get<Text>(fmt::format("Text_name{}", side)).setText(desc.nick);
    if (!desc.icon.empty()) {
      utils::setSprite(get<Image>(fmt::format("sprite_icon{}", side)), desc.icon + "_icon", ART_TYPE::HERO_ICON_SMALL);
    }
    utils::setHeadFrameSprite(get<Image>(fmt::format("Sprite_head_frame_{}", side)), desc.image);
  }

  // A record set plays again from its first match.
  void againClick() {
    // Read before close, since args_ belongs to the view and must not be relied on once it is
    // closed.
    const bool master = args_.is_master_arena;
    close();
    if (master) return retrieveMasterArenaManagerProxy().playLastRecord();
    replayLastRecord();
  }

  void exitClick() {
    // Copied out before close for the same reason as in againClick.
    const Callback<> back = args_.fight_pause_cb;
    close();
    // The last fight's data is dropped before either way out, so neither the callback nor the home
    // scene finds it still set.
    retrieveBattleProxy().setLastFightData(std::nullopt);
    // A caller that gave a callback decides where to go; otherwise the loading scene leads home.
    if (back) return back();
    openView(LOADING_SCENE, {HOME_SCENE.with()});
  }

  // A master arena set has statistics over several matches and a layer of its own; a single fight
  // opens the usual one. This view stays open beneath.
  void statClick() {
    if (!args_.is_master_arena) return fight::openFightStatistics();
    openView(MULTI_FIGHT_STAT_LAYER, {.stat_info = retrieveMasterArenaManagerProxy().matchsStatics()});
  }

  ReplayOverArgs args_;
};

}  // namespace

void registerReplayOver(ViewRegistry& views) {
  views.add<ReplayOverLayer>(REPLAY_OVER_LAYER, [] { return ReplayOverArgs{.result = true}; });
}

}  // namespace tarvo::qualifying
