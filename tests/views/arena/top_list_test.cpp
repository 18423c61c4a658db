// The arena's top list writes every name at one size, the first three beside their heads as the places below them.
#include <gmock/gmock.h>

#include "engine/director.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "models/arena/arena_proxy.h"
#include "models/arena/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/arena/arena_views.h"

namespace tarvo::arena {
namespace {

class TopList : public test::PlayerTest {
 protected:
  TopList() {
    director().runScene(makeNode());
    registerArenaLayer(viewRegistry());
  }

  // Server and screen move on by the same sixtieth of a second, so a reply that arrives midway is
  // drawn in the frames that follow.
  void pass(double seconds) {
    for (double left = seconds; left > 0; left -= 1.0 / 60) {
      server.poll(1.0 / 60);
      director().advance(1.0 / 60);
    }
  }
};

TEST_F(TopList, EveryNameStandsAtTheSameSize) {
  grant("level 30");
  // No settle() follows this request: the server is polled inside pass(), while the screen is
  // already open.
  retrieveArenaProxy().reqOpenArenaLayer();
  std::shared_ptr<ViewBase> screen = viewRegistry().newUIView(ARENA_LAYER.path);
  screen->startWith(std::any{});
  pass(1);
  auto* list = screen->find<TableView>("Panel_content");
  ASSERT_NE(list, nullptr);
  std::vector<double> heights;
  for (TableViewCell* cell : list->visibleCells()) {
    const Node* name = cell->find("Text_name");
    ASSERT_NE(name, nullptr);
    heights.push_back(name->worldBox().height);
  }
  // The first three places are drawn beside their heads, so a fourth is needed to compare them
  // with a plain row. Without this check an empty list would pass, as the loop below would compare
  // nothing.
  ASSERT_GE(heights.size(), 4U);
  for (double height : heights) EXPECT_NEAR(height, heights.front(), 0.5);
}

}  // namespace
}  // namespace tarvo::arena
