// The pub: the four draws, what pays for them, the day's featured items in turn, and the result of a draw.
#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constant_texts.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/action.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/bag/bag_proxy.h"
#include "models/bag/item_manager_proxy.h"
#include "models/bag/notifications.h"
#include "models/building/tile_home.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/display_routes.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/pub/notifications.h"
#include "models/pub/pub_proxy.h"
#include "models/pub/routes.h"
#include "models/screens/reveal_queue.h"
#include "models/shop/shop_proxy.h"
#include "models/store/store_proxy.h"
#include "ui/home/common_unit_actor.h"
#include "ui/home/resource_gauge.h"
#include "ui/icons.h"
#include "ui/items/item_cell.h"
#include "ui/items/item_lists.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/card/simple_card_cell.h"
#include "views/pub/pub_views.h"

namespace tarvo::pub {
namespace {

constexpr int SLOTS = 3;
// onTick lowers the counter before it tests for a value below 0, so a start of 2 reveals the first
// item on the third tick.
constexpr int FIRST_REVEAL_FRAMES = 2;
constexpr int REVEAL_GAP_FRAMES = 10;
// Counted below zero, after the last reveal has set the counter to REVEAL_GAP_FRAMES: from 10 down
// to -251 takes 261 ticks.
constexpr int ROTATION_FRAMES = 250;
constexpr double POP_SECONDS = 0.5;
constexpr double SHINE_AGAIN_SECONDS = 5;

// False for a null row. A true result also promises a positive value1, which callers use as the
// card's id.
bool isCard(const ItemInfoRow* item) {
  return item && (item->item_type == ITEM_TYPE_CARDS || item->item_type == ITEM_TYPE_BINDING_CARDS) && item->value1 > 0;
}

// A hero's walking figure, which owns the unit that it draws.
class PubFigure final : private std::unique_ptr<CommonUnit>, public CommonUnitActor {
 public:
  // The order of the bases matters: the unique_ptr is built first, so the unit exists when
  // CommonUnitActor receives a reference to it, and it is destroyed last, after the actor.
  explicit PubFigure(std::unique_ptr<CommonUnit> unit)
      : std::unique_ptr<CommonUnit>(std::move(unit)), CommonUnitActor(**this) {}

  CommonUnit& unit() { return **this; }
};

// The little stage of a featured slot: a hero card walks there as its figure, any other item shows its icon. The next
// item is loaded hidden and comes in with a swap; a hero then cheers once and walks on the spot.
class PubDrawModelNode final : public Node {
 public:
  static constexpr double ICON_RISE = 50;
  static constexpr double FIGURE_SCALE = 1.1;
  static constexpr std::string_view SWAP_LAYOUT = "Effect/UItexiao/kapaishangdian/huanka.csb";

  // False when the item is the one already loaded or has no row.
  bool loadNextItemModel(int item_id) {
    if (item_id == item_id_) return false;
    // Remembered before the row is checked, so asking again for the same missing item returns at
    // once and does not log a second time.
    item_id_ = item_id;
    const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, item_id);
    if (!item) {
      logError("not found item config:{}", item_id);
      return false;
    }
    // An item that was loaded but never swapped in is dropped in favour of the new one.
    if (next_display_node_) next_display_node_->removeFromParent();
    next_display_node_ = isCard(item) ? makeHeroUnit(item->value1) : nullptr;
    // Reached for ordinary items and for cards whose figure could not be made; both show the
    // item's icon.
    if (!next_display_node_) {
      next_display_node_ = utils::newItemSprite(*item);
      next_display_node_->setName("Icon");
      next_display_node_->setPosition({0, ICON_RISE});
    }
    // The node waits hidden inside the swap animation until its "show" event, so loading alone
    // changes nothing on the screen.
    swap().findChildByName("Node_hero")->addChild(next_display_node_);
    next_display_node_->setVisible(false);
    return true;
  }

