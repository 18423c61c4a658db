// What an id stands for, by the range that it lies in.
#pragma once

#include <cstdint>

namespace tarvo {

inline constexpr int HERO_ID_STAR = 1;
inline constexpr int HERO_ID_END = 1000;
inline constexpr int LAIRD_ID_STAR = 500;
inline constexpr int LAIRD_ID_END = 999;
// Building cards share their numbers with lords.
inline constexpr int BUILDING_ID_STAR = 500;
inline constexpr int BUILDING_ID_END = 999;
inline constexpr int MAGIC_ID_STAR = 1001;
inline constexpr int MAGIC_ID_END = 2000;
// Players' role ids lie above it.
inline constexpr std::int64_t ROBOT_END_ID = 100000;

namespace utils {

// Lords lie within the heroes' range, so test for them first.
constexpr bool isHeroIdRange(int id) { return id >= HERO_ID_STAR && id <= HERO_ID_END; }
constexpr bool isLairdIdRange(int id) { return id >= LAIRD_ID_STAR && id <= LAIRD_ID_END; }
constexpr bool inMagicIdRange(int id) { return id >= MAGIC_ID_STAR && id <= MAGIC_ID_END; }
constexpr bool inBuildingIdRange(int id) { return id >= BUILDING_ID_STAR && id <= BUILDING_ID_END; }
constexpr bool isRobotID(std::int64_t uid) { return uid < ROBOT_END_ID; }

}  // namespace utils
}  // namespace tarvo
