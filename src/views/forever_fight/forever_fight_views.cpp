// The hall of the endless waves and the choice between a battle and a sweep; the feature's declaration.
#include "views/forever_fight/forever_fight_views.h"

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/fight_forever_reward_config.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/bag_item.h"
#include "models/bag/chest_routes.h"
#include "models/deck/routes.h"
#include "models/forever_fight/forever_fight_proxy.h"
#include "models/forever_fight/notifications.h"
#include "models/forever_fight/routes.h"
#include "models/home/portal_proxy.h"
#include "models/home/routes.h"
#include "models/player/notifications.h"
#include "models/rank/routes.h"
#include "models/screens/layer_routes.h"
#include "ui/items/com_chest_node.h"
#include "ui/items/item_cell.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo::forever_fight {
namespace {

// Declares the mode's portal card, activity entry, red dots and data fetches, and draws its hall
// and its choice layer. Wave counts, chest state and permissions are asked of the proxy at each
// use, so none of them is stored here. The portal card asks the proxy to fetch; the hall redraws
// itself on the mode's change notification. A tap on fight leads either to the choice layer or to
// a start request, and a start request from either place passes the same permission check first.
constexpr int PORTAL_CARD = 6;
constexpr int RANK_PAGE = 18;
// Over the chest's upper right, within its box: clear of the words beside it and of the line above, as it bobs.
constexpr Vec2 AWARD_OFFSET{38, 24};

ForeverFightProxy& mode() { return retrieveForeverFightProxy(); }

// The items of the next wave chest, for its display and its preview; empty without a drop.
ItemList nextAwardItems() {
  const std::optional<int> wave = mode().levelNextAward();
  if (!wave) return {};
  // Reward rows are keyed by 10000 plus the wave, so wave 20 reads row 10020.
  const FightForeverRewardRow* row = configReader().read(FIGHT_FOREVER_REWARD_CONFIG, 10000 + *wave);
  // A missing row and a drop id of zero or less both give an empty list, so callers need only test
  // for emptiness.
  return row && row->drop_id > 0 ? utils::getItemListByDropID(row->drop_id) : ItemList{};
}

class ForeverFightInfoScene final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "foreverfight/ForeverFightInfoScene.csb", .singleton = true, .full_screen = true};

 private:
  // Creates the chest before anything draws: updateLayer uses chest_ without a null check, and
  // both startView and the change notification call it.
  void onCreate() override {
    onTap("Button_back", [] { openView(HOME_SCENE); });
    onTap("Button_tip", [] { openView(GAME_RULE_LAYER, {.rule_path = "018.txt"}); });
    onTap("Button_Rank", [] { openView(RANK_SCENE, {.page = RANK_PAGE}); });
    onTap("Button_deck", [] { openView(FOREVER_FIGHT_DECK_SCENE, mode().deckSceneArgs()); });
    onTap("Button_fight", [this] { fightClick(); });
    chest_ = &get("Node_chest").add<ComChestNode>();
    chest_->setPosition(get("Node_chest").center());
    chest_->setClickListener(*this, [this](ComChestNode&) { onChestClick(); });
    mediator().on(NOTI_FOREVER_FIGHT_CHANGE, [this] { updateLayer(); });
    // A deck change refreshes the red mark alone, so the floating award is not rebuilt and its
    // animation does not start over.
    mediator().on(NOTI_FOREVER_FIGHT_DECK_CHANGE, [this] { updateDeckRed(); });
  }

  void startView() override {
    updateLayer();
    TimelineNode::create(get("Node_layer_effect1"), {}, "foreverfight/ForeverFightLayerEffect5.csb");
    TimelineNode::create(get("Node_layer_effect1"), {}, "foreverfight/ForeverFightLayerEffect1.csb");
    TimelineNode::create(get("Node_layer_effect1"), {}, "foreverfight/ForeverFightLayerEffect2.csb");
    TimelineNode::create(get("Node_layer_effect2"), {}, "foreverfight/ForeverFightLayerEffect3.csb");
    TimelineNode::create(get("Node_layer_effect3"), {}, "foreverfight/ForeverFightLayerEffect4.csb");
    showWithScene();
  }

  void updateLayer() {
    // Both counts show as 0 while the proxy has no value for them.
    get<Text>("Text_remain_time").setText(tr("FOREVER_FIGHT_TIMES_DES", mode().timesFight().value_or(0)));
    get<Text>("Text_record").setText(tr("FOREVER_FIGHT_LEVEL_DES", mode().levelMaxPass().value_or(0)));
    const std::optional<int> next = mode().levelNextAward();
    get("Panel_award").setVisible(next.has_value());
    // Without a next wave the old text stays in place, out of sight in the hidden panel.
    if (next) get<Text>("Text_award_tips").setText(tr("FOREVER_FIGHT_AWARD_DES", *next));
    // Serves the last branch below: with no next wave there are no items, so this call only takes
    // the old award away.
    playChestAwardAnim(false);
    // A claimable chest is tested before the next wave, since both can hold at once and the claim
    // has to win.
    if (mode().isCanGetAward()) {
      chest_->toCanGetState();
      playChestAwardAnim(true);
    } else if (next) {
      chest_->toNormalState();
      playChestAwardAnim(false);
    } else {
      chest_->toGotState();
    }
    updateDeckRed();
  }

  // The mark is lit while the proxy says the deck cannot fight.
  void updateDeckRed() { get("Sprite_deck_red").setVisible(!mode().isCanFightByDeck()); }

  // The chest's best item floats above it; it stands still while the chest is not yet earned.
  void playChestAwardAnim(bool playing) {
    Node& holder = get("Node_chest");
    // The old award goes first, or each update would stack another one over the chest. Clearing
    // the pointer at once keeps it valid as a test when the early return below leaves no award.
    if (award_) award_->removeFromParent();
    award_ = nullptr;
    const ItemList items = nextAwardItems();
    if (items.empty()) return;
    award_ = &TimelineNode::create(holder, holder.center() + AWARD_OFFSET, "herobattle/ChestTopReward.csb");
    if (Node* icon = award_->findChildByName("Panel_star_reward3")) {
      auto& cell = icon->add<ItemCell>();
      // Only the first item of the drop is shown, and its count goes to the timeline's own text
      // instead of the cell's.
      cell.setData(items.front());
      cell.setCountVisiable(false);
      // Fits the cell to the icon's height: with a SIDE of 100, an icon 50 high gives a scale of
      // 0.5.
      cell.setScale(icon->height() / ItemCell::SIDE);
      cell.setPosition(icon->center());
    }
    if (auto* count = award_->findChildByName<Text>("Text_diamond_award")) count->setText(items.front().count);
    playing ? award_->play("action", true) : award_->stop();
  }

  // A tap on a claimable chest sends the claim and opens nothing; otherwise it previews the next
  // chest, and does nothing when there is no wave or no items to list.
  void onChestClick() {
    if (mode().isCanGetAward()) return static_cast<void>(mode().reqGetAward());
    const std::optional<int> next = mode().levelNextAward();
    ItemList items = nextAwardItems();
    if (!next || items.empty()) return;
    openView(CHEST_PREVIEW_LAYER, {.title = tr("FOREVER_FIGHT_AWARD_TITLE", *next), .items = std::move(items)});
  }

  // The way to the choice layer needs no permission check here, because each button of that layer
  // makes its own.
  void fightClick() {
    if (mode().isCanSweepByPassWave()) return openView(FOREVER_FIGHT_SELECT_MODE_LAYER);
    if (allowedOrExplain(mode().isCanFight())) mode().reqStartFight();
  }

  // Set once in onCreate; the node lives under Node_chest.
  ComChestNode* chest_ = nullptr;
  // Null whenever no award floats; replaced on each call of playChestAwardAnim.
  TimelineNode* award_ = nullptr;
};

