#pragma once

namespace tarvo {
class ViewRegistry;
class TabPages;
}  // namespace tarvo

namespace tarvo::unions {

void registerJoinLayers(ViewRegistry& views);
void registerScene(ViewRegistry& views);
void registerStorageViews(ViewRegistry& views);
void registerChestViews(ViewRegistry& views);
void registerFightViews(ViewRegistry& views);
void registerFightResultViews(ViewRegistry& views);
void registerRaidViews(ViewRegistry& views);
void addStoragePage(TabPages& tabs);
void addChestPage(TabPages& tabs);

}  // namespace tarvo::unions
