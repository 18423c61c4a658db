/*
 * Fills one VIP level's page and sells its gift pack. onCreate prepares the reward list and the
 * buy button; setData then writes the level, prices, condition, rewards and privileges, and ends
 * with the button's state. setGift takes the short path and changes that state alone. Both leave
 * their result in data_, which the buy button reads when tapped. A small dialog that leads the
 * player to the store is registered here too.
 */
#include "views/store/store_vip_info_layer.h"

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/vip_info_config.h"
#include "frame/prompts.h"
#include "models/activity/activity_proxy.h"
#include "models/bag/bag_item.h"
#include "models/deck/display_routes.h"
#include "models/player/player_proxy.h"
#include "models/store/store_proxy.h"
#include "models/vip/routes.h"
#include "ui/animations.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/view_registry.h"
#include "views/store/store_views.h"

namespace tarvo::store {
namespace {

constexpr double LEVEL_LINE_GAP = -5;
// The fraction leaves a strip of the fourth cell in sight, which hints that the list scrolls.
constexpr double CELLS_IN_VIEW = 3.2;
constexpr int MOST_CELLS_UNSCROLLED = 3;
constexpr double INDEX_GAP = 10;

// The diamonds that the levels below this one take together.
int rechargeToReach(int level) {
  // The level itself is not counted: for level 3 with values 10, 20 and 30 at levels 0 to 2 the
  // sum is 60. A missing row adds nothing, and level 0 gives 0.
  int sum = 0;
  for (int below = 0; below < level; ++below) {
    if (const VipInfoRow* row = configReader().read(VIP_INFO_CONFIG, below)) sum += row->vip_value;
  }
  return sum;
}

}  // namespace

void StoreVipInfoLayer::onCreate() {
  get("Text_btn").setZOrder(1);
  get("Iconbtn").setZOrder(1);
  // Must be set before setData, which sizes and reloads this list.
  rewards_ = &ItemAnimationList::on(get("Panel_reward"));
  rewards_->configure({.centered = true});
  rewards_->onCreate(*this, [](ItemAnimationCell& cell) {
    cell.setShowHeroTry(true);
    cell.setClickHandler(cell, [](ItemCell& touched) {
      const BagItemVO* item = touched.getData();
      // A cell may have no item, or an item without config; both fall through to the tips. Card
      // items open the hero trial instead, with value1 as the hero's id.
      if (item && item->config && item->config->item_type == ITEM_TYPE_CARDS) {
        return openView(HERO_TRY_LAYER, {.hero_id = item->config->value1});
      }
      touched.showTips();
    });
  });
  onTap("Button_buy", [this] { buyClick(); });
  get("Panel_lv_ex").setVisible(false);
}

// Without a config the page falls back to level 0, zero prices and no pack. The button's state
// comes last because it depends on the data_ stored at the start.
void StoreVipInfoLayer::setData(const VIPData& data) {
  data_ = data;
  const int level = data.config ? data.config->vip_level : 0;
  get<Text>("BitmapFontLabel_vip_lv").setText(level);
  utils::doLayoutUICenterHAlignment(
      get("Panel_Vip_des"), LEVEL_LINE_GAP,
      {&get("Sprite_vip_icon"), &get("BitmapFontLabel_vip_lv"), &get("Sprite_vip_pawer_icon")});
  get<Text>("BitmapFontLabel_g_vip_icon").setText("VIP" + std::to_string(level));
  get<Text>("Text_o_price").setText(data.config ? data.config->original_cost : 0);
  get<Text>("Text_n_price").setText(data.config ? data.config->current_price : 0);
  const int recharge = rechargeToReach(level);
  auto& condition = get<Text>("Text_condition");
  // Zero means that nothing has to be recharged, so a text without numbers is used.
  if (recharge > 0) {
    utils::setRichString(condition, tr("VIP_LEVEL_DESCRIPTION", recharge, level, level));
  } else {
    condition.setText(tr("VIP_LEVEL_DESCRIPTION0"));
  }
  const int pack = data.config ? data.config->privilege_pack : 0;
  ItemList items = pack > 0 ? utils::getItemListByDropID(pack) : ItemList{};
  const Size room = get("Panel_reward").size();
  // At least 1, so that an empty pack does not divide by zero.
  const double count = std::max<double>(static_cast<double>(items.size()), 1);
  // Up to three rewards share the width; more get a fixed part and scroll. In a room of 640, two
  // cells are 320 wide each, and four are 200 each.
  const double width = items.size() > MOST_CELLS_UNSCROLLED ? room.width / CELLS_IN_VIEW : room.width / count;
  rewards_->setCellSize({width, room.height});
  // The items are moved away here, so their number has to be read before this.
  rewards_->reload(std::move(items));
  updateDescription();
  updateVIPGiftState();
}

void StoreVipInfoLayer::setGift(const VIPData& data) {
  // Only the flag is taken over, so the privileges and rewards are not rebuilt.
  data_.gift_flag = data.gift_flag;
  updateVIPGiftState();
}

void StoreVipInfoLayer::updateDescription() {
  auto& list = get<ListView>("ListView");
  // Rows from an earlier setData would otherwise stay above the new ones.
  list.removeAllItems();
  const Node& row_template = get("Panel_lv_ex");
  std::vector<Node*> rows;
  double index_width = 0;
  int index = 0;
  for (const VIPPrivilege& privilege : data_.listPrivileges()) {
    Node& row = list.addCopyOf(row_template);
    // The template is hidden in onCreate, so its copy has to be shown.
    row.setVisible(true);
    auto& number = *utils::seekChildByName<Text>(&row, "Text_index");
    number.setText(std::to_string(++index) + ".");
    // The widest number is known only after all rows exist, hence the second loop.
    index_width = std::max(index_width, number.width());
    utils::setRichString(*utils::seekChildByName<Text>(&row, "Text_des"), privilege.text());
    rows.push_back(&row);
  }
  // Every description starts where the widest number ends, so that "10." does not push its own line out of step.
  for (Node* row : rows) {
    auto& number = *utils::seekChildByName<Text>(row, "Text_index");
    number.setWidth(index_width);
    number.setAlignment(HAlign::LEFT, VAlign::TOP);
    // The description gets what the number and the gap leave: a template 500 wide with numbers 30
    // wide gives 460.
    utils::seekChildByName<Text>(row, "Text_des")->setWidth(row_template.width() - index_width - INDEX_GAP);
  }
}

void StoreVipInfoLayer::updateVIPGiftState() {
  auto& button = get<Button>("Button_buy");
  // Stopped first in every case, so that an animation from the earlier state neither runs on after
  // the purchase nor doubles up.
  utils::stopBtnFinishAnim(button);
  const bool bought = data_.isReceiveGift();
  button.setTouchEnabled(!bought);
  button.setPressedLook(bought);
  get<Text>("Text_btn").setText(tr(bought ? "SEVEN_DAY_NOT_BUY_TEXT" : "SEVEN_DAY_BUY_TEXT"));
  get("Iconbtn").setVisible(!bought);
  // Only a gift that can be taken now draws the eye; one not yet bought but out of reach keeps a
  // still button.
  if (!bought && data_.isCanReceiveGift()) utils::playBtnFinishAnim(button);
}

void StoreVipInfoLayer::buyClick() {
  const int price = data_.config ? data_.config->current_price : 0;
  // Exactly the price is enough. Too few diamonds end here with a message, and no request is sent.
  if (retrievePlayerProxy().playerDiamond() < price) return floatMsg(tr("DIAMOND_NOT_ENOUGH"));
  retrieveActivityProxy().reqBuyVipPackage(data_.vip_level);
}

namespace {

// Tells of a privilege that a higher VIP level brings.
class VIPNoticeLayer final : public DialogView<VIPNoticeArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "store/VIPNoticeLayer.csb", .singleton = true};

 private:
  void onCreate() override {
    closeOnTap({"Button_close", "UI_Layer"});
    // The store is requested first, and the notice then closes through closeWhenOpened instead of
    // at once.
    onTap("Button_confirm", [this] {
      retrieveStoreProxy().reqStoreInfo(true);
      closeWhenOpened();
    });
  }
  void startView(const VIPNoticeArgs& args) override {
    get<Text>("Text_info").setText(args.text);
    showWithLayer();
  }
};

}  // namespace

void registerVipViews(ViewRegistry& views) {
  // The notice's text when it is opened without arguments of its own.
  views.add<VIPNoticeLayer>(VIP_NOTICE_LAYER, [] { return VIPNoticeArgs{tr("VIP_PRIVILEGES_TIPS_1")}; });
}

}  // namespace tarvo::store