  // The shown figure stops, and the swap takes it away and brings the loaded item in.
  void playChangeToNext() {
    // Does nothing if an icon or no item is shown.
    playUnitAnim("idle", false, {});
    swap().play("action");
  }

  // Plays an action on the shown figure and, when it is over, calls `after`.
  void playUnitAnim(std::string_view name, bool loop, std::function<void()> after) {
    // An icon, or an empty stage, is not a figure: nothing is played and the callback is not
    // called either.
    auto* figure = dynamic_cast<PubFigure*>(display_node_.get());
    if (!figure) return;
    figure->unit().setAction(name, loop, true);
    if (!after) return;
    // A looping action has no end to wait for and counts as 0 seconds, so the callback runs at
    // once. An action of 1.2 seconds calls it 1.2 seconds later.
    const double seconds = figure->unit().action_loop ? 0 : figure->unit().action_duration;
    if (seconds <= 0) return after();
    figure->runAction(action::sequence({action::delay(seconds), action::call(*this, std::move(after))}));
  }

 private:
  // Without unit data for the card the item shows its icon like any other.
  static NodePtr makeHeroUnit(int card_id) {
    // Shared by the whole class so that each figure gets an entity id of its own: 1, 2, 3 and so
    // on.
    static int entities = 0;
    CardPtr data = DeckProxy::makeUnitDataByID(card_id);
    if (!data || !data->info) return nullptr;
    auto unit = std::make_unique<CommonUnit>(std::move(data), CommonUnitParams{.entity_id = ++entities,
                                                                               .camp = CAMP_PLAYER,
                                                                               .scale = FIGURE_SCALE,
                                                                               .ai_behavior = BEHAVIOR_HOME,
                                                                               .direction = DOWN});
    unit->position = {};
    auto figure = makeNode<PubFigure>(std::move(unit));
    figure->setName("Figure");
    return figure;
  }

  // Builds the swap animation on first use and returns the same one afterwards, so its two event
  // handlers are attached just once.
  TimelineNode& swap() {
    if (swap_) return *swap_;
    swap_ = &TimelineNode::create(*this, {}, SWAP_LAYOUT);
    swap_->onFrameEvent("hide", *this, [this](TimelineNode&) { hideShown(); });
    swap_->onFrameEvent("show", *this, [this](TimelineNode&) {
      // The loaded item must become the shown one first, because playUnitAnim acts on
      // display_node_. For a figure the cheer then leads into the looping walk; for an icon the
      // call has no effect.
      showNextItemModel();
      playUnitAnim("cheer", false, [this] { playUnitAnim("walk", true, {}); });
    });
    return *swap_;
  }

  void hideShown() {
    // On the first swap there is no earlier item to take away.
    if (display_node_) display_node_->removeFromParent();
    display_node_ = nullptr;
  }

  void showNextItemModel() {
    hideShown();
    // Leaves next_display_node_ empty. Otherwise the next load would treat the item now on show as
    // a leftover and remove it.
    display_node_ = std::exchange(next_display_node_, nullptr);
    if (display_node_) display_node_->setVisible(true);
  }

