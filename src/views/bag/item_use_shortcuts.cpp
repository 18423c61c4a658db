// The town's offer of an item just gained that can be used: each shows for a while with a button to use it.
#include <algorithm>
#include <deque>
#include <optional>

#include "models/bag/bag_item.h"
#include "models/bag/item_manager_proxy.h"
#include "models/bag/notifications.h"
#include "ui/items/item_cell.h"
#include "ui/text_effects.h"
#include "ui/view_base.h"
#include "views/bag/bag_views.h"

namespace tarvo::bag {
namespace {

using namespace NotificationName;

class ItemUseShortcutsLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "bag/ItemUseShortcutsLayer.csb"};
  static constexpr double DELAY_TIME = 10;
  static constexpr Size LAYER_SIZE{170, 212};
  // Kept clear of the town's right-hand buttons, a little above the middle.
  static constexpr double RIGHT_MARGIN = 120;

 private:
  void onCreate() override {
    onTap("Button_use", [this] {
      if (current_) retrieveItemManagerProxy().openUseBagItemLayer(*current_);
    });
    onTap("Button_close", [this] {
      if (!startNext()) stopDisplayItem();
    });
    onTap("Panel", [this] { delay_time_ = std::max(delay_time_, DELAY_TIME / 2); });
    mediator("ItemUseShortcutsMediator").on(NOTI_BAG_ITEM_CHANGE, [this](const std::vector<BagItemChange>& changes) {
      onItemChg(changes);
    });
    stopDisplayItem();
  }

  void onItemChg(const std::vector<BagItemChange>& changes) {
    for (const BagItemChange& change : changes) addDisplayItem(change.item_id, change.item_num);
    startDisplayItem();
  }

  void addDisplayItem(int item_id, int change) {
    BagItemVO stack = utils::makeItemData(item_id, change);
    if (!stack.config || stack.config->is_use != 1) return;
    if (change > 0) {
      display_items_.push_back(std::move(stack));
    } else if (current_ && current_->item_id == item_id) {
      delay_time_ = 0;
    }
  }

  void startDisplayItem() {
    if (current_ || display_items_.empty()) return;
    scheduleUpdate([this](double dt) { onTick(dt); });
    startNext();
    setVisible(true);
  }

  void stopDisplayItem() {
    unscheduleUpdate();
    get("Node_item").removeAllChildren();
    current_.reset();
    setVisible(false);
  }

  // Presents the next waiting item; false when none waits.
  bool startNext() {
    if (display_items_.empty()) return false;
    delay_time_ = DELAY_TIME;
    current_ = std::move(display_items_.front());
    display_items_.pop_front();
    get("Node_item").removeAllChildren();
    utils::setItemCell(get("Node_item"), *current_);
    auto& name = get<Text>("Text_item_name");
    name.setText(current_->config ? current_->config->item_name : "");
    name.setTextColor(current_->config ? itemNameColor(current_->config->item_quality) : colors::WHITE);
    timeline().play("fadein");
    return true;
  }

  void onTick(double dt) {
    delay_time_ -= dt;
    if (delay_time_ <= 0 && !startNext()) stopDisplayItem();
  }

  std::deque<BagItemVO> display_items_;
  std::optional<BagItemVO> current_;
  double delay_time_ = 0;
};

}  // namespace

void addItemUseShortcuts(Node& panel) {
  auto layer = makeView<ItemUseShortcutsLayer>({.path = "app.views.bag.ItemUseShortcutsLayer"});
  layer->setAnchor({1, 0.5});
  layer->setPosition({panel.size().width - ItemUseShortcutsLayer::RIGHT_MARGIN, panel.size().height * 0.55});
  panel.addChild(layer);
}

}  // namespace tarvo::bag
