// What an id stands for, by the range that it lies in.
#pragma once

#include <cstdint>

namespace tarvo {

inline constexpr int MAGIC_ID_STAR = 1001;
inline constexpr int MAGIC_ID_END = 2000;
// Players' role ids lie above it.
inline constexpr std::int64_t ROBOT_END_ID = 100000;

namespace utils {

// Lords lie within the heroes' range, so test for them first.
constexpr bool isHeroIdRange(int id) { return id >= 1 && id <= 1000; }
constexpr bool isLairdIdRange(int id) { return id >= 500 && id <= 999; }
constexpr bool inMagicIdRange(int id) { return id >= MAGIC_ID_STAR && id <= MAGIC_ID_END; }
constexpr bool inBuildingIdRange(int id) { return id >= 500 && id <= 999; }
constexpr bool isRobotID(std::int64_t uid) { return uid < ROBOT_END_ID; }

}  // namespace utils
}  // namespace tarvo
