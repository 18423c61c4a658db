// The dialogs that use items: a number of one item, a reward picked from a box, and a card turned into pieces.
#include <fmt/format.h>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/box_info_config.h"
#include "config/tables/card_upgrade_config.h"
#include "frame/prompts.h"
#include "models/bag/bag_proxy.h"
#include "models/bag/routes.h"
#include "models/deck/deck_proxy.h"
#include "ui/cards/deck_cell.h"
#include "ui/dialogs_view_base.h"
#include "ui/display_priority.h"
#include "ui/hold_repeat.h"
#include "ui/icons.h"
#include "ui/items/item_cell.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/bag/bag_views.h"

namespace tarvo::bag {
namespace {

// The layout has this many choice panels, numbered from 1. A box's drop_num decides how many of
// them show.
constexpr int CHOICES = 5;
constexpr double CHOICE_GAP = 10;
// The limit for plus when the stack's count is 0 or less. A real count replaces it, so a stack of
// 12 stops at 12.
constexpr int DEFAULT_MAX = 99;

// Without an item the name is cleared and turned white, so neither the layout's text nor an
// earlier item's colour stays.
void fillItemTexts(ViewBase& view, const ItemInfoRow* item, std::string_view name_node) {
  auto& name = view.get<Text>(name_node);
  name.setText(item ? item->item_name : "");
  name.setTextColor(item ? itemNameColor(item->item_quality) : colors::WHITE);
}

// A number of one item: plus and minus step it, and repeat faster while held.
class BagItemUseLayer final : public DialogView<BagItemArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "bag/ItemUseLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    // The handlers read count_ and max_count_ when tapped, not when bound, so they follow later
    // steps and the stack that startView sets.
    onTap("Button_Use", [this] { use(count_); });
    onTap("Button_alluse", [this] { use(max_count_); });
    // One second before the first repeat, then 0.2 s, 0.15, 0.1 and 0.05 from then on; a tap counts at its release,
    // and a drag stops the repeat.
    const HoldRepeatPace pace{.first_delay = 1,
                              .interval = 0.25,
                              .least_interval = 0.05,
                              .speed_up_by = 0.05,
                              .step_on_release = true,
                              .stop_on_drag = true};
    holdToRepeat(
        get<Button>("Button_add"), *this, [this] { return step(1); }, pace);
    holdToRepeat(
        get<Button>("Button_sub"), *this, [this] { return step(-1); }, pace);
  }

  void startView(const BagItemArgs& args) override {
    data_ = args.data;
    // The limit must be set here before any step, as step() checks against it. A count of 0 gives
    // 99.
    max_count_ = data_.count > 0 ? data_.count : DEFAULT_MAX;
    const ItemInfoRow* item = data_.config;
    fillItemTexts(*this, item, "Text_name");
    get<Text>("Text_num").setText("1");
    get<Text>("Text_info").setText(item ? item->item_des : "");
    get<Text>("Text_usage").setText(item ? item->use_des : "");
    get<Text>("Text_from").setText(item ? item->source_des : "");
    // A negative count is shown as 0.
    get<Text>("Text_have").setText(tr("BAG_ITEM_HAVE_NUM", std::max(data_.count, 0)));
    // An item without a config row keeps the layout's own icon, frame and background; its texts
    // above were set to empty.
    if (item) {
      utils::addItemIcon(get("Panel_icon"), *item);
      get<Image>("Spr_Frame").setImage(fmt::format("s_common_item_frame_{}.png", item->item_quality));
      get<Image>("Sprite_bg").setImage(fmt::format("s_common_item_bg_{}.png", item->item_quality));
    }
    showWithLayer();
  }

  // Moves the number by one and answers whether it moved. At 1 a minus gives 0 and is refused, and
  // at max_count_ a plus is refused, so the text and count_ change together or not at all.
  bool step(int direction) {
    const int next = count_ + direction;
    if (next < 1 || next > max_count_) return false;
    count_ = next;
    get<Text>("Text_num").setText(count_);
    return true;
  }

