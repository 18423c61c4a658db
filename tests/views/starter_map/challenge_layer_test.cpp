// The battle preview of a starter-map point: the opponent's line is typed out, and its card strip shows a little over
// four cards at once.
#include "engine/director.h"
#include "engine/widgets/text.h"
#include "models/guide/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/text_effects.h"
#include "ui/view_registry.h"

namespace tarvo::starter_map {
void registerViews(ViewRegistry& views);
}  // namespace tarvo::starter_map

namespace tarvo {
namespace {

class ChallengeLayer : public test::PlayerTest {
 protected:
  ChallengeLayer() {
    director().runScene(makeNode());
    starter_map::registerViews(viewRegistry());
  }
};

TEST_F(ChallengeLayer, TypesTheOpponentsLineAndSizesTheCardsByTheStrip) {
  const std::shared_ptr<ViewBase> view = viewRegistry().newUIView(NEWBIE_CHALLENGE_LAYER.path);
  view->startWith(NewbiePointArgs{2});
  director().advance(0.2);
  auto& speech = view->get<Text>("Text_info");
  EXPECT_TRUE(utils::finishTyping(speech)) << "still typing after 0.2 s";

  const Node& strip = view->get("Panel_deck");
  const Node* cell = strip.find<Node>("com_scroll_list_cell");
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(cell->parent(), nullptr);
  EXPECT_NEAR(cell->parent()->width(), strip.width() / 4.2, 0.01);
  EXPECT_NEAR(cell->parent()->height(), strip.height(), 0.01);
}

}  // namespace
}  // namespace tarvo
