// The union's storage page with its drawings and spoils, the dialogs that take an item of the storage or give one of
// the bag, and the officers' screens that hand out the spoils.
#include <fmt/format.h>

#include <algorithm>

#include "base/strings.h"
#include "base/utf8.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/player_lv_config.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text_field.h"
#include "frame/facade.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/bag/bag_proxy.h"
#include "models/bag/notifications.h"
#include "models/player/player_proxy.h"
#include "models/union/notifications.h"
#include "models/union/union_proxy.h"
#include "ui/dialogs/tips.h"
#include "ui/hold_repeat.h"
#include "ui/icons.h"
#include "ui/items/item_cell.h"
#include "ui/player_heads.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/union/union_views.h"

namespace tarvo::unions {
namespace {

// Draws the union storage page and runs the dialogs reached from it. The page builds its lists
// from the union model and the bag, and a tapped cell hands just an item id to openView. The
// dialog that opens looks the id up again in its startView, so it works on the data of that moment
// and not on what the cell showed. The two count dialogs share a base that keeps the count in
// range and leaves the cost and the confirm step to the subclass. Confirming sends a request
// through the model and edits no list here; the page is refilled when a notification arrives or
// the tab changes.
UnionProxy& model() { return retrieveUnionProxy(); }

constexpr Color TIP_RED{255, 0, 0};
constexpr Color COST_GREEN{12, 255, 0};
constexpr int BAG_LEAST_CELLS = 15;

// Type first, the better quality before, then by id.
bool itemBefore(const ItemInfoRow* a, int a_id, const ItemInfoRow* b, int b_id) {
  // A missing config row counts as type 0 and quality 0, so it sorts behind rows with higher
  // values instead of being read through a null pointer. The larger type number comes first: type
  // 5 with quality 1 goes before type 3 with quality 4, because quality is compared only between
  // equal types. Two equal entries give false both ways, which the sort needs from its comparison.
  const int a_type = a ? a->item_type : 0;
  const int b_type = b ? b->item_type : 0;
  if (a_type != b_type) return a_type > b_type;
  const int a_quality = a ? a->item_quality : 0;
  const int b_quality = b ? b->item_quality : 0;
  if (a_quality != b_quality) return a_quality > b_quality;
  return a_id < b_id;
}

// The background and icon nodes are named by the caller because the layouts name them differently,
// while Spr_Frame is fixed and must exist in each layout used here. The quality picks the picture
// by file name, so quality 3 loads s_common_item_bg_3.png.
void showItemFrame(ViewBase& view, const ItemInfoRow* item, std::string_view bg, std::string_view icon) {
  // Without a config row the pictures already on the view stay as they are; showItemTexts, in
  // contrast, blanks its texts.
  if (!item) return;
  view.get<Image>(bg).setImage(fmt::format("s_common_item_bg_{}.png", item->item_quality));
  view.get<Image>("Spr_Frame").setImage(fmt::format("s_common_item_frame_{}.png", item->item_quality));
  Panel& place = view.get<Panel>(icon);
  // The icon is added as a child, so the old one has to go first or a second call would stack
  // icons.
  place.removeAllChildren();
  utils::addItemIcon(place, *item);
}

// The view must have all four text nodes even when the item is null, since each is then set to an
// empty text.
void showItemTexts(ViewBase& view, const ItemInfoRow* item) {
  Text& name = view.get<Text>("Text_name");
  name.setText(item ? item->item_name : "");
  name.setTextColor(item ? itemNameColor(item->item_quality) : colors::WHITE);
  view.get<Text>("Text_usage").setText(item ? item->use_des : "");
  view.get<Text>("Text_from").setText(item ? item->source_des : "");
  view.get<Text>("Text_info").setText(item ? item->item_des : "");
}

// A grid cell of the storage or the spoils: a tap opens its item, and the cell stays marked.
class StorageItemCell : public ViewBase {
 public:
  // The id and the count are taken over even when the config has no row for the item; the name is
  // then empty and the frame and name colour stay untouched.
  void setData(int item_id, int count, std::optional<int> price) {
    item_id_ = item_id;
    const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, item_id);
    showItemFrame(*this, item, "Spr_bg", "Panel_Icon");
    Text& name = get<Text>("Text_name");
    name.setText(item ? item->item_name : "");
    // A long name takes a smaller font until it fits its box; a short one keeps its size.
    name.setOverflow(utils::utfStrLen(name.text()) >= 7 ? Overflow::SHRINK : Overflow::WRAP);
    if (item) name.setTextColor(itemNameColor(item->item_quality));
    get<Text>("Text_remian").setText(tr("UNION_STORAGE_REMAIND", count));
    // Text_price is looked up only when a price is given, so the spoils cells, which pass nullopt,
    // need no such node in their layout.
    if (price) get<Text>("Text_price").setText(*price);
  }
  void setSelect(bool selected) { get("Image_select").setVisible(selected); }
  int itemId() const { return item_id_; }

