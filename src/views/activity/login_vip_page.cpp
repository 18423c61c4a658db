// The login VIP page: a reward for each count of days logged in, and the VIP level that their experience raises.
#include <fmt/format.h>

#include <algorithm>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/activity_vip_info_config.h"
#include "config/tables/vip_info_config.h"
#include "engine/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/text.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/store/store_proxy.h"
#include "ui/activity_pages.h"
#include "ui/animations.h"
#include "ui/items/item_lists.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/node_helpers.h"
#include "ui/progress_bar.h"
#include "ui/text_effects.h"
#include "ui/view.h"

namespace tarvo::activity {
namespace {

constexpr std::size_t ITEMS_WITHOUT_SCROLL = 3;
constexpr double VIP_DES_MARGIN = 5;
const Color REACHED{0, 255, 0};
const Color REACHED_OUTLINE{0, 86, 0};
const Color SHORT{255, 0, 0};
const Color SHORT_OUTLINE{107, 0, 0};

class LoginVIPCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/LoginVIPCell.csb"};

  void setData(const LoginVipData* reward) {
    day_ = reward->day;
    get<Text>("text_day_info").setText(tr("VIP_LOGIN_TASK_TITLE", reward->day));
    auto& progress = get<Text>("text_process_info");
    const int days = retrieveActivityProxy().loginDays();
    progress.setText(fmt::format("{}/{}", reward->isDone() ? reward->day : days, reward->day));
    progress.setTextColor(reward->isDone() ? REACHED : SHORT);
    progress.setOutline(2, reward->isDone() ? REACHED_OUTLINE : SHORT_OUTLINE);
    get<Text>("text_award_info").setText(reward->config ? reward->config->reward_description : "");
    ItemList items;
    if (reward->config && reward->config->EXP_vip > 0)
      items.push_back(utils::makeItemData(ITEM_ID_VIP_EXP, reward->config->EXP_vip));
    if (reward->config && reward->config->reward_diamond > 0) {
      items.push_back(utils::makeItemData(ITEM_ID_DIAMOND, reward->config->reward_diamond));
    }
    items_->reload(items);
    items_->getTableView().setTouchEnabled(items.size() >= ITEMS_WITHOUT_SCROLL);
    auto& claim = get<Button>("btn_get");
    utils::stopBtnFinishAnim(claim);
    get("Image_cannot_get").setVisible(reward->flag == 0);
    claim.setVisible(reward->flag == 1);
    if (reward->flag == 1) utils::playBtnFinishAnim(claim);
    get("Image_already").setVisible(reward->flag == 2);
    get<Image>("frame").setImage(reward->flag == 1 ? "s_common_finish_bg.png" : "s_common_scalebg_51.png");
  }

 private:
  void onCreate() override {
    Node& panel = get("Panel_award");
    items_ = &ItemAnimationList::on(panel).configure({.cell_size = Size{panel.width() / 2, panel.height()}});
    onTap("btn_get", [this] { allowedOrExplain(retrieveActivityProxy().reqLoginVipAward(day_)); });
  }

  ItemAnimationList* items_ = nullptr;
  int day_ = 0;
};

class LoginVIP final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/LoginVIP.csb"};

 private:
  void onCreate() override {
    list_ = &ComScrollListView<LoginVIPCell, const LoginVipData*>::on(get("Panel_tab"));
    list_->setCellName("login_vip_cell");
    utils::setRichString(get<Text>("text_info"), tr("ACTIVITY_LOGIN_VIP_DESC"));
    onTap("Button_view_vip", [] { retrieveStoreProxy().reqStoreInfo(true); });
    mediator()
        .on(NOTI_ACTIVITY_LOGIN_VIP_CHANGE, [this](int) { list_->refresh(); })
        .on(NOTI_PLAYER_INFO_VIP_LEVEL_CHANGED, [this] { updateVipInfo(); });
    // Each new fill flashes across the bar.
    vip_bar_ = &LoadingBarAgentEx::create(get<LoadingBar>("LoadingBar_vip"));
    vip_bar_->flashOnEachFill(*this, "s_store_vip_18.png");
    updateVipInfo();
    setData();
  }

  void setData() {
    std::vector<const LoginVipData*> rewards;
    for (const LoginVipData& reward : retrieveActivityProxy().loginVipList()) rewards.push_back(&reward);
    list_->reload(rewards);
    auto target = std::ranges::find_if(rewards, &LoginVipData::isCanReceive);
    if (target == rewards.end())
      target = std::ranges::find_if(rewards, [](const LoginVipData* r) { return !r->isDone(); });
    if (target != rewards.end()) list_->offsetByCellIndex(static_cast<int>(target - rewards.begin()), true);
  }

  void updateVipInfo() {
    const PlayerProxy& player = retrievePlayerProxy();
    const VipInfoRow* cur = configReader().read(VIP_INFO_CONFIG, player.playerVipLevel());
    const VipInfoRow* next = configReader().read(VIP_INFO_CONFIG, player.playerVipLevel() + 1);
    Node& next_info = get("Panel_next_info");
    auto& top = get<Text>("Text_info_max");
    next_info.setVisible(cur && next);
    top.setVisible(cur && !next);
    if (!cur) return;
    const int exp = player.playerVipCurLevelExp();
    const int need = std::max(cur->vip_value, 1);
    vip_bar_->setPercent(std::min(100.0 * exp / need, 100.0));
    get<Text>("Text_exp_progress").setText(fmt::format("{}/{}", exp, need));
    const NodeList row{&get("Text_info1"), &get("Text_need"), &get("Text_info2"), &get("BitmapFontLabel_uplv"),
                       &get("Text_info3")};
    double width = top.width();
    if (next) {
      // The figures carry their own spaces: the row runs without gaps.
      get<Text>("Text_need").setText(fmt::format(" {} ", std::max(need - exp, 0)));
      get<Text>("BitmapFontLabel_uplv").setText(fmt::format(" VIP{}", next->vip_level));
      width = 0;
      for (const Node* text : row) width += text->width();
    }
    for (Node* box : {&get("Panel_vip_des"), &next_info}) box->setSize({width + VIP_DES_MARGIN, box->height()});
    if (next) utils::doLayoutUICenterHAlignment(next_info, 0, row);
  }

  ComScrollListView<LoginVIPCell, const LoginVipData*>* list_ = nullptr;
  LoadingBarAgentEx* vip_bar_ = nullptr;
};

}  // namespace

void addLoginVipPage() {
  addActivityPage(ACTIVITY_ID_LOGIN_VIP, {.fetch = [] { retrieveActivityProxy().reqFetchLoginVipInfo(); },
                                          .make = [](Node& holder) -> ViewBase& { return holder.add<LoginVIP>(); }});
}

}  // namespace tarvo::activity
