// The hall of card drafting, its advert, and the feature's declaration.
#include <fmt/format.h>

#include "base/strings.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/param_base_config.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "models/bag/bag_item.h"
#include "models/bag/notifications.h"
#include "models/card_drafting/cd_proxy.h"
#include "models/card_drafting/routes.h"
#include "models/home/routes.h"
#include "models/loading/routes.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/rank/rank_proxy.h"
#include "models/rank/routes.h"
#include "models/screens/layer_routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/store/store_proxy.h"
#include "ui/dialogs_view_base.h"
#include "ui/items/item_cell.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/card_drafting/cd_views.h"

namespace tarvo::card_drafting {
namespace {

constexpr int PORTAL_CARD = 5;
constexpr int RANK_PAGE = 16;
constexpr Color OPEN_COLOR{0, 255, 0};
constexpr Color CLOSED_COLOR{255, 0, 0};
constexpr double GIFT_SCALE = 0.7;
constexpr int DAY = 86400;

CDProxy& model() { return retrieveCDProxy(); }

// The window's time left while open, or the time until the next one.
std::string remainText(bool open, int seconds) {
  // Each unit takes what the larger ones leave over: 200000 seconds give 2 days (172800), 7 hours
  // from the remaining 27200, then 33 minutes and 20 seconds. The count must not be negative,
  // which is why the fields that feed it are clamped to 0.
  const int days = seconds / DAY;
  const int hours = seconds % DAY / 3600;
  const int minutes = seconds % 3600 / 60;
  const int rest = seconds % 60;
  // The text for a day or more takes four numbers, the other three: 86399 seconds are shown as 23,
  // 59 and 59, without a zero for the days.
  if (days > 0) return tr(open ? "CD_REMIAN_TIME_TEXT" : "CD_OPEN_REMIAN_TIME_TEXT", days, hours, minutes, rest);
  return tr(open ? "REMIAN_TIME_TEXT1" : "OPEN_REMIAN_TIME_TEXT1", hours, minutes, rest);
}

// The hall holds one stage at a time in Panel_Content and swaps it in changeState(), first from
// the opening arguments and later on NOTI_CD_CHANGE_STATE. Button_Begin and Panel_Award only send
// a request to the model; the tap itself changes nothing on the screen.
class CardDraftingScene final : public View<CardDraftingArgs> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "card_drafting/CardDraftingScene.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    get("Panel_Award_0").setVisible(false);
    get<Text>("Text_FetchAward").setText(tr("CD_FETCH_AWARD"));
    utils::makeRichText(get("Panel_RichText"), get<Text>("Text_Label"),
                        tr("CD_COST_INFO", configReader().param(Param::CARD_DRAFT_PRICE)), HAlign::CENTER);
    timeline().play("action", true);
    TimelineNode::create(get("Node_bg_fire_effect"), {}, "card_drafting/CardDraftingFireEffectNode.csb")
        .play("action", true);
    TimelineNode::create(get("Node_bg_smoke_effect"), {}, "card_drafting/CardDraftingSmokeEffectNode.csb")
        .play("action", true);
    onTap("Button_back", [] { openView(LOADING_SCENE, {HOME_SCENE.with()}); });
    onTap("Button_adddiamond", [] { retrieveStoreProxy().reqStoreInfo(); });
    onTap("Button_Rank", [] {
      RankProxy& ranks = retrieveRankProxy();
      if (!ranks.isCanOpen()) return floatMsg(tr("RANK_LEVEL_NOT_ENOUGH", ranks.openLevel()));
      openView(RANK_SCENE, {.page = RANK_PAGE});
    });
    onTap("Button_TV", [] { model().reqWonderfulReport(); });
    onTap("Button_tip", [] { openView(GAME_RULE_LAYER, {.rule_path = "017.txt"}); });
    onTap("Button_Begin", [] { model().reqRandCard(); });
    onTap("Panel_Award", [] { model().reqFetchGift(); });
    mediator().on(NOTI_CD_CHANGE_STATE, [this](const CDStateChange& change) { changeState(change); });
    mediator().on(NOTI_CD_TICKET_AWARD, [this] { updateTicketAward(); });
    mediator().on(NOTI_PLAYER_INFO_CHANGED, [this] { updatePlayerData(); });
    mediator().on(NOTI_BAG_ITEM_CHANGE, [this] { updatePlayerData(); });
  }

  void startView(const CardDraftingArgs& args) override {
    updateTicketAward();
    // An offer that came while the loading was shown is the model's.
    changeState({.state = args.state, .unit_list = args.unit_list.value_or(model().currentOffer())});
    startCountDown();
    showWithScene();
  }

  // The content is sized to the hall, which a full screen resizes after it opened.
  void onSizeChanged() override {
    // The base class goes first, so UI_Layer is measured after its resize handling. Without a
    // stage to fit, resize_content_ is empty and calling it would throw, hence the test.
    View::onSizeChanged();
    if (Node* area = tryGet("UI_Layer"); area && resize_content_) resize_content_(area->size());
  }

