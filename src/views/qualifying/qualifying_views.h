// The ranked screens, registered by registerViews.
#pragma once

#include <string_view>

#include "models/bag/bag_item.h"
#include "models/qualifying/fight_proxy.h"

namespace tarvo {
class ViewBase;
class ViewRegistry;
}  // namespace tarvo

namespace tarvo::qualifying {

void registerLobby(ViewRegistry& views);
void registerMatch(ViewRegistry& views);
void registerResults(ViewRegistry& views);
void registerChests(ViewRegistry& views);
void registerOverlays(ViewRegistry& views);
void registerRecords(ViewRegistry& views);
void registerOverView(ViewRegistry& views);
void registerReplayOver(ViewRegistry& views);
void registerHighlights(ViewRegistry& views);
void registerSeason(ViewRegistry& views);
void registerSolo(ViewRegistry& views);

// The chests' pictures: the daily win chest and the evening's random chest.
inline constexpr std::string_view WIN_CHEST_ICON = "#qualifying_30.png";
inline constexpr std::string_view RANDOM_CHEST_ICON = "#qualifying_29.png";

// A chest that can be claimed is claimed; another shows what it holds.
void openChest(ChestKind kind);

// Node_1 to Node_4 (each with its Item_N cell) show the first four items; the rest are hidden.
inline constexpr int ITEM_NODES = 4;
void showItems(ViewBase& root, const ItemList& items);

}  // namespace tarvo::qualifying