  void use(int number) {
    allowedOrExplain(retrieveBagProxy().reqUseItem(data_, number));
    closeWhenOpened();
  }

  BagItemVO data_{};
  // The number that Button_use sends. step() keeps it between 1 and max_count_.
  int count_ = 1;
  int max_count_ = DEFAULT_MAX;
};

// A box whose reward the player picks.
class BagItemUseLayer1 final : public View<BagItemArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "bag/ItemUseLayer1.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    onTap("UI_Layer", [this] { close(); });
    onTap("Button_Ok", [this] { okClick(); });
    // All five panels get their handler once, before the box is known; startView then hides the
    // ones that the box does not offer.
    for (int slot = 1; slot <= CHOICES; ++slot) {
      onTap(fmt::format("Panel_Content{}", slot), [this, slot] { choose(slot); });
    }
  }

  void startView(const BagItemArgs& args) override {
    data_ = args.data;
    box_ = configReader().read(BOX_INFO_CONFIG, data_.item_id);
    // An item with no box row returns before showWithLayer. box_ is null then, which okClick
    // checks before it reads the row.
    if (!box_) return;
    // 0 stands for no choice, as slots count from 1.
    selected_ = 0;
    NodeList shown;
    for (int slot = 1; slot <= CHOICES; ++slot) {
      auto& panel = get(fmt::format("Panel_Content{}", slot));
      // With a drop_num of 3, slots 1 to 3 show and 4 and 5 are hidden. A drop_num above five
      // still shows five.
      const bool offered = slot <= box_->drop_num;
      panel.setVisible(offered);
      if (!offered) continue;
      // Slots count from 1 and the row's arrays from 0, so slot 3 reads item_id[2] and
      // item_num[2].
      const std::size_t k = static_cast<std::size_t>(slot - 1);
      const BagItemVO reward = utils::makeItemData(box_->item_id[k], box_->item_num[k]);
      utils::setItemCell(get(fmt::format("Panel_Item{}", slot)), reward);
      get<Text>(fmt::format("shrinkText_Item{}", slot)).setText(reward.config ? reward.config->item_name : "");
      get<Text>(fmt::format("Text_num{}", slot)).setText("X" + std::to_string(reward.count));
      showMarks(slot, false);
      // Only offered panels enter the list, so the centring below leaves no room for hidden ones.
      shown.push_back(&panel);
    }
    utils::doLayoutUICenterHAlignment(get("Panel_choices"), CHOICE_GAP, shown);
    showWithLayer();
    utils::playOpenLayerAction(get("Panel"));
  }

  void showMarks(int slot, bool on) {
    get(fmt::format("Spr_SelectFlag{}", slot)).setVisible(on);
    get(fmt::format("Image_Light{}", slot)).setVisible(on);
  }

  void choose(int slot) {
    // Every offered slot's marks are cleared before the new one's are set, so at most one choice
    // looks selected. The second bound keeps the loop to panels that exist.
    for (int other = 1; other <= box_->drop_num && other <= CHOICES; ++other) showMarks(other, false);
    showMarks(slot, true);
    selected_ = slot;
  }

  void okClick() {
    // With nothing chosen, selected_ is 0 and no request is sent, yet the layer still closes. A
    // choice of slot 2 sends item_id[1] as the wanted reward, with one box used.
    if (box_ && selected_ >= 1 && selected_ <= box_->drop_num) {
      allowedOrExplain(retrieveBagProxy().reqUseItem(data_, 1, box_->item_id[static_cast<std::size_t>(selected_ - 1)]));
    }
    close();
  }

  BagItemVO data_{};
  // Points at the config table's row and is not owned. It is null until startView finds the box.
  const BoxInfoRow* box_ = nullptr;
  int selected_ = 0;
};

