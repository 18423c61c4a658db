// The carnival's task rows show a claim by the progress against the target: a state that a push brought ahead of the
// progress does not show, and a claimed entry that has reached its target shows its mark alone.
#include <gmock/gmock.h>

#include "engine/director.h"
#include "tests/support/models/player_fixture.h"
#include "views/lord_carnival/lc_cells.h"

namespace tarvo {
namespace {

using lord_carnival::LCLoginCell;
using lord_carnival::LCTaskCell;

struct Case {
  int progress;
  int state;
  const char* shown;  // the one of the claim, the claimed mark and the not-yet button that shows
};
constexpr int TARGET = 5;
constexpr Case CASES[] = {{0, 0, "Button_outdate"}, {0, 1, "Button_outdate"}, {5, 0, "Button_get"},
                          {5, 1, "Button_get"},     {7, 2, "Image_received"}, {0, 2, "Button_outdate"}};
constexpr const char* STATES[] = {"Button_get", "Image_received", "Button_outdate"};

class CarnivalCells : public test::PlayerTest {
 protected:
  CarnivalCells() { director().runScene(makeNode()); }

  template <class Cell>
  void expectEachCase(int carnival_type) {
    auto cell = makeNode<Cell>();
    runningScene().addChild(cell);
    for (const Case& c : CASES) {
      const LCTaskVO task{
          .id = 1, .carnival_type = carnival_type, .progress = c.progress, .total = TARGET, .state = c.state};
      cell->setData(&task);
      for (const char* node : STATES) {
        EXPECT_EQ(cell->get(node).isVisible(), std::string_view(node) == c.shown)
            << node << " at " << c.progress << "/" << TARGET << " in state " << c.state;
      }
    }
  }
};

TEST_F(CarnivalCells, ALoginOrTodaysRowGoesByItsProgress) { expectEachCase<LCLoginCell>(LCTaskVO::TODAY_TASK); }

TEST_F(CarnivalCells, AServerTaskGoesByItsProgress) { expectEachCase<LCTaskCell>(LCTaskVO::SERVER_TASK); }

}  // namespace
}  // namespace tarvo
