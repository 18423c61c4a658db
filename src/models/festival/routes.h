/*
 * Names the views that openFestivalLayer chooses between by the festival's type: 1, 3, 4, 5 and
 * 16. The routes carry no arguments, so a screen receives no festival data from its opener.
 */
#pragma once

#include "frame/route.h"

namespace tarvo {

// Each festival's own screen, by its type.
inline constexpr Route<> NEW_YEARS_ACTIVITY_LAYER{"app.views.activity.FestivalActivity.NewYearsActivityLayer"};
inline constexpr Route<> SPRING_FESTIVAL_ACTIVITY_LAYER{
    "app.views.activity.FestivalActivity.SpringFestivalActivityLayer"};
inline constexpr Route<> LANTERN_FESTIVAL_ACTIVITY_LAYER{
    "app.views.activity.FestivalActivity.LanternFestivalActivityLayer"};
inline constexpr Route<> FOOL_DAY_ACTIVITY_LAYER{"app.views.activity.FestivalActivity.FoolDayActivityLayer"};
inline constexpr Route<> CHRISTMAS_ACTIVITY_LAYER{"app.views.activity.FestivalActivity.ChristmasActivityLayer"};

}  // namespace tarvo
