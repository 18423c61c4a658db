// The numbers, words and titles that float up from a unit.
#pragma once

#include <string>

#include "battle/core/battle_observer.h"

namespace tarvo {
class Node;
}

namespace tarvo::fight {

// What a popup says: "-13", "+5", "Attack Up 12.5%", a skill's name. For a layout popup, its layout.
std::string popupWords(const Popup& popup);

// Shows the popup, saying `words`, over the actor of the unit. It removes itself.
void showPopup(Node& actor, const BattleUnit& unit, const Popup& popup, const std::string& words);

// The banner at the top of the screen that names a treasure as it acts. Nothing for an unknown one.
void showTreasureTitle(Node& ui_layer, int treasure_id);

}  // namespace tarvo::fight
