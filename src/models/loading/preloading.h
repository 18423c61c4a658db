// Queues the puppets and effects that units are going to need.
#pragma once

#include <string_view>
#include <vector>

#include "battle/core/battle_fwd.h"
#include "models/loading/loading_task.h"

namespace tarvo {

inline namespace NotificationName {
inline constexpr Notification<> NOTI_LOADING_PURGE{"noti_loading_purge"};
}

namespace utils {

void cacheEffect(SmoothLoader& loader, const UnitData& unit, std::string_view effect_id);
// Their figures, also the awakened ones, and if asked the effects of their skills.
void smoothLoadAnim(SmoothLoader& loader, const std::vector<CardPtr>& units, bool with_effects = false);

// Frees the textures that nothing shows.
LoadingTask makeRemoveUnuseResource(double weight);

}  // namespace utils
}  // namespace tarvo
