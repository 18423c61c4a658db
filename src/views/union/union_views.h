#pragma once

#include <cstdint>
#include <string>

#include "ui/view.h"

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
void registerBuildViews(ViewRegistry& views);
// A page of the union's hub: each time its tab is shown it is redrawn from what the model holds, then asks the model
// for its data, whose reply redraws it again; `first` on the page's first showing.
class UnionHubPage : public ViewBase {
 public:
  virtual void toShow(bool first) = 0;
};

void addStoragePage(TabPages& tabs);
// A friend request to a member.
void askFriendship(std::int64_t uid);
void addChestPage(TabPages& tabs);
void addBuildPage(TabPages& tabs);
void addActivityPage(TabPages& tabs);
// A member's post by name: leader, vice-leader or member.
std::string postName(int post);

}  // namespace tarvo::unions
