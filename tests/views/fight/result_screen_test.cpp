/*
 * Drives the shared result screen through a small test view and checks its order: the opening
 * timeline, the numbers rolling one after the other, then the repeating animation. A touch before
 * the end jumps there if the view allows it, and a touch after the end leaves. The view counts
 * both moments so that tests can see that each comes once. Leaving may bring the town's music
 * back, and a separate test covers the order of the experience list.
 */
#include "views/fight/result/result_screen.h"

#include "models/deck/card_data.h"
#include "views/fight/result/result_layers.h"

#include "engine/director.h"
#include "engine/input.h"
#include "frame/sound_manager.h"
#include "platform/audio.h"
#include "tests/support/engine/stage.h"

namespace tarvo::fight {
namespace {

// Two numbers that count up on the plain victory screen's layout.
class CountingResult final : public View<NoArgs, ResultScreen> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fight/result/FightWinLayer.csb", .full_screen = true};

  int shown = 0;
  int left = 0;
  bool skippable = true;
  bool town_music = true;

  // The numbers are registered before playResult sets the screen going. The first starts at 0; the
  // second starts at 100 and carries its own format, so it reads "100 hp" before anything rolls.
  void startView() override {
    addCountUp(get<Text>("Text_cards"), 12);
    addCountUp(get<Text>("Text_damage"), 300, "%d hp", 100);
    playResult({.town_music_on_leave = town_music});
  }

 private:
  bool canSkip() const override { return skippable; }
  void onResultShown() override { ++shown; }
  void leave() override { ++left; }
};

class ResultScreenTest : public test::StageTest {
 protected:
  CountingResult& open(bool town_music = true) {
    auto& view = scene().add<CountingResult>();
    // The flag is set before startView, which reads it when it calls playResult.
    view.town_music = town_music;
    view.startView();
    return view;
  }
  static std::string textOf(CountingResult& view, std::string_view name) { return view.get<Text>(name).text(); }
  static void touchBackground(CountingResult& view) {
    input().tap(view.get("Panel_Bg").worldBox().origin() + Vec2{30, 30});
  }
};

TEST_F(ResultScreenTest, TheCountUpsRollInTurnAfterTheTimeline) {
  CountingResult& view = open();
  EXPECT_EQ(textOf(view, "Text_cards"), "0");
  EXPECT_EQ(textOf(view, "Text_damage"), "100 hp");
  director().advance(0.2);
  EXPECT_EQ(textOf(view, "Text_cards"), "0");  // the timeline still plays
  // At 1.4 seconds the first number is on its way, and at 4.4 both have arrived and the end has
  // been announced once.
  director().advance(1.2);
  EXPECT_NE(textOf(view, "Text_cards"), "0");
  director().advance(3);
  EXPECT_EQ(textOf(view, "Text_cards"), "12");
  EXPECT_EQ(textOf(view, "Text_damage"), "300 hp");
  EXPECT_EQ(view.shown, 1);
  EXPECT_EQ(view.timeline().currentAnimation(), "repeat");
  // With everything shown, the same touch that would have skipped now leaves.
  touchBackground(view);
  EXPECT_EQ(view.left, 1);
}

TEST_F(ResultScreenTest, ATouchSkipsToTheEndUnlessSomethingMustBeSeen) {
  CountingResult& held = open();
  held.skippable = false;
  director().advance(0.1);
  touchBackground(held);
  EXPECT_EQ(held.shown, 0);
  EXPECT_EQ(held.left, 0);
  // The held view is removed so that the next touch reaches the new one.
  held.removeFromParent();

  CountingResult& view = open();
  director().advance(0.1);
  touchBackground(view);
  EXPECT_EQ(view.shown, 1);
  // One touch does one thing: it finishes the show and does not leave as well.
  EXPECT_EQ(view.left, 0);
  EXPECT_EQ(textOf(view, "Text_cards"), "12");
  EXPECT_EQ(textOf(view, "Text_damage"), "300 hp");
  EXPECT_EQ(view.timeline().currentAnimation(), "repeat");
  // After a skip the rolling must not go on underneath: three seconds later the end has still been
  // announced once and the number stands.
  director().advance(3);
  EXPECT_EQ(view.shown, 1);
  EXPECT_EQ(textOf(view, "Text_cards"), "12");
}

// The loss brings the town's music back as it goes; the plain victory leaves the music to the next scene.
TEST_F(ResultScreenTest, LeavingBringsTheTownsMusicBackOnlyWhereTheScreenSaysSo) {
  const auto townMusic = [] {
    return std::ranges::count(audio().playing(), std::string("sound/castle_music.mp3"), &Audio::Voice::path) > 0;
  };
  for (const bool town_music : {true, false}) {
    // Music left over from the pass before would be counted too, so it is stopped first.
    soundManager().stopBgMusic();
    // The view is taken away without a touch, so the music depends on the removal itself and not
    // on leave().
    open(town_music).removeFromParent();
    director().advance(0.1);
    EXPECT_EQ(townMusic(), town_music) << town_music;
  }
}

// A victory lists the MVP's experience first, where a row of five could scroll it out of sight; the rest keep their
// order, and a list without the MVP stands as it came.
TEST(HeroExpList, TheMvpLeadsTheList) {
  const std::vector<CardExpVO> cards = {{.card_id = 1}, {.card_id = 2}, {.card_id = 3}, {.card_id = 4},
                                        {.card_id = 5}, {.card_id = 6}, {.card_id = 7}};
  const auto ids = [](const std::vector<CardExpVO>& list) {
    std::vector<int> out;
    for (const CardExpVO& card : list) out.push_back(card.card_id);
    return out;
  };
  // Card 6 moves to the front and the others close up behind it. An MVP already in front, an id
  // that is not in the list and no MVP at all each leave the order as it was.
  EXPECT_EQ(ids(withMvpFirst(cards, 6)), (std::vector{6, 1, 2, 3, 4, 5, 7}));
  EXPECT_EQ(ids(withMvpFirst(cards, 1)), (std::vector{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(ids(withMvpFirst(cards, 9)), (std::vector{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(ids(withMvpFirst(cards, std::nullopt)), (std::vector{1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace
}  // namespace tarvo::fight
