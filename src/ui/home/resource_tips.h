// The tips that tell a resource's production, capacity and regeneration. Snapshots: filled once, gone at a touch.
#pragma once

#include "ui/view_base.h"

namespace tarvo {

struct ItemInfoRow;

struct ResourceSpeed {
  double speed_hour = 0;  // the income figure an hour; the buildings' output is added to it
  double speed_res = 0;
};

// Gold or wood, as a child of the calling screen's UI panel rather than a layer.
class ResourceTipsLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "home/ResourceTipsLayer.csb"};

  static ResourceTipsLayer& create(int item_id, Size parent_size, Node& parent, Vec2 pos, ResourceSpeed data = {});

 private:
  void onCreate() override;
  void startView(int item_id, Vec2 pos, ResourceSpeed data);
};

namespace utils {

// The icon, name, frame and ground of an item's tip; false without a row.
const ItemInfoRow* fillResourceTitle(ViewBase& tip, int item_id);
// The storage's capacity for gold, wood or food; 0 for any other item.
int storageCapacityOf(int item_id);

}  // namespace utils
}  // namespace tarvo