  // Set by the list that builds the cell, after the cell was made. The tap handler therefore reads
  // it at the time of the tap and does nothing while it is empty.
  std::function<void(StorageItemCell&)> on_tap;

 private:
  void onCreate() override {
    onTap("Button", [this] {
      if (on_tap) on_tap(*this);
    });
  }

  int item_id_ = 0;
};

// This cell and the spoils cell differ only in the layout they load. Their common base lets the
// page mark either kind with the same select method.
class UnionStorageCell final : public StorageItemCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionStorageCell.csb"};
};

class UnionStorageSpoilsCell final : public StorageItemCell {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionStorageSpoilsCell.csb"};
};

// A drawing of the bag, which a tap offers to the storage; an empty slot does nothing.
class UnionStorageBagCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionStorageBagCell.csb"};

  // The item pointer is needed only during this call. Null stands for an empty slot: the slot
  // picture shows and no item cell or click handler is made.
  void setData(const BagItemVO* item) {
    Panel& place = get<Panel>("Panel_item");
    place.removeAllChildren();
    get("Image_slot").setVisible(item == nullptr);
    if (!item) return;
    auto& cell = place.add<ItemCell>();
    cell.setAnchor({0.5, 0.5});
    cell.setPosition(place.size().center());
    cell.setData(*item);
    cell.setTipsEnabled(false);
    // The handler keeps a copy of the id, not the pointer, because the item lies in a local list
    // of updateBagList that is gone by the time of a tap.
    cell.setClickHandler(
        cell, [item_id = item->item_id](ItemCell&) { openView(UNION_STORAGE_CONTRIBUTE_LAYER, {.item_id = item_id}); });
  }
};

class UnionStorageContributionCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionStorageContributionCell.csb"};

  void setData(const UnionSpoilsStorageMemberDataVO& member) {
    utils::setPlayerHead(get<Image>("Sprite_head"), member.image, member.uid);
    get<Text>("Text_name").setText(member.name);
    get<Text>("Text_Level").setText(fmt::format("Lv.{}", member.level));
    get<Text>("Text_contribution").setText(member.week_v);
    get("Image_distribution").setVisible(member.is_distribute);
  }
};

// The graphs tab shows the storage beside the bag; the spoils tab the spoils beside the members' week.
class UnionStorageLayer final : public UnionContentBaseLayer {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionStorageLayer.csb"};
  // The values are also the digits in the node names, such as Panel_tab1 and Image_select2, so
  // they can't be renumbered without the layout.
  enum PAGE { SPOILS = 1, GRAPH = 2 };

 private:
  void onCreate() override {
    onTap("Panel_tab1", [this] { tabClick(SPOILS); });
    onTap("Panel_tab2", [this] { tabClick(GRAPH); });
    onTap("Button_coin", [this] { tip(get("Button_coin"), "UNION_STORAGE_CONTRIBUTION_GAIN_TIPS"); });
    onTap("Button_contribution_tip", [this] { tip(get("Button_contribution_tip"), "UNION_STORAGE_SPOILS_TIPS"); });
    // Storage and bag changes refill the graphs lists even while the spoils tab is open. That does
    // not disturb the visible page, because showEmpty picks its list and text by cur_tab_ and not
    // by the list just filled.
    mediator().on(NOTI_UNION_STORAGE_CHANGE, [this] { updateLayer(); });
    mediator().on(NOTI_BAG_ITEM_CHANGE, [this] { updateLayer(); });
    mediator().on(NOTI_UNION_SPOILS_CHANGE, [this] {
      updateStorageSpoilsList();
      updateContributionMemberList();
    });
    // Comes last in the set-up: it puts the nodes of both tabs into a matching state and does the
    // first fill of the graphs lists.
    showTab(GRAPH);
  }

