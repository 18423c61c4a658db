/*
 * Feeds a gauge amounts and capacities, then reads them back from the one text and one bar it
 * drives. The display moves on only as frames() steps the director, so a value read straight after
 * setValue shows whether the change jumped or is still rolling.
 */
#include "engine/director.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/text.h"
#include "tests/support/engine/stage.h"
#include "ui/home/resource_gauge.h"

namespace tarvo {
namespace {

constexpr double FRAME = 1.0 / 60;

class Gauge : public test::StageTest {
 protected:
  std::string shown() const { return text_.text(); }
  double percent() const { return bar_.percent(); }
  static void frames(int count) {
    for (int frame = 0; frame < count; ++frame) director().step(FRAME);
  }

  LoadingBar& bar_ = scene().add<LoadingBar>();
  Text& text_ = scene().add<Text>();
  HomeResLoadingBarAgent& gauge_ = HomeResLoadingBarAgent::create(bar_, text_);
};

TEST_F(Gauge, ShowsTheFirstAmountAtOnceAndRollsLaterOnesByAtLeastThreeAFrame) {
  gauge_.setValue(5000, 10000);
  EXPECT_EQ(shown(), "5000");
  EXPECT_DOUBLE_EQ(percent(), 50);

  // The gap of 150 closes by 3 a frame: 49 frames reach 5000 + 147 = 5147, and the fiftieth lands
  // on 5150.
  gauge_.setValue(5150, 10000);
  frames(49);
  EXPECT_EQ(gauge_.shownValue(), 5147);
  frames(1);
  EXPECT_EQ(shown(), "5150");
  EXPECT_DOUBLE_EQ(percent(), 51.5);
}

TEST_F(Gauge, AboveTenThousandSmallChangesShowAtOnce) {
  gauge_.setValue(12000, 20000);
  gauge_.setValue(12080, 20000);
  EXPECT_EQ(gauge_.shownValue(), 12080);
  // The 80 before this jumped, but 220 rolls, so the old amount still stands until frames pass.
  gauge_.setValue(12300, 20000);
  EXPECT_EQ(gauge_.shownValue(), 12080);
  frames(90);
  EXPECT_EQ(gauge_.shownValue(), 12300);
  EXPECT_EQ(shown(), "12.3k");
}

TEST_F(Gauge, FullnessFollowsTheCapacityAndAZeroCapacityShowsAnEmptyBar) {
  gauge_.setValue(700, 500);
  EXPECT_DOUBLE_EQ(percent(), 100);
  EXPECT_TRUE(gauge_.isFull());
  gauge_.setValue(700, 0, std::nullopt);
  frames(10);
  EXPECT_DOUBLE_EQ(percent(), 0);
  EXPECT_FALSE(gauge_.isFull());
}

}  // namespace
}  // namespace tarvo
