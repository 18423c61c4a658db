// The master arena's hall: places, coins, attempts and three rivals, and the ways to the lines, the log, the shop, the
// rankings and the rules.
#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "engine/sprite.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "models/bag/bag_item.h"
#include "models/home/routes.h"
#include "models/master_arena/ma_proxy.h"
#include "models/master_arena/notifications.h"
#include "models/master_arena/routes.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/rank/rank_data.h"
#include "models/rank/routes.h"
#include "models/screens/layer_routes.h"
#include "ui/items/item_cell.h"
#include "ui/view.h"
#include "views/arena/arena_parts.h"
#include "views/master_arena/ma_views.h"

namespace tarvo::master_arena {
namespace {}  // namespace

// Draws the hall from MAProxy and PlayerProxy and keeps no data of its own. Buttons send a request
// or open a view, and notifications lead back to the update method for the part that changed. A
// full redraw, on opening and on NOTI_MA_UI_OPEN, fills the rivals at once, while a changed rival
// list plays the sweep. The coins are drawn as part of updateLayerInfo, so a full redraw includes
// them. The drifting wall at the end also serves the line editor.
class MALayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "masters_arena/MasterArenaScene.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    for (const char* name : {"UI_Layer", "Button_close"}) onTap(name, [] { openView(HOME_SCENE); });
    for (int slot = 1; slot <= arena::RIVAL_SLOTS; ++slot) {
      onTap(fmt::format("Button_Challenge{}", slot), [this, slot] { challenge(slot); });
    }
    onTap("Button_Fetch", [] { retrieveMAProxy().reqFetchMasterCoin(); });
    onTap("Button_change", [] {
      MAProxy& master = retrieveMAProxy();
      // The check comes before the request, so a refused change is explained to the player and not
      // sent.
      if (allowedOrExplain(master.checkCanReplaceChallenge())) master.reqChangeRival();
    });
    onTap("Button_fight", [] { retrieveMAProxy().reqFetchLog(true); });
    onTap("Button_lineups", [] { retrieveMAProxy().reqOperateDeck(); });
    onTap("Button_buytimes", [] { retrieveMAProxy().offerBuyTimes(); });
    onTap("Button_shop", [] { retrieveMAProxy().openArenaShopLayer(); });
    onTap("Button_rank", [] { openView(RANK_SCENE, {.page = TABLE_PAGE::MASTER_CURRENT}); });
    onTap("Button_tip", [] { openView(GAME_RULE_LAYER, {.rule_path = "013.txt"}); });
    mediator().on(NOTI_MA_CHALLENGE_CHANGED, [this] { updateChallenge(true); });
    mediator().on(NOTI_MA_CHALLENGE_TIMES_CHANGED, [this] { updateLayerInfo(); });
    mediator().on(NOTI_MA_PLAYER_INFO_CHANGED, [this] { updateMasterCoin(); });
    mediator().on(NOTI_MA_MASTER_COIN_CHANGED, [this] { updateMasterCoin(); });
    mediator().on(NOTI_MA_LOG_CHANGE, [this] { updateLogRemind(); });
    // The hall's data fetched again while it stands (it is not opened twice) are drawn in place.
    mediator().on(NOTI_MA_UI_OPEN, [this] { redraw(); });
    mediator().on(NOTI_PLAYER_INFO_CHANGED, [this] { updateMasterCoin(); });
    driftWall(get<Image>("Spr_Bg1"));
  }

  void startView() override {
    redraw();
    showWithScene();
  }

  void redraw() {
    updateChallenge(false);
    updateLayerInfo();
    updateLogRemind();
  }

  void fillRivals() {
    std::vector<arena::RivalSlot> slots;
    // The list's order decides the slots, and challenge passes on a slot number, not a uid.
    // Sorting or skipping rivals here would make a button stand for a different rival than the one
    // shown.
    for (const MARival& rival : retrieveMAProxy().listChallengeData()) {
      slots.push_back({.lv = rival.player_lv,
                       .rank = rival.player_rank,
                       .name = rival.player_name,
                       .imageid = rival.player_imageid,
                       .uid = rival.player_uid,
                       .server = rival.server_name});
    }
    arena::fillRivalSlots(*this, slots,
                          {.lv = "Text_lv{}",
                           .rank = "Text_rank{}",
                           .name = "Text_target{}name",
                           .head = "Node_target{}head",
                           .server = "Text_server{}"});
  }

  void updateChallenge(bool animated) {
    if (!animated) return fillRivals();
    // The fill is handed over as a callback, so the sweep decides when the new rivals replace the
    // old ones.
    arena::sweepRivalSlots(*this, [this] { fillRivals(); });
  }

  void updateLayerInfo() {
    const MAProxy& master = retrieveMAProxy();
    get<Text>("Text_times").setText(fmt::format("{}/{}", master.challengeCurTimes(), master.challengeMaxTimes()));
    get<Text>("Text_myrank_current").setText(master.currentRank());
    get<Text>("Text_myrank_all").setText(master.allRank());
    updateMasterCoin();
    get<Text>("Text_PerHour").setText(fmt::format("{}{}", master.coinRate(), tr("BIG_MAP_PER_HOUR")));
  }

  // Two amounts meet here: the coins the player owns, from PlayerProxy, and those still to be
  // fetched, from MAProxy. Either can change alone, so several notifications lead here.
  void updateMasterCoin() {
    const MAProxy& master = retrieveMAProxy();
    get<Text>("Text_MasterCoin").setText(retrievePlayerProxy().masterCoin());
    Node& panel = get("Panel_Item");
    // An ItemCell is added on each call, so the previous one must go or they would stack up in the
    // panel.
    panel.removeAllChildren();
    auto& cell = panel.add<ItemCell>();
    cell.setAnchor({0.5, 0.5});
    cell.setPosition(panel.size().center());
    cell.setScale(0.8);
    cell.setData(BagItemVO(ITEM_ID_MASTER_COIN, master.masterCoinLeft()));
    get<Button>("Button_Fetch").setEnabled(master.masterCoinLeft() > 0);
    get("Sprite_fetch_red").setVisible(master.fetchRed());
  }

  void updateLogRemind() { get("Sprite_log_red").setVisible(retrieveMAProxy().hasUnreadLog()); }

  // With no attempt left, the purchase is offered beside the refusal.
  void challenge(int slot) {
    MAProxy& master = retrieveMAProxy();
    const auto [code, verdict] = master.checkCanChellenge();
    // Only ALLOWED starts a fight. The code steers the branches, while the verdict carries the
    // reason shown to the player.
    if (code == MAChallenge::ALLOWED) {
      master.reqPKStart(slot);
      return;
    }
    if (code == MAChallenge::NO_TIMES) master.offerBuyTimes();
    allowedOrExplain(verdict);
  }
};