  // Below and left of the button's middle, clear of the button.
  static void tip(const Node& button, std::string_view key) {
    const Rect box = button.worldBox();
    utils::showBubbleTips(
        {.text = tr(key), .pos = box.center(), .offset = {0, box.height / 2}, .flipped_x = true, .flipped_y = true});
  }

  void updateLayer() override {
    updateBagList();
    updateStorageList();
  }

  void tabClick(PAGE page) {
    // A tap on the open tab only sets its button to selected again; there is no sound and no
    // refill.
    if (page == cur_tab_) {
      get<Button>(fmt::format("Panel_tab{}", page)).setSelected(true);
      return;
    }
    soundManager().playEffect("button_click.mp3");
    showTab(page);
  }

  void showTab(PAGE page) {
    // Must be set before the lists are filled, since each fill ends up in showEmpty, which reads
    // it.
    cur_tab_ = page;
    for (const PAGE tab : {SPOILS, GRAPH}) {
      get<Button>(fmt::format("Panel_tab{}", static_cast<int>(tab))).setSelected(tab == page);
      get(fmt::format("Image_select{}", static_cast<int>(tab))).setVisible(tab == page);
      get(fmt::format("Image_unselect{}", static_cast<int>(tab))).setVisible(tab != page);
    }
    const bool graphs = page == GRAPH;
    get("Image_right_bag").setVisible(graphs);
    get("ListView_storage").setVisible(graphs);
    get("Image_right_contribution").setVisible(!graphs);
    get("ListView_spoils").setVisible(!graphs);
    // Only the lists of the tab being shown are refilled, so switching tabs also picks up the
    // model's present state.
    if (graphs) {
      updateLayer();
    } else {
      updateStorageSpoilsList();
      updateContributionMemberList();
    }
  }

  void updateStorageList() {
    std::vector<StorageItemDataVO> items = model().listStorageItems(StorageFilter::GRAPHS);
    std::ranges::sort(items, [](const auto& a, const auto& b) { return itemBefore(a.config, a.id, b.config, b.id); });
    get<Text>("Text_coin").setText(model().numberContribution());
    ListView& grid = get<ListView>("ListView_storage");
    // Emptying the grid would lose the player's place, so the scroll position is taken before and
    // put back once the new cells are in.
    const Vec2 held = grid.scroll();
    grid.removeAllItems();
    for (const StorageItemDataVO& item : items) {
      auto cell = makeNode<UnionStorageCell>();
      cell->setData(item.id, item.num, item.price);
      // The cell passes itself in, so the handler gets the id from the touched cell and needs no
      // reference to the sorted local list, which ends with this method.
      cell->on_tap = [this](StorageItemCell& touched) {
        openView(UNION_STORAGE_EXCHANGE_LAYER, {.item_id = touched.itemId()});
        select(get<ListView>("ListView_storage"), touched);
      };
      grid.addItem(cell);
    }
    grid.scrollTo(held);
    showEmpty();
  }

  void updateStorageSpoilsList() {
    ListView& grid = get<ListView>("ListView_spoils");
    grid.removeAllItems();
    // Spoils are shown in the model's own order, without the sort used for the storage and the
    // bag.
    const ItemList& spoils = model().listSpoilsItems();
    for (std::size_t index = 0; index < spoils.size(); ++index) {
      auto cell = makeNode<UnionStorageSpoilsCell>();
      cell->setData(spoils[index].item_id, spoils[index].count, std::nullopt);
      // The mark is remembered as a position in the list and survives a refill that way. At the
      // starting value of -1 no index matches, so no cell is marked.
      cell->setSelect(static_cast<int>(index) == spoils_index_);
      cell->on_tap = [this, index](StorageItemCell& touched) {
        openView(UNION_DISTRIBUTE_ITEM_INFO_LAYER, {.item_id = touched.itemId()});
        select(get<ListView>("ListView_spoils"), touched);
        spoils_index_ = static_cast<int>(index);
      };
      grid.addItem(cell);
    }
    showEmpty();
  }

