// The unit's hit points and limits: what each operation does at its edges.
#include "battle/unit/health.h"

#include <limits>
#include <optional>

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

Health wounded(double limit, double hp) {
  Health health;
  health.start(limit);
  health.set(hp);
  return health;
}

TEST(Health, AChangeIsRoundedHeldUnderTheLimitAndKillsOnlyBelowZero) {
  Health health = wounded(1000, 500);
  EXPECT_FALSE(health.add(700.4));
  EXPECT_EQ(health.hp(), 1000);
  EXPECT_FALSE(health.add(-999.6));
  EXPECT_EQ(health.hp(), 0);  // rounded to exactly 0, which does not kill
  EXPECT_TRUE(health.add(-1));
  EXPECT_EQ(health.hp(), 0);
  EXPECT_EQ(health.limit(), 1000);

  Health spoilt = wounded(1000, 500);
  EXPECT_FALSE(spoilt.add(std::numeric_limits<double>::quiet_NaN()));  // no death from a value that is no number
}

TEST(Health, LimitsFollowTheirOwnRules) {
  Health health = wounded(1000, 900);
  health.healPastLimit(300, std::nullopt);
  EXPECT_EQ(health.hp(), 1200);
  EXPECT_EQ(health.limit(), 1200);
  health.healPastLimit(300, 1300);
  EXPECT_EQ(health.hp(), 1300);
  EXPECT_EQ(health.limit(), 1300);
  EXPECT_EQ(health.originLimit(), 1000);

  EXPECT_FALSE(health.regenerate(50));  // above the limit it was born with
  health.lowerLimit(1000);
  EXPECT_EQ(health.limit(), 1300);  // never below what is left
  health.set(400);
  health.lowerLimit(500);
  EXPECT_EQ(health.limit(), 800);
  EXPECT_TRUE(health.regenerate(300));
  EXPECT_EQ(health.hp(), 700);

  health.scale(1.5);
  EXPECT_EQ(health.hp(), 1050);
  EXPECT_EQ(health.limit(), 1200);
  health.raiseLimitAndFill(1.5);
  EXPECT_EQ(health.hp(), 1800);
  EXPECT_EQ(health.originLimit(), 1000);
}

}  // namespace
}  // namespace tarvo::test
