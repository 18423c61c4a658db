// The boss challenge's screens. No screen opens the boss list; it opens on HeroChallengeProxy's fetch.
#pragma once

#include <optional>

#include "frame/route.h"
#include "models/fight/routes.h"
#include "models/map/routes.h"

namespace tarvo {

inline constexpr Route<> HERO_CHALLENGE_LAYER{"app.views.boss.HeroChallengeLayer"};

struct DifficultySelectArgs {
  int boss_type = 1;
  std::optional<int> page{};  // the difficulty; by default the highest the player's level opens
};
inline constexpr Route<DifficultySelectArgs> DIFFICULTY_SELECT_LAYER{"app.views.boss.DifficultySelectLayer"};
// The campaign map's victory screen, which the copies show too.
inline constexpr Route<ChallengeWinArgs> HERO_CHALLENGE_WIN_LAYER{"app.views.boss.HeroChallengeWinLayer"};
// The shared defeat screen; its retry fights the same difficulty again without a new start.
inline constexpr Route<FightResultArgs> HERO_CHALLENGE_LOSE_LAYER{"app.views.boss.HeroChallengeLoseLayer"};

}  // namespace tarvo
