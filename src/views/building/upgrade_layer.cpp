// The upgrade dialog of a town building, and the dialog that hires another builder.
#include <tuple>

#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "engine/widgets/rich_text.h"
#include "frame/prompts.h"
#include "models/bag/item_manager_proxy.h"
#include "models/building/building_proxy.h"
#include "models/building/notifications.h"
#include "models/building/routes.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/store/store_proxy.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/building/building_cell.h"
#include "views/building/building_views.h"

namespace tarvo::building {
namespace {

// Colours for a cost label when the dialog is laid out; showCosts applies the pair to gold as well
// as wood.
constexpr Color WOOD_ENOUGH{247, 247, 216};
constexpr Color WOOD_SHORT{255, 0, 0};

// Shows one building's next step and lets the player buy it at once. updateLayer lays out the
// whole dialog from the building's record, while a change in player info goes through
// updateResInfo, which refreshes only the costs. A tap on the upgrade button runs instantClick,
// which works through its checks before upgradeNow sends the request. All of them depend on
// building_id_, which startView has to set first.
class BuildingUpgradeLayer final : public DialogView<BuildingArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "building/BuildingUpgradeLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    for (std::string_view name : {"UI_Layer", "Button_close"}) onTap(name, [this] { dismiss(); });
    onTap("Button_upgrade", [this] { instantClick(); });
    // Top edge of the effect panel: with y 300, height 200 and anchor 0.5 this gives 300 + 200 *
    // 0.5 = 400. It is measured once, before updateLayer fills and stacks the panels, so that
    // every later stacking starts from the same height.
    began_y_ = effect_->position().y + effect_->height() * (1 - effect_->anchor().y);
    mediator("BuildingUpgradeMediator").on(NOTI_PLAYER_INFO_CHANGED, [this] { updateResInfo(); });
  }

  void startView(const BuildingArgs& args) override {
    building_id_ = args.building_id;
    showWithLayer();
    updateLayer();
  }

  // Looks the record up anew on each call instead of keeping a pointer. The result can be null, so
  // callers test it before use.
  const BuildingDataVO* record() const { return retrieveBuildingProxy().dataBuildingByID(building_id_); }

  void updateLayer() {
    const BuildingDataVO* data = record();
    if (!data) return;
    const bool can_build = data->isShowCanBuilt();
    get("Text_uplv").setVisible(!can_build);
    get("Text_built").setVisible(can_build);
    get<Text>("Text_action").setText(tr(can_build ? "BUILDING_BUILD_NOW" : "BUILDING_UPGRADE_NOW"));
    placeBuildingCell(get("Panel_icon"), building_id_, data->cur_level);
    setBuildingTitle(get<Text>("Text_name"), get<Widget>("Image_name"), *data);
    fillEffectPanel(*effect_, *data, true);
    const int type = data->config_base_info->type;
    // Only these two types fill the unlock panel, and the last argument tells fillUnlockPanel
    // which of them it has.
    if (type == BUILDING_TYPE::CASTLE || type == BUILDING_TYPE::MAGIC) {
      fillUnlockPanel(*unlock_, *data, type == BUILDING_TYPE::MAGIC);
    } else {
      unlock_->setVisible(false);
    }
    const BuildingLvInfoRow* row = data->currLevelConfig();
    // There are three outcomes: an upgrade that is allowed shows the costs and the button, a
    // blocked one with a level row shows the notice, and a blocked one without a row hides both
    // panels.
    const bool can_upgrade = retrieveBuildingProxy().checkUpgradeByLevel(building_id_);
    get("Panel_upgrade").setVisible(can_upgrade);
    get("Button_upgrade").setVisible(can_upgrade);
    get("Panel_notup").setVisible(!can_upgrade && row);
    if (can_upgrade) {
      showCosts(*row, false);
    } else if (row) {
      // The castle waits for the player's level and other buildings wait for the castle's, but
      // need_player_lv holds the number in both cases.
      const bool castle = building_id_ == BUILDING_CASTLE_ID;
      get<Text>("Text_notice_lv")
          .setMarkup(tr(castle ? "BUILDING_UPGRADE_NEED_PLAYER_LEVEL" : "BUILDING_UPGRADE_NEED_CASTLE_LEVEL",
                        row->need_player_lv));
    }
    // Stacking comes last because it needs the panels as they end up, filled or hidden by the
    // steps above.
    stackPanels(*effect_, *unlock_, began_y_);
  }

