/*
 * Gives unit states and directions their names, and finds a direction again from its name.
 */
#include "battle/core/battle_define.h"

namespace tarvo {
inline namespace battleDefine {
namespace {

// Indexed by UnitState, so the order must follow the enum; a state missing here shifts the later
// names and leaves the last one empty.
constexpr std::array<std::string_view, STATE_GAME_OVER + 1> STATE_NAMES{
    "IDLE",     "WALK",     "ATTACK", "HURT", "DEAD", "BORN", "OUT", "DYING", "WORK", "WAIT", "STATE_DEAD_ATTACK",
    "CHARGING", "GAME_OVER"};

constexpr std::array<std::string_view, DIRECTION_COUNT> DIRECTION_NAMES{"up",   "up_right",  "right", "down_right",
                                                                        "down", "down_left", "left",  "up_left"};

}  // namespace

// A value outside the enum throws std::out_of_range.
std::string_view stateName(UnitState state) { return STATE_NAMES.at(state); }

std::string_view directionName(Direction direction) { return DIRECTION_NAMES.at(direction); }

// The match is exact: "right" gives 2, "Right" nothing.
std::optional<Direction> directionFromName(std::string_view name) {
  for (int index = 0; index < DIRECTION_COUNT; ++index) {
    if (DIRECTION_NAMES[index] == name) return static_cast<Direction>(index);
  }
  return std::nullopt;
}

}  // namespace battleDefine
}  // namespace tarvo
