#include "platform/draw_list.h"

#include <gmock/gmock.h>

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

std::vector<Rect> areasOf(std::initializer_list<Rect> boxes) {
  std::vector<Rect> areas;
  for (const Rect& box : boxes) ShownFrame::addArea(areas, box);
  return areas;
}

// Boxes are joined only where their union costs less to draw than the two apart: one inside another, or beside it,
// or overlapping it by much. Two strips that cross stay apart, though they overlap, since their union would draw again
// all the frame between their arms.
TEST(ShownFrameTest, ChangedAreasAreJoinedOnlyWhereTheirUnionCostsLessThanTheTwo) {
  EXPECT_THAT(areasOf({{0, 0, 100, 100}, {10, 10, 20, 20}}), ElementsAre(Rect{0, 0, 100, 100}));
  EXPECT_THAT(areasOf({{0, 0, 40, 40}, {42, 0, 40, 40}}), ElementsAre(Rect{0, 0, 82, 40}));
  EXPECT_THAT(areasOf({{0, 0, 100, 100}, {50, 0, 100, 100}}), ElementsAre(Rect{0, 0, 150, 100}));
  EXPECT_THAT(areasOf({{0, 400, 1000, 100}, {450, 0, 100, 1000}}),
              UnorderedElementsAre(Rect{0, 400, 1000, 100}, Rect{450, 0, 100, 1000}));
  EXPECT_THAT(areasOf({{0, 0, 20, 20}, {500, 500, 20, 20}}),
              UnorderedElementsAre(Rect{0, 0, 20, 20}, Rect{500, 500, 20, 20}));
  // A box that joins one area may then reach another.
  EXPECT_THAT(areasOf({{0, 0, 40, 40}, {84, 0, 40, 40}, {42, 0, 40, 40}}), ElementsAre(Rect{0, 0, 124, 40}));
  EXPECT_THAT(areasOf({{0, 0, 0, 40}}), testing::IsEmpty());
}

// Beyond the most, the two areas whose union grows least are joined, until all is covered by no more than the most.
TEST(ShownFrameTest, ManyChangedAreasAreJoinedDownToTheMost) {
  std::vector<Rect> boxes, areas;
  for (int index = 0; index < 30; ++index) boxes.push_back({index % 6 * 200.0, index / 6 * 200.0, 10, 10});
  for (const Rect& box : boxes) ShownFrame::addArea(areas, box);
  EXPECT_LE(areas.size(), ShownFrame::MOST_AREAS);
  for (const Rect& box : boxes) {
    EXPECT_TRUE(std::ranges::any_of(areas, [&](const Rect& area) { return area.united(box) == area; }))
        << box.x << "," << box.y;
  }
}

}  // namespace
}  // namespace tarvo
