/*
 * Declares the functions that registerViews calls in turn, each taking the registry by reference,
 * so a forward declaration of ViewRegistry is enough here.
 */
#pragma once

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::player_info {

void registerPanels(ViewRegistry& views);
void registerHeadScreens(ViewRegistry& views);
void registerLevelUp(ViewRegistry& views);
void registerComment(ViewRegistry& views);
void registerCDKeyGift(ViewRegistry& views);

}  // namespace tarvo::player_info
