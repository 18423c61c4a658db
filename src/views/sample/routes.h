// The sample screens: a tour of the widgets, and the worked example of docs/views.md.
#pragma once

#include <string>
#include <vector>

#include "base/lifetime.h"
#include "frame/route.h"

namespace tarvo {

struct SampleReward {
  std::string name;
  std::string icon;
  int quality = 1;
  int count = 1;
};

struct SampleRewardsArgs {
  std::vector<SampleReward> rewards;
  Callback<> on_claim;
};

// The kit's tour opens on this page: 0 the count-ups, 1 the countdowns, 2 the shop's pieces.
struct SampleKitArgs {
  int page = 0;
};

inline constexpr Route<> SAMPLE_SCENE{"app.views.sample.SampleScene"};
inline constexpr Route<> SAMPLE_LISTS_SCENE{"app.views.sample.SampleListsScene"};
inline constexpr Route<> SAMPLE_PAGES_SCENE{"app.views.sample.SamplePagesScene"};
inline constexpr Route<> SAMPLE_MAP_SCENE{"app.views.sample.SampleMapScene"};
inline constexpr Route<SampleRewardsArgs> SAMPLE_REWARDS_LAYER{"app.views.sample.SampleRewardsLayer"};
inline constexpr Route<> SAMPLE_ICONS_LAYER{"app.views.sample.SampleIconsLayer"};
inline constexpr Route<> SAMPLE_CELLS_LAYER{"app.views.sample.SampleCellsLayer"};
inline constexpr Route<> SAMPLE_ROWS_LAYER{"app.views.sample.SampleRowsLayer"};
inline constexpr Route<SampleKitArgs> SAMPLE_KIT_DIALOG{"app.views.sample.SampleKitDialog"};
inline constexpr Route<> SAMPLE_TIERS_LAYER{"app.views.sample.SampleTiersLayer"};

}  // namespace tarvo