  TimelineNode* swap_ = nullptr;
  int item_id_ = 0;
  // Holds the loaded item until the swap's "show" event hands it over to display_node_.
  NodePtr next_display_node_;
  NodePtr display_node_;
};

// A featured item of the day, shown in a slot of the pub.
class PubItemCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "pub/PubItem1Cell.csb"};
  static constexpr int QUALITIES = 4;

  // An item without a row leaves the cell as it was.
  void setData(int item_id) {
    const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, item_id);
    if (!item) return logError("not found item config:{}", item_id);
    item_id_ = item_id;
    const auto [name, quality] = nameAndQuality(*item);
    // The old model is removed and forgotten before the layout changes, so model_ never points
    // into a layout that is gone.
    if (model_) std::exchange(model_, nullptr)->removeFromParent();
    // Must come before the lookups below, which are meant for the nodes of the new layout.
    loadQualityLayout(quality);
    auto& label = get<Text>("Text_name");
    label.setText(name);
    if (const auto color = heroQualityColor(quality)) utils::setNameColor(label, NameColor{*color});
    // There are frames for qualities 1 to 4 only; with any other quality the picture in the layout
    // stays.
    if (quality >= 1 && quality <= QUALITIES)
      get<Image>("Sprite_frame").setImage(fmt::format("s_pub_cf_{}.png", quality));
    // A fresh model has no item id yet, so it does not refuse the item as already loaded, even
    // when the slot gets the same one again.
    model_ = &get("Node_display").add<PubDrawModelNode>();
    model_->loadNextItemModel(item_id);
  }

  // The loaded item comes in.
  void playShowItem() {
    // Has no effect until setData has given the cell a model.
    if (model_) model_->playChangeToNext();
  }

  int itemId() const { return item_id_; }
  PubDrawModelNode* model() const { return model_; }
  void onCellTouch(std::function<void(PubItemCell&)> touched) { touched_ = std::move(touched); }

 private:
  struct NameAndQuality {
    std::string name;
    int quality = 1;
  };

  // A card is named and ranked by its unit; any other item by its own row.
  static NameAndQuality nameAndQuality(const ItemInfoRow& item) {
    if (!isCard(&item)) return {item.item_name, item.item_quality > 0 ? item.item_quality : 1};
    // Only the hero table is consulted: a card without a hero or unit row gets an empty name and
    // quality 1.
    const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, item.value1);
    const UnitInfoRow* unit = hero ? configReader().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
    return {unit ? unit->name : "", unit && unit->quality > 0 ? unit->quality : 1};
  }

  // Each quality has a layout of its own; any other quality takes the first.
  void loadQualityLayout(int quality) {
    // Quality 3 loads layout 3, while 0 or 7 falls back to layout 1.
    layout_quality_ = quality >= 1 && quality <= QUALITIES ? quality : 1;
    createResoueceNode(fmt::format("pub/PubItem{}Cell.csb", layout_quality_));
    // The tap was bound to the panel of the former layout, so the new one needs its own binding.
    bindPanel();
    timeline().play("action", true);
  }

  void bindPanel() {
    onTap("Panel", [this] {
      // The callback is looked up at the time of the tap, so onCellTouch may be called after the
      // panel was bound.
      if (touched_) touched_(*this);
    });
  }

  // Covers the layout the cell starts with; setData binds again for each layout it loads.
  void onCreate() override { bindPanel(); }

  int item_id_ = 0;
  int layout_quality_ = 1;
  PubDrawModelNode* model_ = nullptr;
  std::function<void(PubItemCell&)> touched_;
};

class PubDisplayItemLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "pub/PubDisplayItemLayer.csb"};

  void setData(const BagItemVO& stack) {
    // Without an item row the layout keeps its own texts and pictures.
    if (!stack.config) return;
    const ItemInfoRow& item = *stack.config;
    utils::addItemIcon(get("Panel_Icon"), item);
    get<Image>("Image_IconFrame").setImage(fmt::format("s_common_item_frame_{}.png", item.item_quality));
    get<Image>("Image_IconBg").setImage(fmt::format("s_common_item_bg_{}.png", item.item_quality));
    auto& name = get<Text>("Text_ItemName");
    name.setText(item.item_name);
    name.setTextColor(itemNameColor(item.item_quality));
    get<Text>("Text_ItemUsage").setText(item.use_des);
    get<Text>("Text_ItemSource").setText(item.source_des);
    get<Text>("Text_ItemDesc").setText(item.item_des);
  }
};