  // Counts the cells in the grid, not the model's items, so it has to run after the grid was
  // filled. Both tabs share the one text node, which is why the wording is set anew each time.
  void showEmpty() {
    const bool graphs = cur_tab_ == GRAPH;
    const bool empty =
        graphs ? get<ListView>("ListView_storage").items().empty() : get<ListView>("ListView_spoils").items().empty();
    Text& text = get<Text>("Text_storage_empty");
    text.setVisible(empty);
    text.setText(tr(graphs ? "UNION_STORAGE_EMPTY" : "UNION_SPOILS_EMPTY"));
  }

  static void select(ListView& grid, StorageItemCell& chosen) {
    for (const auto& item : grid.items()) {
      // Compares addresses, not item ids, so exactly the touched cell is marked even if another
      // cell held the same item. Setting each cell in one pass also clears the former mark.
      if (auto* cell = dynamic_cast<StorageItemCell*>(item.get())) cell->setSelect(cell == &chosen);
    }
  }

  // Bound drawings cannot be given; at least fifteen slots show, the rest empty.
  void updateBagList() {
    // This is a list of its own, so sorting it does not reorder the bag.
    ItemList items = retrieveBagProxy().getItemsByType({ITEM_TYPE_GRAPH});
    std::ranges::sort(
        items, [](const auto& a, const auto& b) { return itemBefore(a.config, a.item_id, b.config, b.item_id); });
    ListView& grid = get<ListView>("Panel_bag");
    const Vec2 held = grid.scroll();
    grid.removeAllItems();
    // With 4 drawings there are 15 cells, the last 11 of them empty; with 20 drawings there are 20
    // cells and no empty one. The type is spelled out because the size and the constant have
    // different types.
    const std::size_t cells = std::max<std::size_t>(items.size(), BAG_LEAST_CELLS);
    for (std::size_t index = 0; index < cells; ++index) {
      auto cell = makeNode<UnionStorageBagCell>();
      cell->setData(index < items.size() ? &items[index] : nullptr);
      grid.addItem(cell);
    }
    grid.scrollTo(held);
  }

  void updateContributionMemberList() {
    ListView& list = get<ListView>("Panel_member_list");
    list.removeAllItems();
    for (const UnionSpoilsStorageMemberDataVO& member : model().listSpoilsMemberInfo()) {
      auto cell = makeNode<UnionStorageContributionCell>();
      cell->setData(member);
      list.addItem(cell);
    }
  }

  PAGE cur_tab_ = GRAPH;
  int spoils_index_ = -1;
};

// What the two dialogs of the storage share: the item, and a count between 1 and a most.
class StorageCountDialog : public DialogView<UnionStorageItemArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionExchangeLayer.csb", .full_screen = true};

 protected:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    // The close follows confirm in either case, whether the subclass sent its request or refused
    // it with a message.
    onTap("Button_exchange", [this] {
      confirm();
      closeWhenOpened();
    });
    // Both buttons get the same pace, so a change here alters adding and subtracting alike.
    const HoldRepeatPace pace{.first_delay = 1,
                              .interval = 0.2,
                              .least_interval = 0.05,
                              .speed_up_by = 0.05,
                              .step_on_release = true,
                              .stop_on_drag = true};
    holdToRepeat(
        get<Button>("Button_add"), *this, [this] { return setCount(count_ + 1); }, pace);
    holdToRepeat(
        get<Button>("Button_sub"), *this, [this] { return setCount(count_ - 1); }, pace);
    count_field_->onEdit(*this, [this](EditEvent event) {
      // Other edit events are passed over, so a half-typed number is not corrected while the
      // player is still typing.
      if (event != EditEvent::ENDED && event != EditEvent::RETURN) return;
      // Text that is no number gives no value and ends as 1. With a most of 5, typing 12 gives 5,
      // typing 0 gives 1 and typing 3 stays 3.
      const auto typed = parseNumber<int>(count_field_->text());
      // Below 1 is 1, above the most is the most: 0 when nothing may be had, which hides the confirm.
      count_ = std::min(typed && *typed >= 1 ? *typed : 1, most_);
      showCount();
    });
  }

  void showItem(int item_id, int most) {
    item_id_ = item_id;
    most_ = most;
    const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, item_id);
    showItemTexts(*this, item);
    showItemFrame(*this, item, "Sprite_bg", "Panel_icon");
    // Starts at 1 when something may be had and at 0 when the most is 0, which makes showCount
    // hide the confirm button.
    count_ = std::min(1, most_);
    showCount();
  }

  // Unlike the text field, which pulls a number into range, a step out of range is refused: at 5
  // of 5, adding asks for 6, gets false and changes nothing. The result goes back to holdToRepeat.
  bool setCount(int count) {
    if (count < 1 || count > most_) return false;
    count_ = count;
    showCount();
    return true;
  }

  void showCount() {
    count_field_->setText(std::to_string(count_));
    get("Button_exchange").setVisible(count_ > 0);
    showCost();
  }

  virtual void showCost() = 0;
  virtual void confirm() = 0;

  int item_id_ = 0;
  int most_ = 0;
  int count_ = 1;
  Bound<TextField> count_field_{this, "Text_num"};
};

