// The master arena's screens. MAProxy opens the hub and the log once their data are in.
#pragma once

#include <optional>

#include "frame/route.h"

namespace tarvo {

inline constexpr Route<> MA_LAYER{"app.views.master.MALayer"};
inline constexpr Route<> MA_RECORD_LAYER{"app.views.master.MARecordLayer"};

// After a best of three: the ranks of this server and of all servers before and after, and the coins gained.
struct MAResultArgs {
  int oldhonor = 0;
  int oldrank = 0;
  int rank = 0;
  int oldgrank = 0;
  int grank = 0;
  std::optional<int> honor{};
};
inline constexpr Route<MAResultArgs> MA_FIGHT_WIN_LAYER{"app.views.master.MAFightWinLayer"};
inline constexpr Route<MAResultArgs> MA_FIGHT_LOSE_LAYER{"app.views.master.MAFightLoseLayer"};

}  // namespace tarvo