class PubScene final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "pub/PubScene.csb", .singleton = true, .full_screen = true, .display_full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"Button_back"});
    onTap("Button_adddiamond", [] { retrieveStoreProxy().reqStoreInfo(); });
    onTap("Button_addgold", [] { retrieveShopProxy().reqOpenShopLayer(SHOP_ID_DIAMOND); });
    onTap("Panel_quan", [this] { drawClick(DRAW_TYPE_SINGLE); });
    onTap("Panel_five", [this] { drawClick(DRAW_TYPE_FIVE); });
    onTap("Panel_ten", [this] { drawClick(DRAW_TYPE_TEN); });
    onTap("Panel_gold", [this] { drawClick(DRAW_TYPE_GOLD); });
    onTap("Panel_display", [this] { closeDisplayItem(); });
    gold_ = &HomeResLoadingBarAgent::create(get<LoadingBar>("LoadingBar_gold"), get<Text>("Text_PlayerGold"));
    playIconShine();
    // Drives the slots: onTick counts frames for both the single reveals and the change to the
    // next items.
    scheduleUpdate([this](double) { onTick(); });
    mediator("PubSceneMediator")
        .on(NOTI_PUB_INFO_CHANGED, [this] { updateView(); })
        .on(NOTI_PUB_OPEN_CARD, [](const PubDrawResult& result) { openView(PUB_DRAW_CARD_LAYER, result); })
        .on(NOTI_PLAYER_INFO_CHANGED, [this] { updatePlayerInfo(); })
        .on(NOTI_BAG_ITEM_CHANGE, [this] { updatePlayerInfo(); });
  }

  // The diamonds and the gold shine once, then again every five seconds.
  void playIconShine() {
    for (const auto& [icon, effect] :
         {std::pair{"FileNode_diamond", "diamond_texiao.csb"}, {"FileNode_gold", "gold_texiao.csb"}}) {
      TimelineNode::create(get(icon), {}, effect).playAndRepeat("run", {.delay_again = SHINE_AGAIN_SECONDS});
    }
  }

  void startView() override {
    timeline().play("action", true);
    updateView();
    showWithLayer();
  }

  // Runs on opening and whenever the pub's data change. Each run also moves the slots on to the
  // next items and starts their reveal again.
  void updateView() {
    const PubProxy& pub = retrievePubProxy();
    // Relies on the draw types being consecutive numbers and on the layout naming its price texts
    // after them.
    for (int type = DRAW_TYPE_SINGLE; type <= DRAW_TYPE_GOLD; ++type) {
      get<Text>(fmt::format("Text_price_{}", type)).setText(pub.priceByType(type));
    }
    // One ticket pays for a draw of five, which is also the fee that the result screen shows when
    // a ticket is held.
    get<Text>("Text_ticket_price2").setText("1");
    utils::setRichString(get<Text>("Text_tips_2"), tr("PUB_DRAW2_TIPS_TEXT", pub.timesDrawCard2()));
    utils::setRichString(get<Text>("Text_tips_3"), tr("PUB_DRAW2_TIPS_TEXT", pub.timesDrawCard3()));
    updatePlayerInfo();
    after(0, [this] { updateDisplayItems(); });
  }

  void updatePlayerInfo() {
    PlayerProxy& player = retrievePlayerProxy();
    const BagProxy& bag = retrieveBagProxy();
    get<Text>("Text_diamond").setText(player.playerDiamond());
    gold_->showHolding(ITEM_ID_GOLD);
    get<Text>("Text_crystal").setText(bag.getItemNum(ITEM_ID_GIFT));
    get<Text>("Text_ticket2").setText(bag.getItemNum(ITEM_ID_PUB_TICKET2));
    get<Text>("Text_summon").setText(bag.getItemNum(ITEM_ID_SUMMON));
  }

  void drawClick(int type) {
    PubProxy& pub = retrievePubProxy();
    // The verdict is true when the draw can be made; otherwise it carries the reason. The request
    // is sent only in the first case.
    const Verdict can = pub.isCanDrawCard(type);
    if (can) return pub.reqDrawCard(type);
    // The way to more of what pays for it, then why.
    if (const DrawCardInfoRow* row = pub.configDrawCard(type)) {
      if (row->item_id == ITEM_ID_DIAMOND) {
        retrieveStoreProxy().reqStoreInfo();
      } else {
        retrieveItemManagerProxy().tryFetchItem(row->item_id);
      }
    }
    // An empty key means there is no reason to show, so no message floats up.
    if (!can.key().empty()) floatMsg(can.text());
  }

  void updateDisplayItems() {
    const std::vector<int> items = retrievePubProxy().listDisplayItems();
    // Goes on after the last item shown and starts over once the list is used up or has become
    // shorter. With 7 items the rounds show 1 to 3, 4 to 6, then 7 alone, then 1 to 3 again; in
    // the round of 7 the second and third slots keep their earlier items.
    int shown = std::ssize(items) <= display_index_ ? 0 : display_index_;
    // Cells still waiting for their reveal are dropped, since the loop below queues the ones
    // filled now.
    play_cells_.clear();
    for (int slot = 0; slot < SLOTS; ++slot) {
      if (++shown > std::ssize(items)) break;
      PubItemCell& cell = slotCell(slot);
      cell.setData(items[static_cast<std::size_t>(shown - 1)]);
      play_cells_.push_back(&cell);
      display_index_ = shown;
    }
    // Restarts the countdown. With three cells the reveals come on ticks 3, 14 and 25, and the
    // next round begins on tick 286.
    play_next_tick_ = FIRST_REVEAL_FRAMES;
    rotating_ = true;
  }

  PubItemCell& slotCell(int slot) {
    // A reference to the array's entry, so the cell created below is stored there and found again
    // in later rounds, with its touch handler attached once.
    PubItemCell*& cell = cells_[static_cast<std::size_t>(slot)];
    if (!cell) {
      cell = &get(fmt::format("Node_display{}", slot + 1)).add<PubItemCell>();
      cell->onCellTouch([this](PubItemCell& touched) { displayItemCell(touched); });
    }
    return *cell;
  }

  void onTick() {
    if (!rotating_) return;
    --play_next_tick_;
    if (!play_cells_.empty() && play_next_tick_ < 0) {
      play_next_tick_ = REVEAL_GAP_FRAMES;
      // Reveals one waiting cell, then the gap set above has to pass before the next.
      play_cells_.front()->playShowItem();
      play_cells_.erase(play_cells_.begin());
    } else if (!shown_cell_ && play_next_tick_ < -ROTATION_FRAMES) {
      // Not reached while an item's details are open. The counter keeps falling meanwhile, so if
      // the time has run out the next round starts on the first tick after they close.
      updateDisplayItems();
    }
  }

  void displayItemCell(PubItemCell& cell) {
    // A second tap on the item whose details are open changes nothing.
    if (shown_cell_ == &cell) return;
    const BagItemVO stack = utils::makeItemData(cell.itemId(), 1);
    // Cards have a screen of their own and do not touch the details panel.
    if (isCard(stack.config)) return openView(HERO_DISPLAY_LAYER, {.hero_id = stack.config->value1});
    // Must come before shown_cell_ is set, because it clears that pointer. It also lowers the slot
    // raised earlier and empties the holder for the new details.
    closeDisplayItem();
    shown_cell_ = &cell;
    // Lifts the slot above its neighbours; closeDisplayItem puts it back to 0.
    cell.parent()->setZOrder(2);
    auto& holder = get("Panel_display_item");
    holder.add<PubDisplayItemLayer>().setData(stack);
    get("Panel_display").setVisible(true);
    holder.setVisible(true);
    // Starts small and fully transparent; the two actions below run side by side and finish
    // together after half a second.
    holder.setScale(0.1);
    holder.setOpacity(0);
    holder.runAction(action::scaleTo(POP_SECONDS, 1).eased(Ease::BACK_OUT));
    holder.runAction(action::fadeIn(POP_SECONDS));
  }

  void closeDisplayItem() {
    // There may be nothing open, as displayItemCell also calls this before it shows its first
    // item.
    if (shown_cell_) shown_cell_->parent()->setZOrder(0);
    shown_cell_ = nullptr;
    get("Panel_display_item").removeAllChildren();
    get("Panel_display_item").setVisible(false);
    get("Panel_display").setVisible(false);
  }

  // The result screen shows new cards and pieces in step with its own turning.
  RevealScope reveals_{RevealScope::HOLD};
  HomeResLoadingBarAgent* gold_ = nullptr;
  std::array<PubItemCell*, SLOTS> cells_{};
  // Cells filled in the current round and not yet revealed, in slot order.
  std::vector<PubItemCell*> play_cells_;
  PubItemCell* shown_cell_ = nullptr;
  // The place in the list, counted from 1, of the last item put into a slot; 0 before the first
  // round.
  int display_index_ = 0;
  int play_next_tick_ = 0;
  bool rotating_ = false;
};

