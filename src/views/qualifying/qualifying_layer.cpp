// The ranked lobby: the player's stage and stars, the day's chests, the ticket and the free hours, and Match.
#include <fmt/format.h>

#include <cmath>

#include "base/random.h"
#include "config/card_lookups.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/game_codes.h"
#include "config/tables/param_base_config.h"
#include "config/time_text.h"
#include "engine/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/text.h"
#include "frame/prompts.h"
#include "models/bag/bag_item.h"
#include "models/bag/notifications.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/deck/routes.h"
#include "models/hero_soul/routes.h"
#include "models/home/notifications.h"
#include "models/home/routes.h"
#include "models/qualifying/fight_proxy.h"
#include "models/qualifying/notifications.h"
#include "models/qualifying/routes.h"
#include "models/qualifying/stages.h"
#include "models/rank/rank_proxy.h"
#include "models/rank/routes.h"
#include "models/screens/layer_routes.h"
#include "models/shop/shop_proxy.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/qualifying/qualifying_views.h"
#include "views/qualifying/stage_view.h"

namespace tarvo::qualifying {
namespace {

// A gain of 30 points is counted in 15 steps; an odd remainder is cut off at the target by
// playLayerAnim.
constexpr int SCORE_STEP = 2;                 // points a frame of the lobby's count
constexpr double OVERVIEW_LIGHT_SCALE = 1.3;  // of the light that circles the season's button
// The win chest's ring keeps a sliver of 12 degrees at each end, empty or full, and always starts at the same point.
constexpr double PROGRESS_MIN_DEGREE = 12;
// The sliver as a share of the full circle: 12 * 100 / 360 is about 3.33 percent.
constexpr double PROGRESS_MIN_DEGREE_P = PROGRESS_MIN_DEGREE * 100 / 360;
// What is left for real progress once both slivers are taken off: 1 - 24 / 360 is about 0.933, so
// the ring runs from about 3.33 to 96.67 percent.
constexpr double PROGRESS_SCALE = 1 - PROGRESS_MIN_DEGREE * 2 / 360;
constexpr double CHEST_SCALE = 0.6;

// A chest of the lobby: a button in the chest's picture, whose layout loops "normal" while there is nothing to claim
// and "active" while there is.
class QualifyingChessAnim final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/QualifyingChessAnim.csb"};

  // Starts at a random frame of the loop, so that the two chests do not move in step.
  void setData(std::string_view action, std::string_view icon_name, std::function<void()> func) {
    auto& button = get<Button>("Button_box_award");
    // One picture serves all three states, so the button keeps its look when pressed or disabled.
    button.setImages(
        {.normal = std::string(icon_name), .pressed = std::string(icon_name), .disabled = std::string(icon_name)});
    onTap("Button_box_award", std::move(func));
    // The action is started before the frame is moved, so that the random frame applies to the
    // loop now running.
    playAction(action);
    // An action the layout lacks has no range, and then the frame is left alone.
    if (const Animation* range = timeline().animation(action))
      timeline().setCurrentFrame(randomInt(range->first, range->last));
  }

