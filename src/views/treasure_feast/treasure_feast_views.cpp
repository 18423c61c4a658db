// The treasure feast's page on the activity screen: the grand reward, the time left, a row for each tier of treasure
// draws, and the way to the draw. Draws made while the page is open count at once.
#include <fmt/format.h>

#include "config/client_localize.h"
#include "config/constants.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/activity/tf_proxy.h"
#include "models/treasure/notifications.h"
#include "models/treasure/treasure_proxy.h"
#include "ui/activity_pages.h"
#include "ui/animations.h"
#include "ui/items/item_lists.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo::treasure_feast {
namespace {

// Items as high as their panel and a little wider, scaled to it, that never scroll.
void showGift(ItemAnimationList& list, const Node& panel, const ItemList& items) {
  const double height = panel.height();
  list.configure({.cell_size = Size{height + 20, height}, .scale = true}).reload(items);
  list.getTableView().setTouchEnabled(false);
}

class TFCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/TreasureFeast/TFCell.csb"};

  void setData(const TFDataVO& tier) {
    award_id_ = tier.award_id;
    showGift(*items_, get("Panel_items"), tier.award.value_or(ItemList{}));
    get<Text>("Text_Count").setText(std::to_string(tier.extract_num));
    get<Text>("Text_Progress").setText(tr("REWARD_TASK_PROGRESS", tier.progress, tier.extract_num));
    const bool reached = tier.isCanFetch() && !tier.isReceived();
    Node& claim = get("Button_get");
    claim.setVisible(reached);
    utils::setBtnFinishAnim(claim, reached);
    get("Button_outdate").setVisible(!tier.isCanFetch() && !tier.isReceived());
    get("Image_received").setVisible(tier.isReceived());
  }

 private:
  void onCreate() override {
    items_ = &ItemAnimationList::on(get("Panel_items"));
    onTap("Button_get", [this] { retrieveTFProxy().reqAward(award_id_); });
  }

  ItemAnimationList* items_ = nullptr;
  int award_id_ = 0;
};

class TFLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/TreasureFeast/TreasureFeast.csb"};

 private:
  void onCreate() override {
    list_ = &ComScrollListView<TFCell, TFDataVO>::on(get("Panel_Award"));
    list_->setCellName("tf_layer_cell");
    final_items_ = &ItemAnimationList::on(get("Panel_FinalAward"));
    utils::makeRichText(get("Panel_DescText"), get<Text>("Text_Desc"), tr("ACTIVITY_TF_DESC"), HAlign::CENTER);
    onTap("Button_Go", [] { retrieveTreasureProxy().reqFetchAstrologyData(); });
    mediator()
        .on(NOTI_ACTIVITY_TF_CHANGE, [this] { updateLayer(); })
        .on(NOTI_TREASURE_DRAW_CHANGE, [](std::optional<int> draws) {
          if (draws) retrieveTFProxy().addDrawCount(*draws);
        });
    updateLayer();
    const ActivityInfoVO* info = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_TREASURE_FEAST);
    const std::optional<TimeStamp> end = info ? info->endTime() : std::nullopt;
    utils::setTextCountDownTo(get<Text>("Text_remian_time"), end.value_or(0),
                              {.format = tr("ACTIVITY_TF_REMIAN_TIME_TEXT")});
  }

  void updateLayer() {
    const TFProxy& feast = retrieveTFProxy();
    // The rows keep copies of the tiers: a quiet fetch replaces the model's before its drops are in and it tells.
    std::vector<TFDataVO> tiers;
    for (const TFDataVO* tier : feast.listData()) tiers.push_back(*tier);
    list_->reloadAndHold(std::move(tiers));
    if (const TFDataVO* grand = feast.finalData()) {
      showGift(*final_items_, get("Panel_FinalAward"), grand->award.value_or(ItemList{}));
      get<Text>("Text_FinalCount").setText(tr("COUNT", grand->extract_num));
    }
  }

  ComScrollListView<TFCell, TFDataVO>* list_ = nullptr;
  ItemAnimationList* final_items_ = nullptr;
};

}  // namespace

void registerViews(ViewRegistry&) {
  addActivityPage(ACTIVITY_ID_TREASURE_FEAST,
                  {.fetch = [] { retrieveTFProxy().reqFetchData(); },
                   .make = [](Node& holder) -> ViewBase& { return holder.add<TFLayer>(); }});
}

}  // namespace tarvo::treasure_feast
