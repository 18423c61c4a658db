// An arena fight's result counts the new place from its timeline's showrank and the honour from its showaward; until
// then each shows its first text.
#include <gmock/gmock.h>

#include "engine/director.h"
#include "engine/widgets/text.h"
#include "models/arena/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/arena/arena_views.h"

namespace tarvo::arena {
namespace {

using testing::Contains;

class Results : public test::PlayerTest {
 protected:
  Results() {
    director().runScene(makeNode());
    registerArenaResults(viewRegistry());
  }

  // What each label showed, a change at a time, over the screen's first seconds.
  std::map<std::string, std::vector<std::string>> shown(const Route<ArenaResultArgs>& route,
                                                        const ArenaResultArgs& args) {
    std::shared_ptr<ViewBase> screen = viewRegistry().newUIView(route.path);
    screen->startWith(std::any{args});
    std::map<std::string, std::vector<std::string>> seen;
    for (int frame = 0; frame < 360; ++frame) {
      for (const char* name : {"Text_score_new", "Text_award"}) {
        const std::string text = screen->get<Text>(name).text();
        if (seen[name].empty() || seen[name].back() != text) seen[name].push_back(text);
      }
      director().advance(1.0 / 60);
    }
    return seen;
  }
};

TEST_F(Results, ALostFightShowsItsPlaceAndHonourUntilEachCountsUp) {
  auto seen = shown(ARENA_FIGHT_LOSE_LAYER, {.oldrank = 30, .rank = 37, .honor = 10});
  EXPECT_EQ(seen["Text_score_new"].front(), "37");
  EXPECT_THAT(seen["Text_score_new"], Contains("18"));
  EXPECT_EQ(seen["Text_score_new"].back(), "37");
  EXPECT_EQ(seen["Text_award"].front(), "+10");
  EXPECT_THAT(seen["Text_award"], Contains("+0"));
  EXPECT_EQ(seen["Text_award"].back(), "+10");
}

TEST_F(Results, AWonFightCountsItsPlaceDownAndItsHonourUp) {
  auto seen = shown(ARENA_FIGHT_WIN_LAYER, {.oldrank = 120, .rank = 15, .honor = 30});
  EXPECT_EQ(seen["Text_score_new"].front(), "120");
  EXPECT_EQ(seen["Text_score_new"].back(), "15");
  EXPECT_EQ(seen["Text_award"].front(), "+0");
  EXPECT_EQ(seen["Text_award"].back(), "+30");
}

}  // namespace
}  // namespace tarvo::arena