// A card that was owned already, beside the pieces it became.
class CardToPieceLayer final : public DialogView<CardToPieceArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "bag/CardToPieceLayer.csb"};
  static constexpr double FACE_SCALE = 0.42;

 private:
  void onCreate() override {
    // The confirm button, the close button and the background all end the layer the same way. The
    // callback runs only if close() returns true and a callback was given.
    for (const char* name : {"Button_comfirm", "UI_Layer", "Button_Close"}) {
      onTap(name, [this] {
        if (close() && end_cb_func_) end_cb_func_();
      });
    }
  }

  void startView(const CardToPieceArgs& args) override {
    end_cb_func_ = args.end_cb_func;
    on_screen_ = args.on_screen;
    const BagItemVO card_item = utils::makeItemData(args.item_id, 1);
    // The card's id is the item's value1, not the item id itself. An item without config gives 0.
    const int card_id = card_item.config ? card_item.config->value1 : 0;
    // When no unit can be made for the id, Node_card is left as it is and the layer still opens.
    if (CardPtr unit = DeckProxy::makeUnitDataByID(card_id)) {
      Node& holder = get("Node_card");
      auto& face = holder.add<DeckCell>();
      face.updateViewByUnit(unit);
      face.setStarVisiable(true);
      face.setStar();
      // Lets a tap on the card also reach what lies beneath it, such as the background that closes
      // the layer.
      face.setSwallowTouches(false);
      face.hideDown(true);
      face.setAnchor({0.5, 0.5});
      face.setPosition(holder.center());
      face.setScale(FACE_SCALE);
    }
    // A non-zero piece id proves that the upgrade row exists, because pieceOf reads the same row
    // and gives 0 without it. That is why upgrade is used below without a check.
    if (const int piece_id = pieceOf(args.item_id, card_id); piece_id != 0) {
      const CardUpgradeRow* upgrade = configReader().read(CARD_UPGRADE_CONFIG, card_id);
      utils::setItemCell(get("Node_piece"), utils::makeItemData(piece_id, upgrade->piece_num)).setTipsEnabled(false);
    }
    showWithLayer(DISPLAY_PRIORITY::NEW_CARD_LAYER);
  }

  // The pieces a card item becomes: those beside the star resource that names it, the later one winning; 0 when none.
  static int pieceOf(int card_item_id, int card_id) {
    const CardUpgradeRow* upgrade = configReader().read(CARD_UPGRADE_CONFIG, card_id);
    if (!upgrade) return 0;
    int piece_id = 0;
    // star_resource and piece_resource are read side by side, so the second must be at least as
    // long as the first. With stars {7, 9, 7} and pieces {20, 21, 22}, card item 7 gives 20 and
    // then 22, and 22 is returned.
    for (std::size_t i = 0; i < upgrade->star_resource.size(); ++i) {
      if (upgrade->star_resource[i] == card_item_id) piece_id = upgrade->piece_resource[i];
    }
    return piece_id;
  }

  Callback<> end_cb_func_;
  std::shared_ptr<const void> on_screen_;  // the reveal queue waits while the layer holds it
};

// A use of items that shows nothing: it has no layout and does nothing when opened, so that its route answers
// without an error.
class BagUseLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{};

 private:
  void startView() override {}
};

}  // namespace

void registerUseLayers(ViewRegistry& views) {
  views.add<BagUseLayer>(BAG_USE_LAYER, nullptr);  // nothing to see
  views.add<BagItemUseLayer>(BAG_ITEM_USE_LAYER, [] { return BagItemArgs{utils::makeItemData(101, 12)}; });
  // The item must have a row in BOX_INFO_CONFIG, or startView returns before it shows the layer.
  views.add<BagItemUseLayer1>(BAG_ITEM_USE_LAYER1, [] { return BagItemArgs{utils::makeItemData(723, 1)}; });
  // Only the item id is given. The layer copes without a callback, as the tap handler tests it
  // before the call.
  views.add<CardToPieceLayer>(CARD_TO_PIECE_LAYER, [] { return CardToPieceArgs{.item_id = 1001}; });
}

}  // namespace tarvo::bag
