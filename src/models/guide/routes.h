#pragma once

#include "frame/route.h"

namespace tarvo {

inline constexpr Route<> NEWBIE_MAP_SCENE{"app.views.newbiemap.NewbieMapScene"};

// Both are opened from the map's current point.
struct NewbiePointArgs {
  int id = 0;
};
inline constexpr Route<NewbiePointArgs> NEWBIE_ANSWER_LAYER{"app.views.newbiemap.NewbieAnswerLayer"};
inline constexpr Route<NewbiePointArgs> NEWBIE_CHALLENGE_LAYER{"app.views.newbiemap.NewbieChallengeLayer"};

}  // namespace tarvo