  // Does nothing when the loop asked for is already current. updateChess calls this on every
  // refresh, and restarting the loop each time would make the chest jump back and lose its random
  // offset.
  void playAction(std::string_view name) {
    if (timeline().currentAnimation() != name) timeline().play(name, true);
  }
};

// The lobby's wiring is made once in onCreate; startView and the notifications then refresh only
// what can change. What it shows is read from the proxies at each refresh, and the state it keeps
// itself is the stage display, the running count and the two chests.
class QualifyingLayer final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/QualifyingBigLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("Button_Back", [] { openView(HOME_SCENE); });
    onTap("Button_match", [this] { match(); });
    onTap("Button_lineups", [] { openView(DECK_OPERATION_SCENE); });
    onTap("Button_my_rec", [] { retrieveFightProxy().getMyRecord(); });
    onTap("Button_overview", [] { retrieveFightProxy().getOverView(); });
    onTap("Button_tv", [] { retrieveFightProxy().reqOpenWonderfulVedio(); });
    onTap("Button_shop", [] { retrieveShopProxy().reqOpenShopLayer(SHOP_ID_HONOR); });
    onTap("Button_tip", [] { openView(GAME_RULE_LAYER, {.rule_type = RULE_INFO_TYPE::QUALIFYING}); });
    onTap("Button_tj", [] { openView(HERO_SOUL_BOOK_LAYER, {.stage = retrieveFightProxy().historyStage()}); });
    onTap("Button_Rank", [] {
      RankProxy& ranks = retrieveRankProxy();
      if (!ranks.isCanOpen()) return floatMsg(tr("RANK_LEVEL_NOT_ENOUGH", ranks.openLevel()));
      openView(RANK_SCENE, {.page = TABLE_PAGE::QUALIFYING});
    });
    // Both chests must exist before updateChess runs, since it uses these pointers without a
    // check. They are therefore made here, ahead of the subscription below and of startView.
    win_chest_ = &chest("Node_win_reward", WIN_CHEST_ICON, [] { openChest(ChestKind::WIN); });
    random_chest_ = &chest("Node_random_reward", RANDOM_CHEST_ICON, [] { openChest(ChestKind::RANDOM); });
    // Each notification refreshes its own part alone: rewards the chests, the bag the tickets, a
    // saved deck the deck's name. None of them starts the score's count again.
    mediator().on(NOTI_QUALIFYING_REWARD_CHANGE, [this] { updateChess(); });
    mediator().on(NOTI_BAG_ITEM_CHANGE, [this] { showTickets(); });
    mediator().on(NOTI_DECK_SAVE, [this] { reload(); });
    // These hours come from the config and not from the player's state, so they are written once
    // here and not at each opening.
    showFreeHours();
    Node& overview = get("Button_overview");
    TimelineNode& light = TimelineNode::create(overview, overview.center(), "Effect/UItexiao/paiwei.csb");
    light.setScale(OVERVIEW_LIGHT_SCALE);
    light.play("action", true);
    timeline().play("action", true);
  }

  // The deck's name is set before the scene is shown; the chests, the tickets and the score
  // follow, with the score last because it may start a count that goes on over later frames.
  void startView() override {
    reload();
    showWithScene();
    sendNotification(NOTI_PVP_UI_OPEN);
    updateChess();
    showTickets();
    playLayerAnim();
  }

  // Adds a chest to the middle of the given node and hands back a reference to keep. It starts on
  // "normal" whatever the lobby's state; updateChess sets the true action afterwards.
  QualifyingChessAnim& chest(std::string_view node, std::string_view icon, std::function<void()> press) {
    auto& chest = get(node).add<QualifyingChessAnim>();
    chest.setName("chest");
    chest.setAnchor({0.5, 0.5});
    chest.setScale(CHEST_SCALE);
    chest.setPosition(get(node).size().center());
    chest.setData("normal", icon, std::move(press));
    return chest;
  }

  void reload() {
    get<Text>("Text_deck_name").setText(tr("CHALLENGE_SEL_DECK_ID", retrieveDeckProxy().currentDeckId()));
  }

  void showFreeHours() {
    const ConfigReader& config = configReader();
    const auto at = [&](Param::Position position) { return utils::secondTotime1(config.param(position)); };
    get<Text>("Text_TicketTime")
        .setText(tr("NO_TICKET_TIME_DESC", at(Param::FREE_MATCH_1_START), at(Param::FREE_MATCH_1_END),
                    at(Param::FREE_MATCH_2_START), at(Param::FREE_MATCH_2_END)));
  }

  // Shows the tickets held and the price of a match, which is 0 in the free hours and 1 outside
  // them. The free hours are judged by the second of the day from the server's clock proxy at the
  // moment of the call.
  void showTickets() {
    get<Text>("Text_TicketCount").setText(utils::getItemCountFromBag(ITEM_ID_RANK_TICKET));
    const bool free = retrieveFightProxy().isFreeTime(retrieveMsgServerProxy().secondOfDay());
    Text& cost = get<Text>("Text_TicketCost");
    cost.setText(free ? "0" : "1");
    cost.setTextColor(free ? colors::GREEN : colors::WHITE);
  }

  // reward_chest_num serves as the number of daily wins the next win chest asks for. With 2 wins
  // and 3 asked, the state reads 2/3 and the tip names 3; at 3/3 the chest is due, the text turns
  // green and the chest plays "active". A number above the daily limit means no further win chest
  // today, and the limit's text is shown instead.
  void updateChess() {
    const FightProxy& fights = retrieveFightProxy();
    const QualifyingLobby& lobby = fights.lobby();
    Text& desc = get<Text>("Text_chest_desc");
    if (lobby.reward_chest_num > DAILY_CHEST_LIMIT) {
      desc.setText(tr("QUALIFYING_CHEST_LIMIT"));
    } else {
      get<Text>("Text_chest_state").setText(fmt::format("{}/{}", lobby.win_daily_times, lobby.reward_chest_num));
      const bool due = lobby.win_daily_times >= lobby.reward_chest_num;
      desc.setText(due ? tr("QUALIFYING_HAVE_REWARD") : tr("QUALIFYING_CHEST_TIP", lobby.reward_chest_num));
      desc.setTextColor(due ? colors::GREEN : colors::WHITE);
      win_chest_->playAction(due ? "active" : "normal");
    }
    // The random chest hangs on a single flag and does not depend on the win chest's limit, so it
    // is refreshed in either case.
    Text& random = get<Text>("Text_random_chest_desc");
    random.setText(lobby.random_chest ? tr("QUALIFYING_HAVE_REWARD") : tr("QUALIFYING_CHEST_TIP3"));
    random.setTextColor(lobby.random_chest ? colors::GREEN : colors::WHITE);
    random_chest_->playAction(lobby.random_chest ? "active" : "normal");
    showRing(lobby);
    const ConfigReader& config = configReader();
    get<Text>("Text_random_chest_state")
        .setText(tr("QUALIFYING_SEASON_DURATION", utils::secondTotime1(config.param(Param::QUALIFYING_PERIOD_START)),
                    utils::secondTotime1(config.param(Param::QUALIFYING_PERIOD_END))));
  }

  // Turns the wins into the ring's percent and rotation. With 1 win of 3, wins is 33.3, percent is
  // 3.33 + 33.3 * 0.933 = 34.4, an arc of 124 degrees, and the rotation is 124 - 180 + 12 = -44.
  void showRing(const QualifyingLobby& lobby) {
    // A target of 0 counts as full, which also avoids dividing by zero.
    const double wins = lobby.reward_chest_num > 0 ? lobby.win_daily_times * 100.0 / lobby.reward_chest_num : 100;
    // Wins beyond the target are capped at 100, so the upper sliver stays open.
    const double percent = PROGRESS_MIN_DEGREE_P + std::min(100.0, wins) * PROGRESS_SCALE;
    auto& ring = get<RadialProgress>("circle_sprite");
    ring.setPercent(percent);
    // 3.6 degrees make one percent. The rotation grows by as many degrees as the arc does, which
    // holds the arc's starting end in place.
    ring.setRotation(percent * 3.6 - 180 + PROGRESS_MIN_DEGREE);
  }

  void match() {
    // An empty deck is turned away before the fight proxy is asked, so no match is requested
    // without cards.
    if (retrieveDeckProxy().getCurrDeckList().empty()) return floatMsg(tr("CHALLENGE_SEL_DECK_IS_EMPTY"));
    // The waiting screen opens only if the proxy's answer is an allowed one; otherwise
    // allowedOrExplain deals with the refusal and the lobby stays.
    if (allowedOrExplain(retrieveFightProxy().match())) openView(QUALIFYING_MATCH_LAYER, {});
  }

  // The points fill their bar; the lobby's ring is the win chest's, which they leave alone.
  void showScore(double score) {
    get<Text>("Text_score").setText(pointsText(score));
    // A star is worth a hundred points, so the remainder is already a percent: 340 points fill 40
    // percent of the bar, and exactly 400 show it empty again.
    get<LoadingBar>("LoadingBar_points").setPercent(std::fmod(score, POINTS_PER_STAR));
    get<Text>("Text_total").setText(tr("QUALIFYING_TOTAL_SCORE", static_cast<int>(score)));
  }

  // The score of the last match counts up from the one before. Each hundred reached lights its star; a new stage's
  // first hundred lights the old stage's top star, and then the badge changes, the stage's name and stars with it.
  // A score that stayed or fell shows where it stands now, though a loss may have dropped it a stage.
  void playLayerAnim() {
    const FightProxy& fights = retrieveFightProxy();
    const double from = fights.oldAllScore();
    const double to = fights.allScore();
    // Without an old score, or with one not below the new, nothing is counted and the stage is
    // split from the present score.
    const bool climbing = fights.hasOldScore() && from < to;
    const RankStanding start = utils::splitRankBattleScore(static_cast<int>(climbing ? from : to));
    stage_.show(start.tier_id, start.points);
    if (!climbing) return showScore(to);
    showScore(from);
    // The count outlives this call, so its state sits in shared pointers. The star callback holds
    // the tracked stage as well and may run after the step that started it.
    auto value = std::make_shared<double>(from);
    // The hundreds already reached: a start at 340 gives 3, so the first star is due at 400.
    auto mark = std::make_shared<int>(static_cast<int>(from) / POINTS_PER_STAR);
    auto tracked = std::make_shared<int>(start.tier_id);
    counting_ = everyStep([this, value, mark, tracked, to] {
      *value = std::min(to, *value + SCORE_STEP);
      showScore(*value);
      // Cancelling ends the later steps, not this one: a target of exactly 400 still gets its star
      // below.
      if (*value >= to) cancel(counting_);
      // Whole hundreds are compared, because steps of 2 from an odd score pass over the hundred
      // itself: 399 to 401 turns 3 into 4.
      if (static_cast<int>(*value) / POINTS_PER_STAR == *mark) return;
      *mark = static_cast<int>(*value) / POINTS_PER_STAR;
      const RankStanding now = utils::splitRankBattleScore(static_cast<int>(*value));
      // now is captured by value, so the callback works with the score at which the star was
      // earned, however far the count has run since.
      stage_.gainStar(now.points, [this, tracked, now] {
        if (now.tier_id == *tracked) return;
        // std::exchange passes on the old stage and records the new one in the same call, so later
        // stars of this stage find it unchanged and do not change the badge again.
        stage_.changeStage(std::exchange(*tracked, now.tier_id), now.tier_id,
                           [this, now] { stage_.show(now.tier_id, now.points); });
      });
    });
  }

  StageDisplay stage_{*this,
                      {.badge = "rank_battle_icon",
                       .name = "qualifying_stage_name",
                       .star_prefix = "s_common_star_",
                       .name_is_frame = true}};
  TaskId counting_{};
  // Null until onCreate has made the chests.
  QualifyingChessAnim* win_chest_ = nullptr;
  QualifyingChessAnim* random_chest_ = nullptr;
};

}  // namespace

void registerLobby(ViewRegistry& views) { views.add<QualifyingLayer>(QUALIFYING_LAYER); }

}  // namespace tarvo::qualifying
