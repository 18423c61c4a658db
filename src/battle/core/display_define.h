// Battle constants that only the presentation reads: map styles, draw orders and the debug overlays.
#pragma once

#include <array>
#include <string_view>

namespace tarvo {
inline namespace battleDefine {

enum MapStyleId : int {
  MAP_COMMON,
  MAP_COMMON_1,
  MAP_FIRE,
  MAP_FOREST,
  MAP_ARENA,
  MAP_ARENA_CASTLE,
  MAP_ARENA_SKY,
  MAP_RESOURCE,
};

struct MapStyle {
  std::string_view bg_res;
  std::string_view base_puppet;
  std::string_view sky_res;
  std::string_view ground_res;
};

// Indexed by MapStyleId.
inline constexpr std::array<MapStyle, 8> MAP_STYLE{{
    {"map/meadow_bg.csb", "map/meadow_base.csb", "map/meadow_sky.csb", "map/meadow_ground.csb"},
    {"map/canyon_bg.csb", "map/canyon_base.csb", "map/canyon_sky.csb", "map/canyon_ground.csb"},
    {"map/fire_bg.csb", "map/fire_base.csb", "map/fire_sky.csb", "map/fire_ground.csb"},
    {"map/forest_bg.csb", "map/forest_base.csb", "map/forest_sky.csb", "map/forest_ground.csb"},
    {"map/arena_bg.csb", "map/arena_base.csb", "map/arena_sky.csb", "map/arena_ground.csb"},
    {"map/castle_bg.csb", "map/castle_base.csb", "map/castle_sky.csb", "map/castle_ground.csb"},
    {"map/clouds_bg.csb", "map/clouds_base.csb", "map/clouds_sky.csb", "map/clouds_ground.csb"},
    {"map/mine_bg.csb", "map/mine_base.csb", "map/mine_sky.csb", "map/mine_ground.csb"},
}};

// Draw orders and tags of the parts of a unit's figure.
enum FigureZOrder : int { ZORDER_EFFECT_DOWN = 1, ZORDER_ACTION, ZORDER_EFFECT, ZORDER_HPBAR, ZORDER_UP };
enum FigureTag : int { EFFECT_DOWN_LAYER_TAG = 101, EEFECT_UP_LAYER_TAG = 102 };
enum BlinkColor : int { BLINK_RED, BLINK_WHITE };
enum PauseReason : int { PAUSE_REASON_UI = 1 };

inline constexpr bool UI_DEBUG_MODE = false;     // draw the agents
inline constexpr bool ASTAR_DEBUG_MODE = false;  // draw the grid paths
inline constexpr bool PF_DEBUG_MODE = false;     // draw the potential fields
inline constexpr bool AI_DEBUG_MODE = false;     // show the robot's card priorities on the hand

}  // namespace battleDefine
}  // namespace tarvo
