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

}  // namespace
}  // namespace tarvo
