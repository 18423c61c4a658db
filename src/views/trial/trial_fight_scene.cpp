// The trial's battle: the arena's line-up fight under a bar of the player's heroes, each with the health and energy
// it carries from fight to fight. A touch on a hero whose energy is full fires its ultimate; with the automatic fight
// on, the heroes fire them by themselves.
#include <algorithm>

#include "battle/match/battle_view_parts.h"
#include "battle/match/player_input.h"
#include "battle/unit/unit_data.h"
#include "config/client_localize.h"
#include "engine/widgets/button.h"
#include "models/fight/battle_proxy.h"
#include "models/trial/routes.h"
#include "models/trial/trial_proxy.h"
#include "platform/settings_store.h"
#include "ui/cards/deck_simple_cell.h"
#include "ui/dialogs/tips.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/lists/hosted.h"
#include "ui/puppets/effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/fight/normal_fight_scene.h"
#include "views/fight/sample_fights.h"
#include "views/trial/trial_views.h"

namespace tarvo::trial {
namespace {

// Keeps the hero bar in step with the battle. The scene's startView builds the bar and gives it
// one record for each deck card, with the state carried so far; update then passes it the player's
// units every frame, and only records that changed are written to the list. The list stays hidden
// until units are reported, because its order depends on their ultimates. A tap on a ready hero
// casts through castManualSkill, while the automatic mode is passed to the battle and saved when
// the bar exits.
constexpr std::string_view AUTO_FIGHT_KEY = "trial_fight_auto";
constexpr std::string_view ENERGY_PLAY_ANIM = "energy_play_anim";
constexpr Vec2 ENERGY_PLAY_AT{55, 81.5};
constexpr double POP_ABOVE = 10;
constexpr int HERO_BAR_Z = 80;

// False as well for no unit or a unit without an ultimate, so callers need no check of their own.
bool isTapFired(const BattleUnit* unit) {
  const Skill* ultimate = unit ? skillOf(unit->ultimate()) : nullptr;
  return ultimate && ultimate->trigger_type == SKL_TRIGGER_QTE_REPEAT;
}

class TrialFightHeroBar final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/TrialFightHeroBar.csb"};
  static constexpr double MAX_LENGHT = 900;
  static constexpr double CELL_WIDTH = TrialFightDeckSimpleCell::CELL_SIZE.width;
  static constexpr double STRIP_MARGIN = 30;
  static constexpr double STRIP_HEIGHT = 140;

  explicit TrialFightHeroBar(BattleEngine& door) : door_(door) {}

  void setData(std::vector<TrialHeroRecord> entries) {
    data_ = std::move(entries);
    updateList();
  }

  // Every frame, from the living units: a hero missing from the map has fallen and stays so.
  void updateHeroInfos(const std::map<int, CarriedState>& live) {
    for (int index = 0; index < std::ssize(data_); ++index) {
      TrialHeroRecord& entry = data_[index];
      const auto found = live.find(entry.id);
      // A unit still in the map with no health left counts as fallen too.
      const bool alive = found != live.end() && found->second.hp_ratio > 0;
      TrialHeroRecord now = entry;
      now.is_alive = alive;
      now.hp_ratio = alive ? found->second.hp_ratio : 0;
      now.energy = alive ? found->second.energy : 0;
      // Cleared with the fall, so the record does not hold on to a unit that has left the map.
      now.battle_unit = alive ? found->second.unit : nullptr;
      // This runs every frame; without the comparison each card would be set again each time.
      if (now.is_alive == entry.is_alive && now.hp_ratio == entry.hp_ratio && now.energy == entry.energy &&
          now.battle_unit == entry.battle_unit) {
        continue;
      }
      entry = now;
      // While a reload is due the list does not have these rows yet; reloadHeroList hands over the
      // whole of data_.
      if (!is_reload_hero_) list_->set(index, entry);
    }
    // An empty map does not end the wait: the order needs the units, and with none every hero
    // would count as not fired by touch.
    if (is_reload_hero_ && !live.empty()) reloadHeroList();
  }

