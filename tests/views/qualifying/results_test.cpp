// A ranked result shows the score's change as the server gave it, and counts the points from the total before the
// match: the victory after its entrance, which a touch does not hurry, the draw from its first frame.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/text.h"
#include "models/fight/routes.h"
#include "models/qualifying/fight_proxy.h"
#include "models/qualifying/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/qualifying/qualifying_views.h"

namespace tarvo::qualifying {
namespace {

// Opens each result screen straight from its route with a made-up outcome, so the numbers on it
// come from the OverInfoVO alone and no match is played.
class Results : public test::PlayerTest {
 protected:
  Results() {
    director().runScene(makeNode());
    registerResults(viewRegistry());
  }

  // The route's type ties it to OverInfoVO, the type the std::any holds. No frame is advanced
  // here, so a test sees the screen before its animations have moved.
  std::shared_ptr<ViewBase> open(const Route<OverInfoVO>& route, const OverInfoVO& info) {
    std::shared_ptr<ViewBase> screen = viewRegistry().newUIView(route.path);
    screen->startWith(std::any{info});
    return screen;
  }

  static void frames(int count) {
    for (int frame = 0; frame < count; ++frame) director().advance(1.0 / 60);
  }

  static std::string points(ViewBase& screen) { return screen.get<Text>("Text_score").text(); }
};

TEST_F(Results, TheWinCountsAfterItsEntranceAndATouchDoesNotHurryIt) {
  // The points run within a hundred: 220 shows as 20/100 and 250 as 50/100. The count therefore
  // has 30 points to climb.
  const auto win = open(QUALIFYING_WIN_LAYER, {.total_score = 520,
                                               .stage = 2,
                                               .score = 220,
                                               .score_change = 30,
                                               .is_win = 1,
                                               .win_reward_times_daily = 99,
                                               .total_score_after_fight = 550,
                                               .stage_after_fight = 2,
                                               .score_after_fight = 250});
  EXPECT_EQ(win->get<Text>("Text_score_get").text(), "30");
  Text& rewarded = win->get<Text>("Text_award_cnt");
  // 99 rewarded wins stand for a day already past its cap, which turns the figure red and drops
  // its outline.
  EXPECT_EQ(rewarded.style().color, colors::RED) << "past the day's cap";
  EXPECT_EQ(rewarded.style().outline, 0);
  // The touch lands before any frame has passed; if it skipped the entrance, the count could have
  // left 20 five frames later.
  input().tap(win->get("Panel_Bg").worldBox().center());
  frames(5);
  EXPECT_EQ(points(*win), "20/100") << "the entrance still plays";
  // Two more seconds are enough for the entrance to end and the whole count to run.
  frames(120);
  EXPECT_EQ(points(*win), "50/100");
}

TEST_F(Results, TheDrawCountsFromItsFirstFrame) {
  const auto draw = open(QUALIFYING_DRAW_LAYER, {.total_score = 520,
                                                 .stage = 2,
                                                 .score = 220,
                                                 .score_change = -10,
                                                 .is_win = 2,
                                                 .total_score_after_fight = 510,
                                                 .stage_after_fight = 2,
                                                 .score_after_fight = 210});
  // A loss of points keeps its minus sign, while the win's 30 above is written without a plus.
  EXPECT_EQ(draw->get<Text>("Text_score_get").text(), "-10");
  frames(4);
  // 220 has fallen to 218 on its way to 210. A draw that waited for an entrance, as the win does,
  // would still read 20/100.
  EXPECT_EQ(points(*draw), "18/100") << "two points down in four frames";
}

TEST_F(Results, EachScreensStatisticsButtonOpensTheMatchsStatistics) {
  for (const Route<OverInfoVO>* route : {&QUALIFYING_WIN_LAYER, &QUALIFYING_LOSE_LAYER, &QUALIFYING_DRAW_LAYER}) {
    // The record of opened views is emptied for each route, so the count of 1 below belongs to
    // this screen alone.
    opened.clear();
    // The totals before and after are equal, so no points or stage change plays; the outcome is
    // left at its default, as the route alone picks the screen.
    const auto screen =
        open(*route, {.total_score = 300, .stage = 2, .total_score_after_fight = 300, .stage_after_fight = 2});
    // The tap goes to a position and not to the button itself, so the box is read only after 1.5
    // seconds of play.
    frames(90);
    input().tap(screen->get("Button_stat").worldBox().center());
    EXPECT_EQ(openedWith(FIGHT_STAT_LAYER).size(), 1) << route->path;
    // Closed before the next round, so that the next tap meets only its own screen.
    screen->close();
  }
}

}  // namespace
}  // namespace tarvo::qualifying
