/*
 * Builds a gate that looks up the required level and the player's level whenever it is asked, not
 * when it is declared.
 */
#include "models/player/gates.h"

#include "config/config_reader.h"
#include "models/player/player_proxy.h"

namespace tarvo {

Gate levelGate(int param, std::string refusal, int fallback) {
  return [param, refusal = std::move(refusal), fallback] {
    const int level = configReader().param(param, fallback);
    if (retrievePlayerProxy().playerLevel() >= level) return ALLOWED;
    return refuse(refusal, level);
  };
}

}  // namespace tarvo