  void setAutoFightEnabled(bool enabled) {
    // Stores the new value and compares the old one in a single step. A loaded setting of false
    // therefore changes nothing here, as false is also the initial value.
    if (std::exchange(auto_fight_, enabled) == enabled) return;
    get<Button>("Button_auto_fight").setBright(!enabled);
    get("Panel_auto_fight").setVisible(enabled);
    setAutoFight(door_, enabled);
    // This reaches the cells that exist now; the onUpdate handler in onCreate does the same for
    // cells as they are updated.
    list_->forEachCell([enabled](TrialFightDeckSimpleCell& cell, int) { cell.setOperableEnabled(!enabled); });
  }

 private:
  void onCreate() override {
    onTap("Button_auto_fight", [this] { autoFightClick(); });
    list_ = &utils::createComScrollListView<TrialFightDeckSimpleCell, TrialHeroRecord>(
        get("Panel_hero_bar"), ScrollDirection::HORIZONTAL, {.cell_size = TrialFightDeckSimpleCell::CELL_SIZE});
    list_->setCellName("TrialFightDeckSimpleCell");
    list_->onUpdate(*this, [this](TrialFightDeckSimpleCell& cell, const TrialHeroRecord&, int) {
      cell.setOperableEnabled(!auto_fight_);
    });
    list_->onTouch(*this, [this](TrialFightDeckSimpleCell& cell, const TrialHeroRecord&, int index) {
      // The list counts from 0, onClickHero and playFreeAnim from 1.
      onClickHero(cell, index + 1);
    });
    loaded_auto_ = settingsStore().getBool(std::string(AUTO_FIGHT_KEY), false);
    // Must follow the creation of the list, whose cells setAutoFightEnabled walks through.
    setAutoFightEnabled(loaded_auto_);
  }

  void onExit() override {
    ViewBase::onExit();
    // Compared with the loaded value, so switching on and off again writes nothing.
    if (auto_fight_ != loaded_auto_) settingsStore().setBool(std::string(AUTO_FIGHT_KEY), auto_fight_);
  }

  void autoFightClick() { setAutoFightEnabled(!auto_fight_); }

  // The strip is as wide as its heroes up to the widest; only a strip cut short scrolls with a bounce.
  void updateList() {
    // If cells were 100 wide, five heroes would want 530 and get it; ten would want 1030, be cut
    // to 900 and scroll within the 870 left after the margin.
    const double wanted = std::ssize(data_) * CELL_WIDTH + STRIP_MARGIN;
    const double width = std::min(wanted, MAX_LENGHT);
    Node& strip = get("Panel_hero_info");
    strip.setSize({width, STRIP_HEIGHT});
    Node& holder = get("Panel_hero_bar");
    holder.setSize({width - STRIP_MARGIN, holder.height()});
    list_->getTableView().setSize(holder.size());
    list_->setBounceable(wanted > MAX_LENGHT);
    // Hidden until reloadHeroList has sorted the rows; the flag below makes updateHeroInfos call
    // it.
    list_->getTableView().setVisible(false);
    is_reload_hero_ = true;
  }

  // Once the units stand on the field: the heroes fired by a touch first, then by card id.
  void reloadHeroList() {
    is_reload_hero_ = false;
    // Works only after updateHeroInfos has filled in battle_unit. A hero without a unit counts as
    // not fired by touch and sorts behind those that are.
    for (TrialHeroRecord& entry : data_) entry.is_qte = isTapFired(entry.battle_unit);
    std::ranges::stable_sort(data_, [](const TrialHeroRecord& a, const TrialHeroRecord& b) {
      if (a.is_qte != b.is_qte) return a.is_qte;
      return a.id < b.id;
    });
    // Reloaded after the sort so that a row's index is also its index in data_, which the taps and
    // the updates rely on.
    list_->reload(data_);
    list_->getTableView().setVisible(true);
  }

