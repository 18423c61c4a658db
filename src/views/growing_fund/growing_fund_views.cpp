// The growth fund's page on the activity screen: its price and VIP level, the count of buyers, and two tabs of
// rewards, for levels reached and for the number of buyers.
#include <algorithm>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/activity_grow_info.h"
#include "config/tables/param_base_config.h"
#include "engine/widgets/button.h"
#include "engine/widgets/table_cell.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "frame/sound_manager.h"
#include "models/activity/growing_fund_proxy.h"
#include "models/activity/notifications.h"
#include "ui/activity_pages.h"
#include "ui/animations.h"
#include "ui/items/item_cell.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo::growing_fund {
namespace {

// Shows the fund's rewards in one table view that serves two tabs. The config rows are split by
// reward type into two lists, each with claimed rewards last, and tab_ picks the list the table
// reads. A cell works out its state from the fund's proxy whenever it is filled and sends the
// claim itself; the update notification then redraws that one cell and the red marks. Since the
// table reads the lists through tab_, a change to either must be followed by a reload.
constexpr int DIGITS = 5;
constexpr std::string_view CELL_NAME = "GrowingFundCell";

// A cell is in exactly one of these states, and each state shows one of four widgets and hides the
// rest.
enum class CellState { CAN_GET = 1, HASNOT_BUY = 2, LEVEL_NOT_REQUIRE = 3, HAS_GOT = 4 };

// A reward of either tab: by the player's level on the first, by the fund's buyers on the second.
class GrowingFundCell : public ViewBase {
 public:
  // The row must not be null. Cells are reused for other rows, so everything a row can change is
  // set again here, including the id that a later tap on the claim button sends.
  void setData(const ActivityGrowInfoRow* row) {
    id_ = row->id;
    utils::setItemCell(get("Item_node"), utils::makeItemData(row->item_id, row->item_num));
    get<Text>("Label_level_require")
        .setText(tr(row->type_reward == 1 ? "GROWING_FUND_LEVEL" : "GROWING_FUND_BUYERS", row->type_num));
    const ActivityGrowingFundProxy& fund = retrieveGrowingFundProxy();
    const bool bought = fund.data() && fund.data()->is_bought;
    // The order decides. An unbought fund shows as unbought even where the requirement is met, and
    // claimed is asked only of a reached reward: bought, reached and claimed gives HAS_GOT.
    const CellState state = !bought                 ? CellState::HASNOT_BUY
                            : !fund.isReached(*row) ? CellState::LEVEL_NOT_REQUIRE
                            : fund.hasGot(*row)     ? CellState::HAS_GOT
                                                    : CellState::CAN_GET;
    auto& get_button = get<Button>("Button_get");
    // The cell may last have shown a claimable reward, so its animation is stopped first and
    // started again only if this one is claimable too.
    utils::stopBtnFinishAnim(get_button);
    get_button.setVisible(state == CellState::CAN_GET);
    if (state == CellState::CAN_GET) utils::playBtnFinishAnim(get_button);
    get("Button_got").setVisible(state == CellState::HAS_GOT);
    get("Button_unbuy").setVisible(state == CellState::HASNOT_BUY);
    get("Button_not_require").setVisible(state == CellState::LEVEL_NOT_REQUIRE);
  }

  int awardId() const { return id_; }

 private:
  void onCreate() override {
    onTap("Button_get", [this] { retrieveGrowingFundProxy().reqAward(id_); });
  }

  int id_ = 0;
};

// Adds only a layout. Being a type of its own is what lets a slot tell the two tabs' cells apart.
class GrowingFundLevelCell final : public GrowingFundCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/GrowingFundLevelCell.csb"};
};

class GrowingFundReturnCell final : public GrowingFundCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/GrowingFundReturnCell.csb"};
};

