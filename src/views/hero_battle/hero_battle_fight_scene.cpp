// The hero battle's scene with the automatic fight: the normal card battle under a switch that lets the engine play
// the player's cards. The switch is kept between battles.
#include "battle/match/battle_view.h"
#include "models/hero_battle/routes.h"
#include "platform/settings_store.h"
#include "ui/lists/hosted.h"
#include "ui/view_registry.h"
#include "views/fight/hud/status_widgets.h"
#include "views/fight/normal_fight_scene.h"
#include "views/fight/sample_fights.h"
#include "views/hero_battle/hero_battle_views.h"

namespace tarvo::hero_battle {
namespace {

constexpr std::string_view AUTO_FIGHT_KEY = "hero_fight_auto";
constexpr int AUTO_FIGHT_Z = 80;

class HeroBattleFightScene final : public fight::NormalFightScene {
 public:
  void startView(const FightArgs& args) override {
    NormalFightScene::startView(args);
    auto layer = makeView<fight::AutoFightComponentLayer>({.size = ui_layer_->size()}, door());
    auto_fight_ = layer.get();
    ui_layer_->addChild(layer, AUTO_FIGHT_Z);
    // It spans the battle's layer and follows it when the window changes its shape.
    fillParent(*auto_fight_);
    loaded_auto_ = settingsStore().getBool(std::string(AUTO_FIGHT_KEY), false);
    auto_fight_->setAutoFightEnabled(loaded_auto_);
  }

 protected:
  void onExit() override {
    NormalFightScene::onExit();
    if (auto_fight_ && auto_fight_->isAutoFight() != loaded_auto_) {
      settingsStore().setBool(std::string(AUTO_FIGHT_KEY), auto_fight_->isAutoFight());
    }
  }

 private:
  fight::AutoFightComponentLayer* auto_fight_ = nullptr;
  bool loaded_auto_ = false;
};

}  // namespace

void registerFightScene(ViewRegistry& views) {
  views.add<HeroBattleFightScene>(HERO_BATTLE_FIGHT_SCENE, [] { return fight::sampleFight(MODE_PVE); });
}

}  // namespace tarvo::hero_battle