// Taking an item of the storage for contribution points, as many as the stock or the player's share allows.
class UnionStorageExchangeLayer final : public StorageCountDialog {
 private:
  void startView(const UnionStorageItemArgs& args) override {
    const StorageItemDataVO* item = model().dataStorageItem(args.item_id);
    // An id that the storage no longer lists ends here, before showWithLayer is reached.
    if (!item) return;
    // Has to be set before showItem below, which already works out the cost from it.
    price_ = item->price;
    const int available = item->available();
    get<Text>("Label_count").setText(tr("UNION_STORAGE_CONTRIBUTE_LABEL0"));
    Text& tips = get<Text>("Text_tips");
    // The same number is shown with one of two texts, depending on whether the item's source type
    // is limited by stock.
    tips.setText(tr(isStockLimited(item->src_type) ? "UNION_STORAGE_EXHANGE2" : "UNION_STORAGE_EXHANGE", available));
    tips.setTextColor(available <= 0 ? TIP_RED : colors::WHITE);
    showItem(item->id, available);
    showWithLayer();
  }

  void showCost() override {
    Text& cost = get<Text>("Text_expend");
    cost.setText(price_ * count_);
    // Points are read from the model at each change, so the colour follows the present balance. At
    // a price of 30, four units cost 120: with 120 points that is green, with 119 red.
    cost.setTextColor(price_ * count_ > model().numberContribution() ? TIP_RED : COST_GREEN);
  }

  void confirm() override {
    // Repeats the test of showCost, because a red cost does not hide the button and the balance
    // may have changed since it was drawn. Spending exactly all points is allowed.
    if (price_ * count_ > model().numberContribution()) return floatMsg(tr("UNION_STORAGE_CONTRIBUTION_NOT_ENOUGH"));
    model().reqStorageExchange(item_id_, count_);
  }

  int price_ = 0;
};

// Giving drawings of the bag, as many as are held; more than the day's allowance is refused here.
class UnionStorageContributeLayer final : public StorageCountDialog {
 private:
  void startView(const UnionStorageItemArgs& args) override {
    const PlayerLvRow* level = configReader().read(PLAYER_LEVEL_CONFIG, retrievePlayerProxy().playerLevel());
    // The allowance comes from the player's level row, or is 0 without one, less the times already
    // used: 10 less 4 leaves 6. Both this and points_ must be set before showItem, as showCost
    // reads them.
    remaining_ = (level ? level->comtribution_num : 0) - model().timesContribute();
    const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, args.item_id);
    points_ = item ? item->contribution : 0;
    get<Text>("Label_count").setText(tr("UNION_STORAGE_CONTRIBUTE_LABEL1"));
    get<Text>("Text_btn").setText(tr("UNION_STORAGE_CONTRIBUTE_LABEL2"));
    Text& tips = get<Text>("Text_tips");
    tips.setText(tr("UNION_STORAGE_CONTRIBUTION", remaining_));
    tips.setTextColor(remaining_ <= 0 ? TIP_RED : colors::WHITE);
    // The most is what the player holds, not what the allowance leaves, so a count above the
    // allowance can be chosen and is then marked in red.
    showItem(args.item_id, retrievePlayerProxy().numberByItemID(args.item_id));
    count_ = std::max(count_, 1);
    showCount();
    showWithLayer();
  }

  void showCost() override {
    Text& gain = get<Text>("Text_expend");
    gain.setText(points_ * count_);
    gain.setTextColor(COST_GREEN);
    // Holding 8 with 3 remaining, a count of 3 is green and 4 turns red, the same limit at which
    // confirm refuses. The points gained stay green, since a gift costs none.
    count_field_->setTextColor(count_ > remaining_ ? TIP_RED : COST_GREEN);
  }

  void confirm() override {
    if (count_ > remaining_) return floatMsg(tr("UNION_STORAGE_CONTRIBUTION_OVER_MAX"));
    model().reqStorageContribution(item_id_, count_);
  }

  int remaining_ = 0;
  int points_ = 0;
};

