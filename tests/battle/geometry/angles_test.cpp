/*
 * Checks the battle's angle arithmetic, then the hit tests for sectors, circles, rectangles and
 * beams. The functions take plain values, so the cases need no battle set up and may run in any
 * order. Many expected values sit right on an edge, because which side an edge belongs to is part
 * of what is fixed here.
 */
#include "battle/core/angles.h"

#include <gmock/gmock.h>

#include <cmath>

#include "base/log.h"
#include "battle/core/hit_test.h"

namespace tarvo::utils {
namespace {

TEST(Trigonometry, AgreesWithTheCLibrary) {
  for (double degrees = -725; degrees < 725; degrees += 0.37) {
    const double radians = degrees * RADIANS_PER_DEGREE;
    EXPECT_NEAR(sinDegrees(degrees), std::sin(radians), 1e-14) << degrees;
    EXPECT_NEAR(cosDegrees(degrees), std::cos(radians), 1e-14) << degrees;
    const Vec2 vector{7 * std::cos(radians), 7 * std::sin(radians)};
    EXPECT_NEAR(pointToRadian(vector), std::atan2(vector.y, vector.x), 1e-14) << degrees;
  }
}

// Exact comparison is meant: std::sin of pi as a double gives about 1.2e-16, not 0. The zero
// vector has no direction and counts as 0 degrees.
TEST(Trigonometry, IsExactOnAxesAndDiagonals) {
  EXPECT_EQ(sinDegrees(180), 0);
  EXPECT_EQ(cosDegrees(-360), 1);
  EXPECT_EQ(pointToStdDegree({-3, 3}), 135);
  EXPECT_EQ(pointToStdDegree({0, -2}), -90);
  EXPECT_EQ(pointToStdDegree({-1, 0}), 180);
  EXPECT_EQ(pointToStdDegree({0, 0}), 0);
}

TEST(Trigonometry, LooksUpEvenDegrees) {
  EXPECT_EQ(fsin(1), sinDegrees(2));
  EXPECT_EQ(fsin(-1), 0);
  EXPECT_EQ(fsin(-723.5), sinDegrees(-4));
  EXPECT_EQ(fcos(3), cosDegrees(4));
  EXPECT_NEAR(ftan(59.5), std::sqrt(3), 1e-14);
}

TEST(Directions, FollowTheirTables) {
  struct Row {
    Direction direction;
    double degrees, band_middle;
    Direction mirrored;
    double screen_degrees;
  };
  for (const Row& row : std::vector<Row>{{DOWN_RIGHT, 45, 0, DOWN_RIGHT, 315},
                                         {DOWN, 90, 45, RIGHT, 270},
                                         {DOWN_LEFT, 135, 90, UP_RIGHT, 225},
                                         {LEFT, 180, 135, UP, 180},
                                         {UP_LEFT, 225, 180, UP_LEFT, 135},
                                         {UP, 270, 225, LEFT, 90},
                                         {UP_RIGHT, 315, 270, DOWN_LEFT, 45},
                                         {RIGHT, 360, 315, DOWN, 360}}) {
    SCOPED_TRACE(row.degrees);
    EXPECT_EQ(directionToDegree(row.direction), row.degrees);
    EXPECT_EQ(getMirrorDirection(row.direction), row.mirrored);
    EXPECT_EQ(screenDirectionToDegree(row.direction), row.screen_degrees);
    // Each band includes its lower end, 22.5 below the middle, and whole turns change nothing. The
    // tile bands lie 45 degrees below directionToDegree, so the two are not inverses: DOWN_RIGHT
    // gives 45, which reads back as DOWN. The screen pair does round-trip.
    for (const double offset : {-22.5, 22.4, -382.5, 720.0}) {
      EXPECT_EQ(degreeToDirection(row.band_middle + offset), row.direction);
      EXPECT_EQ(screenDegreeToDirection(row.screen_degrees + offset), row.direction);
    }
  }
  EXPECT_EQ(tileDirection2screenDirection(0, -1), (Vec2{0.9, 0.45}));
  EXPECT_FALSE(tileDirection2screenDirection(2, 0));
}

TEST(HitTests, SectorBoundsCountUnlessItWraps) {
  EXPECT_TRUE(checkPointInSectordAngle({1, 1}, 0, 90));
  EXPECT_FALSE(checkPointInSectordAngle({-1, 1}, 180, 90));
  EXPECT_TRUE(checkPointInSectordAngle({-1, -0.5}, 180, 90));
}

TEST(HitTests, FullSectorCoversEveryDirection) {
  for (const Vec2 vector : {Vec2{1, 0}, Vec2{0, -1}, Vec2{-1, 0}}) {
    EXPECT_TRUE(checkPointInSectordAngle(vector, 90, 360));
    EXPECT_TRUE(checkPointInSectordAngle(vector, 0, 400));
  }
}

TEST(HitTests, CircleAndSectorRoundTheirReachDifferently) {
  EXPECT_TRUE(checkHitInShape({}, {10, 0}, "circle", 10.4, 0, 0, 0));
  // This point lies about 10.2 away, within 10.4, yet only the sector reaches it.
  EXPECT_FALSE(checkHitInShape({}, {10, 2}, "circle", 10.4, 0, 0, 0));
  EXPECT_TRUE(checkHitInShape({}, {10, 2}, "sector", 10.4, 90, 0, 0));
  EXPECT_FALSE(checkHitInShape({}, {-10, 2}, "sector", 10.4, 90, 0, 0));
  EXPECT_FALSE(checkHitInShape({}, {}, "rect", 10, 10, 0, 0));

  LogCapture log;
  EXPECT_FALSE(checkHitInShape({}, {}, "cone", 10, 10, 0, 0));
  EXPECT_TRUE(log.contains("unknown shape typecone"));
}

TEST(HitTests, PointsInShapes) {
  EXPECT_TRUE(checkPointInShape({100, 0}, "circle", 100, 0, 0));
  // The circle is flattened: 100 to the side is inside, 51 along y is not. The rect takes full
  // sizes, so it reaches 50 and 10 from its centre.
  EXPECT_FALSE(checkPointInShape({0, 51}, "circle", 100, 0, 0));
  EXPECT_TRUE(checkPointInShape({-50, 10}, "rect", 100, 20, 0));
  EXPECT_FALSE(checkPointInShape({0, 11}, "rect", 100, 20, 0));

  const std::array<Vec2, 4> beam{{{0, 0}, {4, 4}, {3, 5}, {-1, 1}}};
  EXPECT_TRUE(checkInRectangle(beam, {2, 2}));
  EXPECT_FALSE(checkInRectangle(beam, {2, 1}));
  // In line with the beam but past its far end; {2, 2} above lies on a long edge, which counts.
  EXPECT_FALSE(checkInRectangle(beam, {5, 6}));
}

}  // namespace
}  // namespace tarvo::utils
