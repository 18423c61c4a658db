// The hero battle's scene: the battle under the switch that lets the engine play the player's cards.
#include <gmock/gmock.h>

#include "base/resources.h"
#include "engine/director.h"
#include "models/fight/battle_proxy.h"
#include "models/hero_battle/routes.h"
#include "tests/support/engine/stage.h"
#include "ui/view_registry.h"
#include "views/fight/sample_fights.h"
#include "views/hero_battle/hero_battle_views.h"

namespace tarvo::hero_battle {
namespace {

class HeroBattleFight : public test::StageTest {
 protected:
  HeroBattleFight() {
    resources().setWritablePath(files_.path());
    registerFightScene(viewRegistry());
  }

  void open() {
    fight_ = retrieveBattleProxy().loadFight(fight::sampleFightParams(MODE_PVE, {1, 6, 52}));
    scene_ = viewRegistry().newUIView(HERO_BATTLE_FIGHT_SCENE.path);
    scene_->startWith(std::any(FightArgs{fight_}));
    director().advance(1);
  }

  // The band that says that the fight plays itself, and its switch.
  std::pair<Rect, Rect> autoBoxes() const {
    return {scene_->find("Panel_auto_fight")->worldBox(), scene_->find("Button_auto_fight")->worldBox()};
  }

  FightPtr fight_;
  std::shared_ptr<ViewBase> scene_;
};

// The band spans the window's middle and the switch keeps to its corner whatever shape the window takes after the
// battle opened, where both kept the places of the first window, off-centre or past a narrower window's edge.
TEST_F(HeroBattleFight, TheAutoBandAndSwitchFollowAWindowOfANewShape) {
  director().setDesignResolution({1200, 720}, fitPolicyFor);
  const std::array shapes{Size{1920, 1080}, Size{960, 640}, Size{1200, 720}, Size{1350, 560}};
  std::vector<std::pair<Rect, Rect>> fresh;
  for (const Size frame : shapes) {
    director().setFrameSize(frame);
    open();
    fresh.push_back(autoBoxes());
  }
  director().setFrameSize({1350, 560});
  open();
  for (size_t index = 0; index < shapes.size(); ++index) {
    director().handle(ResizeEvent{shapes[index]});
    director().advance(0.1);
    const auto [band, button] = autoBoxes();
    const Size window = director().visibleSize();
    EXPECT_NEAR(band.center().x, window.width / 2, 1) << shapes[index].width << "x" << shapes[index].height;
    EXPECT_EQ(band, fresh[index].first) << shapes[index].width << "x" << shapes[index].height;
    EXPECT_EQ(button, fresh[index].second) << shapes[index].width << "x" << shapes[index].height;
  }
}

}  // namespace
}  // namespace tarvo::hero_battle
