// Held treasure items, or drawings, turned into their shop's coins: units move one at a time, or faster while a
// finger is held, from the stacks held into at most ten chosen; a confirmed decomposition bursts them into coins that
// fly into the total.
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/item_info_config.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "engine/widgets/widget.h"
#include "models/bag/bag_proxy.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/shop/shop_proxy.h"
#include "models/treasure/notifications.h"
#include "models/treasure/routes.h"
#include "models/treasure/treasure_proxy.h"
#include "ui/icons.h"
#include "ui/items/item_cell.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/timeline_node.h"
#include "ui/view_registry.h"
#include "views/treasure/treasure_cells.h"
#include "views/treasure/treasure_rules.h"

namespace tarvo::treasure {
namespace {

// Limits the different stacks chosen, not the units in them: a stack already chosen can go on
// growing when the list is full. onResolve also walks this many cell positions.
constexpr std::size_t MOST_CHOSEN = 10;
constexpr int CHOSEN_COLUMNS = 5;

// What differs between the two kinds of decomposition: the title image, the item types listed from
// the bag, the shop the button opens and the coin paid out.
struct ResolveKindRow {
  std::string_view title;
  std::vector<int> item_types;
  int shop_id;
  int coin_id;
};

// The rows are function statics, so the returned reference stays valid and callers need not copy
// it. Any kind other than GRAPHS falls to the treasure row.
const ResolveKindRow& kindRow(ResolveKind kind) {
  static const ResolveKindRow TREASURE_ITEMS{
      "s_treasure_t4.png", {ITEM_TYPE_TREASURE}, SHOP_ID_TREASURE, ITEM_ID_TREASURE_COIN};
  static const ResolveKindRow GRAPHS{
      "s_equip_resolve_t1.png", {ITEM_TYPE_BINDING_GRAPH, ITEM_TYPE_GRAPH}, SHOP_ID_EQUIP, ITEM_ID_EQUIP_COIN};
  return kind == ResolveKind::GRAPHS ? GRAPHS : TREASURE_ITEMS;
}

// What a stack yields: a drawing its contribution, a treasure item its value, anything else nothing.
int getItemProductValue(const BagItemVO& entry) {
  const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, entry.item_id);
  if (!item) return 0;
  // The value is for the whole stack: a drawing with contribution 5 and a count of 3 yields 15.
  if (item->item_type == ITEM_TYPE_GRAPH || item->item_type == ITEM_TYPE_BINDING_GRAPH)
    return item->contribution * entry.count;
  if (item->item_type == ITEM_TYPE_TREASURE) return item->value1 * entry.count;
  return 0;
}

// A stack in storage: what is left of it over what is held.
struct StorageEntry {
  int item_id = 0;
  int count = 0;
  int all_count = 0;
};

// SCROLL_UP_TICK comes from Panel_touch and moves a unit into the chosen list; SCROLL_DOWN_TICK
// comes from Button_minus and takes one back.
enum class EVENT_TYPE { SCROLL_UP_TICK = 1, SCROLL_DOWN_TICK };

class TreasureResolveStorageCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "treasure/TreasureResolveItemCell.csb"};

  void setData(const StorageEntry& entry) {
    // Kept because the layer's handler receives only the cell and reads the item id back through
    // data().
    data_ = entry;
    if (!item_) {
      item_ = &get("Node_item").add<ItemAnimationCell>();
      item_->setTipsEnabled(false);
    }
    item_->setData(BagItemVO(entry.item_id, entry.count));
    // The item's own count is hidden because Text_count shows it as left over held, such as 3/5.
    item_->setCountVisiable(false);
    get<Text>("Text_count").setText(fmt::format("{}/{}", entry.count, entry.all_count));
    get("Button_minus").setVisible(entry.count != entry.all_count);
  }

  void addEventListener(std::function<void(EVENT_TYPE, TreasureResolveStorageCell&)> handler) {
    on_event_ = std::move(handler);
  }
  const StorageEntry& data() const { return data_; }

 private:
  void onCreate() override {
    // Both nodes share the same press logic and differ only in the event they send. A press starts
    // the pace, movement can only rule out a tap, and lifting or losing the touch ends the press.
    for (const auto& [node, event] : {std::pair{"Panel_touch", EVENT_TYPE::SCROLL_UP_TICK},
                                      std::pair{"Button_minus", EVENT_TYPE::SCROLL_DOWN_TICK}}) {
      onTouches(node, {.began = [this, event](const Touch&) { starAutoScroll(event); },
                       .moved = [this](const Touch& touch) { noteMove(touch); },
                       .ended = [this](const Touch&) { release(); },
                       // The grid takes a touch that became a drag before the cell hears the move.
                       .cancelled =
                           [this](const Touch& touch) {
                             noteMove(touch);
                             release();
                           },
                       .ban_fire_touch = true});
    }
    // The pace advances with frame time, so a resting finger keeps stepping without further touch
    // events.
    scheduleUpdate([this](double dt) { advanceScroll(dt); });
  }

  // Starts a press from nothing. The fresh pace_ matters: with the old one a new press would begin
  // at the speed the last one had reached, and its old steps would keep release from counting a
  // tap.
  void starAutoScroll(EVENT_TYPE direction) {
    scroll_dir_ = direction;
    scrolling_ = true;
    is_tap_ = true;
    pace_ = {};
  }

  void stopAutoScroll() { scrolling_ = false; }

  // Once a press has become a drag it stays one, even if the finger comes back, until the next
  // starAutoScroll. This does not stop the held steps, which depend on scrolling_ alone.
  void noteMove(const Touch& touch) { is_tap_ = is_tap_ && !isDrag(touch); }

  // A short tap moves one unit here, on release. A press held for 1.2 seconds has already moved
  // two through advanceScroll, so lifting the finger adds no third; a drag adds none either.
  void release() {
    const bool stepped = pace_.steps() > 0;
    stopAutoScroll();
    if (is_tap_ && !stepped) fire();
  }

  void advanceScroll(double dt) {
    if (scrolling_ && pace_.advance(dt)) fire();
  }

  // The one way out for both taps and held steps. The layer decides whether a unit can really
  // move, so a step at an empty stack or a full list changes nothing there.
  void fire() {
    fireTouched(scroll_dir_ == EVENT_TYPE::SCROLL_UP_TICK ? "Panel_touch" : "Button_minus");
    if (on_event_) on_event_(scroll_dir_, *this);
  }

  StorageEntry data_;
  ItemAnimationCell* item_ = nullptr;
  std::function<void(EVENT_TYPE, TreasureResolveStorageCell&)> on_event_;
  EVENT_TYPE scroll_dir_ = EVENT_TYPE::SCROLL_UP_TICK;
  bool scrolling_ = false;
  bool is_tap_ = false;
  HoldPace pace_;
};

