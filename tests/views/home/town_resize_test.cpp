// The town resized wider, taller and narrower lays out what stands over its land as a town entered at that size.
#include <gmock/gmock.h>

#include "engine/director.h"
#include "tests/support/engine/stage.h"
#include "tests/views/home/town_fixture.h"
#include "ui/view_base.h"
#include "views/home/home_scene.h"

namespace tarvo::home {
namespace {

class TownResize : public TownTest {
 protected:
  void enterTown() {
    if (town_) town_->removeFromParent();
    town_ = makeNode<HomeScene>();
    town_->startWith(NoArgs{});
    pass(1);
  }

  // The panels and buttons over the land, and the land's own height: the land itself scrolls. The ranked matches'
  // bubble, which comes and goes with the server's clock and bobs, is left out.
  test::NamedBoxes layout() const {
    test::NamedBoxes boxes;
    const Node& bubbles = town_->get("Node_qualifying_time_tips");
    const auto inBubble = [&bubbles](const Node& node) {
      for (const Node* above = &node; above; above = above->parent()) {
        if (above == &bubbles) return true;
      }
      return false;
    };
    town_->get("Panel_UI").forEachNode([&](Node& node) {
      const std::string_view name = node.name();
      const bool placed = name.starts_with("Panel_") || name.starts_with("Button_") || name.starts_with("btn_");
      if (placed && node.isVisible() && !inBubble(node)) boxes.emplace_back(node.name(), node.worldBox());
    });
    const Rect land = town_->get("Panel_level_1").worldBox();
    boxes.emplace_back("Panel_level_1", Rect{0, land.y, 0, land.height});
    return boxes;
  }

  std::shared_ptr<HomeScene> town_;
};

TEST_F(TownResize, AResizedTownIsLaidOutAsOneEnteredAtItsNewSize) {
  constexpr double AFTER_RESIZE = 0.5;
  const Size shapes[] = {{1920, 720}, {1200, 1000}, {900, 700}, {1350, 560}};
  std::vector<test::NamedBoxes> fresh;
  for (size_t index = 0; index < std::size(shapes); ++index) {
    director().setFrameSize(shapes[index]);
    enterTown();
    pass(AFTER_RESIZE * double(index + 1));
    fresh.push_back(layout());
  }

  director().setFrameSize({1200, 720});
  enterTown();
  for (size_t index = 0; index < std::size(shapes); ++index) {
    director().handle(ResizeEvent{shapes[index]});
    pass(AFTER_RESIZE);
    EXPECT_THAT(test::differingBoxes(layout(), fresh[index]), testing::IsEmpty())
        << "at " << shapes[index].width << "x" << shapes[index].height;
  }
}

}  // namespace
}  // namespace tarvo::home
