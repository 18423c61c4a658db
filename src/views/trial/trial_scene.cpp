// The trial's screen: one area's five rivals with their chests, the resets left, the trial coins and the shop.
#include "base/numbers.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "config/tables/hero_trial_reward_config.h"
#include "engine/action.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/bag/chest_routes.h"
#include "models/home/notifications.h"
#include "models/player/game_data.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/shop/shop_proxy.h"
#include "models/trial/notifications.h"
#include "models/trial/routes.h"
#include "models/trial/trial_proxy.h"
#include "ui/art_files.h"
#include "ui/node_helpers.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/trial/trial_views.h"

namespace tarvo::trial {
namespace {

constexpr int AREAS = TrialProxy::TRIAL_MAX_NUM / TrialProxy::AREA_TRIAL_NUM;
constexpr int RULE_HERO_TRIAL = 3;
constexpr int SHOP_ID_TRIAL = 3;

std::string chestArt(const TrialEnemyData& trial) {
  const int box = trial.chest_config ? trial.chest_config->box_type : 1;
  return box == 3 ? "bx_gold_001.png" : box == 2 ? "bx_silver0_001.png" : "bx_bronze_001.png";
}

class TrialScene final : public View<TrialSceneArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "trial/TrialScene.csb", .singleton = true, .full_screen = true, .can_save_state = true};

  std::any saveUIArgs() const override { return TrialSceneArgs{.area_id = area_id_}; }

 private:
  void onCreate() override {
    onTap("Button_close", [this] {
      close();
      sendNotification(NOTI_PORTAL_INFO_CHANGED);
    });
    onTap("Button_reset", [] { retrieveTrialProxy().offerReset(); });
    onTap("Button_shop", [] { retrieveShopProxy().reqOpenShopLayer(SHOP_ID_TRIAL); });
    for (int pos = 1; pos <= TrialProxy::AREA_TRIAL_NUM; ++pos) {
      onTap(fmt::format("Panel_trial_{}", pos), [this, pos] { trialClick(pos); });
      onTap(fmt::format("Panel_chest_{}", pos), [this, pos] { chestClick(pos); });
    }
    mediator().on(NOTI_TRIAL_FETCH_REWARD, [](const TrialRewardPreview& preview) {
      openView(CHEST_PREVIEW_LAYER, {.title = preview.name, .items = preview.items});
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

  void changeAreaTo(int area) {
    if (area < 1 || area > AREAS) return;
    area_id_ = area;
    updateArea();
  }

  void updateLayer() {
    const TrialProxy& trial = retrieveTrialProxy();
    get<Text>("Text_time").setText(tr("TRIAL_RESET_TIMES", trial.timesReset()));
    get<Text>("Text_area").setText(tr("TRIAL_AREA_INFO", area_id_, AREAS));
    updateArea();
  }

  void updatePlayerInfo() {
    get<Text>("Text_trial").setText(utils::numberConversion(retrievePlayerProxy().playerTrialCoin()));
  }

  void updateArea() {
    const std::vector<const TrialEnemyData*> trials = retrieveTrialProxy().listTrialByAreaID(area_id_);
    for (int pos = 1; pos <= std::ssize(trials); ++pos) {
      if (const TrialEnemyData* trial = trials[pos - 1]) showTrial(pos, *trial);
    }
  }

  void showTrial(int pos, const TrialEnemyData& trial) {
    const bool current = retrieveTrialProxy().isCurTrial(trial.trial_id);
    const bool lit = current || trial.isPass();
    Image& icon = get<Image>(fmt::format("Panel_icon_{}", pos));
    utils::setSprite(icon, utils::headIdToHeadRes(trial.image) + "_icon", ART_TYPE::HERO_ICON_SMALL);
    utils::setGray(icon, !lit);
    get<Text>(fmt::format("Text_name_{}", pos)).setText(trial.name);
    get<Text>(fmt::format("Text_level_{}", pos)).setText(tr("CARD_GRADE", trial.level));
    get(fmt::format("Sprite_pass_{}", pos)).setVisible(trial.isPass());
    get(fmt::format("Sprite_lock_{}", pos)).setVisible(!lit);
    get(fmt::format("Node_arrow_{}", pos)).setVisible(current);
    Image& chest = get<Image>(fmt::format("Sprite_chest_{}", pos));
    chest.setImage(chestArt(trial));
    utils::setGray(chest, !trial.isCanGetAward() && !(current && trial.isCanView()));
    chest.setOpacity(trial.isReceive() ? 120 : 255);
    get(fmt::format("Sprite_chest_red_{}", pos)).setVisible(trial.isCanGetAward());
  }

  const TrialEnemyData* trialAt(int pos) const {
    return retrieveTrialProxy().dataTrialByID((area_id_ - 1) * TrialProxy::AREA_TRIAL_NUM + pos);
  }

  void trialClick(int pos) {
    const TrialEnemyData* trial = trialAt(pos);
    if (trial && retrieveTrialProxy().isCurTrial(trial->trial_id))
      openView(TRIAL_INFO_LAYER, {.trial_id = trial->trial_id});
  }

  // A claimable chest is claimed; the current rival's is looked into; the others do nothing.
  void chestClick(int pos) {
    const TrialEnemyData* trial = trialAt(pos);
    if (!trial) return;
    TrialProxy& proxy = retrieveTrialProxy();
    if (trial->isCanGetAward()) {
      proxy.reqGetChest(trial->trial_id);
    } else if (proxy.isCurTrial(trial->trial_id) && trial->isCanView()) {
      proxy.reqFetchChest(trial->trial_id);
    }
  }

  int area_id_ = 1;
};

}  // namespace

void registerTrialScene(ViewRegistry& views) { views.add<TrialScene>(TRIAL_SCENE); }

}  // namespace tarvo::trial
