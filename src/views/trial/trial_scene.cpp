// The trial's screen: one area's map of five rivals with their chests, the resets left, the trial coins, the gold,
// and the trial's shop and rules.
#include <algorithm>

#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "config/game_codes.h"
#include "engine/action.h"
#include "engine/widgets/text.h"
#include "models/home/notifications.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/shop/shop_proxy.h"
#include "models/trial/notifications.h"
#include "models/trial/routes.h"
#include "models/trial/trial_proxy.h"
#include "ui/home/currency_strip.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/trial/trial_area.h"
#include "views/trial/trial_views.h"

namespace tarvo::trial {
namespace {

constexpr int SHOP_ID_TRIAL = 3;
constexpr std::string_view CLOUDS = "Effect/zhucheng/yun/zhucheng_yun_qiehuan.csb";

class TrialScene final : public View<TrialSceneArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "trial/TrialScene.csb", .singleton = true, .full_screen = true, .can_save_state = true};

  std::any saveUIArgs() const override { return TrialSceneArgs{.area_id = area_id_}; }

 private:
  void onCreate() override {
    get<CurrencyStrip>("Node_Currencies").show({ITEM_ID_GOLD});
    get("Button_add").setVisible(false);
    onTap("Button_close", [this] {
      close();
      sendNotification(NOTI_PORTAL_INFO_CHANGED);
    });
    onTap("Button_reset", [] { retrieveTrialProxy().offerReset(); });
    onTap("Button_add", [] { retrieveTrialProxy().offerBuyReset(); });
    onTap("Button_shop", [] { retrieveShopProxy().reqOpenShopLayer(SHOP_ID_TRIAL); });
    onTap("Button_tip", [] { openView(GAME_RULE_LAYER, {.rule_type = RULE_INFO_TYPE::HERO_TRIAL}); });
    mediator().on(NOTI_TRIAL_FETCH_REWARD, [this](const TrialRewardPreview& preview) {
      if (trial_area_) trial_area_->onFetchAward(preview);
    });
    mediator().on(NOTI_TRIAL_RECEIVE_REWARD, [this](int) { updateArea(); });
    mediator().on(NOTI_TRIAL_CHANGE_AREA, [this](int area) {
      changeAreaTo(area);
      updateLayer();
    });
    mediator().on(NOTI_TRIAL_INFO_CHANGE, [this] { updateLayer(); });
    mediator().on(NOTI_TRIAL_TIMES_CHANGE, [this] { updateLayer(); });
    mediator().on(NOTI_PLAYER_INFO_CHANGED, [this] { updatePlayerInfo(); });
  }

  void startView(const TrialSceneArgs& args) override {
    changeAreaTo(args.area_id);
    updateLayer();
    updatePlayerInfo();
    showWithLayer();
    using namespace action;
    runAction(sequence({delay(0), call(*this, [this] { retrieveTrialProxy().checkAreaEnd(area_id_); })}));
  }

  // The panel takes its new size as the layout settles, after this.
  void onSizeChanged() override {
    ViewBase::onSizeChanged();
    after(0, [this] { fitArea(); });
  }

  // An area without a map leaves the one on show.
  void changeAreaTo(int area) {
    std::shared_ptr<TrialArea> next = TrialArea::create(area);
    if (!next) return;
    Node& map = get("Panel_map");
    if (trial_area_) trial_area_->removeFromParent();
    trial_area_ = next.get();
    map.addChild(next);
    area_id_ = area;
    fitArea();
    TimelineNode::create(map, map.size().center(), CLOUDS).playAndRemove();
  }

  // The map keeps its shape and fills as much of its panel as it can; its ground, centred on it, reaches the
  // panel's edges, so that no bare band is left beside or above it on a window of another shape.
  void fitArea() {
    if (!trial_area_) return;
    const Node& map = get("Panel_map");
    const Size size = trial_area_->size();
    const double scale = std::min(map.width() / size.width, map.height() / size.height);
    trial_area_->setAnchor({0.5, 0.5});
    trial_area_->setPosition(map.size().center());
    trial_area_->setScale(scale);
    Node& ground = trial_area_->get("Panel_ground");
    ground.setAnchor({0.5, 0.5});
    ground.setPosition(size.center());
    ground.setSize({map.width() / scale, map.height() / scale});
  }

  void updateLayer() {
    const TrialProxy& trial = retrieveTrialProxy();
    get<Text>("Text_time").setText(tr("TRIAL_RESET_TIMES", trial.timesReset()));
    get<Text>("Text_area").setText(tr("TRIAL_AREA_INFO", area_id_, TrialArea::AREAS));
    get<Button>("Button_reset").setBright(trial.checkCanReset());
    updateArea();
  }

  // The coins count up a unit a step from the count the player had before; fewer show at once.
  void updatePlayerInfo() {
    PlayerProxy& player = retrievePlayerProxy();
    const int now = player.playerTrialCoin();
    Text& coins = get<Text>("Text_trial");
    const std::optional<int> before = player.playerOldResAndRemove(ITEM_ID_TRIAL_COIN);
    if (!before || *before >= now) {
      coins.unscheduleUpdate();
      return static_cast<void>(coins.setText(utils::numberConversion(now)));
    }
    utils::makeUpdateScrollText(coins,
                                {.from = static_cast<double>(*before),
                                 .to = static_cast<double>(now),
                                 .format = NumberFormat([](double value) { return utils::numberConversion(value); }),
                                 .step = 1});
  }

  void updateArea() {
    if (trial_area_) trial_area_->updateArea();
  }

  TrialArea* trial_area_ = nullptr;
  int area_id_ = 1;
};

}  // namespace

void registerTrialScene(ViewRegistry& views) {
  views.add<TrialScene>(TRIAL_SCENE);
  registerTrialAreaViews(views);
}

}  // namespace tarvo::trial
