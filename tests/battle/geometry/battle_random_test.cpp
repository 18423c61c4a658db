/*
 * Checks the seeded battle generator and the prebuilt sequence that repeats itself. Seeds are
 * fixed, so even the statistical bounds give the same result on every run.
 */
#include "battle/core/battle_random.h"

#include <gmock/gmock.h>

#include "base/log.h"

namespace tarvo {
namespace {

using testing::UnorderedElementsAre;

// Stored records replay only as long as these stay.
TEST(BattleRandom, SeedFixesTheDraws) {
  BattleRandom random(1234567);
  EXPECT_EQ(random.between(1, 10000), 3501);
  EXPECT_EQ(random.between(1, 10000), 1737);
  random.seed(1234567);
  EXPECT_EQ(random.between(1, 10000), 3501);
}

TEST(BattleRandom, CoversItsRangeEvenly) {
  BattleRandom random(1);
  std::map<int, int> counts;
  for (int i = 0; i < 5000; ++i) ++counts[random.between(-2, 2)];
  ASSERT_EQ(counts.size(), 5u);
  for (const auto& [number, count] : counts) EXPECT_NEAR(count, 1000, 100) << number;
}

// Even a certain outcome uses up a draw, three per round here; skipping it would shift every later
// number of the same seed.
TEST(BattleRandom, CertainChancesStillDraw) {
  BattleRandom random(2);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_FALSE(random.isHit(0.9));
    EXPECT_TRUE(random.isHit(10000));
    EXPECT_TRUE(random.isHit_100(100));
  }
  EXPECT_EQ(random.draws(), 3000u);
}

TEST(BattleRandom, ShufflesAndDrawsDistinctNumbers) {
  BattleRandom random(3);
  std::vector list = random.arrayRandom(std::vector{1, 2, 3, 4});
  random.permute(std::span(list));
  EXPECT_THAT(list, UnorderedElementsAre(1, 2, 3, 4));
  // Without 2 exactly three numbers remain, and the excluded 9 lies outside the range. Below, two
  // remain for three wanted, so nothing is returned.
  EXPECT_THAT(*random.getNRandom(1, 4, 3, std::vector{2, 9}), UnorderedElementsAre(1, 3, 4));

  LogCapture log;
  EXPECT_FALSE(random.getNRandom(1, 3, 3, std::vector{2}));
  EXPECT_TRUE(log.contains("GetNRandom bad args."));
}

TEST(RandomSequence, WrapsAndHalvesItsEnds) {
  RandomSequence sequence;
  sequence.buildRandomSequence(4000, 5);
  std::vector<int> round(4000);
  std::ranges::generate(round, [&] { return sequence.mRandom(1, 3); });
  // The middle number takes half of the draws, about 2000 of 4000, and the two ends share the
  // rest.
  EXPECT_NEAR(std::ranges::count(round, 2), 2000, 150);
  // The 4000 entries are spent, so the sequence starts over.
  for (const int number : round) ASSERT_EQ(sequence.mRandom(1, 3), number);
}

}  // namespace
}  // namespace tarvo
