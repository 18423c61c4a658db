// The recharge gifts' page on the activity screen: when the event began and how long it still runs, and a row for each
// gift, claimed from its row or earned through the store.
#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "base/calendar.h"
#include "config/client_localize.h"
#include "config/constants.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/activity/recharge_special_gift_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/store/store_proxy.h"
#include "ui/activity_pages.h"
#include "ui/animations.h"
#include "ui/items/item_lists.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo::recharge_special_gift {
namespace {

constexpr std::string_view RULES = "016.txt";
constexpr int NO_AMOUNT = 9999;
constexpr double ITEM_SLOT = 100;
const Color REACHED{0, 255, 0};
const Color SPENT{255, 0, 0};

// The start as the device's date, to the minute: 31 seconds and more count as the next minute.
std::string startText(TimeStamp start) {
  if (utils::StampToTimeTable(start).sec > SECONDS_PER_MINUTE / 2) start += SECONDS_PER_MINUTE;
  const TimeTable date = utils::StampToTimeTable(start);
  return fmt::format("{}.{:02}.{:02} {:02}:{:02}:00", date.year, date.month, date.day, date.hour, date.min);
}

const ActivityInfoVO* record() { return retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_RECHARGE_SPECIAL_GIFT); }

class RechargeSpecialGiftCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/RechargeSpecialGiftCell.csb"};

  void setData(const RechargeSpecialGiftDataVO& gift) {
    id_ = gift.id;
    const int amount = gift.config.welfare_recharge > 0 ? gift.config.welfare_recharge : NO_AMOUNT;
    const int can = gift.can_get_times;
    const int limit = gift.config.welfare_limited;
    get<Text>("text_target").setText(std::to_string(amount));
    get<Text>("text_process_info").setText(fmt::format("{}/{}", std::max(0, limit - gift.got_times), limit));
    items_->configure({.cell_size = Size{ITEM_SLOT, ITEM_SLOT}}).reload(gift.drop_items);
    items_->getTableView().setTouchEnabled(ITEM_SLOT * std::ssize(gift.drop_items) > get("Panel_award").width());
    Node& claim = get("btn_get");
    utils::stopBtnFinishAnim(claim);
    const bool done = can <= 0 && gift.isDone();
    claim.setVisible(can > 0);
    get("btn_go").setVisible(can <= 0 && !done);
    get("Image_done").setVisible(done);
    if (can > 0) {
      utils::playBtnFinishAnim(claim);
      get<Text>("Text_btn_text")
          .setText(can > 1 ? tr("ACTIVITY_RECHARGE_SPECIAL_GIFT_GET_TEXT2", can)
                           : tr("ACTIVITY_RECHARGE_SPECIAL_GIFT_GET_TEXT"));
    }
    for (const char* progress : {"text_process_info_0", "text_process_info"}) {
      get<Text>(progress).setTextColor(done ? SPENT : REACHED);
    }
  }

 private:
  void onCreate() override {
    items_ = &ItemAnimationList::on(get("Panel_award"));
    onTap("btn_get", [this] { retrieveRechargeSpecialGiftProxy().reqGetAward(id_); });
    onTap("btn_go", [] { retrieveStoreProxy().reqStoreInfo(); });
  }

  ItemAnimationList* items_ = nullptr;
  int id_ = 0;
};

class RechargeSpecialGift final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/RechargeSpecialGift.csb"};

 private:
  // The rows keep copies of the gifts: a quiet fetch replaces the model's before its drops are in and the page reloads.
  using GiftList = ComScrollListView<RechargeSpecialGiftCell, RechargeSpecialGiftDataVO>;

  void onCreate() override {
    list_ = &GiftList::on(get("Panel_tab"));
    list_->setCellName("recharge_special_gift_cell");
    // The lead's own words end in the space before the description, which follows it 2 apart.
    get<Text>("Label_des").setText(tr("ACTIVITY_RECHARGE_SPECIAL_GIFT_LEAD"));
    utils::setRichString(get<Text>("Text_des"), tr("ACTIVITY_RECHARGE_SPECIAL_GIFT_DESCRIPTION"));
    onTap("Button_info", [] { openView(GAME_RULE_LAYER, {.rule_path = std::string(RULES)}); });
    mediator()
        .on(NOTI_ACTIVITY_RSG_CHANGE, [this](int id) { updateCellByID(id); })
        .on(NOTI_ACTIVITY_RSG_DONE, [] { retrieveRechargeSpecialGiftProxy().reqFetchData(false); })
        .on(NOTI_ACTIVITY_RSG_FETCH, [this] { updateLayer(); });
    updateLayer();
    startCountDown();
  }

  void updateLayer() {
    std::vector<RechargeSpecialGiftDataVO> gifts;
    for (const RechargeSpecialGiftDataVO* gift : retrieveRechargeSpecialGiftProxy().listRechargeSpecialGiftData())
      gifts.push_back(*gift);
    list_->reload(std::move(gifts));
    const ActivityInfoVO* info = record();
    get<Text>("Text_open_time").setText(startText(info ? info->getOpenTime() : 0));
  }

  // Redrawn in place: the order changes only with the next fetch.
  void updateCellByID(int id) {
    const RechargeSpecialGiftDataVO* gift = retrieveRechargeSpecialGiftProxy().dataRechareSpecialGiftByID(id);
    if (!gift) return;
    const std::vector<RechargeSpecialGiftDataVO>& shown = list_->entries();
    for (int index = 0; index < std::ssize(shown); ++index) {
      if (shown[static_cast<std::size_t>(index)].id == gift->id) list_->set(index, *gift);
    }
  }

  // On the server's clock, down to zero and no further: the whole days, and the time of the last one.
  void startCountDown() {
    const ActivityInfoVO* info = record();
    const TimeStamp end = info && info->endTime() ? *info->endTime() : 0;
    Node& ticker = get("Text_time");
    ticker.scheduleUpdate([this, &ticker, end, shown = TimeStamp{-1}](double) mutable {
      const TimeStamp left = std::max<TimeStamp>(0, end - serverNow());
      if (std::exchange(shown, left) == left) return;
      const TimeUnits units = utils::sec2Time(static_cast<double>(left));
      get<Text>("Text_day").setText(fmt::format("{:02}", units.days));
      get<Text>("Text_time").setText(fmt::format("{:02}:{:02}:{:02}", units.hours, units.minutes, units.seconds));
      if (left == 0) ticker.unscheduleUpdate();
    });
  }

  GiftList* list_ = nullptr;
};

}  // namespace

void registerViews(ViewRegistry&) {
  addActivityPage(ACTIVITY_ID_RECHARGE_SPECIAL_GIFT,
                  {.fetch = [] { retrieveRechargeSpecialGiftProxy().reqFetchData(); },
                   .make = [](Node& holder) -> ViewBase& { return holder.add<RechargeSpecialGift>(); }});
}

}  // namespace tarvo::recharge_special_gift
