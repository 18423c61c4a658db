// The achievements' screen, opened from the town's button as a player opens it.
#include <gtest/gtest.h>

#include "engine/widgets/text.h"
#include "models/achievement/achievement_proxy.h"
#include "tests/support/views/feature_screen.h"

namespace tarvo {
namespace achievement {
void registerViews(ViewRegistry& views);
}
namespace {

class AchievementScreen : public test::FeatureScreenTest {
 protected:
  AchievementScreen() : FeatureScreenTest("achievement", achievement::registerViews) {}
};

// A row's count stands over its bar in the outlined lettering of the town's gauges: plain grey figures washed out on
// the bar's bright fill.
TEST_F(AchievementScreen, ARowsCountIsOutlinedOverItsBar) {
  retrieveAchievementProxy().reqFecthAchievement();
  settle();
  director().advance(0.5);
  const Text* count = director().runningScene()->find<Text>("Text_condition");
  ASSERT_NE(count, nullptr) << "a row of achievements";
  EXPECT_FALSE(count->text().empty());
  EXPECT_GE(count->style().outline, 2);
}

}  // namespace
}  // namespace tarvo
