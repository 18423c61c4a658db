// The arena's screen: the player's place, honour and attempts, three rivals, the top twenty, and the ways to the
// decks, the log, the shop and the rules.
#include <algorithm>

#include "config/client_localize.h"
#include "config/constants.h"
#include "config/game_codes.h"
#include "config/id_ranges.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "models/arena/arena_proxy.h"
#include "models/arena/notifications.h"
#include "models/arena/routes.h"
#include "models/deck/routes.h"
#include "models/home/routes.h"
#include "models/player/player_proxy.h"
#include "models/rank/rank_proxy.h"
#include "models/screens/layer_routes.h"
#include "ui/player_heads.h"
#include "ui/view.h"
#include "views/arena/arena_parts.h"
#include "views/arena/arena_views.h"

namespace tarvo::arena {
namespace {

constexpr double BIG_ROW = 102;
constexpr double SMALL_ROW = 66;
constexpr double RIVALS_GAP = 12;  // between the rivals and each side frame

const char* ownRowBackground(const ArenaRankRow& row) {
  return row.uid == retrievePlayerProxy().playerUID() ? "s_common_scalebg_5.png" : "s_common_scalebg_9.png";
}

// Asks for the player's card; the rankings ask nothing for a robot, who has none.
void showPlayer(std::int64_t uid) { retrieveRankProxy().reqPlayerInfo(uid); }

}  // namespace

class ArenaRankCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "arena/ArenaRankCell.csb"};

  void setData(const ArenaRankRow& row) {
    get<Text>("Text_lv").setText(row.lv);
    get<Text>("Text_name").setText(row.name);
    auto& medal = get<Image>("Sprite_rank");
    medal.setVisible(row.rank >= 1 && row.rank <= 3);
    if (medal.isVisible()) medal.setImage(fmt::format("s_common_rank_{}.png", row.rank));
    get<Image>("Image_bg").setImage(ownRowBackground(row));
    utils::setPlayerHead(get<Panel>("Node_head"), row.image_id, row.uid);
  }
};

class ArenaRankSimCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "arena/ArenaRankSimCell.csb"};

  void setData(const ArenaRankRow& row) {
    get<Text>("Text_lv").setText(row.lv);
    get<Text>("Text_name").setText(row.name);
    get<Text>("Text_rank").setText(row.rank > 0 ? std::to_string(row.rank) : "");
    get<Image>("Image_bg").setImage(ownRowBackground(row));
  }
};

class ArenaLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "arena/ArenaLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    for (const char* name : {"UI_Layer", "Button_close"}) onTap(name, [] { openView(HOME_SCENE); });
    onTap("Button_shop", [] { retrieveArenaProxy().openArenaShopLayer(); });
    onTap("Button_lineups", [] { openView(ARENA_DECK_SCENE, retrieveArenaProxy().deckSceneArgs()); });
    onTap("Button_fight", [] { retrieveArenaProxy().reqArenaRecord(); });
    onTap("Button_change", [this] { changeClick(); });
    onTap("Button_buytimes", [] { retrieveArenaProxy().offerChallengeTimes(); });
    onTap("Button_tip", [] { openView(GAME_RULE_LAYER, {.rule_type = RULE_INFO_TYPE::ARENA}); });
    // Button_morerank has nothing to lead to: the rankings have their own way in from the town.
    for (int slot = 1; slot <= RIVAL_SLOTS; ++slot) {
      onTap(fmt::format("Button_Challenge{}", slot), [this, slot] { challenge(slot); });
    }
    makeTopList();
    mediator().on(NOTI_ARENA_CHALLENGE_CHANGED, [this] { updateChallenge(true); });
    mediator().on(NOTI_ARENA_CHALLENGE_TIMES_CHANGED, [this] { updateLayerInfo(); });
    mediator().on(NOTI_ARENA_LOG_CHANGE, [this] { updateLogRemind(); });
    // The hall's data fetched again while it stands (it is not opened twice) are drawn in place.
    mediator().on(NOTI_ARENA_UI_OPEN, [this] { redraw(); });
  }

  void startView() override {
    showWithScene();
    fitRivals();
    redraw();
  }

  void onSizeChanged() override {
    View::onSizeChanged();
    fitRivals();
  }

  // A window narrower than the design leaves the rivals less room between the side frames than they take: they stand a
  // little smaller there, about their middle, instead of under the frames.
  void fitRivals() {
    Node* rivals = tryGet("Panel_rivals");
    const Node* self = tryGet("Panel_self");
    const Node* top = tryGet("Panel_top");
    if (!rivals || !self || !top || rivals->width() <= 0) return;
    rivals->setScale(1);
    const Node& panel = get("Panel_container");
    const auto box = [&panel](const Node& node) { return panel.worldTransform().inverse().bounds(node.worldBox()); };
    const Rect row = box(*rivals);
    const double room =
        2 * std::min(row.center().x - box(*self).right(), box(*top).x - row.center().x) - 2 * RIVALS_GAP;
    if (room > 0 && room < row.width) rivals->setScale(room / row.width);
  }

  void redraw() {
    updateChallenge(false);
    updateLayerInfo();
    top_list_->reloadData();
    updateLogRemind();
  }

  void makeTopList() {
    top_list_->setSource(*this, {.count = [] { return static_cast<int>(retrieveArenaProxy().listRankData().size()); },
                                 .fill = [](TableViewCell& cell, int index) { fillRow(cell, index); },
                                 .extent = [](int index) { return index < 3 ? BIG_ROW : SMALL_ROW; }});
    top_list_->onCellTouched(*this, [](TableViewCell&, int index) {
      const auto& rows = retrieveArenaProxy().listRankData();
      if (index < std::ssize(rows)) showPlayer(rows[index].uid);
    });
  }

  static void fillRow(TableViewCell& cell, int index) {
    const ArenaRankRow& row = retrieveArenaProxy().listRankData().at(index);
    if (index < 3) {
      cell.hold<ArenaRankCell>().setData(row);
    } else {
      cell.hold<ArenaRankSimCell>().setData(row);
    }
  }

  void updateLayerInfo() {
    const ArenaProxy& arena = retrieveArenaProxy();
    get<Text>("Text_times").setText(arena.challengeMaxTimes() - arena.challengeCurTimes());
    get<Text>("Text_myrank").setText(arena.arenaPlayerRank());
    get<Text>("Text_earnings").setText(arena.arenaPlayerTodayHonor());
  }

  void updateLogRemind() { get("Sprite_log_red").setVisible(retrieveArenaProxy().hasUnreadLog()); }

  void fillRivals() {
    std::vector<RivalSlot> slots;
    for (const ArenaChallengeDataVO& rival : retrieveArenaProxy().listChallengeData()) {
      slots.push_back({.lv = rival.player_lv,
                       .rank = rival.player_rank,
                       .name = rival.player_name,
                       .imageid = rival.player_imageid,
                       .uid = rival.player_uid});
    }
    fillRivalSlots(*this, slots,
                   {.lv = "Text_target{}lv",
                    .rank = "Text_target{}rank",
                    .name = "Text_target{}name",
                    .head = "Node_target{}head"});
  }

  // The new rivals show under the third light.
  void updateChallenge(bool animated) {
    if (!animated) return fillRivals();
    sweepRivalSlots(*this, [this] { fillRivals(); });
  }

  void changeClick() {
    ArenaProxy& arena = retrieveArenaProxy();
    if (allowedOrExplain(arena.checkCanReplaceChallenge())) arena.reqChangeChallenge();
  }

  // Whatever refuses the challenge, while purchases remain the purchase is offered beside the refusal.
  void challenge(int slot) {
    ArenaProxy& arena = retrieveArenaProxy();
    const Verdict verdict = arena.checkCanChellenge();
    if (verdict) {
      arena.reqStartChallenge(slot);
      return;
    }
    if (arena.checkCanBuyChallenge()) arena.offerChallengeTimes();
    allowedOrExplain(verdict);
  }

  Bound<TableView> top_list_{this, "Panel_content"};
};

void registerArenaLayer(ViewRegistry& views) {
  views.add<ArenaLayer>(ARENA_LAYER, [] {
    retrieveArenaProxy().reqOpenArenaLayer();
    return ArenaLayer::Args{};
  });
}

}  // namespace tarvo::arena