// A drawn item: face down until it turns, then a card's face with its quality's light, or the item by its quality.
class PubDrawItemCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "pub/PubDrawItemCell.csb"};
  // Cards above this quality glow once turned.
  static constexpr int LIGHT_FROM_QUALITY = 3;

  void setData(const BagItemVO& item, int draw_type) {
    // Kept for addLight, which runs later, at the "show" event of the turn.
    item_vo_ = item;
    if (isCard(item.config)) {
      showCard(item.config->value1);
    } else {
      showItem(item);
    }
    // Without a draw type the layout's own card back is kept.
    if (draw_type > 0) get<Image>("Image_cardbg").setImage(fmt::format("s_pub_card_{}.png", draw_type));
  }

  // Rewinds the turning animation, so the cell lies face down until play() runs it.
  void showBack() { timeline().gotoStart("action"); }

  void play(std::function<void()> after) { timeline().play("action", *this, std::move(after)); }

 private:
  void onCreate() override {
    setAnchor({0.5, 0.5});
    timeline().onEvent("show", *this, [this] { addLight(); });
  }

  void showCard(int card_id) {
    for (const char* name : {"Node_item", "Image_bg", "Image_frame", "Text_name", "Sprite_corner_r", "Sprite_corner_l"})
      get(name).setVisible(false);
    const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, card_id);
    const UnitInfoRow* unit = hero ? configReader().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
    // Set before the return below, so a card without a unit row still has quality 1 and only lacks
    // a face.
    qulity_ = unit && unit->quality > 0 ? unit->quality : 1;
    if (!unit) return;
    const CardUpgradeRow* upgrade = configReader().read(CARD_UPGRADE_CONFIG, card_id);
    auto& face = get("Node_card").add<card::SimpleCardCell>();
    face.setAnchor({0.5, 0.5});
    // The star comes from the upgrade table and is 0 if the card has no row there.
    face._updateCard(card_id, *unit, 1, upgrade ? upgrade->initial_star : 0, qulity_, 0);
  }

  void showItem(const BagItemVO& item) {
    Node& holder = get("Node_item");
    // Clears what an earlier call put in, so two items never lie on top of each other.
    holder.removeAllChildren();
    utils::setItemCell(holder, item);
    qulity_ = item.config && item.config->item_quality > 0 ? item.config->item_quality : 1;
    // The pictures exist for qualities 1 to 4, so quality 6 uses the fourth; the name's colour
    // further down is chosen by the unclamped value.
    const std::string corner = fmt::format("s_pub_cell_corner_{}.png", std::clamp(qulity_, 1, 4));
    get<Image>("Sprite_corner_l").setImage(corner);
    get<Image>("Sprite_corner_r").setImage(corner);
    get<Image>("Image_bg").setImage(fmt::format("s_pub_cell_bg_{}.png", std::clamp(qulity_, 1, 4)));
    auto& name = get<Text>("Text_name");
    name.setText(item.config ? item.config->item_name : "");
    // A quality without a colour of its own keeps the layout's.
    if (const auto color = heroQualityColor(qulity_)) utils::setNameColor(name, NameColor{*color});
  }

  void addLight() {
    // Cards of quality 3 and up get a light, other items never do. The last test keeps a repeated
    // "show" event from adding a second light.
    if (!isCard(item_vo_.config) || qulity_ < LIGHT_FROM_QUALITY || light_timeline_) return;
    light_timeline_ = &TimelineNode::create(get("Node_card"), {}, "pub/PubCardPackLayer_3.csb");
    light_timeline_->setZOrder(-1);
    light_timeline_->play(fmt::format("anim_q{}", std::clamp(qulity_, 1, 4)), true);
  }

  BagItemVO item_vo_;
  int qulity_ = 1;
  TimelineNode* light_timeline_ = nullptr;
};

