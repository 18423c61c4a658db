// The draw of treasure parts: one draw, free once a day and else for a ticket or diamonds, or five; the draws left
// today, those to the special twentieth, and a reveal of what came before the gained items show.
#include "config/client_localize.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "engine/sprite.h"
#include "frame/sound_manager.h"
#include "models/bag/routes.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/shop/shop_proxy.h"
#include "models/store/store_proxy.h"
#include "models/treasure/notifications.h"
#include "models/treasure/routes.h"
#include "models/treasure/treasure_proxy.h"
#include "models/vip/vip_system_proxy.h"
#include "ui/animations.h"
#include "ui/icons.h"
#include "ui/items/item_cell.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view_registry.h"
#include "views/treasure/treasure_cells.h"
#include "views/treasure/treasure_rules.h"

namespace tarvo::treasure {
namespace {

constexpr std::string_view EFFECTS = "Effect/UItexiao/xxchouka/";
// Compared with the draws left to the special one: 5 or fewer selects the text for the twentieth
// draw, 6 or more the text for five draws.
constexpr int SPECIAL_CLOSE = 6;

// Minutes are reduced by 60 after the hours are split off: 5025 seconds gives 01:23:45.
std::string countDownText(int seconds) {
  return formatText("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// The proxies hold the prices, balances and draw counts; the scene itself keeps only the free-draw
// countdown and whether a reveal is running. A tap sends a request, and the result comes back as
// NOTI_TREASURE_DRAW, which starts the reveal and refreshes the figures.
class TreasureDrawScene final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "treasure/TreasureDrawScene.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("Button_close", [this] { close(); });
    onTap("Button_adddiamond", [] { retrieveStoreProxy().reqStoreInfo(); });
    onTap("Button_buy1", [this] { draw(false); });
    onTap("Button_buy5", [this] { draw(true); });
    onTap("Button_shop", [] { retrieveShopProxy().reqOpenShopLayer(SHOP_ID_TREASURE); });
    onTap("Button_resolve", [] { openView(TREASURE_RESOLVE_LAYER); });
    mediator().on(NOTI_PLAYER_INFO_CHANGED, [this] { updatePlayerInfo(); });
    // The balances and remaining draws are refreshed as soon as the result arrives, without
    // waiting for the reveal to end.
    mediator().on(NOTI_TREASURE_DRAW, [this](const ItemList& items) {
      onDrawTreasure(items);
      updatePlayerInfo();
      updateDrawInfo();
    });
    get("Panel_draw_anim").setVisible(false);
    for (const auto& [node, item] : {std::pair{"Sprite_diamond_p1", ITEM_ID_DIAMOND},
                                     {"Sprite_diamond_p5", ITEM_ID_DIAMOND},
                                     {"Sprite_diamond_head", ITEM_ID_DIAMOND},
                                     {"Sprite_treasure_p1", ITEM_ID_ASTROLOGY_TICKET},
                                     {"Sprite_treasure_p5", ITEM_ID_ASTROLOGY_TICKET},
                                     {"Sprite_ticket_head", ITEM_ID_ASTROLOGY_TICKET},
                                     {"Sprite_coin_head", ITEM_ID_TREASURE_COIN}})
      utils::setItemSprite(get<Image>(node), item);
    // The scrolling background also drives the clock: its callback passes the elapsed time to
    // tick(), so the countdown depends on it.
    utils::setScollPage(get<Sprite>("Spr_Bg1"), *this, 12, [this](double dt) { tick(dt); });
  }

  void startView() override {
    updateLayer();
    playNormalSceneAnim();
    showWithLayer();
  }

  // Prices are written only here, when the scene starts; a draw refreshes balances and counts but
  // leaves the prices as they are.
  void updateLayer() {
    const TreasureProxy& treasures = retrieveTreasureProxy();
    updatePlayerInfo();
    updateDrawInfo();
    get<Text>("Text_t_p1").setText(std::to_string(treasures.getTicketPriceByOnce()));
    get<Text>("Text_d_p1").setText(std::to_string(treasures.getDiamondPriceByOnce()));
    get<Text>("Text_t_p5").setText(std::to_string(treasures.getTicketPriceByFive()));
    get<Text>("Text_d_p5").setText(std::to_string(treasures.getDiamondPriceByFive()));
  }

  void updatePlayerInfo() {
    const PlayerProxy& player = retrievePlayerProxy();
    get<Text>("Text_diamond").setText(std::to_string(player.playerDiamond()));
    get<Text>("Text_ticket").setText(std::to_string(player.numberByItemID(ITEM_ID_ASTROLOGY_TICKET)));
    get<Text>("Text_treasure_coin").setText(std::to_string(player.numberByItemID(ITEM_ID_TREASURE_COIN)));
  }

  void updateDrawInfo() {
    const TreasureProxy& treasures = retrieveTreasureProxy();
    free_remain_time_ = treasures.getFreeDrawRemainTime();
    // One flag serves three uses: it lets tick() count, selects the countdown or the "free" text,
    // and tells draw() whether the free draw is ready. It must be set before the text is updated.
    tick_enabled_ = free_remain_time_ > 0;
    updateCountDownText();
    const int special = treasures.getSpecialRemainTimes();
    utils::setRichString(
        get<Text>("Text_times5_des"),
        tr(special < SPECIAL_CLOSE ? "TREASURE_DRAW_TREASURE_TIMES20_TEXT" : "TREASURE_DRAW_TREASURE_TIMES5_TEXT"))
        .setMultiLineMode(false);
    get<Text>("Text_times20").setText(std::to_string(special));
    get<Text>("Text_remain_times").setText(std::to_string(treasures.getRemainTimes()));
  }

  void updateCountDownText() {
    get<Text>("Text_free_count_down")
        .setText(tick_enabled_ ? tr("TREASURE_DRAW_TREASURE_COUNT_DOWN_TEXT", countDownText(free_remain_time_))
                               : tr("TREASURE_DRAW_TREASURE_FREE_TEXT"));
  }

  // One step of a second a frame at most.
  void tick(double dt) {
    if (!tick_enabled_) return;
    accumulated_ += dt;
    if (accumulated_ < 1) return;
    // Subtracting a second rather than resetting to zero keeps the remainder: 0.98 plus a frame of
    // 0.05 leaves 0.03 for the next second. After a long frame the surplus is worked off one
    // second per frame.
    accumulated_ -= 1;
    --free_remain_time_;
    // At zero the remaining time is read from the proxy again instead of being assumed, so the
    // draw turns free here only if the proxy agrees; otherwise counting goes on from its value.
    free_remain_time_ > 0 ? updateCountDownText() : updateDrawInfo();
  }

  using View<>::draw;
  // Gathers what the player has and what draws cost, and leaves the decision to chooseDraw(). The
  // answer holds either the kind of draw to request or a refusal: none left today leads to the VIP
  // privileges, any other refusal to the diamond shortage.
  void draw(bool five) {
    TreasureProxy& treasures = retrieveTreasureProxy();
    const PlayerProxy& player = retrievePlayerProxy();
    const auto choice = chooseDraw(five,
                                   {.left_today = treasures.getRemainTimes(),
                                    .free_ready = !tick_enabled_,
                                    .tickets = player.numberByItemID(ITEM_ID_ASTROLOGY_TICKET),
                                    .diamonds = player.playerDiamond()},
                                   {.ticket_once = treasures.getTicketPriceByOnce(),
                                    .diamond_once = treasures.getDiamondPriceByOnce(),
                                    .ticket_five = treasures.getTicketPriceByFive(),
                                    .diamond_five = treasures.getDiamondPriceByFive()});
    if (const auto* kind = std::get_if<TreasureDraw>(&choice)) return treasures.reqAstrology(*kind);
    if (std::get<DrawRefusal>(choice) == DrawRefusal::NONE_LEFT_TODAY)
      return retrieveVIPSystemProxy().handleVIPPrivileges(VIP_PRIVILEGES_TYPE_ASTROLOGY);
    retrieveStoreProxy().handleDiamondShortage();
  }

  void playNormalSceneAnim() {
    playElementAnim("normal_scene_anim",
                    {.res_path = fmt::format("{}daiji_c.csb", EFFECTS), .parent_node = "Node_center"});
  }
  void stopNormalSceneAnim() { stopElementAnim("normal_scene_anim"); }

  void onDrawTreasure(const ItemList& items) {
    // An empty result changes nothing on screen. One that arrives during a reveal goes straight to
    // the gained items, so two reveals never overlap and no items are left unseen.
    if (items.empty()) return;
    if (playing_) return utils::showGainItemsLayer(items);
    get("Panel_draw_anim").setVisible(true);
    stopNormalSceneAnim();
    playing_ = true;
    // The number of items, not the button pressed, picks the reveal. One to four items use the
    // single reveal and show only the first; five or more show the first five. The full list still
    // goes to the gained-items layer.
    const bool five = items.size() >= 5;
    const std::string id = five ? "draw_treasure_anim_5" : "draw_treasure_anim_1";
    // The end callback holds its own copy of the items, because the list from the notice is only a
    // reference and the reveal ends later.
    TimelineNode* reveal =
        playElementAnim(id,
                        {.res_path = fmt::format("{}{}", EFFECTS, five ? "daiji_c_1.csb" : "daiji_c_0.csb"),
                         .parent_node = "Node_draw_center",
                         .loop = false},
                        [this, id, items] { onRevealEnd(id, items); });
    // A reveal that did not load would never end: the cover would stay up and every later draw go unseen.
    if (!reveal || !reveal->timeline().animation("action")) return onRevealEnd(id, items);
    const int shown = five ? 5 : 1;
    for (int k = 1; k <= shown; ++k) {
      const std::string node = five ? fmt::format("Node_item{}", k) : "Node_item";
      // A holder missing from the layout costs only that cell; its sound and the rest of the
      // reveal go on.
      if (Node* holder = reveal->find(node)) {
        auto& cell = holder->add<ItemAnimationCell>();
        // The index stays within the list: the five-item path needs at least five items, and the
        // single path starts after the empty case has returned.
        cell.setData(items[static_cast<std::size_t>(k - 1)]);
      }
      const std::string event = five ? fmt::format("show_item{}", k) : "show_item";
      // The sound hangs on the animation's own event, so it is heard when that item appears and
      // not when the reveal starts.
      reveal->timeline().onEvent(event, *this, [] { soundManager().playEffect("get_reward.mp3"); });
    }
  }

  // The shared way out for a finished reveal and for one that could not load. It undoes what
  // onDrawTreasure() set up: the flag, the reveal, the stopped idle animation and the cover, and
  // then lists the items.
  void onRevealEnd(const std::string& id, const ItemList& items) {
    playing_ = false;
    stopElementAnim(id);
    playNormalSceneAnim();
    get("Panel_draw_anim").setVisible(false);
    utils::showGainItemsLayer(items);
  }

  int free_remain_time_ = 0;
  bool tick_enabled_ = false;
  double accumulated_ = 0;
  // True from the start of a reveal until onRevealEnd(). Each path that sets it must reach that
  // method, or later results would skip their reveal.
  bool playing_ = false;
};

}  // namespace

void registerDrawScene(ViewRegistry& views) { views.add<TreasureDrawScene>(TREASURE_DRAW_SCENE); }

}  // namespace tarvo::treasure
