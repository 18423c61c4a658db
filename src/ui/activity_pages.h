// The pages of the activity screen, by activity id. Each feature adds its own page in its registerViews; the screen
// asks the page's fetch when the player picks its row, and makes the page once the model announces its data with
// NOTI_ACTIVITY_SHOW. A page is a plain ViewBase that keeps itself current through its own mediator.
//
//   addActivityPage(ACTIVITY_ID_CUMU_CHARGE, {.fetch = [] { retrieveCumuChargeProxy().fetchData(); },
//                                             .make = [](Node& holder) -> ViewBase& { return
//                                             holder.add<CumuChargeLayer>(); }});
#pragma once

#include <functional>
#include <string>

#include "ui/view_base.h"

namespace tarvo {

struct ActivityPage {
  std::function<void()> fetch;                  // asks for the page's data, shown once they are in
  std::function<ViewBase&(Node& holder)> make;  // adds the page to the holder
  std::function<std::string()> town_icon =
      {};  // the frame of its own town icon now; none: "s_activity_menu_id<id>.png"
};

// A second page for one id is an error; the first stays.
void addActivityPage(int activity_id, ActivityPage page);
// Null for an id without a page.
const ActivityPage* activityPage(int activity_id);

}  // namespace tarvo
