// The screens that present a card which the player need not own.
#pragma once

#include "base/lifetime.h"
#include "frame/route.h"

namespace tarvo {

struct HeroDisplayArgs {
  int hero_id = 0;
  Callback<> callback{};  // when it closes
};
inline constexpr Route<HeroDisplayArgs> HERO_DISPLAY_LAYER{"app.views.card.HeroDisplayLayer"};

struct LairdDisplayArgs {
  int laird_id = 0;
  Callback<> callback{};  // when it closes
};
inline constexpr Route<LairdDisplayArgs> LAIRD_DISPLAY_LAYER{"app.views.laird.LairdDisplayLayer"};

struct HeroTryArgs {
  int hero_id = 0;  // or a lord's
  bool has_vip_btn = false;
};
inline constexpr Route<HeroTryArgs> HERO_TRY_LAYER{"app.views.common.HeroTryLayer"};
inline constexpr Route<> SECOND_DAY_HERO_TRY_LAYER{"app.views.common.SecondDayHeroTryLayer"};

}  // namespace tarvo
