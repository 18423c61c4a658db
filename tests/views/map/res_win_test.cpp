// The win screen of a battle for a point: its resources and experience count in the steps of its timeline, a touch
// skips to the end, and confirm leads through the loading screen.
#include <gmock/gmock.h>

#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/text.h"
#include "models/home/routes.h"
#include "models/loading/routes.h"
#include "models/map/routes.h"
#include "tests/support/models/player_fixture.h"
#include "views/map/res_win_layer.h"

namespace tarvo {
namespace {

using Step = map::ResWinLayer::ANIM_STEP;

// Tests share one layer through layer_, which open() fills, so open() has to run before text() or
// shown(), both of which dereference it. The constructor runs an empty scene first.
class ResWin : public test::PlayerTest {
 protected:
  ResWin() { director().runScene(makeNode()); }

  map::ResWinLayer& open(ResWinArgs args) {
    layer_ = makeView<map::ResWinLayer>({});
    layer_->startWith(args);
    return *layer_;
  }
  std::string text(std::string_view node) const { return layer_->get<Text>(node).text(); }
  bool shown(std::string_view node) const { return layer_->get(node).isVisible(); }
  // Steps frames of a sixtieth until the condition holds, at most ten seconds.
  static void until(const std::function<bool()>& condition) {
    // The condition is checked before each step, so one that already holds costs no frame. Running
    // out of the 600 frames raises no failure here; the expectations after the call have to catch
    // it.
    for (int frame = 0; frame < 600 && !condition(); ++frame) director().step(1.0 / 60);
  }

  std::shared_ptr<map::ResWinLayer> layer_;
};

ResWinArgs resourceWin() {
  // The hourly yield takes row 0 as 120 with its suffix, and the items follow in order: 12345 gold
  // in row 1 as "12k", 40 wood in row 2 as "40". Row 3 has no entry and its background stays
  // hidden.
  return {.map_id = 3,
          .grow_item = BagItemVO(ITEM_ID_WOOD, 120),
          .item_list = {BagItemVO(ITEM_ID_GOLD, 12345), BagItemVO(ITEM_ID_WOOD, 40)},
          .player_exp = 16,
          .point_type = POINT_TYPE_WOOD_1,
          .show_defence_btn = true,
          .next_view = BIG_MAP_SCENE.with()};
}

TEST_F(ResWin, TheResourcesCountAtTheirEventThenTheExperienceAndTheButtonsFadeIn) {
  auto& layer = open(resourceWin());
  EXPECT_EQ(text("Text_Resource_0"), "") << "empty until the resources count";
  EXPECT_EQ(text("Text_Exp"), tr("PLAYER_EXP_ADD") + "0");
  EXPECT_FALSE(shown("Button_Confirm"));
  until([&] { return layer.step() == Step::RES; });
  // One more frame after the step begins lets the count move, so row 1 is neither empty nor yet at
  // its final "12k".
  director().step(1.0 / 60);
  EXPECT_NE(text("Text_Resource_1"), "") << "counting";
  EXPECT_NE(text("Text_Resource_1"), "12k");
  until([&] { return layer.animFinished(); });
  EXPECT_EQ(layer.step(), Step::SHOW_BTN);
  EXPECT_EQ(text("Text_Resource_0"), "120" + tr("BIG_MAP_PER_HOUR"));
  EXPECT_EQ(text("Text_Resource_2"), "40");
  EXPECT_FALSE(shown("Text_Resource_Bg_3"));
  EXPECT_EQ(text("Text_Exp"), tr("PLAYER_EXP_ADD") + "16");
  EXPECT_TRUE(shown("Button_Confirm") && shown("Button_Defence"));
  // The animation counts as finished while the buttons are still fading, so full opacity needs the
  // further 0.3 seconds.
  EXPECT_LT(layer.get("Button_Confirm").opacity(), Node::OPAQUE) << "fading in";
  director().advance(0.3);
  EXPECT_EQ(layer.get("Button_Confirm").opacity(), Node::OPAQUE);

  // Forgets the views opened so far, so that the single loading scene found below comes from this
  // tap.
  opened.clear();
  input().tap(layer.get("Button_Confirm").worldBox().center());
  const auto loading = openedWith(LOADING_SCENE);
  ASSERT_EQ(loading.size(), 1U);
  EXPECT_EQ(loading[0].next_view.new_view_path, BIG_MAP_SCENE.path);
}

TEST_F(ResWin, ATouchWhileTheResourcesCountShowsEverythingAtOnceWithoutAFade) {
  auto& layer = open(resourceWin());
  until([&] { return layer.step() == Step::RES; });
  input().tap({20, 20});  // the shade, beside the panels
  EXPECT_TRUE(layer.animFinished());
  EXPECT_EQ(text("Text_Resource_1"), "12k");
  EXPECT_EQ(text("Text_Exp"), tr("PLAYER_EXP_ADD") + "16");
  // No frame is stepped between the tap and this check, so the skip itself must set full opacity.
  EXPECT_EQ(layer.get("Button_Confirm").opacity(), Node::OPAQUE);
  EXPECT_TRUE(shown("Button_Defence"));
  opened.clear();
  input().tap({20, 20});
  EXPECT_TRUE(opened.empty()) << "after the end a touch on the screen does nothing";
}

TEST_F(ResWin, AWonCastleListsItsItemsAndStandsConfirmAlone) {
  auto& layer = open({.item_list = {BagItemVO(ITEM_ID_GOLD, 500)}, .point_type = POINT_TYPE_ENEMY});
  // The panel is already chosen when startWith returns, before any frame runs.
  EXPECT_TRUE(shown("Panel_Award"));
  EXPECT_FALSE(shown("Panel_ResAward"));
  until([&] { return layer.animFinished(); });
  EXPECT_FALSE(shown("Button_Defence"));
  // With show_defence_btn left out, the defence button stays hidden and confirm stands at its lone
  // position.
  EXPECT_EQ(layer.get("Button_Confirm").position().x, map::ResWinLayer::ALONE_CONFIRM_X);
  opened.clear();
  input().tap(layer.get("Button_Confirm").worldBox().center());
  ASSERT_EQ(openedWith(LOADING_SCENE).size(), 1U);
  EXPECT_EQ(openedWith(LOADING_SCENE)[0].next_view.new_view_path, HOME_SCENE.path) << "home without a next view";
}

}  // namespace
}  // namespace tarvo
