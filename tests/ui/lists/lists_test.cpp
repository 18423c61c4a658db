// The typed lists, the menus and the paged views.
#include <numeric>

#include "tests/support/engine/gestures.h"
#include "tests/support/engine/stage.h"
#include "ui/lists/com_menu_list_view.h"
#include "ui/lists/com_page_view.h"
#include "ui/lists/drop_list.h"
#include "ui/lists/page_scroll_view.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/lists/tree_menu.h"

namespace tarvo {
namespace {

using test::drag;
using testing::ElementsAre;

// Offers the calls that the lists make on their cells and keeps what each one was told, so that a
// test can read it back. A number of -1 marks a cell that has had no data, since 0 is a real
// entry.
struct NumberCell final : Node {
  NumberCell() { setSize({100, 100}); }
  void setData(int entry) { number = entry; }
  void setSelected(bool on) { selected = on; }
  void setCount(int value) { count = value; }
  void playStartAnim() { ++starts; }
  void stopAnimAndToEnd() { ended = true; }

  int number = -1;
  int count = 0;
  int starts = 0;
  bool selected = false;
  bool ended = false;
};

// Each entry equals its own index, so a cell's number also tells which row it was filled for.
std::vector<int> numbers(int count) {
  std::vector<int> all(count);
  std::iota(all.begin(), all.end(), 0);
  return all;
}

class ListsTest : public test::StageTest, public Owner {
 protected:
  Panel& panel(Size size = {300, 300}) { return scene().add<Panel>(size); }
  std::function<void(int)> record() {
    return [this](int value) { heard_.push_back(value); };
  }

