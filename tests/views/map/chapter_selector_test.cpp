// The chapter picker starts the battle it was given for the chapter tapped.
#include "views/map/chapter_selector.h"

#include <gmock/gmock.h>

#include "engine/director.h"
#include "engine/input.h"
#include "models/map/editer_proxy.h"
#include "models/player/player_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"

namespace tarvo {
namespace {

// Both tests start from the same resource battle. One sends a tap through the picker's view, the
// other calls the layout step directly with no view at all.
class ChapterPicker : public test::PlayerTest {
 protected:
  ChapterPicker() { director().runScene(makeNode()); }
  static FightParams resourceBattle() {
    FightParams params = styledParams(MODE_RESOURCE, BATTLE_PARAM_PVE, MAP_RESOURCE, TMX_RESOURCE);
    params.battle.player_level = retrievePlayerProxy().playerLevel();
    return params;
  }
};

TEST_F(ChapterPicker, TheButtonsTagIsTheChapterThatTheResourceLayoutIsReadFor) {
  auto picker = makeView<map::ChapterSelectorLayer>({});
  picker->startWith(ChapterSelectorArgs{.launch = {.params = resourceBattle()}});
  director().advance(0.5);
  const Rect button = picker->get("Button_Chapter_7").worldBox();
  // The centre is worked out after the half second above, so the touch lands where the button
  // stands by then.
  const Vec2 middle{button.x + button.width / 2, button.y + button.height / 2};
  input().touch(TouchPhase::BEGAN, middle, 0);
  input().touch(TouchPhase::ENDED, middle, 0);
  director().advance(0.1);
  // The 7 in the button's name has to come back as the chapter read, so a picker that read some
  // fixed chapter would fail here.
  EXPECT_EQ(retrieveEditerProxy().chapterRead(), 7);
  EXPECT_FALSE(picker->parent()) << "the picker removes itself";
}

TEST_F(ChapterPicker, AResourceBattlesEnemyStandsOnTheBattlefieldsMarkers) {
  FightParams params = resourceBattle();
  map::takeChapterLayout(params, 1);
  // An assertion, because an empty layout would let the loop below pass without checking one unit.
  ASSERT_FALSE(params.battle.defence_layout.empty());
  for (const LayoutUnit& unit : params.battle.defence_layout) {
    EXPECT_NE(unit.tile_pos, (Vec2{0, 0})) << unit.unit_data.id << " has a marker of its own";
  }
}

}  // namespace
}  // namespace tarvo
