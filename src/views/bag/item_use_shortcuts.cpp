// The town's offer of an item just gained that can be used: each shows for a while with a button to use it.
#include "models/bag/bag_item.h"
#include "models/bag/item_manager_proxy.h"
#include "models/bag/notifications.h"
#include "ui/items/item_cell.h"
#include "ui/text_effects.h"
#include "ui/view_base.h"
#include "views/bag/bag_views.h"
#include "views/bag/item_shortcut_queue.h"

namespace tarvo::bag {
namespace {

using namespace NotificationName;

class ItemUseShortcutsLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "bag/ItemUseShortcutsLayer.csb"};
  // Its lower left corner on the town's fixed panel: its own width and this margin in from the right, above the menu.
  static constexpr double RIGHT_MARGIN = 50;
  static constexpr double BOTTOM = 100;

 private:
  void onCreate() override {
    onTap("Button_use", [this] {
      if (queue_.current()) retrieveItemManagerProxy().openUseBagItemLayer(*queue_.current());
    });
    onTap("Button_close", [this] { showCurrent(queue_.next()); });
    onTap("Panel", [this] { queue_.touch(); });
    mediator("ItemUseShortcutsMediator").on(NOTI_BAG_ITEM_CHANGE, [this](const std::vector<BagItemChange>& changes) {
      onItemChg(changes);
    });
    stopDisplayItem();
  }

  // Only items that can be used are offered.
  void onItemChg(const std::vector<BagItemChange>& changes) {
    for (const BagItemChange& change : changes) {
      BagItemVO stack = utils::makeItemData(change.item_id, change.item_num);
      if (stack.config && stack.config->is_use == 1) queue_.add(std::move(stack), change.item_num);
    }
    startDisplayItem();
  }

  void startDisplayItem() {
    if (queue_.current() || !queue_.hasWaiting()) return;
    scheduleUpdate([this](double dt) {
      if (queue_.tick(dt)) showCurrent(queue_.current().has_value());
    });
    showCurrent(queue_.next());
  }

  void stopDisplayItem() {
    unscheduleUpdate();
    get("Node_item").removeAllChildren();
    setVisible(false);
  }

  void showCurrent(bool shown) {
    if (!shown) return stopDisplayItem();
    const BagItemVO& item = *queue_.current();
    get("Node_item").removeAllChildren();
    utils::setItemCell(get("Node_item"), item);
    auto& name = get<Text>("Text_item_name");
    name.setText(item.config ? item.config->item_name : "");
    name.setTextColor(item.config ? itemNameColor(item.config->item_quality) : colors::WHITE);
    setVisible(true);
    timeline().play("fadein");
  }

  ItemShortcutQueue queue_;
};

}  // namespace

void addItemUseShortcuts(Node& panel) {
  auto layer = makeView<ItemUseShortcutsLayer>({.path = "app.views.bag.ItemUseShortcutsLayer"});
  layer->setAnchor({0, 0});
  layer->setPosition(
      {panel.size().width - layer->width() - ItemUseShortcutsLayer::RIGHT_MARGIN, ItemUseShortcutsLayer::BOTTOM});
  panel.addChild(layer);
}

}  // namespace tarvo::bag
