// The decomposition screen's stacks, moved by a finger.
#include "engine/director.h"
#include "engine/input.h"
#include "models/treasure/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/treasure/treasure_cells.h"

namespace tarvo {
namespace {

constexpr double FRAME = 1.0 / 60;

class TreasureResolveLayerTest : public test::PlayerTest {
 protected:
  TreasureResolveLayerTest() {
    grant("level 20");
    grant("item 11011 3");
    director().runScene(makeNode());
    treasure::registerResolveLayer(viewRegistry());
    layer_ = viewRegistry().newUIView(TREASURE_RESOLVE_LAYER.path);
    layer_->startWith(TreasureResolveArgs{});
    director().advance(1);
  }

  Vec2 stack() const { return layer_->find("storage_cell")->find("Panel_touch")->worldBox().center(); }
  std::string storageCount() const { return layer_->find("storage_cell")->find<Text>("Text_count")->text(); }

  std::shared_ptr<ViewBase> layer_;
};

// A touch cut off while the finger rests is a tap, as a lifted one is; one that the grid took as a drag is not.
TEST_F(TreasureResolveLayerTest, ACancelledTouchAtRestTakesOneAndADragNone) {
  ASSERT_EQ(storageCount(), "3/3");
  input().touch(TouchPhase::BEGAN, stack(), 1);
  director().advance(FRAME);
  input().cancelAllTouches();
  director().advance(FRAME);
  EXPECT_EQ(storageCount(), "2/3");

  input().touch(TouchPhase::BEGAN, stack(), 2);
  director().advance(FRAME);
  input().touch(TouchPhase::MOVED, stack() + Vec2{0, 120}, 2);
  director().advance(FRAME);
  input().touch(TouchPhase::ENDED, stack() + Vec2{0, 120}, 2);
  director().advance(FRAME);
  EXPECT_EQ(storageCount(), "2/3");
}

}  // namespace
}  // namespace tarvo
