#include "views/fight/fight_layers.h"
#include "battle/match/battle_view_parts.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/time_text.h"
#include "engine/picture.h"
#include "frame/sound_manager.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/notifications.h"
#include "models/screens/ui_manager_proxy.h"
#include "ui/art_files.h"
#include "ui/cards/deck_cell.h"
#include "ui/view_registry.h"
#include "views/fight/result/result_layers.h"
#include "views/fight/sample_fights.h"

namespace tarvo::fight {
namespace {

using namespace NotificationName;

// The battle so far, as the victory screen and the pause box tell it.
struct BattleSummary {
  std::string time;
  int cards = 0;
  long damage = 0;
};

BattleSummary summaryOf(const Fight& fight) {
  const BattleView view = fight.view();
  double damage = 0;
  for (const auto& [id, entry] : view.statistics().table(view.localCamp(), Statistic::HIT)) damage += entry.value;
  return {.time = utils::battleClock(view.timeElapsed()),
          .cards = fight.totalPickCard(view.localCamp()),
          .damage = std::lround(std::abs(damage))};
}

// The two sides face each other while the battle counts down beneath. It takes no touches.
class FightBeganLayer final : public View<FightArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/FightBeganLayer.csb", .full_screen = true};

 private:
  void startView(const FightArgs& args) override {
    const BattleView view = args.fight->view();
    const BattleParams& battle = view.params();
    const PerCamp<PlayerDesc> sides = battle.record_input ? PerCamp<PlayerDesc>{battle.record_input->sides.player.desc,
                                                                                battle.record_input->sides.enemy.desc}
                                                          : PerCamp<PlayerDesc>{battle.player_desc, battle.enemy_desc};
    const bool ranked = view.mode() == MODE_ARENA && !view.isTrialArena();
    showSide(1, sides[view.localCamp()], ranked);
    showSide(2, sides[-view.localCamp()], ranked);
    keepPortraitsOnWindow();
    showWithLayer();
    timeline().play("action", *this, [this] { close(); });
  }

  void onSizeChanged() override {
    View::onSizeChanged();
    keepPortraitsOnWindow();
  }

  // The two sides, laid out for the design's width, come closer and smaller on a window narrower than they need, so
  // that neither lord's portrait is cut at its edge.
  void keepPortraitsOnWindow() {
    constexpr double SIDES_WIDTH = 1240;  // both portraits' outer edges, with a margin
    if (Node* sides = tryGet("Node_sides")) sides->setScale(std::min(1.0, width() / SIDES_WIDTH));
    keepTipsAboveFlags();
  }

  // A message that comes while the sides face each other, as a first attempt's wave, rises from above the higher
  // flag, where the battle's own place for it lies across the rival's name; a window too short for it keeps the
  // message on the window all the same.
  void keepTipsAboveFlags() {
    constexpr double CLEARANCE = 40;  // half a message's height and the drop it pops in from
    constexpr double RISE = 95;       // how far it rises while it is read, and its upper half
    Node* place = tryGet("Node_Tips");
    if (!place) return;
    const double flags_top = toLocal({0, get("Panel_side_2").worldBox().top()}).y;
    place->setPosition({width() / 2, std::min(flags_top + CLEARANCE, height() - RISE)});
  }

  void showSide(int side, const PlayerDesc& desc, bool ranked) {
    const auto named = [side](std::string_view prefix) { return fmt::format("{}_{}", prefix, side); };
    get<Text>(named("Text_name")).setText(desc.nick);
    get<Text>(named("Text_lv")).setText(desc.level > 0 ? tr("UNIT_LEVEL", desc.level) : "");
    // Ranks count from 1: a side without one, as a union war's cell, shows none rather than "Rank 0".
    const bool rank_shown = ranked && desc.score > 0;
    get<Text>(named("Text_score")).setText(desc.score);
    get(named("Text_score")).setVisible(rank_shown);
    get(named("Label_rank")).setVisible(rank_shown);
    const std::string head = utils::getResourcePath(desc.icon + "_big.png", ART_TYPE::HERO_ICON_BIG);
    if (pictures().has(head)) get<Image>(named("head_icon")).setImage(head);
  }
};

class FightPauseLayer final : public DialogView<FightArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/FightPauseLayer.csb", .singleton = true, .full_screen = true};

  bool close() override {
    sendNotification(NOTI_BATTLE_RESUME);
    dismiss();
    return true;
  }