  std::vector<int> heard_;
};

TEST_F(ListsTest, AListReusesItsCellsAndSurvivesAReloadFromATap) {
  auto& list = ComScrollListView<NumberCell>::on(panel());
  int made = 0;
  list.onCreate(*this, [&](NumberCell&) { ++made; });
  list.onTouch(*this, [&](NumberCell&, const int& entry, int) {
    // The list is emptied while its own tap is still being handled, and entry, a reference, is
    // read afterwards. The list has to keep the tapped entry alive until the handler returns.
    list.reload({});
    heard_.push_back(entry);
  });
  list.reload(numbers(100));
  list.offsetByCellIndex(50);
  EXPECT_EQ(list.getCellByIndex(51)->number, 51);
  EXPECT_EQ(list.getCellByIndex(0), nullptr);
  // Three cells of 100 fill the panel of 300, and the jump to 50 made no more: those of the first
  // rows were filled again.
  EXPECT_EQ(made, 3);

  // A shift of one cell's height puts entry 51 in the middle of the panel, under the tap.
  list.offsetDiff({0, 100});
  input().tap({150, 150});
  EXPECT_THAT(heard_, ElementsAre(51));
  EXPECT_EQ(list.getCellByIndex(51), nullptr);
}

TEST_F(ListsTest, AMenuReportsEachChangeOnceAndMarksReusedCells) {
  auto& menu = ComMenuListView<NumberCell>::on(panel());
  menu.onSelect(*this, [&](int index) {
    heard_.push_back(index);
    // Selecting from inside the handler must not report again, or the two would call each other
    // without end.
    menu.selectTo(index);
  });
  menu.onUnselect(*this, [this] { heard_.push_back(-1); });
  menu.reloadMenu(numbers(20));
  // The menu starts with a selection, so the first call reports -1, and the second finds nothing
  // to clear. The second tap on row 1 is silent in the same way.
  menu.unselect();
  menu.unselect();
  input().tap({150, 150});
  input().tap({150, 150});
  EXPECT_TRUE(menu.list().getCellByIndex(1)->selected);

  menu.selectTo(10);
  menu.list().offsetByCellIndex(10);
  // Cells that showed other rows now serve these, so the mark has to be set or cleared each time a
  // cell is filled; otherwise an old mark would turn up on a new row.
  menu.list().forEachCell([](NumberCell& cell, int index) { EXPECT_EQ(cell.selected, index == 10); });
  EXPECT_THAT(heard_, ElementsAre(-1, 1, 10));
}

TEST_F(ListsTest, ADropListOpensPicksAndCloses) {
  auto& arrow = scene().add<Button>();
  arrow.setSize({40, 40});
  arrow.setPosition(500, 600);
  DropList list;
  Mediator mediator;
  // Picks come as a notification that any drop list may send, hence the check of the target. The
  // data is a std::any, and any_cast needs the exact type of the entries, int.
  mediator.on(NOTI_DROPLIST_SELECTED, [&](const DropListPick& pick) {
    if (pick.target == &list) heard_.push_back(std::any_cast<int>(pick.data));
  });
  facade().registerMediator(mediator);
  list.initialize<NumberCell>(arrow, std::vector{7, 8, 9, 10}, 0, 3);

  input().tap({500, 600});
  EXPECT_EQ(scene().find("DropList")->children()[0]->worldBox(), (Rect{426, 224, 100, 350}));
  // The open list has its top at 224 + 350 = 574, and the tap is 154 below that, on the second
  // cell of 100, which holds 8.
  input().tap({480, 420});
  EXPECT_THAT(heard_, ElementsAre(8));
  EXPECT_FALSE(list.isOpen());

  list.clickSwitch();
  input().tap({50, 50});
  EXPECT_FALSE(list.isOpen());

  list.clickSwitch();
  // The list hangs in the scene apart from its arrow, and is gone within a few frames of the
  // arrow's removal.
  arrow.removeFromParent();
  director().advance(0.1);
  EXPECT_EQ(scene().find("DropList"), nullptr);
}

TEST_F(ListsTest, ATreeMenuUnfoldsOneEntryAndReportsLeaves) {
  auto& menu = scene().add<TreeMenu>(Size{230, 600});
  menu.onLeafSelected(*this, [this](const TreeMenuEntry& leaf) { heard_.push_back(leaf.tag); });
  const std::vector<TreeMenuEntry> entries{{"a", 1, {{"b", 2}, {"c", 3}}}, {"d", 4}, {"e", 5, {{"f", 6}, {"g", 7}}}};
  const auto tap = [&](int row) { input().tap(menu.item(row)->worldBox().center()); };

  menu.setEntries(entries, TreeMenu::Path{2});
  // Rows are numbered over all entries, folded or not: a to g are 0 to 6. Path{2} unfolds e, so f,
  // row 5, is visible.
  EXPECT_TRUE(menu.item(5)->isVisible());
  menu.setEntries(entries);
  // Tapping a unfolds it and picks its first leaf, b, tag 2. Then c gives 3, and a second tap on c
  // gives nothing. Tapping e picks f, tag 6, and d gives 4.
  for (const int row : {0, 2, 2, 4, 3}) tap(row);
  EXPECT_THAT(heard_, ElementsAre(2, 3, 6, 4));
  // Row 3, d, now begins where row 0 ends, so b and c are folded away again and take no room.
  EXPECT_EQ(menu.item(3)->worldBox().top(), menu.item(0)->worldBox().y);
}

TEST_F(ListsTest, PagesGetTheirCellsNextToTheCurrentOne) {
  auto& pages = ComPageView<NumberCell>::on(panel());
  std::vector<int> changes;
  pages.onPageChange(*this, [&](int page) { changes.push_back(page); });
  pages.onUpdate(*this, [this](NumberCell& cell, int) { heard_.push_back(cell.number); });
  // Only the current page and its neighbours are filled, here 1, 2 and 3. Cell 4 is filled when
  // page 3 becomes current, and cell 0 never is during this part.
  pages.reload(numbers(5), 2);
  EXPECT_FALSE(pages.toPage(2));
  EXPECT_EQ(pages.getCellByIndex(2)->worldBox(), (Rect{100, 100, 100, 100}));
  // Ratios are in whole pages away from the place of the current one, so the next page to the
  // right is at 1.
  EXPECT_EQ(pages.getPagePositionRatioInViewByIndex(3), (Vec2{1, 0}));

  std::vector<double> ratios;
  pages.onScrolling(*this, [&] {
    if (const std::optional<Vec2> ratio = pages.getCurrentPagePositionRatioInView()) ratios.push_back(ratio->x);
  });
  drag({250, 150}, {-100, 0}, true);
  director().advance(1);
  ASSERT_FALSE(ratios.empty());
  EXPECT_LT(ratios.front(), 0) << "the page starts leaving to the left";
  EXPECT_EQ(ratios.back(), 0) << "the next page is in place";
  EXPECT_TRUE(pages.toNextPage());
  // Page 4 is the last of five, so there is nowhere to go, and no change is reported.
  EXPECT_FALSE(pages.toNextPage());
  EXPECT_THAT(changes, ElementsAre(2, 3, 4));
  EXPECT_THAT(heard_, ElementsAre(1, 2, 3, 4));

  // Emptying the pages from within their own change report has to leave no current page, rather
  // than an index into nothing.
  pages.onPageChange(*this, [&](int) { pages.reload({}); });
  pages.toPage(0);
  EXPECT_EQ(pages.getComPageViewCurrentIndex(), std::nullopt);
}

TEST_F(ListsTest, PagesMadeWithoutALayoutMayTurnUpward) {
  auto& pages = utils::createComPageView<NumberCell>(panel(), ScrollDirection::VERTICAL);
  pages.reload(numbers(3));
  ASSERT_NE(pages.getCellByIndex(1), nullptr);
  // The following page lies below, at -1, so an upward drag brings it in.
  EXPECT_EQ(pages.getPagePositionRatioInViewByIndex(1), (Vec2{0, -1}));
  drag({150, 150}, {0, 100}, true);
  director().advance(1);
  EXPECT_EQ(pages.getComPageViewCurrentIndex(), 1);

  auto& menu = utils::createComMenuListView<NumberCell>(panel({100, 300}));
  menu.reloadMenu(numbers(2));
  menu.selectTo(1);
  EXPECT_EQ(*menu.selectedEntry(), 1);
}

TEST_F(ListsTest, APageCountsOnceItIsWhollyReached) {
  auto& view = scene().add<PageScrollView>(ScrollDirection::HORIZONTAL, Size{400, 300});
  ComScrollListView<NumberCell>::on(view).reload(numbers(3));
  view.onPageChanged(*this, record());
  // 799 is one short of 2 x 400, so page 2 is not yet reached and the index is still 1.
  view.scrollTo({799, 0});
  EXPECT_EQ(view.getPageIdx(), 1);

  view.goToPage(5);
  view.goToPage(0);  // the first has not begun
  director().advance(1);
  // From page 2, at 800, the drag goes back 150 to 650. That is less than 800, so page 1 is
  // reported.
  drag({50, 150}, {150, 0}, true);
  director().advance(1);
  EXPECT_THAT(heard_, ElementsAre(1, 2, 1));
  EXPECT_EQ(view.scroll().x, 650) << "a drag rests where it is let go, with no glide and no snap";
}

TEST_F(ListsTest, ItemListsTakeTheirMeasuresFromThePanel) {
  auto& row = ScrollItemList<NumberCell>::on(panel({300, 46}));
  row.reload(numbers(3));
  EXPECT_EQ(row.getCellByIndex(0)->scale(), 0.5);
  // Cell 2 starts at 102, so cells follow each other every 51: the panel's height of 46 and a gap
  // of 5.
  EXPECT_EQ(row.getTableView().cellBox(2), (Rect{102, 0, 46, 46}));

  auto& grid = ScrollItemGrid<NumberCell>::on(panel({400, 300}));
  grid.reload(numbers(9));
  // Four cells of 100 fit across 400, so index 8 begins the third row. Heights count from the
  // bottom, which puts that row at 300 - 3 x 100 = 0.
  EXPECT_EQ(grid.getTableView().cellBox(8), (Rect{0, 0, 100, 100}));
}

TEST_F(ListsTest, ALineUpShowsCountsAndEmptySlots) {
  auto& frames = ScrollHeroFrameList<NumberCell>::on(panel({900, 108}), {.fixed_count = 7});
  frames.reload({1, 2, 3}, [](int unit) { return unit; });
  // Three entries and four empty slots make up the fixed seven. An empty slot is visible, yet
  // getCellByIndex gives null for it.
  EXPECT_EQ(frames.getTableView().visibleCells().size(), 7);
  // A count of 1 leaves the cell at 0, while 3 is passed on.
  EXPECT_EQ(frames.getCellByIndex(0)->count, 0);
  EXPECT_EQ(frames.getCellByIndex(2)->count, 3);
  EXPECT_EQ(frames.getCellByIndex(3), nullptr);
}

TEST_F(ListsTest, CellsAreRevealedOneByOne) {
  auto& list = ScrollCellList<NumberCell>::on(panel({400, 100}));
  list.reload({1, 2}, 3);
  const Callback<> done{*this, [this] { heard_.push_back(0); }};
  list.playStartAnim(done);
  director().advance(0.45);
  // Starting again in the middle of a run replaces it: the second cell is hidden again, and done
  // is heard once for the two calls.
  list.playStartAnim(done);
  EXPECT_TRUE(list.getCellByIndex(0)->isVisible());
  EXPECT_FALSE(list.getCellByIndex(1)->isVisible());
  director().advance(0.6);
  EXPECT_EQ(heard_.size(), 1);
  // The third slot has no entry and is not animated.
  EXPECT_EQ(list.getCellByIndex(2)->starts, 0);

  list.playStartAnim(done);
  // Stopping shows the cells in their end state at once, but done is not called for a run cut
  // short.
  list.stopAnimAndToEnd();
  director().advance(2);
  EXPECT_TRUE(list.getCellByIndex(1)->isVisible() && list.getCellByIndex(1)->ended);
  EXPECT_EQ(heard_.size(), 1);
}

}  // namespace
}  // namespace tarvo