  // Before any change the short cost is red and the rest light; after one, green or red. A resource that the level
  // does not take is not shown.
  void showCosts(const BuildingLvInfoRow& row, bool changed) {
    const PlayerProxy& player = retrievePlayerProxy();
    // Each pair holds what the player has first and what the level takes second; the loop relies
    // on that order.
    const std::tuple<Text*, Node*, std::pair<int, int>> costs[] = {
        {&get<Text>("Text_wood"), &get("Image_wood"), {player.playerWood(), row.wood_num}},
        {&get<Text>("Text_gold"), &get("Image_gold"), {player.playerGold(), row.gold_num}}};
    for (const auto& [label, icon, amounts] : costs) {
      label->setVisible(amounts.second > 0);
      icon->setVisible(amounts.second > 0);
      label->setText(utils::numberConversion(amounts.second));
      // An exact match is enough: 500 held against 500 needed passes, 499 does not.
      const bool enough = amounts.first >= amounts.second;
      if (changed) {
        utils::switchUITextColor(enough, *label, {WOOD_SHORT, WOOD_SHORT, 0}, {{0, 255, 0}, {0, 255, 0}, 0});
      } else {
        label->setTextColor(enough ? WOOD_ENOUGH : WOOD_SHORT);
      }
    }
    // What an upgrade at once costs in diamonds: the time, and what is missing.
    const std::optional<UpgradeFee> fee = retrieveBuildingProxy().checkBuildingUpgradeFee(building_id_);
    // An upgrade that needs neither time nor anything missing is done at once for nothing: the button says no price.
    const int diamonds = fee ? fee->total : 0;
    get<Text>("Text_diamond").setText(diamonds);
    get("Text_diamond").setVisible(diamonds > 0);
    get("Image_diamond").setVisible(diamonds > 0);
  }

  void updateResInfo() {
    const BuildingDataVO* data = record();
    if (!data) return;
    // A level without a row is treated as one that takes nothing: with both amounts at 0,
    // showCosts hides the wood and gold labels and their icons.
    static const BuildingLvInfoRow NONE{};
    const BuildingLvInfoRow* row = data->currLevelConfig();
    showCosts(row ? *row : NONE, true);
  }

  // The checks run from the hardest obstacle to the mildest: the level limit, a fee that cannot be
  // given, too few diamonds for the time alone, then missing materials. Each one returns, so a tap
  // leads to a single outcome.
  void instantClick() {
    BuildingProxy& town = retrieveBuildingProxy();
    if (!town.checkUpgradeByLevel(building_id_)) return floatMsg(tr("BUILDING_UPGRAND_LIMIT_LEVEL"));
    const std::optional<UpgradeFee> fee = town.checkBuildingUpgradeFee(building_id_);
    if (!fee) return floatMsg(tr("BUILDING_CANNOT_UPGRADE"));
    // Materials can still be fetched as items, but the time is paid in diamonds, so a shortage
    // there ends the tap before anything else is offered. A time_fee of 30 with 20 diamonds stops
    // here; with 40 diamonds it goes on, whatever the total is.
    if (fee->time_fee > fee->mine_diamond) return retrieveStoreProxy().handleDiamondShortage();
    // With no materials missing the upgrade goes ahead without a confirmation, even when the time
    // costs diamonds.
    if (fee->stuff_total == 0) return upgradeNow();
    const ItemManagerProxy& items = retrieveItemManagerProxy();
    // Gold is tried first, and wood only when no gold is missing. If tryFetchItem returns true the
    // tap ends here and the confirmation is not opened.
    if (fee->gold.number > 0 ? items.tryFetchItem(ITEM_ID_GOLD, fee->gold.number)
                             : items.tryFetchItem(ITEM_ID_WOOD, fee->wood.number)) {
      return;
    }
    // The confirmation is answered after this method has returned, so the lambda needs its own
    // copy of the fee and not a reference to the local.
    const UpgradeFee read = *fee;
    openView(CONFIRM_BOX, {.msg = tr("BUILDING_STUFF_NOT_ENOUGH", read.stuff_total),
                           .is_rich = true,
                           .confirm_handle = {*this,
                                              [this, read] {
                                                // Compares the whole price with the diamonds counted
                                                // at the tap. A total of 50 against 40 diamonds goes
                                                // to the shortage handler, although a time_fee of 30
                                                // got past the earlier check.
                                                if (read.total <= read.mine_diamond) return upgradeNow();
                                                retrieveStoreProxy().handleDiamondShortage();
                                              }},
                           .auto_close = true});
  }

