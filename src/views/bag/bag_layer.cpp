// The bag: its grid under five tabs, and the details of one item with the way to use it.
#include <fmt/format.h>

#include "config/client_localize.h"
#include "config/constants.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/bag/bag_proxy.h"
#include "models/bag/item_manager_proxy.h"
#include "models/bag/notifications.h"
#include "models/bag/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "models/treasure/routes.h"
#include "ui/icons.h"
#include "ui/items/item_cell.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/bag/bag_views.h"

namespace tarvo::bag {
namespace {

// The numbers are part of the node names (Panel_tab1, Tab1_Up) and of the BAG_TAB_ text keys, so
// they must start at 1 and run without gaps up to TAB_COUNT.
enum Tab { ALL = 1, CONSUMABLE, CARD, SCROLL, TREASURE };
constexpr int TAB_COUNT = 5;
constexpr int MIN_CELL_COUNT = 28;  // four rows of seven

// Type 12 belongs to two tabs, so such a stack shows under both CONSUMABLE and TREASURE. Types 2
// and 3 appear under ALL alone, and type 6 is listed nowhere, so it does not show in the bag.
std::vector<int> typesOf(int tab) {
  switch (tab) {
    case CONSUMABLE:
      return {1, 9, 11, 12};
    case CARD:
      return {7, 8, 10};
    case SCROLL:
      return {4, 5};
    case TREASURE:
      return {12};
    default:
      return {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12};
  }
}

// A slot of the bag's grid; past the end of the list it stands empty.
class BagCell final : public ItemCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "bag/BagCell.csb"};

  using ItemCell::setData;
  // Tips are off because a tap in the bag opens the item's dialog instead. An absent or used-up
  // stack clears the cell, so that it does not go on showing an earlier item.
  void setData(const std::optional<BagItemVO>& stack) {
    setTipsEnabled(false);
    if (!stack || stack->count <= 0) return clearData();
    ItemCell::setData(*stack);
    // Comes after the base fill, so that effects put on by it do not stay either.
    removeAllEffect();
  }
};

class BagLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "bag/BagLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    for (int tab = 1; tab <= TAB_COUNT; ++tab) {
      get<Text>(fmt::format("Text_tab{}", tab)).setText(trNumbered("BAG_TAB_", tab));
      onTap(fmt::format("Panel_tab{}", tab), [this, tab] { selectTab(tab); });
    }
    grid_->onTouch(*this, [](BagCell&, const std::optional<BagItemVO>& stack, int) {
      // Padding slots can be touched too; the test matches the one by which BagCell draws a slot
      // empty.
      if (!stack || stack->count <= 0) return;
      soundManager().playEffect("icon_click.mp3");
      openView(BAG_ITEM_INFO_LAYER, {.data = *stack});
    });
    // A change in the bag refills the current tab but holds the scroll position; only showing a
    // tab starts from the top.
    mediator("BagMediator").on(NOTI_BAG_ITEM_CHANGE, [this] { updateCurrentPage(false); });
  }

  void startView() override {
    // Goes past selectTab on purpose: curr_tab_ already is ALL, so selectTab would return at once
    // and leave the grid unfilled.
    showTab(ALL);
    showWithLayer();
  }

  void selectTab(int tab) {
    if (tab == curr_tab_) return;
    soundManager().playEffect("card_click.mp3");
    showTab(tab);
  }

  void showTab(int tab) {
    // Set before updateCurrentPage, which reads the tab from here to choose the item types.
    curr_tab_ = tab;
    for (int other = 1; other <= TAB_COUNT; ++other) {
      get(fmt::format("Tab{}_Up", other)).setVisible(other == tab);
      get(fmt::format("Tab{}_Down", other)).setVisible(other != tab);
    }
    updateCurrentPage(true);
  }

  void updateCurrentPage(bool from_top) {
    std::vector<std::optional<BagItemVO>> slots;
    for (const BagItemVO& stack : retrieveBagProxy().getItemsByType(typesOf(curr_tab_))) slots.emplace_back(stack);
    // Ten stacks give 28 slots, 18 of them empty; thirty stacks stay thirty, since only the
    // minimum is filled up, not the last row.
    slots.resize(std::max<std::size_t>(slots.size(), MIN_CELL_COUNT));
    from_top ? grid_->reload(std::move(slots)) : grid_->reloadAndHold(std::move(slots));
  }

  int curr_tab_ = ALL;
  BoundList<BagCell, std::optional<BagItemVO>> grid_{this, "Panel_Table"};
};