  // CLOSE and PRE empty the panel, CHOOSE_CARD and FIGHT put a new layer in it, and AWARD opens
  // the chest layer above while the panel keeps what it had.
  void changeState(const CDStateChange& change) {
    Node& content = get("Panel_Content");
    // resize_content_ refers to the layer that is about to be destroyed, so it is dropped before
    // removeAllChildren(); a later resize would otherwise reach a dead node. AWARD leaves the
    // layer standing and so keeps the callback.
    if (change.state != CD_STATE::AWARD) resize_content_ = {};
    const Size size = get("UI_Layer").size();
    switch (change.state) {
      case CD_STATE::CLOSE:
        get("Panel_Pre").setVisible(true);
        content.removeAllChildren();
        break;
      case CD_STATE::PRE:
        get("Panel_Pre").setVisible(true);
        get("Button_Begin").setVisible(true);
        content.removeAllChildren();
        break;
      case CD_STATE::CHOOSE_CARD: {
        get("Panel_Pre").setVisible(false);
        get("Button_Begin").setVisible(false);
        content.removeAllChildren();
        auto& drafting = content.add<CDLayer>();
        drafting.doCellSize(size);
        drafting.setPosition({0, 0});
        resize_content_ = [&drafting](Size to) { drafting.doCellSize(to); };
        // An empty list here means that the change named no cards, not that there are none: the
        // offer held by the model is shown instead.
        drafting.showCards(change.unit_list.empty() ? model().currentOffer() : change.unit_list);
        break;
      }
      case CD_STATE::FIGHT: {
        get("Panel_Pre").setVisible(true);
        get("Button_Begin").setVisible(false);
        content.removeAllChildren();
        auto& fight = content.add<CDFightLayer>();
        fight.doCellSize(size);
        fight.setPosition({0, 0});
        resize_content_ = [&fight](Size to) { fight.doCellSize(to); };
        // The counts are read from the model, not from the change. The card by card reveal of the
        // deck runs only when the change asks for it.
        fight.updateView({.win = model().getWinCount(), .lost = model().getLoseCount()});
        if (change.need_show) fight.show();
        break;
      }
      case CD_STATE::AWARD:
        get("Panel_Pre").setVisible(true);
        get("Button_Begin").setVisible(false);
        openView(CD_END_LAYER);
        break;
      default:
        break;
    }
  }

  // Starts from the model's answer and then counts on frame time alone. When nothing is left even
  // after redraw() has asked once more, no update is scheduled and the text stays as drawn.
  void startCountDown() {
    const CDOpenTime time = model().getOpenTimeInfo();
    is_open_ = time.open;
    remain_time_ = std::max(time.seconds, 0);
    get<Text>("Text_remian_time").setTextColor(is_open_ ? OPEN_COLOR : CLOSED_COLOR);
    redraw();
    if (remain_time_ <= 0) return;
    scheduleUpdate([this](double dt) {
      remain_time_ -= dt;
      redraw();
    });
  }

  void redraw() {
    // At zero the model is asked afresh, so the clock runs on from the end of one window to the
    // start of the next; the flag that picks the text and the seconds are replaced together.
    if (remain_time_ <= 0) {
      const CDOpenTime time = model().getOpenTimeInfo();
      is_open_ = time.open;
      remain_time_ = std::max(time.seconds, 0);
    }
    get<Text>("Text_remian_time").setText(remainText(is_open_, static_cast<int>(remain_time_)));
  }

  // Runs at the start and again on NOTI_CD_TICKET_AWARD, so it has to be repeatable: the old cell
  // is removed before a new one goes in, or cells would pile up. The diamond and ticket counts are
  // refreshed first, even when there is no gift to fetch and the method returns early.
  void updateTicketAward() {
    updatePlayerData();
    Node& root = get("Panel_Award_0");
    root.setVisible(model().canFetchTicket());
    if (!model().canFetchTicket()) return;
    Node& area = get("Panel_Award");
    area.removeAllChildren();
    const ItemList items = utils::getItemListByDropID(configReader().param(Param::CARD_DRAFT_TICKET_DROP));
    if (items.empty()) return;
    auto& cell = area.add<ItemAnimationCell>();
    cell.setData(items.front());
    cell.setTipsEnabled(false);
    cell.setScale(GIFT_SCALE);
    cell.setPosition(area.center() + Vec2{0, 10});
    cell.play();
  }

  void updatePlayerData() {
    get<Text>("Text_PlayerDiamond").setText(retrievePlayerProxy().playerDiamond());
    get<Text>("Text_CDTicket").setText(utils::getItemCountFromBag(ITEM_ID_CD_TICKET));
  }

  bool is_open_ = false;
  double remain_time_ = 0;
  // Fits the current stage to a new size. It captures that layer by reference, so whoever removes
  // the layer must empty or replace this too.
  std::function<void(Size)> resize_content_;
};

