// The ranked screens, registered by registerViews.
#pragma once

#include "models/qualifying/fight_proxy.h"

namespace tarvo {
class ViewRegistry;
}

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

// A chest that can be claimed is claimed; another shows what it holds.
void openChest(ChestKind kind);

}  // namespace tarvo::qualifying