// Fills its texts once as it starts and does not listen for changes; permissions are asked again
// at each tap.
class ForeverFightSelectModeLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "foreverfight/ForeverFightSelectModeLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Button_fight", [] {
      if (allowedOrExplain(mode().isCanFight())) mode().reqStartFight();
    });
    onTap("Button_sweep", [] {
      if (allowedOrExplain(mode().isCanSweep())) mode().reqSweeping();
    });
  }

  void startView() override {
    const int best = mode().levelMaxPass().value_or(0);
    get<Text>("Text_count").setText(tr("FOREVER_FIGHT_LEVEL_DES", best));
    get<Text>("Text_start").setText(mode().levelStartFight());
    get<Text>("Text_record").setText(best);
    showWithLayer();
  }
};

// An empty counter until the proxy knows the times; with 3 of 5 it reads "3/5".
Counter portalCounter() {
  const ForeverFightProxy& fight = mode();
  if (!fight.timesFight()) return {};
  return {.text = fmt::format("{}/{}", *fight.timesFight(), fight.timesMax())};
}

// Unknown times count as zero, so the card shows no reminder before the data is there.
bool portalRemind() { return mode().timesFight().value_or(0) > 0; }

// An activity the proxy does not know counts as closed.
bool activityOpen(int id) {
  const ActivityInfoVO* info = retrieveActivityProxy().getActivityInfo(id);
  return info && info->open;
}

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<ForeverFightInfoScene>(FOREVER_FIGHT_INFO_SCENE);
  views.add<ForeverFightSelectModeLayer>(FOREVER_FIGHT_SELECT_MODE_LAYER);
  registerFightViews(views);
  registerActivityLayer(views);
  const std::vector<Subscription> changed = {changedBy(NOTI_FOREVER_FIGHT_CHANGE)};
  // Looks the activity up afresh on each call, so the declaration holds no pointer that could go
  // stale. The red dot copies this lambda, as the local one ends with the function.
  const auto activity = [] { return retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_FOREVER_FIGHT_SUPPLY); };
  declareFeature(
      "forever_fight",
      // No gate: the activity's screen opens below the mode's level too, and shows the mode as locked.
      {.openers = {{.entry = EntryPoint::PORTAL,
                    .card = PORTAL_CARD,
                    .open =
                        [] {
                          // The fetch is requested only when the mode may be opened.
                          if (allowedOrExplain(mode().isOpenSys())) mode().reqFetchData();
                        },
                    .level = [] { return mode().openLevel(); },
                    .counter = portalCounter,
                    .changed_by = changed},
                   {.entry = EntryPoint::ACTIVITY_MENU,
                    .place = "Button_activity_ff",
                    .holder = "Image_activity_ff",
                    .order = 120,
                    .shown = [] { return activityOpen(ACTIVITY_ID_FOREVER_FIGHT_RANK); },
                    .open = [] { mode().reqOpenActivityLayer(); },
                    .changed_by = {changedBy(NOTI_ACTIVITY_CHANGE)}}},
       .red_dots = {{.entry = EntryPoint::PORTAL, .card = PORTAL_CARD, .lit = portalRemind, .changed_by = changed},
                    {.sprite = "Sprite_activity_ff_red",
                     .lit = [activity] { return activity() && activity()->red; },
                     .fresh = [activity] { return activity() && activity()->is_new; },
                     .changed_by = {changedBy(NOTI_ACTIVITY_CHANGE), changedBy(NOTI_FOREVER_FIGHT_ACTIVITY_CHANGE)}}},
       .town_fetch = [] { mode().tryFetchData(); },
       .player_changed =
           [](const PlayerStateChange& change) {
             // Other kinds of player change pass by without a fetch.
             if (change.kind == PlayerStateChange::Kind::LEVEL_UP) mode().tryFetchData();
           }});
}

}  // namespace tarvo::forever_fight