// Shown once a login on an open day; any change of scene takes it away.
class CDADLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card_drafting/CDADLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    for (int line = 1; line <= 5; ++line) {
      Node& panel = get(fmt::format("Panel_Text{}", line));
      RichText& text = utils::makeRichText(panel, get<Text>(fmt::format("Text_{}", line)),
                                           tr(fmt::format("CD_AD_TEXT{}", line)), HAlign::CENTER, false);
      // A line without an image is skipped. The image is sized from the finished text plus a
      // margin: a text of 300 by 40 gets an image of 320 by 55.
      if (auto* image = tryGet<Image>(fmt::format("Image_{}", line))) {
        utils::changeWidgetSize(*image, text.size(), 0, false);
        image->setSize({text.size().width + 20, text.size().height + 15});
      }
    }
    closeOnTap({"Button_Back", "btn_i_got"});
  }

  void startView() override {
    UIManagerProxy& screens = retrieveUIManagerProxy();
    // The callback captures this view, so its number is kept for onExit() to take it back; left
    // registered, it could call close() on a view that is gone.
    scene_change_ = screens.addSceneChangeEventCallFunc(*this, [this] { close(); });
    showWithLayer();
    utils::playOpenLayerAction(get("Image_Bg"));
  }

  void onExit() override {
    // The number is absent when the view exits before startView() ran, and the reset keeps a
    // second exit from removing it twice.
    if (scene_change_) retrieveUIManagerProxy().removeSceneChangeEventCallFunc(*scene_change_);
    scene_change_.reset();
    View::onExit();
  }

  std::optional<int> scene_change_;
};

bool draftingOpen() { return model().isOpenSys() && model().getOpenTimeInfo().open; }

// Hours wrap at 24 and odd seconds are dropped: 45000 gives 12:30, and 86400, the end of the day,
// gives 00:00.
std::string clockOf(int seconds) { return fmt::format("{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60); }

Counter portalCounter() {
  const auto [start, end] = model().openSecInDay();
  const std::string hours = tr("OPENTIME_DESC_HOUR", clockOf(start), clockOf(end));
  return {.open_time = tr("OPENTIME_DESC", tr("OPENTIME_DESC_WEEK") + model().openDayStr(), hours)};
}

bool showAdvert() {
  // The result is true only when the advert was opened, and the model is told in the same step
  // that it has been shown.
  if (!model().needShowAd()) return false;
  openView(CD_AD_LAYER);
  model().setShowState(true);
  return true;
}

// Behind the menu's button, a light that starts the first time the button is shown and hides with it.
void lightMenuButton(Node& holder, bool shown) {
  constexpr std::string_view LIGHT = "menu_light";
  // The child's name is the memory of earlier calls: a holder that already has it gets no second
  // light. As a child of the holder the light also disappears with it, so a hidden button needs no
  // work here.
  if (!shown || holder.child(LIGHT)) return;
  const Node* button = holder.find("Button_card_drafting");
  if (!button) return;
  TimelineNode& light = TimelineNode::create(holder, button->position() + Vec2{0, 1}, "card_drafting/xpaian.csb");
  light.setName(std::string(LIGHT));
  light.setZOrder(-1);
  light.play("action", true);
}

FeatureDeclaration declaration() {
  const std::vector<Subscription> ticket = {changedBy(NOTI_CD_TICKET_AWARD)};
  // Both entries share this: a tap asks the model for its data, and no view is opened from here.
  const auto open = [] { model().reqFetchData(); };
  return {
      .gate = [] { return model().isOpenSys(); },
      .openers = {{.entry = EntryPoint::PORTAL,
                   .card = PORTAL_CARD,
                   .open = open,
                   .level = [] { return model().openLv(); },
                   .counter = portalCounter,
                   .changed_by = ticket},
                  {.entry = EntryPoint::ACTIVITY_MENU,
                   .place = "Button_card_drafting",
                   .holder = "Image_card_drafting",
                   .order = 70,
                   .with_effect = true,
                   .shown = draftingOpen,
                   .on_layout = lightMenuButton,
                   .open = open,
                   .changed_by = ticket}},
      .red_dots = {{.entry = EntryPoint::PORTAL,
                    .sprite = "Spr_Red1",
                    .card = PORTAL_CARD,
                    .lit = [] { return model().canFetchTicket(); },
                    .changed_by = ticket},
                   {.sprite = "Sprite_cd_red", .lit = [] { return model().canFetchTicket(); }, .changed_by = ticket}},
      .town_fetch =
          [] {
            // While the feature is closed for the player, no request is sent.
            if (model().isOpenSys()) model().reqGiftState();
          },
      .town_notice = showAdvert};
}

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<CardDraftingScene>(CARD_DRAFTING_SCENE, [] { return CardDraftingArgs{}; });
  views.add<CDADLayer>(CD_AD_LAYER);
  registerStageViews(views);
  registerHighlightViews(views);
  declareFeature("card_drafting", declaration());
}

}  // namespace tarvo::card_drafting