// A lower post number means a higher rank, so the posts numbered below the plain member are the
// officers. Without a record of the player in the union the answer is no.
bool isOfficer() {
  const UnionMenberData* own = model().mineUnionMemberData();
  return own && own->post < UNION_POST_MEMBER;
}

// An item of the spoils; only the officers may go on to hand it out.
class UnionDistributeItemInfoLayer final : public DialogView<UnionStorageItemArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionDistributeItemInfoLayer.csb"};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Button_distribute", [this] {
      openView(UNION_DISTRIBUTE_LAYER, {.item_id = item_id_});
      closeWhenOpened();
    });
  }

  void startView(const UnionStorageItemArgs& args) override {
    item_id_ = args.item_id;
    const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, item_id_);
    showItemTexts(*this, item);
    showItemFrame(*this, item, "Sprite_bg", "Panel_icon");
    // Asked once as the dialog starts; a change of post while it is open does not alter the
    // button.
    const bool officer = isOfficer();
    // Disabling is what stops the tap, while the brightness and the label colour only show it.
    get<Button>("Button_distribute").setEnabled(officer);
    get<Button>("Button_distribute").setBright(officer);
    get<Text>("Label_distribute").setTextColor(officer ? COST_GREEN : TIP_RED);
    showWithLayer();
  }

  int item_id_ = 0;
};

class UnionDistributePlayerCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionDistributePlayerCell.csb"};

  // The callback is called without a check, so it must not be empty.
  void setData(const UnionSpoilsStorageMemberDataVO& member, std::function<void()> chosen) {
    utils::setPlayerHead(get<Image>("Sprite_Head"), member.image, member.uid);
    get<Text>("Text_level").setText(member.level);
    get<Text>("Text_player_name").setText(member.name);
    get<Text>("Text_contribution").setText(member.week_v);
    get("Image_distribution").setVisible(member.is_distribute);
    // A member who already got a share keeps the mark and gets no touch handlers, so the cell
    // neither reacts to a press nor can be chosen.
    if (member.is_distribute) return;
    onTouches("Image_bg", {.began = [this](const Touch&) { pressed(true); },
                           .moved =
                               [this](const Touch& touch) {
                                 // Squared lengths are compared, which saves a square root;
                                 // CLICK_OFFSET_SQ must therefore be a squared distance. Once the
                                 // finger has moved too far the pressed look goes and does not
                                 // return within that touch, as only its beginning sets it.
                                 if ((touch.location - touch.start).lengthSquared() > CLICK_OFFSET_SQ) pressed(false);
                               },
                           .ended = [this](const Touch&) { pressed(false); },
                           .cancelled = [this](const Touch&) { pressed(false); },
                           .click = [chosen](const Touch&) { chosen(); }});
  }

 private:
  void pressed(bool down) {
    setScale(down ? 0.95 : 1);
    // Grey dims the cell while pressed, and white restores its own colours.
    setColor(down ? Color{128, 128, 128} : colors::WHITE);
  }
};

