// The line-up editor of the master arena: a card put into a line flies there from the strip, and its slot shows it
// only once it has landed.
#include <gtest/gtest.h>

#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/tables/sys_open_config.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/layout/layout.h"
#include "engine/widgets/table_cell.h"
#include "engine/widgets/table_view.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "models/master_arena/ma_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "ui/lists/list_elements.h"
#include "ui/view_registry.h"
#include "views/master_arena/ma_views.h"

namespace tarvo::master_arena {
namespace {

constexpr double FRAME = 1.0 / 60;

class LineEditor : public test::PlayerTest {
 protected:
  LineEditor() {
    director().runScene(root_);
    registerListElements(layouts());
    registerMADeckLayer(viewRegistry());
    service<ConfigReader>().put(SYS_OPEN_CONFIG, 14, SysOpenRow{.id = 14, .open_lv = 30});
    grant("level 30");
    grant("deck 1 2 3");
  }

  static void pass(double seconds) {
    for (double t = 0; t < seconds; t += FRAME) director().advance(FRAME);
  }

  // Near the left end of the node, clear of what may lie in its middle.
  static void tap(const Node& node) {
    const Rect box = node.worldBox();
    const Vec2 at{box.x + 12, box.center().y};
    input().touch(TouchPhase::BEGAN, at);
    director().advance(FRAME);
    input().touch(TouchPhase::ENDED, at);
    director().advance(FRAME);
  }

  // Whether the first slot of the first line shows a card.
  bool firstSlotShowsACard() const {
    const Node* slot = editor().find("Panel_Detail1")->find("Node_main");
    return slot && slot->isVisible();
  }

  Node& editor() const { return *root_->find(MA_DECK_LAYER.path); }

  NodePtr root_ = makeNode();
};

TEST_F(LineEditor, APickedCardFliesToItsSlotWhichShowsItOnceItLands) {
  retrieveMAProxy().reqOperateDeck();
  pass(1);
  ASSERT_TRUE(root_->find(MA_DECK_LAYER.path));
  auto* strip = editor().find<TableView>("Panel_Table");
  ASSERT_TRUE(strip && strip->cellAtIndex(0));
  tap(*strip->cellAtIndex(0));
  tap(*editor().find("Panel_Detail1"));
  EXPECT_FALSE(firstSlotShowsACard()) << "blank while the card flies";
  pass(1);
  EXPECT_TRUE(firstSlotShowsACard());
}

// Each line shows seven slots at their full size, side by side and all inside the line.
TEST_F(LineEditor, ALinesSevenSlotsStandAtFullSizeInsideIt) {
  retrieveMAProxy().reqOperateDeck();
  pass(1);
  ASSERT_TRUE(root_->find(MA_DECK_LAYER.path));
  for (const char* name : {"Panel_Detail1", "Panel_Detail2", "Panel_Detail3"}) {
    const Node& line = *editor().find(name);
    const TableView* slots = nullptr;
    for (const NodePtr& child : line.find("Panel_herolist")->children())
      if (!slots) slots = dynamic_cast<const TableView*>(child.get());
    ASSERT_TRUE(slots) << name;
    ASSERT_EQ(slots->count(), 7) << name;
    const Rect inside = line.worldBox();
    for (int index = 0; index < 7; ++index) {
      const TableViewCell* cell = slots->cellAtIndex(index);
      ASSERT_TRUE(cell) << name << " " << index;
      const Rect box = cell->worldBox();
      EXPECT_NEAR(box.width, 108, 0.5) << name << " " << index;
      EXPECT_GE(box.x, inside.x) << name << " " << index;
      EXPECT_LE(box.x + box.width, inside.x + inside.width) << name << " " << index;
    }
  }
}

}  // namespace
}  // namespace tarvo::master_arena