class GrowingFund final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/GrowingFund.csb"};

 private:
  void onCreate() override {
    // A slot keeps its cell while the tab's kind stays; the other tab's kind takes its place.
    table_ = &get<TableView>("Panel_tab");
    // Count and fill both go through current(), so one source serves both tabs and follows tab_.
    table_->setSource(*this, {.count = [this] { return static_cast<int>(current().size()); },
                              .fill = [this](TableViewCell& slot, int index) { fill(slot, index); }});
    for (int tab = 1; tab <= 2; ++tab) {
      onTap(fmt::format("Panel_Tab{}", tab), [this, tab] { onTabClick(tab); });
    }
    onTap("Button_Charge", [] {
      const ActivityGrowingFundProxy& fund = retrieveGrowingFundProxy();
      // Fund data not yet there counts as not bought, so the request still goes out.
      if (!fund.data() || !fund.data()->is_bought) allowedOrExplain(retrieveGrowingFundProxy().reqBuy());
    });
    mediator().on(NOTI_ACTIVITY_GROWING_FUND_UPDATE,
                  [this](const GrowingFundUpdate& got) { updateByID(got.award_id); });
    // Last, because it reloads the table that was set up above.
    updateLayer();
  }

  void updateLayer() {
    const ActivityGrowingFundProxy& fund = retrieveGrowingFundProxy();
    // The lists are built from scratch, or a second call would show each reward twice.
    for (auto& list : lists_) list.clear();
    for (const ActivityGrowInfoRow& row : configReader().rows(ACTIVITY_GROW_INFO)) {
      // Type 1 goes to the first tab; any other type lands on the second.
      lists_[row.type_reward == 1 ? 0 : 1].push_back(&row);
    }
    for (auto& list : lists_) {
      std::ranges::stable_sort(list, [&fund](const ActivityGrowInfoRow* a, const ActivityGrowInfoRow* b) {
        // False sorts before true, so unclaimed rewards lead, by id within each group: ids 1, 2
        // and 3 with 1 claimed come out as 2, 3, 1.
        return std::pair(fund.hasGot(*a), a->id) < std::pair(fund.hasGot(*b), b->id);
      });
    }
    updateList();
    updateBoughtNumber(fund.data() ? fund.data()->bought_num : 0);
    const ConfigReader& config = configReader();
    get<Text>("fund_vip_require").setText(std::to_string(config.param(Param::GROWING_FUND_VIP_LEVEL)));
    get<Text>("fund_price").setText(std::to_string(config.param(Param::GROWING_FUND_PRICE)));
    reloadTab();
  }

  // Tabs count from 1 and the lists from 0; tab_ must stay 1 or 2.
  const std::vector<const ActivityGrowInfoRow*>& current() const { return lists_[static_cast<std::size_t>(tab_ - 1)]; }
  void updateList() { table_->reloadData(); }

  void fill(TableViewCell& slot, int index) {
    // The cast gives both branches the common base type, without which the two cell types could
    // not meet in one conditional.
    GrowingFundCell& cell = tab_ == 1 ? static_cast<GrowingFundCell&>(slot.hold<GrowingFundLevelCell>())
                                      : slot.hold<GrowingFundReturnCell>();
    cell.setName(std::string(CELL_NAME));
    cell.setData(current()[static_cast<std::size_t>(index)]);
  }

  void updateBoughtNumber(int count) {
    // A count too long for the boxes shows as full ones rather than as its last digits.
    constexpr int MOST = 99999;
    std::string digits = std::to_string(std::clamp(count, 0, MOST));
    // Pads to five digits, so 42 becomes "00042". The clamp has to come first: the subtraction is
    // unsigned and would wrap round for a longer number.
    digits.insert(0, DIGITS - digits.size(), '0');
    for (int n = 1; n <= DIGITS; ++n) {
      // Label 1 takes the leftmost digit.
      get<Text>(fmt::format("Label_fund_num{}", n)).setText(std::string(1, digits[static_cast<std::size_t>(n - 1)]));
    }
    const ActivityGrowingFundProxy& fund = retrieveGrowingFundProxy();
    const bool bought = fund.data() && fund.data()->is_bought;
    get("Button_Charge").setVisible(!bought);
    get("Spr_bought").setVisible(bought);
  }

  void onTabClick(int tab) {
    // A tap on the open tab makes no sound and keeps the table as it is.
    if (tab == tab_) return;
    soundManager().playEffect("card_click.mp3");
    // Set before the reload, which reads the list through it.
    tab_ = tab;
    updateList();
    reloadTab();
  }

  void reloadTab() {
    for (int tab = 1; tab <= 2; ++tab) {
      get(fmt::format("Deck_TabBg_Light_{}", tab)).setVisible(tab == tab_);
      get(fmt::format("Deck_TabBg_{}", tab)).setVisible(tab != tab_);
    }
    const ActivityGrowingFundProxy& fund = retrieveGrowingFundProxy();
    get("Sprite_refund_red").setVisible(fund.hasFundLevelRed());
    get("Sprite_welfare_red").setVisible(fund.hasFundReturnRed());
  }

  // The claimed reward's cell shows it in place; the order changes when the page is built again.
  void updateByID(int id) {
    // Only the shown tab is searched. A reward of the other tab leaves the table alone, but the
    // red marks are still refreshed.
    const auto& shown = current();
    const auto entry = std::ranges::find_if(shown, [id](const ActivityGrowInfoRow* row) { return row->id == id; });
    // The position in the list is also the table's index, as fill reads the same list.
    if (entry != shown.end()) table_->updateCellAtIndex(static_cast<int>(entry - shown.begin()));
    reloadTab();
  }

  TableView* table_ = nullptr;
  // Pointers to the config's own rows, which the page does not own.
  std::array<std::vector<const ActivityGrowInfoRow*>, 2> lists_;
  int tab_ = 1;
};

}  // namespace

// The registry goes unused: the page is made through the activity pages, under its activity id,
// and not opened as a view.
void registerViews(ViewRegistry&) {
  addActivityPage(ACTIVITY_ID_GROWING_FUND,
                  {.fetch = [] { retrieveGrowingFundProxy().reqFetchData(); },
                   .make = [](Node& holder) -> ViewBase& { return holder.add<GrowingFund>(); }});
  declareFeature("growing_fund", {.activity_fetch = [] { retrieveGrowingFundProxy().tryFetchData(); }});
}

}  // namespace tarvo::growing_fund
