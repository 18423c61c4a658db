// The results of a ranked match: the change of score, then the points counting from before the match to after it,
// lighting or putting out stars and changing the stage on the way. Back leads to a fresh lobby.
#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "config/card_lookups.h"
#include "config/client_localize.h"
#include "engine/widgets/text.h"
#include "models/qualifying/fight_proxy.h"
#include "models/qualifying/stages.h"
#include "models/vip/vip_system_proxy.h"
#include "ui/dialogs_view_base.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/fight/result/result_layers.h"
#include "views/qualifying/qualifying_views.h"
#include "views/qualifying/stage_view.h"

namespace tarvo::qualifying {
namespace {

constexpr double COUNT_STEP = 0.5;  // points a frame
constexpr std::string_view STAGE_BANNER = "UI_csd0/fight/result/PvpStageChgAnim.csb";
constexpr std::string_view WIN_LIGHT = "UI_csd0/fight/result/PvpWin_beiguang.csb";
constexpr std::string_view LOSE_LIGHT = "UI_csd0/fight/result/PvpWin_beiguang_shibai.csb";
constexpr std::string_view WIN_SPARKS = "UI_csd0/fight/result/PvpWin_0.csb";

int starMark(double total_score) { return static_cast<int>(std::floor(total_score / POINTS_PER_STAR)); }

RankStanding standingAt(double total_score) {
  return utils::splitRankBattleScore(static_cast<int>(std::floor(total_score)));
}

// The three screens: the change of score, then the points counting from the total before the match to the one after
// it, half a point a frame. Each hundred crossed lights or puts out a star; a stage crossed changes the badge, each
// screen in its own way (stageCrossed).
class QualifyingResult : public fight::OkShareResult<fight::ResultScreen> {
 public:
  void show(const OverInfoVO& info) {
    info_ = info;
    get<Text>("Text_score_get").setText(info.score_change);
    showPoints(*this, info.total_score);
    stage_.show(info.stage, info.score);
    startBackLight(warmLight());
    showWithLayer();
    playResult({.win = info.is_win == 1, .start = std::string(entrance()), .leave_on_tap = false});
  }

 protected:
  void leave() override {
    close();
    retrieveFightProxy().getPvpInfo();
  }

  // The count starts when the entrance has played, and a touch does not hurry it.
  void onResultShown() override { countScore(); }
  std::string_view skipArea() const override { return {}; }
  // The animation before the count, or none.
  virtual std::string_view entrance() const { return "start"; }

  bool rising() const { return info_.total_score_after_fight > info_.total_score; }
  // The light behind the panel: a won match's, or a lost one's; a draw's as the score went.
  virtual bool warmLight() const { return info_.total_score_after_fight >= info_.total_score; }
  // Whether the screen counts at all: each screen counts only its own way.
  virtual bool counts() const { return info_.total_score_after_fight != info_.total_score; }
  // The count has crossed into another stage, at these points of it.
  virtual void stageCrossed(int from, const RankStanding& now) = 0;

  void showBanner(int stage) {
    if (!banner_) banner_ = &TimelineNode::create(get("Node_stagechg"), {}, STAGE_BANNER);
    if (auto* name = banner_->findChildByName<Text>("Text_grade_name_chg"))
      name->setText(tr("QUALIFYING_NEW_STAGE", stageName(stage)));
    banner_->play("action");
  }

  const OverInfoVO& info() const { return info_; }
  StageDisplay& stage() { return stage_; }

 private:
  void startBackLight(bool won) {
    Node* holder = tryGet("Node_light");
    if (!holder) return;
    TimelineNode& light = TimelineNode::create(*holder, {}, won ? WIN_LIGHT : LOSE_LIGHT);
    light.play("action2", false, *this, [](TimelineNode& played) { played.play("action", true); });
  }

  void countScore() {
    // Nothing to count: the stars of after the match at once, the points as they were.
    if (!counts()) return stage_.show(info_.stage_after_fight, info_.score_after_fight);
    const double to = info_.total_score_after_fight;
    auto value = std::make_shared<double>(info_.total_score);
    auto mark = std::make_shared<int>(starMark(*value));
    auto tracked = std::make_shared<int>(info_.stage);
    counting_ = everyStep([this, value, mark, tracked, to] {
      *value = *value < to ? std::min(to, *value + COUNT_STEP) : std::max(to, *value - COUNT_STEP);
      if (starMark(*value) != *mark) {
        *mark = starMark(*value);
        const RankStanding now = standingAt(*value);
        if (now.tier_id == *tracked) {
          rising() ? stage_.gainStar(now.points) : stage_.loseStar(now.points);
        } else {
          stageCrossed(std::exchange(*tracked, now.tier_id), now);
        }
      }
      showPoints(*this, *value);
      if (*value == to) cancel(counting_);
    });
  }

  OverInfoVO info_;
  StageDisplay stage_{*this};
  TimelineNode* banner_ = nullptr;
  TaskId counting_{};
};

class QualifyingWinLayer final : public View<OverInfoVO, QualifyingResult> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/PvpWin.csb", .singleton = true, .full_screen = true};

