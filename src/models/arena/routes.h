// The arena's screens. ArenaProxy opens them once their data are in: reqOpenArenaLayer, reqArenaRecord.
#pragma once

#include "frame/route.h"

namespace tarvo {

inline constexpr Route<> ARENA_LAYER{"app.views.arena.ArenaLayer"};
inline constexpr Route<> ARENA_RECORD_LAYER{"app.views.arena.ArenaRecordLayer"};

// After a fight: the ranks before and after it, and the honour it earned.
struct ArenaResultArgs {
  int oldhonor = 0;
  int oldrank = 0;
  int rank = 0;
  int honor = 0;
};
inline constexpr Route<ArenaResultArgs> ARENA_FIGHT_WIN_LAYER{"app.views.arena.ArenaFightWinLayer"};
inline constexpr Route<ArenaResultArgs> ARENA_FIGHT_LOSE_LAYER{"app.views.arena.ArenaFightLoseLayer"};

}  // namespace tarvo
