// The gift for time online stands on the town in the place the town keeps for it, `Node_online`: a button that counts
// down to the next gift, and glows with "Collect" once it is due.
#include "base/log.h"
#include "config/client_localize.h"
#include "engine/widgets/text.h"
#include "models/activity/activity_features.h"
#include "models/activity/notifications.h"
#include "models/activity/online_gift_proxy.h"
#include "ui/text_effects.h"
#include "ui/view_registry.h"

namespace tarvo::online_gift {
namespace {

constexpr std::string_view GLOW = "menu_lt_effect";

class HomeOnlineGiftNode final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "newhome/HomeOnlineGiftNode.csb"};

  void updateNode() {
    auto& status = get<Text>("Text_status");
    status.unscheduleUpdate();
    const int left = retrieveOnlineGiftProxy().getCurGiftRemainTime();
    is_can_get_ = left <= 0;
    if (is_can_get_) {
      status.setText(tr("ACTIVITY_ONLINE_GIFT_CAN_GET_DES"));
      playElementAnim(GLOW, {.res_path = "Effect/CycleBtnLightEffectNode.csb",
                             .parent_node = "Button_ol_gift",
                             .offset = {36, 35},
                             .zorder = -1});
    } else {
      utils::setTextCountDown(status, left, {.on_end = [this] { updateNode(); }});
      stopElementAnim(GLOW);
    }
  }

 private:
  void onCreate() override {
    onTap("Button_ol_gift", [this] { olGiftClick(); });
  }

  void olGiftClick() {
    OnlineGiftProxy& gifts = retrieveOnlineGiftProxy();
    if (!is_can_get_) return gifts.reqDisplayAwards();
    gifts.reqGetCurrentGift();
  }

  bool is_can_get_ = false;
};

// Holds the gift's button in the town's place while the gifts are known and some are left, and hears their changes.
class OnlineGiftSlot final : public ViewBase {
 private:
  void onCreate() override {
    mediator().on(NOTI_ACTIVITY_ONLINE_GIFT_CHANGE, [this] { updateOnlineGift(); });
    updateOnlineGift();
  }

  void updateOnlineGift() {
    OnlineGiftProxy& gifts = retrieveOnlineGiftProxy();
    if (!gifts.isReady()) return gifts.tryFetchData();
    if (gifts.isFinish()) {
      if (node_) node_->removeFromParent();
      node_ = nullptr;
      return;
    }
    if (!node_) node_ = &add<HomeOnlineGiftNode>();
    node_->updateNode();
  }

  HomeOnlineGiftNode* node_ = nullptr;
};

void addToTown(Node& panel) {
  Node* place = panel.find("Node_online");
  if (!place) return logError("the town keeps no place for the online gift");
  place->add<OnlineGiftSlot>();
}

}  // namespace

void registerViews(ViewRegistry&) {
  FeatureDeclaration feature = onlineGiftFeature();
  feature.town_panel = addToTown;
  declareFeature("online_gift", std::move(feature));
}

}  // namespace tarvo::online_gift
