/*
 * Plays lines of text over a panel, moves the director's clock by hand and reads the panel's
 * children as the lines under way. One test pins when and where the first line sets off, the other
 * that lines crossing together never overlap.
 */
#include "ui/barrage.h"

#include "base/random.h"
#include "tests/support/engine/stage.h"

namespace tarvo {
namespace {

constexpr Size AREA{1500, 146};

class BarrageTest : public test::StageTest {
 protected:
  BarrageTest() {
    // A fixed seed makes whatever the barrage draws at random the same in every run.
    seedRandom(7);
    line_.setVisible(false);
  }

  // The lines on their way, as boxes in the panel.
  std::vector<Rect> lines() const {
    std::vector<Rect> boxes;
    for (const NodePtr& child : panel_.children()) boxes.push_back(child->boundingBox());
    return boxes;
  }

  Node& panel_ = scene().add<Node>();
  Text& line_ = scene().add<Text>();
  Barrage barrage_;
};

TEST_F(BarrageTest, TheFirstLineComesAfterTwoSecondsFromTheRightEdgeOfTheGivenArea) {
  barrage_.play(panel_, line_, {"Ten more days of gifts", "A hero for a recharge"}, AREA);
  EXPECT_EQ(panel_.size(), AREA);
  // Empty at 1.9 s and one line at 2.1 s brackets the two seconds without relying on an exact
  // frame.
  director().advance(1.9);
  EXPECT_TRUE(lines().empty());
  director().advance(0.2);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_NEAR(lines().front().x, AREA.width, 30) << "it has only just set off";
}

TEST_F(BarrageTest, ManyLinesOfEveryLengthStayInTheBandAndNeverOverprintOneAnother) {
  barrage_.play(panel_, line_, {"Hi", "A much longer line of praise for the first gift", "Ten more days", "Wow", "Buy"},
                AREA);
  std::size_t most = 0;
  // 1200 steps of 0.05 s watch a full minute.
  for (int step = 0; step < 1200; ++step) {
    director().advance(0.05);
    const std::vector<Rect> boxes = lines();
    most = std::max(most, boxes.size());
    for (std::size_t a = 0; a < boxes.size(); ++a) {
      EXPECT_GE(boxes[a].y, 0);
      EXPECT_LE(boxes[a].top(), AREA.height);
      for (std::size_t b = a + 1; b < boxes.size(); ++b) {
        // Lines of neighbouring lanes touch.
        const Rect both = boxes[a].intersection(boxes[b]);
        ASSERT_TRUE(both.width < 1e-6 || both.height < 1e-6) << "at " << step * 0.05 << " s";
      }
    }
  }
  EXPECT_GE(most, 4u) << "lines cross side by side";
}

}  // namespace
}  // namespace tarvo
