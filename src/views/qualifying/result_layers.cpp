// The results of a ranked match: the change of score, then the points counting from before the match to after it,
// lighting or putting out stars and changing the stage on the way. Back leads to a fresh lobby.
#include <fmt/format.h>

#include <cmath>

#include "config/card_lookups.h"
#include "config/client_localize.h"
#include "engine/widgets/text.h"
#include "frame/sound_manager.h"
#include "models/qualifying/fight_proxy.h"
#include "models/qualifying/stages.h"
#include "models/vip/vip_system_proxy.h"
#include "ui/dialogs_view_base.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/fight/result/result_screen.h"
#include "views/qualifying/qualifying_views.h"
#include "views/qualifying/stage_view.h"

namespace tarvo::qualifying {
namespace {

constexpr double COUNT_STEP = 0.5;  // points a frame

class QualifyingResult : public fight::ResultScreen {
 public:
  void show(const OverInfoVO& info) {
    info_ = info;
    get<Text>("Text_score_get").setText(fmt::format("{:+d}", info.score_change));
    showPoints(*this, info.total_score);
    showStage(*this, {}, info.stage, info.score);
    stage_shown_ = info.stage;
    shown_ = {.tier_id = info.stage, .points = info.score};
    showWithLayer();
    playResult({.win = info.is_win == 1, .leave_on_tap = false});
  }

 protected:
  void onCreate() override {
    ResultScreen::onCreate();
    onTap("Button_ok", [this] { leave(); });
  }

  void onExit() override {
    soundManager().playBgMusic("castle_music.mp3");
    ResultScreen::onExit();
  }

  void leave() override {
    close();
    retrieveFightProxy().getPvpInfo();
  }

  void onResultShown() override { countScore(); }
  void onSkip() override { showAfter(); }

 private:
  void showAfter() {
    cancel(counting_);
    showStage(*this, {}, info_.stage_after_fight, info_.score_after_fight);
    showPoints(*this, info_.total_score_after_fight);
    showStageChange(info_.stage_after_fight);
  }

  // Half a point a frame, up or down, the stars and the stage following the value.
  void countScore() {
    const double from = info_.total_score;
    const double to = info_.total_score_after_fight;
    if (from == to) return showAfter();
    auto value = std::make_shared<double>(from);
    counting_ = everyStep([this, value, to] {
      *value = *value < to ? std::min(to, *value + COUNT_STEP) : std::max(to, *value - COUNT_STEP);
      const RankStanding standing = utils::splitRankBattleScore(static_cast<int>(std::floor(*value)));
      showStageStep(*this, {}, shown_, standing);
      shown_ = standing;
      showPoints(*this, *value);
      showStageChange(standing.tier_id);
      if (*value == to) cancel(counting_);
    });
  }

  void showStageChange(int stage) {
    if (stage == stage_shown_) return;
    const bool rose = stage > stage_shown_;
    stage_shown_ = stage;
    if (!rose) return;
    Text* banner = tryGet<Text>("Text_stage_chg");
    if (!banner) {
      banner = &get("Node_stagechg").add<Text>();
      banner->setName("Text_stage_chg");
      banner->setFontSize(26);
      banner->setTextColor(colors::YELLOW);
    }
    banner->setText(tr("QUALIFYING_NEW_STAGE", stageName(stage)));
  }

  OverInfoVO info_;
  int stage_shown_ = 1;
  RankStanding shown_;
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
    count.setTextColor(info.win_reward_times_daily > cap ? colors::RED : colors::WHITE);
    show(info);
  }
};

class QualifyingLoseLayer final : public View<OverInfoVO, QualifyingResult> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/PvpLose.csb", .singleton = true, .full_screen = true};

 private:
  void startView(const OverInfoVO& info) override {
    Text& extra = get<Text>("Text_chg_extra");
    extra.setText(tr("QUALIFYING_NO_LOSS"));
    extra.setVisible(info.score_change == 0);
    show(info);
  }
};

class QualifyingDrawLayer final : public View<OverInfoVO, QualifyingResult> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/PvpDraw.csb", .singleton = true, .full_screen = true};

 private:
  void startView(const OverInfoVO& info) override {
    get<Text>("Text_chg_extra").setText("");
    show(info);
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
