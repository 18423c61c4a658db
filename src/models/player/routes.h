#pragma once

#include "frame/route.h"

namespace tarvo {

struct PlayerLevelUpArgs {
  int lv = 0;
  int oldlv = 0;
};
inline constexpr Route<PlayerLevelUpArgs> PLAYER_LEVEL_UP_VIEW{"app.views.playerinfo.PlayerLevelUpLayer"};

// A rise of combat power.
struct CEPopArgs {
  int v = 0;  // before it
  int v_add = 0;
};
inline constexpr Route<CEPopArgs> CE_POP_LAYER{"app.views.common.CEPopLayer"};

}  // namespace tarvo
