#include "views/achievement/achievement_views.h"

#include "config/tables/param_base_config.h"
#include "frame/feature_registry.h"
#include "models/achievement/achievement_proxy.h"
#include "models/achievement/notifications.h"
#include "models/player/gates.h"

namespace tarvo::achievement {

void registerViews(ViewRegistry& views) {
  registerAchievementLayer(views);
  registerAwardInfoLayer(views);
  declareFeature(
      "achievement",
      {.gate = levelGate(Param::ACHIEVEMENT_OPEN_LEVEL, "ACHIEVEMENT_LEVEL_NOT_ENOUGH"),
       .openers = {{.place = "Button_achievement", .open = [] { retrieveAchievementProxy().reqFecthAchievement(); }}},
       .red_dots = {{.sprite = "Sprite_achievement_red",
                     .lit = [] { return retrieveAchievementProxy().hasDone(); },
                     .changed_by = {changedBy(NOTI_ACHIEVEMENT_REMIND_CHANGE)}}}});
}

}  // namespace tarvo::achievement