// What a draw brought: the items turn over one by one, a new card or a card turned into pieces shown in its turn.
class PubDrawCardLayer final : public View<PubDrawResult> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "pub/PubDrawCardLayer.csb", .full_screen = true};
  static constexpr int MAX_CELLS = 10;

 private:
  void onCreate() override {
    onTap("Button_ok", [this] { close(); });
    onTap("Button_again", [this] { againClick(); });
    onTap("UI_Layer", [] {});
  }

  void startView(const PubDrawResult& result) override {
    // Set first because showFee and makeCells read the draw from it.
    result_ = result;
    showFee();
    makeCells();
    get("Panel_btm").setVisible(false);
    showWithLayer();
    timeline().onEvent("explode", *this, [] { soundManager().playEffect("pub_draw_card.mp3"); });
    const std::string burst = result.draw_type >= DRAW_TYPE_TEN ? "anim10" : "anim1";
    // Attached before the burst is played, so its end is sure to start the turning of the items.
    timeline().onEnd(burst, *this, [this] { playItemsAnim(); });
    timeline().play(burst);
  }

  // Shows what another draw of this kind would cost with the present holdings. Tickets or summons
  // are preferred if there are enough of them; otherwise the draw's normal price stands with its
  // own icon.
  void showFee() {
    const PubProxy& pub = retrievePubProxy();
    const BagProxy& bag = retrieveBagProxy();
    std::string icon = "Sprite_crystal";
    int fee = pub.priceByType(result_.draw_type);
    if (result_.draw_type == DRAW_TYPE_FIVE) {
      const bool ticket = bag.getItemNum(ITEM_ID_PUB_TICKET2) >= 1;
      icon = ticket ? "Sprite_ticket2" : "Sprite_diamond";
      if (ticket) fee = 1;
    } else if (result_.draw_type == DRAW_TYPE_TEN) {
      // Ten summons are needed for the whole draw: with 9 the diamond icon and price are shown,
      // with 10 the summon icon and a fee of 10.
      const bool summons = bag.getItemNum(ITEM_ID_SUMMON) >= 10;
      icon = summons ? "Sprite_summon" : "Sprite_diamond";
      if (summons) fee = 10;
    } else if (result_.draw_type == DRAW_TYPE_GOLD) {
      icon = "Sprite_gold";
    }
    for (const char* name : {"Sprite_crystal", "Sprite_diamond", "Sprite_summon", "Sprite_ticket2", "Sprite_gold"}) {
      get(name).setVisible(icon == name);
    }
    get<Text>("Text_fee").setText(fee);
    get<Image>("Sprite_icon").setImage(fmt::format("s_pub_card_{}.png", std::clamp(result_.draw_type, 1, 4)));
  }

  // One item in the single holder; else the first ten in the grid, the rest without a cell.
  void makeCells() {
    // An empty result counts as not single: the grid is shown, but no cell is made.
    const bool single = result_.items.size() == 1;
    get("Panel_item_1").setVisible(single);
    get("Panel_item_10").setVisible(!single);
    const int count = std::min<int>(MAX_CELLS, static_cast<int>(result_.items.size()));
    for (int k = 0; k < count; ++k) {
      Node& holder = single ? get("Panel_item_1") : get(fmt::format("Panel_item_10_{}", k + 1));
      auto& cell = holder.add<PubDrawItemCell>();
      cell.setData(result_.items[static_cast<std::size_t>(k)], result_.draw_type);
      cell.setAnchor({0.5, 0.5});
      cell.setPosition(holder.center());
      // The cell has its data by now, so it is turned face down before the screen plays.
      cell.showBack();
      cells_.push_back(&cell);
    }
  }

  void playItemsAnim() {
    play_index_ = 0;
    // With nothing to turn, the bottom panel comes at once; otherwise no callback would ever bring
    // it.
    if (cells_.empty()) return onPlayFinish();
    turn(play_index_);
  }

  // Expects index to equal play_index_, since onPlayOnceEnd takes the item that has just turned
  // from there.
  void turn(std::size_t index) {
    soundManager().playEffect("card_click.mp3");
    cells_[index]->play([this] { onPlayOnceEnd(); });
  }

  // Each card holds the turning while its new-card screen, or its screens of pieces, are shown.
  void onPlayOnceEnd() {
    // The step to the next item. Each way out of this method must end in calling it once, or the
    // sequence stops and the bottom panel never appears. With three cells it turns indexes 1 and 2
    // and then finishes.
    const Callback<> next{*this, [this] {
                            if (play_index_ + 1 < cells_.size()) return turn(++play_index_);
                            onPlayFinish();
                          }};
    const BagItemVO& item = result_.items[play_index_];
    // Ordinary items have no screen to wait for, so the next one turns right away.
    if (!isCard(item.config)) return next();
    DeckProxy& deck = retrieveDeckProxy();
    if (deck.hasActivate(item.config->value1)) return deck.displayNewCardLayer(item.config->value1, next);
    // A card that is not new is passed on once per copy: a count of 3 gives a list with its item
    // id three times.
    retrieveBagProxy().displayItems(std::vector<int>(static_cast<std::size_t>(item.count), item.item_id), next);
  }

  void onPlayFinish() { get("Panel_btm").setVisible(true); }

  void againClick() {
    PubProxy& pub = retrievePubProxy();
    // The holdings may have changed since the last draw, so it is checked again. Unlike drawClick
    // in the pub, a refusal only shows its reason and leaves this screen open.
    const Verdict can = pub.isCanDrawCard(result_.draw_type);
    if (!can) {
      if (!can.key().empty()) floatMsg(can.text());
      return;
    }
    pub.reqDrawCard(result_.draw_type);
    // The new result does not come back to this screen: PubScene receives it by notification and
    // opens another one.
    close();
  }

  PubDrawResult result_;
  // Runs parallel to result_.items: the cell at an index shows the item at that index, for the
  // first ten at most.
  std::vector<PubDrawItemCell*> cells_;
  std::size_t play_index_ = 0;
};

}  // namespace

// The pub itself takes no arguments, while the result screen is given a sample draw of ten items
// that fills its grid.
void registerScene(ViewRegistry& views) {
  views.add<PubScene>(PUB_SCENE);
  views.add<PubDrawCardLayer>(PUB_DRAW_CARD_LAYER, [] {
    PubDrawResult result{.draw_type = DRAW_TYPE_TEN};
    for (const int id : {1001, 1002, 2, 110, 1003, 1004, 125, 1005, 1006, 1007})
      result.items.push_back(utils::makeItemData(id, 1));
    return result;
  });
}

}  // namespace tarvo::pub
