// The magic college's book keeps its parts together at any window size.
#include <gmock/gmock.h>

#include "engine/director.h"
#include "models/building/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/building/building_views.h"

namespace tarvo {
namespace {

// Runs once for each window size. The fit policy and the frame size are set before the book is
// made, so it is laid out for that window from the start.
class BookLayout : public test::PlayerTest, public testing::WithParamInterface<Size> {
 protected:
  BookLayout() {
    director().setDesignResolution(DESIGN_RESOLUTION, fitPolicyFor);  // as the game fits its design
    director().setFrameSize(GetParam());
    director().runScene(makeNode());
    building::registerMagicBook(viewRegistry());
  }
};

TEST_P(BookLayout, TheTabsStandAgainstTheBooksEdge) {
  const std::shared_ptr<ViewBase> book = viewRegistry().newUIView(BUILDING_MAGIC_NEW_LAYER.path);
  book->startWith(std::any{});
  director().advance(0.5);
  const Rect tabs = book->get("Panel_tab").worldBox();
  const Rect left_page = book->get("Panel_left_page").worldBox();
  // The gap is measured against the page, so one bound serves every window: a page 400 wide allows
  // the tabs to stand more than 0 and less than 20 away from it.
  const double gap = left_page.x - tabs.right();
  EXPECT_GT(gap, 0) << "the tabs stay outside the page";
  EXPECT_LT(gap, 0.05 * left_page.width) << "and against the book's edge";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, BookLayout, testing::Values(Size{1200, 720}, Size{1920, 1080}, Size{1350, 560}),
                         [](const testing::TestParamInfo<Size>& size) {
                           // Names the case by its window, such as 1200x720. Test names allow only
                           // letters, digits and underscores, so a size with a fraction would not
                           // do here.
                           return fmt::format("{}x{}", size.param.width, size.param.height);
                         });

}  // namespace
}  // namespace tarvo