class BagItemInfoLayer final : public DialogView<BagItemInfoArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "bag/ItemInfoLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Button_Use", [this] { useClick(); });
  }

  void startView(const BagItemInfoArgs& args) override {
    // The dialog works on its own copy and listens to no bag change, so useClick judges by the
    // count at the time of opening.
    stack_ = args.data;
    // A stack may come without its config row; the icon and frames then stay as the layout has
    // them and the texts go blank.
    const ItemInfoRow* item = stack_.config;
    if (item) {
      utils::addItemIcon(get("Panel_Icon"), *item);
      get<Image>("Image_IconFrame").setImage(fmt::format("s_common_item_frame_{}.png", item->item_quality));
      get<Image>("Image_IconBg").setImage(fmt::format("s_common_item_bg_{}.png", item->item_quality));
    }
    auto& name = get<Text>("Text_ItemName");
    name.setText(item ? item->item_name : "");
    name.setTextColor(item ? itemNameColor(item->item_quality) : colors::WHITE);
    get<Text>("Text_ItemUsage").setText(item ? item->use_des : "");
    get<Text>("Text_ItemSource").setText(item ? item->source_des : "");
    get<Text>("Text_ItemDesc").setText(item ? item->item_des : "");
    auto& use = get<Button>("Button_Use");
    const bool usable = item && item->is_use != 0;
    // Graph items get the button even when is_use is 0, because they can be resolved. Only in that
    // case is the label changed; a usable graph keeps the layout's label.
    const bool drawing = item && (item->item_type == ITEM_TYPE_GRAPH || item->item_type == ITEM_TYPE_BINDING_GRAPH);
    use.setVisible(usable || drawing);
    use.setEnabled(usable || drawing);
    if (!usable && drawing) get<Text>("Text_Use").setText(tr("BAG_GRATH_RESOLVE"));
    // Called once the texts and the button's visibility are set, as it measures Panel_Item and
    // makes room for the button.
    fitPanel(use.isVisible());
    showWithLayer();
  }

  // The dialog holds its ribbon, what the item says and its button's band, or a margin where there is no button.
  void fitPanel(bool with_button) {
    constexpr double TOP = 60;
    constexpr double BUTTON_BAND = 120;
    constexpr double MARGIN = 40;
    const double text = get("Panel_Item").height();
    // With item text 200 high the panel becomes 60 + 200 + 120 = 380 with the button and 60 + 200
    // + 40 = 300 without it.
    get<Widget>("Panel").setHeight(TOP + text + (with_button ? BUTTON_BAND : MARGIN));
  }

  void useClick() {
    const ItemInfoRow* item = stack_.config;
    if (!item || stack_.count < 0) return;
    // Cards are not used up here: the button leads to the skill page of the card whose id is in
    // value1.
    if (item->item_type == ITEM_TYPE_CARDS || item->item_type == ITEM_TYPE_BINDING_CARDS) {
      openView(CARD_INFO_SCENE, {.id = item->value1, .page = CardInfoPage::SKILL});
      return void(closeWhenOpened());
    }
    if (item->item_type == ITEM_TYPE_GRAPH || item->item_type == ITEM_TYPE_BINDING_GRAPH) {
      // A refusal returns before the closing call, so the dialog stays open beneath the
      // explanation.
      if (!allowedOrExplain(retrieveDeckProxy().checkCardOpenExclusive())) return;
      openView(TREASURE_RESOLVE_LAYER, {.resolve_type = 2});
      return void(closeWhenOpened());
    }
    // A single item is used directly, as there is no amount to choose. Five of them, or even one
    // box, go through the use layer instead. Both ways end in closing this dialog, also when the
    // direct use is refused.
    if (stack_.count == 1 && item->item_type != ITEM_TYPE_BOX) {
      allowedOrExplain(retrieveBagProxy().reqUseItem(stack_, 1));
    } else {
      retrieveItemManagerProxy().openUseBagItemLayer(stack_);
    }
    closeWhenOpened();
  }

  BagItemVO stack_{};
};

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<BagLayer>(BAG_LAYER);
  // Unlike the bag itself this dialog takes arguments, so it is registered with a function that
  // makes a set of them.
  views.add<BagItemInfoLayer>(BAG_ITEM_INFO_LAYER, [] { return BagItemInfoArgs{utils::makeItemData(101, 3)}; });
  registerUseLayers(views);
  declareFeature("bag", {.openers = {{.place = "btn_bag", .with_effect = true, .open = [] { openView(BAG_LAYER); }}},
                         .town_panel = addItemUseShortcuts});
}

}  // namespace tarvo::bag