 private:
  void startView(const OverInfoVO& info) override {
    get<Text>("Text_award").setText(info.honor);
    get<Text>("Text_chg_extra")
        .setText(info.consecutive_win_score > 0
                     ? tr("QUALIFYING_CONSECUTIVE_WIN", info.consecutive_win_score, info.consecutive_win_times)
                     : "");
    const int cap = retrieveVIPSystemProxy().timesQualifyingHonor();
    Text& count = get<Text>("Text_award_cnt");
    count.setText(fmt::format("{}/{}", std::min(info.win_reward_times_daily, cap), cap));
    // Past the day's rewarded wins the count turns red, plain of its outline.
    if (info.win_reward_times_daily > cap) {
      count.setTextColor(colors::RED);
      count.setOutline(0, colors::RED);
    }
    show(info);
  }

  bool warmLight() const override { return true; }
  bool counts() const override { return rising(); }

  // Sparks about the ribbon from the end of the entrance on.
  void onResultShown() override {
    TimelineNode::create(get("Node_dd"), {}, WIN_SPARKS).play("action", true);
    QualifyingResult::onResultShown();
  }

  // The old stage's top star lights first; then its badge turns into the new one.
  void stageCrossed(int from, const RankStanding& now) override {
    stage().gainStar(now.points, [this, from, now] {
      stage().changeStage(from, now.tier_id, [this, now] { stage().show(now.tier_id, now.points); });
      showBanner(now.tier_id);
    });
  }
};

class QualifyingLoseLayer final : public View<OverInfoVO, QualifyingResult> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/PvpLose.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    QualifyingResult::onCreate();
    timeline().onEvent("changeicon", *this, [this] {
      if (!waiting_) return;
      stage().show(waiting_->tier_id, waiting_->points);
      waiting_.reset();
    });
  }

  void startView(const OverInfoVO& info) override {
    Text& extra = get<Text>("Text_chg_extra");
    extra.setText(tr("QUALIFYING_NO_LOSS"));
    extra.setVisible(info.score_change == 0);
    show(info);
  }

  bool warmLight() const override { return false; }
  bool counts() const override { return info().total_score_after_fight < info().total_score; }

  // The badge drops, and shows the lower stage at the drop's "changeicon".
  void stageCrossed(int, const RankStanding& now) override {
    waiting_ = now;
    timeline().play("action2");
  }

  std::optional<RankStanding> waiting_;
};

class QualifyingDrawLayer final : public View<OverInfoVO, QualifyingResult> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/PvpDraw.csb", .singleton = true, .full_screen = true};

 private:
  void startView(const OverInfoVO& info) override {
    get<Text>("Text_chg_extra").setText("");
    show(info);
  }

  // The count begins with the screen.
  std::string_view entrance() const override { return {}; }

  // The badge changes either way; only a rise is a new stage reached.
  void stageCrossed(int from, const RankStanding& now) override {
    stage().changeStage(from, now.tier_id, [this, now] { stage().show(now.tier_id, now.points); });
    if (rising()) showBanner(now.tier_id);
  }
};

// The opponent has given up: a notice, and then the victory.
class QualifyingGGLayer final : public DialogView<QualifyingGGArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/QualifyingGGLayer.csb", .singleton = true};

 private:
  void onCreate() override {
    onTap("Button_confirm", [this] {
      if (close()) on_confirm_();
    });
  }

  void startView(const QualifyingGGArgs& args) override {
    on_confirm_ = args.on_confirm;
    get<Text>("Text_info").setText(tr("QUALIFYING_GG_TIP"));
    showWithLayer();
    timeline().play("action");
  }

  Callback<> on_confirm_;
};

OverInfoVO sampleWin() {
  return {.total_score = 560,
          .stage = 2,
          .score = 260,
          .score_change = 60,
          .is_win = 1,
          .honor = 12,
          .consecutive_win_times = 3,
          .consecutive_win_score = 10,
          .win_reward_times_daily = 2,
          .total_score_after_fight = 620,
          .stage_after_fight = 3,
          .score_after_fight = 20};
}

}  // namespace

void registerResults(ViewRegistry& views) {
  views.add<QualifyingWinLayer>(QUALIFYING_WIN_LAYER, sampleWin);
  views.add<QualifyingLoseLayer>(QUALIFYING_LOSE_LAYER, [] {
    return OverInfoVO{.total_score = 620,
                      .stage = 3,
                      .score = 20,
                      .score_change = -30,
                      .is_win = 0,
                      .total_score_after_fight = 590,
                      .stage_after_fight = 2,
                      .score_after_fight = 290};
  });
  views.add<QualifyingDrawLayer>(QUALIFYING_DRAW_LAYER, [] {
    return OverInfoVO{.total_score = 420,
                      .stage = 2,
                      .score = 120,
                      .is_win = 2,
                      .total_score_after_fight = 420,
                      .stage_after_fight = 2,
                      .score_after_fight = 120};
  });
  views.add<QualifyingGGLayer>(QUALIFYING_GG_LAYER, [] { return QualifyingGGArgs{}; });
}

}  // namespace tarvo::qualifying
