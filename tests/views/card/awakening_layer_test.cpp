// The preview of a hero's awakened form, and the lord's tips that a press on its icons shows.
#include "engine/director.h"
#include "engine/input.h"
#include "models/deck/routes.h"
#include "tests/support/engine/stage.h"
#include "ui/cards/laird_previews.h"
#include "ui/view_registry.h"
#include "views/card/card_views.h"

namespace tarvo {
namespace {

// Opens the awakened-hero preview on a test stage and drives two touch points over its two lord
// icons. The fixture registers the layers before the route is opened, and a helper counts the tips
// under the preview after each touch event.
constexpr int AWAKENING_HERO = 2;
constexpr double FRAME = 1.0 / 60;

class AwakeningLayerTest : public test::StageTest {
 protected:
  AwakeningLayerTest() { card::registerCardBookLayers(viewRegistry()); }

  // Looks only at the direct children of the layer, for either preview class, so a tip nested
  // deeper or added elsewhere in the scene counts as none.
  static int tipsOn(const Node& layer) {
    int tips = 0;
    for (const NodePtr& child : layer.children()) {
      if (dynamic_cast<const LairdSkillPreviewLayer*>(child.get()) ||
          dynamic_cast<const LairdCharacterPreviewLayer*>(child.get())) {
        ++tips;
      }
    }
    return tips;
  }
};

TEST_F(AwakeningLayerTest, ASecondFingerOnTheOtherLordIconShowsNoSecondTip) {
  openView(HERO_WAKING_DISPLAY_LAYER, HeroWakingArgs{.unit_id = AWAKENING_HERO});
  // One second passes before the icons' world boxes are read, so the touch points are taken after
  // that opening time.
  for (int frame = 0; frame < 60; ++frame) director().advance(FRAME);
  const Node* layer = scene().find(HERO_WAKING_DISPLAY_LAYER.path);
  ASSERT_TRUE(layer);
  const Vec2 skill = layer->find("Sprite_laird_skill")->worldBox().center();
  const Vec2 character = layer->find("Sprite_laird_character")->worldBox().center();

  input().touch(TouchPhase::BEGAN, skill, 1);
  EXPECT_EQ(tipsOn(*layer), 1);
  // The last argument tells the fingers apart: finger 2 lands while finger 1 is still down.
  input().touch(TouchPhase::BEGAN, character, 2);
  EXPECT_EQ(tipsOn(*layer), 1);
  input().touch(TouchPhase::ENDED, character, 2);
  EXPECT_EQ(tipsOn(*layer), 1) << "the tip is the first finger's";
  input().touch(TouchPhase::ENDED, skill, 1);
  EXPECT_EQ(tipsOn(*layer), 0);
}

}  // namespace
}  // namespace tarvo