  void onClickHero(TrialFightDeckSimpleCell& cell, int index) {
    if (index < 1 || index > std::ssize(data_)) return;
    if (auto_fight_) {
      // The middle of the card's top edge, turned into the bar's coordinates because the text is
      // attached to the bar and not to the card.
      const Vec2 top = toLocal(cell.toWorld({cell.width() / 2, cell.height() + POP_ABOVE}));
      utils::createPopTextTimelineNode(tr("TRIAL_FIGHT_AUTO_FIGHT"), *this, top);
      return;
    }
    TrialHeroRecord& entry = data_[index - 1];
    // A record not yet updated counts as alive, but missing energy counts as 0, so it cannot fire.
    if (!entry.is_alive.value_or(true) || entry.energy.value_or(0) != CarriedState::FULL_ENERGY) return;
    entry.energy = 0;  // shown so until the next frame reads the unit again
    list_->set(index - 1, entry);
    // Looked up among the player's units by entity id; a null result ends the tap below.
    const BattleUnit* unit =
        entry.battle_unit ? BattleView(door_).units().findUnitByEntityId(CAMP_PLAYER, entry.battle_unit->entity_id)
                          : nullptr;
    const Skill* ultimate = unit ? skillOf(unit->ultimate()) : nullptr;
    if (!ultimate || ultimate->trigger_type != SKL_TRIGGER_QTE_REPEAT) return;
    const CastCheck check = castManualSkill(*ultimate);
    // A successful cast plays the burst on the card; a refused one shows its reason in a bubble at
    // the card's top right corner.
    if (check) return playFreeAnim(index);
    const PuppetPtr bubble = utils::createBubbleUp(tr(check.message));
    bubble->setPosition({cell.width(), cell.height()});
    cell.addChild(bubble, 1);
  }

  void playFreeAnim(int index) {
    // A row may have no cell at the moment, and then there is nothing to animate.
    if (TrialFightDeckSimpleCell* cell = list_->getCellByIndex(index - 1)) {
      cell->playElementAnim(ENERGY_PLAY_ANIM, {.res_path = "Effect/UItexiao/touxiang/touxiang_0.csb",
                                               .offset = ENERGY_PLAY_AT,
                                               .loop = false,
                                               .auto_remove = true});
    }
  }

  BattleEngine& door_;  // for the taps alone
  std::vector<TrialHeroRecord> data_;
  ComScrollListView<TrialFightDeckSimpleCell, TrialHeroRecord>* list_ = nullptr;
  bool auto_fight_ = false;
  bool loaded_auto_ = false;
  bool is_reload_hero_ = false;
};

class TrialFightScene final : public fight::NormalFightScene {
 public:
  void startView(const FightArgs& args) override {
    NormalFightScene::startView(args);
    enableRemoveTex(true);
    buildHeroList();
  }

 protected:
  void update(double dt) override {
    NormalFightScene::update(dt);
    // Runs after the base's update, so the bar shows this frame's state, and stops once the battle
    // is removed.
    if (hero_info_view_ && !battle().removed()) hero_info_view_->updateHeroInfos(battle().carriedStates(CAMP_PLAYER));
  }

 private:
  void buildHeroList() {
    auto bar = makeView<TrialFightHeroBar>({.size = ui_layer_->size()}, door());
    bar->setName("TrialFightHeroBar");
    // A plain pointer for the updates; the layer takes the shared one just below and keeps the bar
    // alive.
    hero_info_view_ = bar.get();
    ui_layer_->addChild(bar, HERO_BAR_Z);
    // The bar spans the battle's layer and follows it when the window changes its shape.
    fillParent(*hero_info_view_);
    const TrialProxy& trial = retrieveTrialProxy();
    std::vector<TrialHeroRecord> entries;
    for (const UnitData& card : params().battle.player.deck) {
      // A hero the proxy has no entry for starts with the default state.
      const TrialHpInfo carried = trial.getMineHeroInfo(card.id).value_or(TrialHpInfo{});
      entries.push_back({.id = card.id, .config = card.info, .hp_ratio = carried.hp_ratio, .energy = carried.energy});
    }
    hero_info_view_->setData(std::move(entries));
  }

  TrialFightHeroBar* hero_info_view_ = nullptr;
};

// A trial fight of the sample deck, its first two heroes wounded.
FightArgs sampleTrialFight() {
  FightParams params = fight::sampleFightParams(MODE_ARENA);
  params.battle.is_trial_arena = true;
  params.battle.trial_id = 1;
  params.game_speed_sys_name = "trial";
  // A reference, so the changes below land in params before it is moved into loadFight.
  std::vector<UnitData>& deck = params.battle.player.deck;
  if (deck.size() > 0) deck[0].variables.hp_ratio_realtime = 3000;
  if (deck.size() > 1) deck[1].variables.energy_realtime = 100;
  return {retrieveBattleProxy().loadFight(std::move(params))};
}

}  // namespace

void registerTrialFightScene(ViewRegistry& views) { views.add<TrialFightScene>(TRIAL_FIGHT_SCENE, sampleTrialFight); }

}  // namespace tarvo::trial
