// The month card's page on the activity screen: the month's, the year's and a third card, each bought once in the
// store and paying a reward each day.
#include <fmt/format.h>

#include <array>

#include "config/client_localize.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/bag_item.h"
#include "models/store/notifications.h"
#include "models/store/store_proxy.h"
#include "ui/activity_pages.h"
#include "ui/animations.h"
#include "ui/icons.h"
#include "ui/view.h"

namespace tarvo::activity {
namespace {

// By card type, from 1.
constexpr std::array<std::string_view, 3> CARDS{"Mc", "Yc", "Dc"};
// The flag decides both which of a card's two panels shows and whether its reward can be taken. A
// value other than these two draws as owned but already paid for the day: the claim button is
// visible, yet disabled and dimmed.
constexpr int NOT_OWNED = 0;
constexpr int CLAIMABLE = 1;

// A tap here only sends a request; the page redraws itself when the activity or the store
// announces a change.
class MonthCardLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/MonthCard.csb"};

 private:
  void onCreate() override {
    // Types count from 1 while CARDS counts from 0, so type 2 takes "Yc" and wires Button_YcCharge
    // and Button_YcPurchse. The handlers capture the type by value because they run long after the
    // loop.
    for (int type = 1; type <= std::ssize(CARDS); ++type) {
      const std::string_view id = CARDS[static_cast<std::size_t>(type - 1)];
      onTap(fmt::format("Button_{}Charge", id),
            [type] { allowedOrExplain(retrieveActivityProxy().reqAwardDoubleCard(type)); });
      onTap(fmt::format("Button_{}Purchse", id), [type] { purchase(type); });
    }
    // A change of state redraws everything, passing false so that the products are not requested
    // again. News from the store touches the prices only.
    mediator().on(NOTI_ACTIVITY_STATE_CHANGE, [this] { setData(false); }).on(NOTI_STORE_UPDATE_INFO, [this] {
      updateInfo();
    });
    utils::setItemSprite(get<Image>("Sprite_summon"), ITEM_ID_SUMMON);
    setData(true);
  }

  static void purchase(int type) {
    StoreProxy& store = retrieveStoreProxy();
    // The third card has no product here, so type 3 yields null and orders nothing; the same check
    // covers a product the store does not have.
    const RechargeVO* product = type == 1 ? store.getMonthCardData() : type == 2 ? store.getYearCardData() : nullptr;
    if (product) store.reqOrder(product->id);
  }

  void setData(bool first_build) {
    get<Text>("Text_SummonCount").setText(std::to_string(utils::getItemCountFromBag(ITEM_ID_SUMMON)));
    updateInfo();
    const auto& cards = retrieveActivityProxy().cardData();
    // Prices matter only while the month's or the year's card can still be bought. The third card
    // is left out of the test because it is not sold.
    if (first_build && (cards[0].flag == NOT_OWNED || cards[1].flag == NOT_OWNED)) {
      after(0, [] { retrieveStoreProxy().reqProductInfo(); });
    }
    // Cards are matched to their ids by position, so cardData must keep the order of CARDS and
    // hold at least as many entries.
    for (std::size_t n = 0; n < CARDS.size(); ++n) drawCard(CARDS[n], cards[n], n == 2);
  }

  void updateInfo() {
    const StoreProxy& store = retrieveStoreProxy();
    // Until the product and its info are both there, the text keeps what it showed;
    // NOTI_STORE_UPDATE_INFO brings another try.
    if (const RechargeVO* month = store.getMonthCardData(); month && month->info) {
      get<Text>("Text_McPurchaseAction").setText(month->info->price);
    }
    if (const RechargeVO* year = store.getYearCardData(); year && year->info) {
      get<Text>("Text_YcPurchaseAction").setText(year->info->price);
    }
  }

  void drawCard(std::string_view id, const ActivityCard& card, bool not_on_sale) {
    const bool owned = card.flag != NOT_OWNED;
    get(fmt::format("Panel_{}1", id)).setVisible(owned);
    get(fmt::format("Panel_{}2", id)).setVisible(!owned);
    auto& claim = get<Button>(fmt::format("Button_{}Charge", id));
    auto& buy = get<Button>(fmt::format("Button_{}Purchse", id));
    claim.setVisible(owned);
    buy.setVisible(!owned);
    buy.setEnabled(!not_on_sale);
    buy.setBright(!not_on_sale);
    // Stopped before the early return and before the effect may start again, so a card just
    // claimed or no longer owned does not keep it running.
    utils::stopBtnFinishAnim(claim);
    if (!owned) return;
    get<Text>(fmt::format("Text_{}RemainTime", id)).setText(tr("CARD_REMAIN", card.remain));
    claim.setEnabled(card.flag == CLAIMABLE);
    claim.setBright(card.flag == CLAIMABLE);
    get<Text>(fmt::format("Text_{}ChargeAction", id))
        .setText(tr(card.flag == CLAIMABLE ? "CARD_CAN_FETCH" : "CARD_ALREADY_FETCH"));
    if (card.flag == CLAIMABLE) utils::playBtnFinishAnim(claim);
  }
};

}  // namespace

void addMonthCardPage() {
  addActivityPage(ACTIVITY_ID_MONTH_CARD,
                  {.fetch = [] { retrieveActivityProxy().reqFetchDoubleCard(); },
                   .make = [](Node& holder) -> ViewBase& { return holder.add<MonthCardLayer>(); }});
}

}  // namespace tarvo::activity
