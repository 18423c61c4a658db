/*
 * Drives a TableView through loading, scrolling, resizing and reloading with a source that the
 * tests change under it. The fixture's count and fill callbacks read its members at each call, so
 * a test can take rows away between two steps. Stage y grows upwards while rows run down from the
 * top: in a table of 300 the first row of 100 has its lower edge at y 200. Reloads must be asked
 * for; a changed count alone tells the table nothing.
 */
#include "engine/widgets/table_view.h"

#include <set>

#include "engine/widgets/button.h"
#include "tests/support/engine/gestures.h"
#include "tests/support/engine/stage.h"

namespace tarvo {
namespace {

using test::drag;
using test::IsAt;
using testing::ElementsAre;

// Holds what the table's callbacks read and what they record.
class TableViewTest : public test::StageTest, public Owner {
 protected:
  // 300 by 300 at the origin.
  TableView& makeTable(int count, TableRules rules = {.cell_size = {100, 100}},
                       ScrollDirection direction = ScrollDirection::VERTICAL) {
    count_ = count;
    auto& table = scene().add<TableView>(direction, Size{300, 300}, rules);
    // The count is looked up through the fixture at each call, but extent_ is handed over as it
    // stands now, so a test must set it before makeTable.
    table.setSource(*this, {.count = [this] { return count_; },
                            .fill =
                                [this](TableViewCell& cell, int index) {
                                  // Gathers the distinct cells ever filled, which shows how far
                                  // they are reused.
                                  cells_.insert(&cell);
                                  // Several tests leave on_fill_ empty, so this relies on an empty
                                  // Callback accepting a call.
                                  on_fill_(cell, index);
                                },
                            .extent = extent_});
    table.onCellTouched(*this, [this](TableViewCell&, int index) { touched_.push_back(index); });
    table.reloadData();
    return table;
  }

  static std::vector<int> shown(const TableView& table) {
    std::vector<int> indices;
    for (const TableViewCell* cell : table.visibleCells()) indices.push_back(cell->getIdx());
    return indices;
  }

