// The animation that a unit plays and its clock. The clock runs in battle time, with or without a figure: attack
// frames, hurt reactions and deaths end when it says so.
#pragma once

#include <optional>
#include <string_view>

#include "battle/core/battle_define.h"

namespace tarvo {

struct ActionRequest {
  std::string_view word;  // "idle", "walk", "attack", "skill2"...
  bool loop = false;
  bool restart = false;
  bool attack = false;                 // played at the unit's attack speed
  bool quiet = false;                  // the figure is not told
  bool force = false;                  // even while a control effect holds the figure
  std::optional<double> duration;      // seconds at normal speed, in place of the animation table's
  std::optional<Direction> direction;  // in place of the unit's facing, and never mirrored
};

// The looping actions that units ask for tick after tick, kept so that a request is not built each time.
inline constexpr ActionRequest IDLE_LOOP{.word = "idle", .loop = true};
inline constexpr ActionRequest WALK_LOOP{.word = "walk", .loop = true};

struct UnitAction {
  // Not a copy: a request's word is a literal or an action name of the tables, which stay as long as the reader does.
  std::string_view word;  // empty before the first action
  Direction direction = DIR_RIGHT;
  bool fixed_direction = false;
  bool loop = false;
  bool walks = false;   // `word` is WALK_LOOP's, which walking units ask for tick after tick
  double duration = 0;  // 0 while looping
  double elapsed = 0;
};

// A linear change of a figure's size from 1 to a target.
struct ScaleRamp {
  double target = 1;
  double duration = 0;
  double elapsed = 0;

  double scale() const { return elapsed >= duration ? target : elapsed / duration * (target - 1) + 1; }
};

}  // namespace tarvo
