// The zoom and speed that the player likes to watch battles at. They belong to the device, not the account.
#pragma once

#include <optional>
#include <string_view>

#include "frame/verdict.h"

namespace tarvo::utils {

double getFightSceneScaleSetting(std::optional<double> most = std::nullopt, std::optional<double> least = std::nullopt,
                                 double fallback = 1);
// False when it is as good as the stored one.
bool saveFightSceneScaleSetting(double zoom);

// Both open with the same player level or VIP level.
Verdict isCanChangeFightGameSpeed();
inline Verdict isCanUsingAutoFight() { return isCanChangeFightGameSpeed(); }

// The speed that a kind of battle ("hero_battle", "trial", ...) starts at. Nothing without a kind: it has no button.
std::optional<int> isCanOpenFightGameSpeed(std::string_view battle_kind, int fallback = 1);
bool saveFightGameSpeed(std::string_view battle_kind, int speed);

}  // namespace tarvo::utils