// The wall repeats its picture, enlarged, and slides it sideways without end: the window onto the picture moves,
// not the node, so that no seam or jump shows.
void driftWall(Image& wall) {
  constexpr double DRIFT = 12;  // texture pixels a second
  constexpr double SCALE = 1.5;
  // The path has to be read before setImage below changes the wall's picture.
  auto& tiles = wall.add<Sprite>(wall.imagePath());
  wall.setImage("");
  tiles.setAnchor({0, 0});
  tiles.setScale(SCALE);
  const double period = tiles.picture().size.width;
  wall.everyFrame([&wall, &tiles, period, offset = 0.0](double dt) mutable {
    // Wraps at the picture's width, where the repeated picture looks the same as at 0: one 600
    // pixels wide comes round every 50 seconds. Without the guard a width of 0 would make fmod
    // return NaN.
    if (period > 0) offset = std::fmod(offset + DRIFT * dt, period);
    // The window is the wall's size divided by the scale, so the enlarged piece just covers the
    // wall: 960 across shows 640 texture pixels. The drift of 12 pixels a second thus looks like
    // 18 on the wall.
    tiles.setTextureRect({offset, 0, wall.width() / SCALE, wall.height() / SCALE});
  });
}

void registerMALayer(ViewRegistry& views) {
  views.add<MALayer>(MA_LAYER, [] {
    // Asks for fresh data on the way in; an answer that finds the hall already standing is drawn
    // through NOTI_MA_UI_OPEN.
    retrieveMAProxy().reqOpenArenaLayer();
    return MALayer::Args{};
  });
}

}  // namespace tarvo::master_arena
