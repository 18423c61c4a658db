// The registration of the lord screens, which lie in several files, and what they share.
#pragma once

#include <memory>
#include <string>

#include "models/deck/card_data.h"

namespace tarvo {
class Node;
class ViewRegistry;
class Panel;
class Text;
}  // namespace tarvo

namespace tarvo::laird {

// "Attack +10", or nothing for a property without a name.
std::string bonusText(const LairdBonus& bonus);
// The icon and words of a bonus; a missing one hides both.
void showBonus(Panel& icon, Text& text, const LairdBonus* bonus);

// The lord experience items still needed to finish a level, or 0 at the top one.
int itemsStillNeeded(int level, int exp);

// The panel that levels and stars a lord, placed by the lord scene in its holder.
std::shared_ptr<Node> makeUpgradeLayer(const CardPtr& lord);

void registerLairdScene(ViewRegistry& views);
void registerStarUpLayer(ViewRegistry& views);
void registerDisplayLayers(ViewRegistry& views);
void registerPreviews(ViewRegistry& views);

}  // namespace tarvo::laird