  int count_ = 0;
  std::function<double(int)> extent_;
  Callback<TableViewCell&, int> on_fill_;
  std::set<TableViewCell*> cells_;
  std::vector<int> touched_;
};

// A screen may resize its table after its rows have gone and before it reloads the table.
TEST_F(TableViewTest, ANewSizeMeasuresOnlyTheRowsThatAreLeft) {
  std::vector<double> rows(6, 100);
  // at() throws for a row that is gone, so measuring by the old count can't go unnoticed.
  extent_ = [&rows](int index) { return rows.at(static_cast<std::size_t>(index)); };
  TableView& table = makeTable(6);
  rows.resize(2);
  count_ = 2;
  table.setSize({300, 200});
  director().advance(0.1);
  EXPECT_THAT(shown(table), ElementsAre(0, 1));
}

// A table that grows after its rows have gone, and before its reload, fills none of the rows that are gone.
TEST_F(TableViewTest, GrowingAfterTheRowsHaveGoneFillsNoneOfThem) {
  TableView& table = makeTable(6);
  std::vector<int> filled;
  // Set after the first load, so that only later fills are recorded.
  on_fill_ = {*this, [&filled](TableViewCell&, int index) { filled.push_back(index); }};
  count_ = 0;
  // Twice the height would have room for all six old rows.
  table.setSize({300, 600});
  director().advance(0.1);
  EXPECT_THAT(filled, testing::IsEmpty());
  EXPECT_THAT(shown(table), testing::IsEmpty());
}

TEST_F(TableViewTest, DragsGlidesAndBouncesOnAHandfulOfCells) {
  TableView& table = makeTable(10000);
  // A scroll of 150 shows the stretch from 150 to 450, which touches rows 1 to 4.
  drag({150, 50}, {0, 150});
  EXPECT_THAT(shown(table), ElementsAre(1, 2, 3, 4));
  // Released while still moving: the two drags alone make 350, the rest must come from the glide.
  drag({150, 50}, {0, 200}, true);
  director().advance(3);
  EXPECT_GT(table.scroll().y, 700);

  table.scrollToEnd();
  // The finger stays down. At the end the last row rests at y 0, and a pull of 100 beyond it lifts
  // the row by only 40.
  test::pull({150, 50}, {0, 100});
  EXPECT_DOUBLE_EQ(table.cellAtIndex(9999)->worldBox().y, 40);
  input().touch(TouchPhase::ENDED, {150, 150});
  director().advance(1);
  EXPECT_THAT(shown(table), ElementsAre(9997, 9998, 9999));
  EXPECT_TRUE(table.isAtEnd());
  // A window of 300 touches at most four rows of 100, so four cells served all the rows.
  EXPECT_EQ(cells_.size(), 4);
  EXPECT_THAT(touched_, ElementsAre());
}

TEST_F(TableViewTest, PlacesCellsByItsRules) {
  using enum ScrollDirection;
  constexpr Size CELL{100, 50};
  // Each case names the box of its highest index. Grid: 300 / 3 = 100 wide, and index 6 opens the
  // third row, 300 - 3 * 50 = 150. As many as fit: 100 + 20 + 100 fits 300 but a third lane does
  // not, so two lanes share 300 - 20 and get 140 each. Padded: 300 - 10 - 50 - 5 - 50 = 185.
  // Centred: two cells of 100 leave 50 on either side, so the second starts at 150.
  const struct {
    const char* name;
    ScrollDirection direction;
    TableRules rules;
    int count;
    Rect last;
  } CASES[] = {
      {"grid", VERTICAL, {.lanes = 3, .cell_size = CELL}, 7, {0, 150, 100, 50}},
      {"column by column", HORIZONTAL, {.lanes = 2, .cell_size = CELL}, 4, {100, 0, 100, 150}},
      {"as many as fit",
       VERTICAL,
       {.lanes = TableRules::FIT, .cell_size = CELL, .gap = {20, 0}},
       2,
       {160, 250, 140, 50}},
      {"padded", VERTICAL, {.cell_size = CELL, .gap = {0, 5}, .padding = {10, 10, 10, 10}}, 2, {10, 185, 280, 50}},
      {"centred", HORIZONTAL, {.cell_size = CELL, .centered = true}, 2, {150, 0, 100, 300}},
      {"bottom up", VERTICAL, {.cell_size = CELL, .bottom_up = true}, 2, {0, 50, 300, 50}},
  };
  for (const auto& each : CASES) {
    const TableViewCell* last = makeTable(each.count, each.rules, each.direction).cellAtIndex(each.count - 1);
    // A missing cell becomes an empty box, so the case fails under its name instead of reading
    // through null.
    EXPECT_EQ(last ? last->worldBox() : Rect{}, each.last) << each.name;
  }
}

TEST_F(TableViewTest, CentresACellAmongMixedSizesAndHoldsItsPlaceOverAReload) {
  // Each pair of rows takes 200, so row 21 starts at 10 * 200 + 40 = 2040 and its centre is at
  // 2120. The scroll must then be 1970.
  extent_ = [](int index) { return index % 2 == 0 ? 40 : 160; };
  TableView& table = makeTable(50);
  table.scrollToCell(21);
  EXPECT_THAT(table.cellAtIndex(21)->worldBox().center(), IsAt(150, 150));

  count_ = 60;
  table.reloadDataAndHold();
  EXPECT_THAT(table.cellAtIndex(21)->worldBox().center(), IsAt(150, 150));
  // Six rows are only 600 high, so the held place no longer exists and the table rests at its new
  // end, with the last row on the lower edge.
  count_ = 6;
  table.reloadDataAndHold();
  EXPECT_EQ(table.cellAtIndex(5)->worldBox().y, 0);
  count_ = 0;
  table.reloadData();
  EXPECT_THAT(shown(table), ElementsAre());
}

TEST_F(TableViewTest, AResizeLaysTheLanesOutAgain) {
  TableView& table = makeTable(30, {.lanes = TableRules::FIT, .cell_size = {100, 100}});
  // The width now fits two lanes instead of three and the height four rows, hence eight cells.
  // Index 3 is the right one of the second row.
  table.setSize({200, 400});
  EXPECT_EQ(table.visibleCells().size(), 8);
  EXPECT_EQ(table.cellAtIndex(3)->worldBox(), (Rect{100, 200, 100, 100}));
}

TEST_F(TableViewTest, ATapGoesToTheCellUnlessItsButtonTakesIt) {
  int pressed = 0;
  on_fill_ = {*this, [&](TableViewCell& cell, int) {
                cell.hold<Button>().onTap(*this, [&] { ++pressed; }).setSize({60, 60});
              }};
  makeTable(2);
  // Row 1 spans y 100 to 200. The first tap hits its free part, the second its button, and the
  // third lies below the last row and reaches nothing.
  input().tap({150, 150});
  input().tap({20, 150});
  input().tap({20, 50});
  EXPECT_EQ(pressed, 1);
  EXPECT_THAT(touched_, ElementsAre(1));
}

TEST_F(TableViewTest, ACellMayReloadItsTableWhileItIsFilled) {
  TableView& table = makeTable(100);
  on_fill_ = {*this, [&](TableViewCell&, int index) {
                // The reload fills rows 0 and 1, which return here, so only a row scrolled into
                // view sets it off.
                if (index < 3) return;
                count_ = 2;
                table.reloadData();
              }};
  drag({150, 50}, {0, 200}, true);
  director().advance(3);
  EXPECT_THAT(shown(table), ElementsAre(0, 1));

  // Here every fill asks for another reload; the test passes if the call below returns at all.
  on_fill_ = {*this, [&](TableViewCell&, int) { table.reloadData(); }};
  table.reloadData();  // ends
}

}  // namespace
}  // namespace tarvo
