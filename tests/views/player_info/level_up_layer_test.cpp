// The level-up screen's list of the features that open now and next.
#include "engine/director.h"
#include "models/player/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/player_info/player_info_views.h"

namespace tarvo {
namespace {

class LevelUpScreen : public test::PlayerTest {
 protected:
  LevelUpScreen() {
    player_info::registerLevelUp(viewRegistry());
    director().runScene(makeNode());
  }
};

// At level 7 the ruins open next, whose description is among the longest: it keeps to its line under the name and
// ends before "Opens at level 8".
TEST_F(LevelUpScreen, AFeaturesDescriptionStaysClearOfItsNameAndOfWhenItOpens) {
  grant("level 7");
  openView(PLAYER_LEVEL_UP_VIEW, {.lv = 7, .oldlv = 6});
  run(3);
  int coming = 0;
  runningScene().forEachNode([&coming](Node& node) {
    if (node.name() != "Text_desc") return;
    const Node& cell = *node.parent();
    const Rect words = node.worldBox();
    EXPECT_LE(words.top(), cell.find("Text_name")->worldBox().y);
    const Node& opens = *cell.find("Text_lockinfo");
    if (!opens.isVisible()) return;
    ++coming;
    EXPECT_LE(words.right(), opens.worldBox().x);
  });
  EXPECT_GT(coming, 0);
}

// Past level 25 no feature opens now or next: the panel closes up round its caps, with no empty frame under them, and
// the hint to tap stands under the food.
TEST_F(LevelUpScreen, WithNoFeatureToListThePanelClosesUpRoundItsCaps) {
  grant("level 40");
  openView(PLAYER_LEVEL_UP_VIEW, {.lv = 40, .oldlv = 39});
  director().advance(5);
  const auto named = [this](std::string_view name) {
    Node* found = nullptr;
    runningScene().forEachNode([&](Node& node) {
      if (!found && node.name() == name) found = &node;
    });
    return found;
  };
  Node* list = named("Panel_sys_tab");
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->isVisible());
  const Rect panel = named("Panel")->worldBox();
  const Rect food = named("Text_food")->worldBox();
  const Rect tap = named("Text_tap")->worldBox();
  EXPECT_TRUE(named("Text_tap")->isVisible());
  EXPECT_LT(tap.top(), food.y) << "the hint under the food";
  EXPECT_LT(food.y - tap.top(), 80) << "and close under it";
  EXPECT_GT(tap.y, panel.y) << "inside the panel";
  EXPECT_NEAR(panel.center().y, named("UI_Layer")->worldBox().center().y, 20) << "the panel stays in the middle";
}

}  // namespace
}  // namespace tarvo