 private:
  void onCreate() override {
    closeOnTap({"Button_Close", "Button_Continue"});
    onTap("Button_Exit", [this] { exitClick(); });
    mediator("FightPauseMediator").on(NOTI_CLOSE_FIGHT_PAUSE, [this] { closeWhenOpened(); });
  }

  // What a retreat would give up is told before it is chosen: the retreat itself leaves at once.
  void startView(const FightArgs& args) override {
    fight_ = args.fight;
    if (fight_) {
      const BattleSummary summary = summaryOf(*fight_);
      get<Text>("Text_time").setText(summary.time);
      get<Text>("Text_cards").setText(summary.cards);
      get<Text>("Text_damage").setText(summary.damage);
    }
    showWithLayer();
  }

  void exitClick() {
    soundManager().playBgMusic("castle_music.mp3");
    fight_ && fight_->params.fight_pause_cb ? fight_->params.fight_pause_cb(*fight_) : leaveFight();
    retrieveUIManagerProxy().closeAllLayer();
  }

  FightPtr fight_;
};

class FightWinLayer final : public View<FightResultArgs, FightWinBaseLayer> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "fight/result/FightWinLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    FightWinBaseLayer::onCreate();
    onTap("Button_Confirm", [this] { leave(); });
    onTap("Button_Retry", [this] { args_.again_func_cb(); });
  }

  void startView(const FightResultArgs& args) override {
    args_ = args;
    get("Button_Retry").setVisible(static_cast<bool>(args.again_func_cb));
    if (const FightPtr fight = retrieveBattleProxy().loadedFight()) showSummary(*fight);
    showWithLayer();
    playResult({.town_music_on_leave = false});
  }

  // The victory plays its opening whole; a touch after it skips the counting, and the next one leaves.
  bool canSkip() const override { return startEnded(); }

  void showSummary(const Fight& fight) {
    const BattleSummary summary = summaryOf(fight);
    get<Text>("Text_time").setText(summary.time);
    addCountUp(get<Text>("Text_cards"), summary.cards);
    addCountUp(get<Text>("Text_damage"), summary.damage);
  }

  void leave() override {
    leaveFight(args_.next_view, args_.resume);
    close();
  }

  FightResultArgs args_;
};

// A placed unit of the defence editor.
class UnitDetailLayer final : public DialogView<UnitDetailArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/UnitDetailScene.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override { closeOnTap({"Panel_Bg", "Button_Close"}); }
  Node* getOpenAnimTarget() override { return tryGet("Panel_Dlg"); }

  void startView(const UnitDetailArgs& args) override {
    if (!args.unit) return;
    Node& holder = get("Panel_Card");
    auto& cell = holder.add<DeckCell>();
    cell.setPosition(holder.center());
    cell.updateViewByUnit(args.unit);
    cell.setStarVisiable(true);
    cell.setStar();

    const BaseProperty& base = args.unit->baseProperty();
    const std::pair<std::string_view, double> values[]{{"Text_Star", args.unit->star},
                                                       {"Text_Ext", args.unit->exclusive_lv},
                                                       {"Text_Hp", base.hp},
                                                       {"Text_Arm", base.arm},
                                                       {"Text_Crit", base.crit_chance},
                                                       {"Text_Hit", base.hit},
                                                       {"Text_Attack", base.ad},
                                                       {"Text_Armp", base.armp},
                                                       {"Text_CritResist", base.crit_resist},
                                                       {"Text_Dodge", base.dodge}};
    for (const auto& [name, value] : values) get<Text>(name).setText(plainNumber(value));
    showWithLayer();
  }
};

}  // namespace

void registerLayers(ViewRegistry& views) {
  views.add<FightBeganLayer>(FIGHT_BEGAN_LAYER, [] { return sampleFight(MODE_ARENA); });
  views.add<FightPauseLayer>(FIGHT_PAUSE_LAYER);
  views.add<FightWinLayer>(FIGHT_WIN_LAYER);
  views.add<FightLoseLayer>(FIGHT_LOSE_LAYER);
  views.add<UnitDetailLayer>(UNIT_DETAIL_LAYER, [] {
    return UnitDetailArgs{UnitData::initializeByLevel(configReader(), 2, {.level = 30, .star = 7, .gradation_lv = 5})};
  });
}

}  // namespace tarvo::fight
