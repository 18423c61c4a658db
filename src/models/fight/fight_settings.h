// The zoom and speed that the player likes to watch battles at. They belong to the device, not the account, and what
// was read or saved is kept for the rest of the run, before the store.
#pragma once

#include <optional>
#include <string_view>

#include "frame/verdict.h"

namespace tarvo::utils {

double getFightSceneScaleSetting(std::optional<double> most = std::nullopt, std::optional<double> least = std::nullopt,
                                 double fallback = 1);
// False when it is as good as the stored one.
bool saveFightSceneScaleSetting(double zoom);

// Allowed when speed change is open, with the player level or the VIP level; automatic fighting opens with it.
Verdict isFightGameSpeedLimit();
inline Verdict isCanChangeFightGameSpeed() { return isFightGameSpeedLimit(); }
inline Verdict isCanUsingAutoFight() { return isFightGameSpeedLimit(); }

// The speed that a kind of battle ("hero_battle", "trial", ...) starts at: 1 while speed change is closed, else the one
// chosen last (`fallback` before any). Nothing without a kind: it has no button.
std::optional<int> isCanOpenFightGameSpeed(std::string_view battle_kind, int fallback = 0);
bool saveFightGameSpeed(std::string_view battle_kind, int speed);

}  // namespace tarvo::utils
