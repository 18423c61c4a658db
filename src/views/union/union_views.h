#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/view.h"

namespace tarvo {
class ViewRegistry;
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
// A page of the union's hub: made on its tab's first showing, then kept, hidden, while another tab is shown. Each
// showing redraws it from what the model holds, and the hub asks the model for the page's data.
class UnionContentBaseLayer : public ViewBase {
 public:
  virtual void updateLayer() = 0;
  void toShow() { setVisible(true); }
  void toHide() { setVisible(false); }
};

std::shared_ptr<UnionContentBaseLayer> makeStorageLayer();
std::shared_ptr<UnionContentBaseLayer> makeChestLayer();
std::shared_ptr<UnionContentBaseLayer> makeUpgradeLayer();
std::shared_ptr<UnionContentBaseLayer> makeActivityLayer();
// A friend request to a member.
void askFriendship(std::int64_t uid);
// A member's post by name: leader, vice-leader or member.
std::string postName(int post);

}  // namespace tarvo::unions
