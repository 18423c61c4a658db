// The player's own recent ranked matches, the newest first, each with its replay. A report's time is the seconds since
// its match.
#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "config/art_constants.h"
#include "config/id_ranges.h"
#include "config/time_text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/table_cell.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "models/clock/msg_server_proxy.h"
#include "models/player/game_data.h"
#include "models/player/player_proxy.h"
#include "models/qualifying/fight_proxy.h"
#include "models/treasure/treasure_proxy.h"
#include "ui/art_files.h"
#include "ui/dialogs_view_base.h"
#include "ui/player_heads.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/qualifying/qualifying_views.h"

namespace tarvo::qualifying {
namespace {

constexpr double RECORD_ROW_HEIGHT = 170;  // as the arena's log

// One row of the log. It keeps no report: setData writes everything into the widgets, and the taps
// capture only the values they need.
class QualifyingRecordCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/QualifyingRecordCell.csb"};

  // Fills the row for one match and ties its play button to the caller's action.
  void setData(const QualifyingReport& report, std::function<void()> on_play) {
    get<Text>("Text_time").setText(utils::sec2String(static_cast<double>(report.time)));
    const std::int64_t me = retrievePlayerProxy().playerUID();
    // A winner of 0 means a draw and is tested first; otherwise the picture depends on whether the
    // winner is this player or the other side.
    get<Image>("Sprite_result")
        .setImage(report.win_uid == 0    ? "s_arena_9.png"
                  : report.win_uid == me ? "s_arena_10.png"
                                         : "s_arena_8.png");
    showSide(1, report.attack, report.win_uid);
    showSide(2, report.defend, report.win_uid);
    onTap("Button_play", std::move(on_play));
    onTap("Button_share", [] {});  // a match has nothing to share to
  }

 private:
  // The winner's arrow points up; both sides of a draw point down.
  void showSide(int side, const ReportSide& player, std::int64_t winner) {
    // A touch on a player's head shows that player's treasures; a robot has none.
    onTap(fmt::format("Panel_treasure_{}", side), [uid = player.uid] {
      if (uid > 0 && !utils::isRobotID(uid)) retrieveTreasureProxy().reqFetchOtherPlayerTreasure(uid);
    });
    get<Text>(fmt::format("Text_name_{}", side)).setText(player.name);
    // A gain or no change gets a plus sign, while a loss brings its own minus: 410 with 60 reads
    // "410 +60", 340 with -30 reads "340 -30", and 0 reads "+0".
    const int change = player.over_info.score_change;
    get<Text>(fmt::format("Text_rank_{}", side))
        .setText(fmt::format("{} {}{}", player.over_info.score, change >= 0 ? "+" : "", change));
    // The test for 0 comes first so that in a draw a side whose uid is 0 does not pass for the
    // winner.
    const bool won = winner != 0 && winner == player.uid;
    get<Image>(fmt::format("Sprite_arrow_{}", side)).setImage(won ? "s_arena_13.png" : "s_arena_12.png");
    utils::setSprite(get<Image>(fmt::format("rank_battle_icon{}", side)),
                     fmt::format("rank_battle_small_{}", player.over_info.stage), ART_TYPE::RANK_BATTLE_SMALL_ICON);
    // Without a head of their own, the player's hero head.
    Panel& head = get<Panel>(fmt::format("Node_target{}head", side));
    // A head of the player's own goes first, then the hero's icon; with neither, the head is not
    // touched.
    if (player.image > 0) {
      utils::setPlayerHead(head, player.image, player.uid);
    } else if (!player.icon.empty()) {
      utils::setSprite(head, player.icon + "_icon", ART_TYPE::HERO_ICON_SMALL);
    }
  }
};

// The arena's battle log, as its layout and its rows of 170 stand, over the player's ranked matches.
class QualifyingMyRecord final : public DialogView<QualifyingRecordArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "arena/ArenaRecordLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    // The table asks for its count and rows through these callbacks, which read reports_ at the
    // time of the call. Replacing the list therefore needs only a reloadData, not a new source.
    table_->setSource(*this, {.count = [this] { return static_cast<int>(reports_.size()); },
                              .fill = [this](TableViewCell& cell, int index) { fill(cell, reports_[index]); },
                              .extent = [](int) { return RECORD_ROW_HEIGHT; }});
  }

  void startView(const QualifyingRecordArgs& args) override {
    // The view keeps its own copy, because it sorts the list and the table reads it long after
    // this call.
    reports_ = args.reports;
    // The time is an age in seconds, so ascending order puts the newest first: 60 comes before
    // 3600. Matches of equal age keep the order they arrived in.
    std::ranges::stable_sort(reports_, {}, &QualifyingReport::time);
    showWithLayer();
    // Must follow the new list and its sorting, or the table would go on showing the rows of the
    // previous one.
    table_->reloadData();
  }

  // Puts a report into the cell's row. The sequence number and the winner are copied into the play
  // action, so it does not hang on a reference into reports_, whose elements are replaced at the
  // next startView.
  void fill(TableViewCell& cell, const QualifyingReport& report) {
    cell.hold<QualifyingRecordCell>().setData(report, [this, seq = report.seq, winner = report.win_uid] {
      // Asks for the replay by its number and passes the winner along; closeWhenOpened then leaves
      // the closing of the log to the replay's opening.
      retrieveFightProxy().getReplayData(seq, winner);
      closeWhenOpened();
    });
  }

  std::vector<QualifyingReport> reports_;
  Bound<TableView> table_{this, "Panel_content"};
};

// Two sample matches, given oldest first so that the sorting shows: the draw from 60 seconds ago
// moves above the one from an hour ago. The uid doubles as the hero whose head is drawn, since no
// side has an image of its own.
QualifyingRecordArgs sampleRecords() {
  const auto side = [](std::int64_t uid, std::string name, int score, int change) {
    return ReportSide{.uid = uid,
                      .name = std::move(name),
                      .icon = utils::headIdToHeadRes(static_cast<int>(uid)),
                      .over_info = {.stage = 2, .score = score, .score_change = change}};
  };
  return {
      {{.seq = 1,
        .time = 3600,
        .win_uid = 2,
        .attack = side(1, "Marlowe Marrowgate", 340, -30),
        .defend = side(2, "Sparrow Elderbrook", 410, 60)},
       {.seq = 2, .time = 60, .win_uid = 0, .attack = side(2, "Rowan", 470, 0), .defend = side(3, "Ysolde", 450, 0)}}};
}

}  // namespace

void registerRecords(ViewRegistry& views) { views.add<QualifyingMyRecord>(QUALIFYING_MY_RECORD, sampleRecords); }

}  // namespace tarvo::qualifying