// A chosen stack, shown small.
class TreasureResolveItemCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "treasure/TreasureResolveItemCell.csb"};

  void setData(const BagItemVO& item) {
    // Needed because burst hides the cell when its stack dissolves; without this a cell used again
    // for a later choice would stay invisible.
    setVisible(true);
    // The layout is shared with the storage cell, so its button, count and touch panel are
    // switched off once, when the item is first made.
    if (!item_) {
      item_ = &get("Node_item").add<ItemAnimationCell>();
      item_->setTipsEnabled(false);
      get("Button_minus").setVisible(false);
      get("Text_count").setVisible(false);
      get<Widget>("Panel_touch").setTouchEnabled(false);
    }
    item_->setData(item);
    // The cell is drawn small, so its count is written large.
    if (Text* count = item_->find<Text>("Text_Count")) count->setFontSize(24);
  }

 private:
  ItemAnimationCell* item_ = nullptr;
};

class TreasureResolveLayer final : public DialogView<TreasureResolveArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "treasure/TreasureResolveLayer.csb"};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Button_resolve", [this] { resolveClick(); });
    onTap("Button_shop", [this] { retrieveShopProxy().reqOpenShopLayer(kindRow(kind_).shop_id); });
    // Runs for a storage cell as it is created, so the handler is attached once and reads the
    // cell's current data when an event arrives.
    storage_->onCreate(*this, [this](TreasureResolveStorageCell& cell) {
      cell.addEventListener(
          [this](EVENT_TYPE event, TreasureResolveStorageCell& tapped) { onStorageCellEvent(event, tapped); });
    });
    storage_->setCellName("storage_cell");
    chosen_->setCellName("chosen_cell");
    chosen_->setTouchEnabled(false);
    mediator().on(NOTI_TREASURE_RESOLVE, [this] { onResolve(); });
    mediator().on(NOTI_PLAYER_INFO_CHANGED, [this] { updateResolvent(); });
    get("Panel_mask").setVisible(false);
  }

  void startView(const TreasureResolveArgs& args) override {
    // Only the value 2 selects drawings; any other argument opens the treasure items. It must be
    // set before updateLayer, which picks the item types and the coin by it.
    kind_ = args.resolve_type == 2 ? ResolveKind::GRAPHS : ResolveKind::TREASURE_ITEMS;
    updateLayer();
    get<Image>("Sprite_title").setImage(std::string(kindRow(kind_).title));
    for (const std::string_view icon : {"Sprite_coin_icon1", "Sprite_coin_icon2"})
      utils::setItemSprite(get<Image>(icon), kindRow(kind_).coin_id);
    showWithLayer();
  }

  // Starts over from the bag with nothing chosen, so count and all_count begin equal. It serves
  // both the opening and the end of a decomposition, when the spent stacks have to disappear.
  void updateLayer() {
    resolve_data_.clear();
    storage_data_.clear();
    for (const BagItemVO& stack : retrieveBagProxy().getItemsByType(kindRow(kind_).item_types))
      storage_data_.push_back({stack.item_id, stack.count, stack.count});
    updateResolvent();
    updateResolveList();
    storage_->reload(storage_data_);
  }

  void updateResolvent() {
    // While a request is pending the total stays as it was, although the player's data may already
    // contain the new coins. The flying coins then raise it from the old number instead of
    // counting on top of the new one.
    if (resolve_save_coin_) return;
    save_all_coin_ = retrievePlayerProxy().numberByItemID(kindRow(kind_).coin_id);
    get<Text>("Text_resolvent").setText(std::to_string(save_all_coin_));
  }

  void updateResolveList() {
    chosen_->reload(resolve_data_);
    updateResolveProduct();
  }

  // Summed afresh after each change, so it cannot drift from the list: two units worth 10 and
  // three worth 5 show x35.
  void updateResolveProduct() {
    save_coin_ = 0;
    for (const BagItemVO& entry : resolve_data_) save_coin_ += getItemProductValue(entry);
    get<Text>("Text_resolve_num").setText(fmt::format("x{}", save_coin_));
  }

  void onStorageCellEvent(EVENT_TYPE event, TreasureResolveStorageCell& cell) {
    // The id is copied out first, because the calls below hand new data to the storage list that
    // the cell belongs to.
    const int id = cell.data().item_id;
    if (event == EVENT_TYPE::SCROLL_UP_TICK) {
      // The order keeps units from being lost: room is checked before storage gives one up, and it
      // is added only if storage really had one. The way back below follows the same rule.
      if (checkCanAddItemToResolveList(id) && removeItemFromStorageList(id, 1)) addItemToResolveList(id, 1);
    } else if (removeItemFromResolveList(id, 1)) {
      addItemToStorageList(id, 1);
    }
  }

  // A new item needs a free place among the ten; an item already chosen only raises its count and
  // is always let in.
  bool checkCanAddItemToResolveList(int item_id) const {
    return resolve_data_.size() < MOST_CHOSEN ||
           std::ranges::any_of(resolve_data_, [item_id](const BagItemVO& entry) { return entry.item_id == item_id; });
  }

  // Gives the position in storage_data_, which is also the row passed to storage_->set, or -1 for
  // an unknown item.
  int storageIndex(int item_id) const {
    const auto found = std::ranges::find(storage_data_, item_id, &StorageEntry::item_id);
    return found == storage_data_.end() ? -1 : static_cast<int>(found - storage_data_.begin());
  }

  // Only an empty stack is refused, so the caller must not ask for more than is left; the calls
  // here take 1. The entry stays in the list at 0, which lets the minus button bring its units
  // back.
  bool removeItemFromStorageList(int item_id, int amount) {
    const int index = storageIndex(item_id);
    if (index < 0 || storage_data_[static_cast<std::size_t>(index)].count <= 0) return false;
    storage_data_[static_cast<std::size_t>(index)].count -= amount;
    storage_->set(index, storage_data_[static_cast<std::size_t>(index)]);
    return true;
  }

  // Nothing caps the count at all_count here. It holds because the caller has just taken the same
  // amount out of the chosen list.
  void addItemToStorageList(int item_id, int amount) {
    const int index = storageIndex(item_id);
    if (index < 0) return;
    storage_data_[static_cast<std::size_t>(index)].count += amount;
    storage_->set(index, storage_data_[static_cast<std::size_t>(index)]);
  }

  // Returns the new count of the stack. An existing stack is redrawn in place, while a new one
  // changes the number of rows and needs a reload.
  int addItemToResolveList(int item_id, int amount) {
    const auto found = std::ranges::find(resolve_data_, item_id, &BagItemVO::item_id);
    int count = amount;
    if (found != resolve_data_.end()) {
      count = found->count += amount;
      chosen_->set(static_cast<int>(found - resolve_data_.begin()), *found);
    } else {
      resolve_data_.push_back(BagItemVO(item_id, amount));
      chosen_->reload(resolve_data_);
    }
    updateResolveProduct();
    return count;
  }

  bool removeItemFromResolveList(int item_id, int amount) {
    const auto found = std::ranges::find(resolve_data_, item_id, &BagItemVO::item_id);
    if (found == resolve_data_.end() || found->count <= 0) return false;
    found->count -= amount;
    // A stack that reaches 0 is erased, which frees one of the ten places. The stacks after it
    // move up, so the whole list is reloaded rather than one cell.
    if (found->count <= 0) {
      resolve_data_.erase(found);
      chosen_->reload(resolve_data_);
    } else {
      chosen_->set(static_cast<int>(found - resolve_data_.begin()), *found);
    }
    updateResolveProduct();
    return true;
  }

  void resolveClick() {
    if (resolve_data_.empty()) return;
    // Set before the request goes out, since it is what makes updateResolvent hold the old total.
    // It also keeps the yield for onResolve.
    resolve_save_coin_ = save_coin_;
    // A refused decomposition lets the total follow the bag again.
    retrieveTreasureProxy().reqResolve(kind_, resolve_data_, {*this, [this] {
                                                                resolve_save_coin_.reset();
                                                                updateResolvent();
                                                              }});
  }

  void onResolve() {
    // A second notification during the flight is ignored; it would reset flying_ while coins are
    // still on their way.
    if (playing_) return;
    playing_ = true;
    // The count starts at the total from before the request, and each arriving coin adds its own
    // stack's yield.
    shown_total_ = save_all_coin_;
    left_yield_ = resolve_save_coin_.value_or(0);
    resolve_save_coin_.reset();
    get("Panel_mask").setVisible(true);
    flying_ = 0;
    const std::vector<BagItemVO> chosen = resolve_data_;
    for (int i = 1; i <= static_cast<int>(MOST_CHOSEN); ++i) {
      TreasureResolveItemCell* cell = chosen_->getCellByIndex(i - 1);
      if (!cell || !cell->isVisible()) continue;
      // For i = 2 this gives column 2 of the first row and a delay of 0.1; for i = 7, column 2 of
      // the second row and 0.2. The bursts run from left to right, with the second row one beat
      // behind the first.
      const int column = (i - 1) % CHOSEN_COLUMNS + 1;
      const bool first_row = i <= CHOSEN_COLUMNS;
      const double delay = (first_row ? column - 1 : column) * 0.1;
      const int yield = i <= std::ssize(chosen) ? getItemProductValue(chosen[static_cast<std::size_t>(i - 1)]) : 0;
      burst(*cell, delay);
      flyCoin(*cell, delay, yield, first_row);
    }
    // Without a visible cell no coin would ever arrive to end the animation, so playing_ and the
    // mask are released here.
    if (flying_ == 0) finishFlight();
  }

  // The light waits unseen for its delay. When its fade-in ends the cell is hidden, then the
  // fade-out plays and the light removes itself. The hidden cell shows again on its next setData.
  void burst(TreasureResolveItemCell& cell, double delay) {
    using namespace action;
    TimelineNode& light = TimelineNode::create(cell, cell.center(), "treasure/TreasureResolveBurst.csb");
    light.setScale(0.25, 0.18);
    light.setVisible(false);
    light.runAction(sequence({action::delay(delay), show(), call(*this, [&light, &cell] {
                                light.timeline().play("FadeIn", light, [&light, &cell] {
                                  cell.setVisible(false);
                                  light.timeline().play("FadeOut", light, [&light] { light.removeFromParent(); });
                                });
                              })}));
  }

  void flyCoin(TreasureResolveItemCell& cell, double delay, int yield, bool first_row) {
    using namespace action;
    Node& panel = get("Panel");
    Text& total = get<Text>("Text_resolvent");
    // Both ends are converted to the space of Panel, the coin's parent, because the cell and the
    // total have different parents.
    const Vec2 start = panel.toLocal(cell.toWorld(cell.center()));
    const Vec2 target = panel.toLocal(total.toWorld(total.center()));
    TimelineNode& coin = TimelineNode::create(panel, start, "deck/DeckCell_tx_0.csb");
    coin.setScale(0.2 * 5);
    coin.setVisible(false);
    // Particles in world space stay where they were emitted, so they trail behind the moving coin.
    if (auto* sparks = coin.find<ParticleEmitter>("Particle_1")) sparks->setWorldSpace(true);
    const Vec2 d = target - start;
    // Points are relative to the start. For d = (100, 200) a first-row coin is drawn towards
    // heights of 600 and comes back to 200, passing beyond the total; a second-row coin is first
    // pulled to -200, away from it, and then swings up.
    const Bezier path = first_row ? Bezier{{0, 3 * d.y}, {d.x, 3 * d.y}, d} : Bezier{{0, 0}, {d.x, -d.y}, d};
    // Counted when the coin is launched, not when it starts to move, so an early arrival cannot
    // bring the count to zero while others still wait.
    ++flying_;
    // The coin leaves 0.1 seconds after its light appears. Its time grows with distance: 250 units
    // take half a second.
    coin.runAction(sequence({action::delay(delay + 0.1), show(), bezierBy(distance(start, target) / 500, path),
                             call(*this, [this, yield] { onCoinArrived(yield); }), removeSelf()}));
  }

  void onCoinArrived(int yield) {
    using namespace action;
    shown_total_ += yield;
    // Moves the yield over to the total: with 100 shown and 35 left, a coin of 20 gives 120 and
    // x15. The floor at 0 keeps the remainder from going negative when no saved yield was there.
    left_yield_ = std::max(left_yield_ - yield, 0);
    Text& total = get<Text>("Text_resolvent");
    total.setText(std::to_string(shown_total_));
    // Coins can land less than 0.2 seconds apart; stopping the earlier shrink keeps two of them
    // from working on the scale at once.
    total.stopAllActions();
    total.setScale(1.5);
    total.runAction(scaleTo(0.2, 1));
    get<Text>("Text_resolve_num").setText(fmt::format("x{}", left_yield_));
    if (--flying_ == 0) finishFlight();
  }

  void finishFlight() {
    playing_ = false;
    get("Panel_mask").setVisible(false);
    // Must be read before updateLayer, which empties the choice and thereby sets save_coin_ to 0;
    // the floating text would otherwise say +0.
    const int gained = save_coin_;
    updateLayer();
    const ItemInfoRow* coin = configReader().read(ITEM_INFO_CONFIG, kindRow(kind_).coin_id);
    Node& panel = get("Panel");
    TimelineNode* text = playElementAnim("upgrade_anim", {.res_path = "card/CardPropertyFloatNode.csb",
                                                          .parent_node = "Panel",
                                                          .offset = {panel.width() / 2, panel.height() / 2},
                                                          .loop = false,
                                                          .auto_remove = true});
    if (Text* info = text ? text->find<Text>("Text_info") : nullptr)
      info->setText(fmt::format("{}+{}", coin ? coin->item_name : "", gained));
  }

  ResolveKind kind_ = ResolveKind::TREASURE_ITEMS;
  std::vector<StorageEntry> storage_data_;
  std::vector<BagItemVO> resolve_data_;
  int save_all_coin_ = 0;
  // Holds the expected yield from the click until the answer or the refusal. Being empty means no
  // request is pending, which a plain 0 could not tell from a choice worth nothing.
  std::optional<int> resolve_save_coin_;
  int save_coin_ = 0;
  bool playing_ = false;
  int flying_ = 0;
  int shown_total_ = 0;
  int left_yield_ = 0;
  BoundList<TreasureResolveStorageCell, StorageEntry> storage_{this, "Panel_items"};
  BoundList<TreasureResolveItemCell, BagItemVO> chosen_{this, "Panel_solve_list"};
};

}  // namespace

void registerResolveLayer(ViewRegistry& views) { views.add<TreasureResolveLayer>(TREASURE_RESOLVE_LAYER); }

}  // namespace tarvo::treasure