  // Reached straight from the tap or through the confirmation. The dialog is dismissed right after
  // the request call, without looking at a result.
  void upgradeNow() {
    retrieveBuildingProxy().reqImmediateUpgrade(building_id_, Immediate::AT_ONCE);
    dismiss();
  }

  int building_id_ = 0;
  double began_y_ = 0;
  Bound<Widget> effect_{this, "Panel_effect"};
  Bound<Widget> unlock_{this, "Panel_unlock"};
};

// Offers another builder in two ways, for diamonds or through the first recharge. For each way
// checkAddQueue decides whether the button or the image in its place is visible, and a queue
// change runs updateLayer again to bring both up to date.
class AddWorkerLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "building/AddWorkerLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_close"});
    onTap("Button_buy", [this] { buyClick(); });
    onTap("Button_recharge", [] { retrieveStoreProxy().reqStoreInfo(); });
    mediator("AddWorkerMediator").on(NOTI_BUILDING_QUEUE_CHANGED, [this] { updateLayer(); });
  }

  void startView() override {
    showWithLayer();
    updateLayer();
  }

  void updateLayer() {
    const BuildingProxy& town = retrieveBuildingProxy();
    const int price = town.buildingParamConfig().upQueue_price;
    get<Text>("Text_price").setText(price > 0 ? std::to_string(price) : "9999");
    const bool can_buy = town.checkAddQueue(BuilderQueue::DIAMOND);
    get("Button_buy").setVisible(can_buy);
    get("Image_buy").setVisible(!can_buy);
    const bool can_claim = town.checkAddQueue(BuilderQueue::FIRST_RECHARGE);
    get("Button_recharge").setVisible(can_claim);
    get("Image_recharge").setVisible(!can_claim);
  }

  void buyClick() {
    // The price is read at the tap and captured by value, so the amount named in the question is
    // also the amount checked after the answer.
    const int price = retrieveBuildingProxy().buildingParamConfig().upQueue_price;
    openView(CONFIRM_BOX, {.msg = tr("BUILDING_ADD_QUEUE_DIAMOND", price),
                           .is_rich = true,
                           .confirm_handle = {*this,
                                              [price] {
                                                // The balance is read only once the player confirms,
                                                // so diamonds gained or spent while the question was
                                                // open count. At a price of 100, 100 diamonds are
                                                // enough and 99 go to the shortage handler.
                                                if (retrievePlayerProxy().playerDiamond() >= price) {
                                                  return retrieveBuildingProxy().reqAddQueue(BuilderQueue::DIAMOND);
                                                }
                                                retrieveStoreProxy().handleDiamondShortage();
                                              }},
                           .auto_close = true});
  }
};

}  // namespace

void registerUpgradeLayers(ViewRegistry& views) {
  views.add<BuildingUpgradeLayer>(BUILDING_UPGRADE_LAYER, [] { return BuildingArgs{BUILDING_CASTLE_ID}; });
  views.add<AddWorkerLayer>(ADD_WORKER_LAYER);
}

}  // namespace tarvo::building