// Choosing the member who is given one unit of the item; the screen closes as it sends.
class UnionDistributeLayer final : public DialogView<UnionStorageItemArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "union/UnionDistributeLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Panel_head_click", [this] { showSelectLayer(); });
    onTap("Button_Confirm", [this] {
      // Without a choice nothing is sent, yet the screen still closes. The request names the
      // member and the item but no count.
      if (chosen_) model().reqDistributeSpoils(chosen_->uid, item_id_);
      closeWhenOpened();
    });
  }

  void startView(const UnionStorageItemArgs& args) override {
    item_id_ = args.item_id;
    Node& place = get("Node_item");
    auto& cell = place.add<ItemCell>();
    cell.setAnchor({0.5, 0.5});
    cell.setPosition(place.size().center());
    cell.setData(utils::makeItemData(item_id_, 1));
    const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, item_id_);
    get<Text>("Text_itemname").setText(item ? item->item_name : "");
    // The members are copied as the screen starts, and it listens to no notification, so the
    // choice is made from the list of that moment.
    members_ = model().listSpoilsMemberInfo();
    ListView& grid = get<ListView>("ListView_members");
    for (const UnionSpoilsStorageMemberDataVO& member : members_) {
      auto entry = makeNode<UnionDistributePlayerCell>();
      // The handler holds the uid alone and choose looks the member up again, so it does not
      // depend on where the entry lies in members_.
      entry->setData(member, [this, uid = member.uid] { choose(uid); });
      grid.addItem(entry);
    }
    updateSelectPlayerInfo();
    showWithLayer();
  }

  void choose(std::int64_t uid) {
    const auto found = std::ranges::find(members_, uid, &UnionSpoilsStorageMemberDataVO::uid);
    // Checks the share again although such cells have no handler, so the rule also holds for
    // another caller. An unknown or already served member leaves the earlier choice and the open
    // list as they are.
    if (found == members_.end() || found->is_distribute) return;
    chosen_ = *found;
    updateSelectPlayerInfo();
    hideSelectLayer();
  }

  // Runs at the start with nobody chosen, which shows the plus in place of the head, and again
  // after each choice.
  void updateSelectPlayerInfo() {
    Image& head = get<Image>("Sprite_Head");
    head.setVisible(chosen_.has_value());
    get("Sprite_plus").setVisible(!chosen_);
    get<Text>("Text_player_name").setText(chosen_ ? chosen_->name : "");
    if (chosen_) utils::setPlayerHead(head, chosen_->image, chosen_->uid);
  }

  void showSelectLayer() {
    // The flag keeps the animation from playing again when the list is already in that state.
    if (select_shown_) return;
    select_shown_ = true;
    timeline().play("showSelect");
  }

  void hideSelectLayer() {
    if (!select_shown_) return;
    select_shown_ = false;
    timeline().play("hideSelect");
  }

  int item_id_ = 0;
  std::vector<UnionSpoilsStorageMemberDataVO> members_;
  // A copy of the chosen member; empty until the first valid choice, which is what the confirm
  // button tests.
  std::optional<UnionSpoilsStorageMemberDataVO> chosen_;
  // Starts as true, so the member list counts as open from the beginning: a tap on the head does
  // nothing until a choice has hidden the list.
  bool select_shown_ = true;
};

}  // namespace

// Returns the page as its base type, since the class itself is local to this file and can't be
// named elsewhere.
std::shared_ptr<UnionContentBaseLayer> makeStorageLayer() { return makeNode<UnionStorageLayer>(); }

// These are the names that the cells and dialogs above pass to openView. Each of the views takes
// UnionStorageItemArgs, so a new caller has to supply the item id.
void registerStorageViews(ViewRegistry& views) {
  views.add<UnionStorageExchangeLayer>(UNION_STORAGE_EXCHANGE_LAYER, nullptr);
  views.add<UnionStorageContributeLayer>(UNION_STORAGE_CONTRIBUTE_LAYER,
                                         [] { return UnionStorageItemArgs{.item_id = 3041}; });
  views.add<UnionDistributeItemInfoLayer>(UNION_DISTRIBUTE_ITEM_INFO_LAYER,
                                          [] { return UnionStorageItemArgs{.item_id = 3041}; });
  views.add<UnionDistributeLayer>(UNION_DISTRIBUTE_LAYER, [] { return UnionStorageItemArgs{.item_id = 3041}; });
}

}  // namespace tarvo::unions
