// The screens of the star challenge map.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/route.h"
#include "models/bag/bag_item.h"

namespace tarvo {

// An award for the star total, as the star-award dialog lists it.
struct ChallengeStarEntry {
  int Star = 0;
  int Flag = 0;  // 0 below the total, 1 claimable, 2 claimed
  std::optional<BagItemVO> item{};
  int index = 0;  // its place in the dialog, from 1
};

struct ChallengeStarArgs {
  std::vector<ChallengeStarEntry> awardInfoList{};
};

struct ChallengeChestArgs {
  ItemList item_list{};
  int stat = 0;
  int mode = 0;
  int level = 0;
};

// A star task as the win screen shows it.
struct ChallengeTaskLine {
  std::string text;
  bool failed = false;
};
struct ChallengeMapWinArgs {
  std::optional<ItemList> item_list{};                    // none: the screen without rewards
  std::optional<std::vector<ChallengeTaskLine>> tasks{};  // none: the tasks of the battle just fought
};

inline constexpr Route<> CHALLENGE_LAYER{"app.views.challenge.ChallengeLayer"};
inline constexpr Route<ChallengeStarArgs> CHALLENGE_STAR_LAYER{"app.views.challenge.ChallengeStarLayer"};
inline constexpr Route<ChallengeChestArgs> CHALLENGE_CHEST_LAYER{"app.views.challenge.ChanellgeChestLayer"};
// The challenge's own victory screen, not the campaign map's of the same name.
inline constexpr Route<ChallengeMapWinArgs> CHALLENGE_MAP_WIN_LAYER{"app.views.challenge.ChallengeWinLayer"};

}  // namespace tarvo
