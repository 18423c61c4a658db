// The small card slot and the victory screen's steps.
#include "config/art_constants.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/director.h"
#include "engine/input.h"
#include "tests/support/engine/stage.h"
#include "views/map/challenge_win_layer.h"
#include "views/rank_list/rank_card_cell.h"

namespace tarvo {
namespace {

// The gradation cases need a hero of each kind, because this one's frames come from
// QUALITY_2_FRAME_RARE and the plain one's from QUALITY_2_FRAME.
constexpr int RARE_HERO = 3;  // of unit quality 4
constexpr int PLAIN_HERO = 1;
constexpr int SPELL = 1001;

class DeckViewsTest : public test::StageTest, public Owner {
 protected:
  // The name must belong to an Image of the view, since the pointer is used without a check.
  static std::string picture(const ViewBase& view, std::string_view name) {
    return view.tryGet<Image>(name)->imagePath();
  }
  // Answers how many of the four flags are visible, not which: Rune_Star1 and Rune_Star2 together
  // give 2.
  static int shownFlags(const ViewBase& view) {
    int shown = 0;
    for (int flag = 1; flag <= 4; ++flag) shown += view.tryGet(fmt::format("Rune_Star{}", flag))->isVisible() ? 1 : 0;
    return shown;
  }
};

TEST_F(DeckViewsTest, ASlotsFrameFollowsTheHerosGradationAndASpellsOwnQuality) {
  struct Case {
    int id;
    int step;
    std::string_view frame;
    int flags;
  };
  // Steps 0, 5 and 11 take their flags or frame from EXCLUSIVE_2_QUALITY. Step 12 keeps the frame
  // at index 4 without flags, and step -1 falls back to index 0.
  const Case cases[] = {
      {PLAIN_HERO, 0, QUALITY_2_FRAME[static_cast<std::size_t>(EXCLUSIVE_2_QUALITY[0].quality)], 0},
      {PLAIN_HERO, 5, QUALITY_2_FRAME[2], EXCLUSIVE_2_QUALITY[5].sub_quality},
      {PLAIN_HERO, 11, QUALITY_2_FRAME[4], EXCLUSIVE_2_QUALITY[11].sub_quality},
      {PLAIN_HERO, 12, QUALITY_2_FRAME[4], 0},
      {PLAIN_HERO, -1, QUALITY_2_FRAME[0], 0},
      {RARE_HERO, 11, QUALITY_2_FRAME_RARE[4], EXCLUSIVE_2_QUALITY[11].sub_quality},
  };
  // One cell serves all the cases in turn, so setData must also clear what the case before it
  // showed.
  auto& cell = scene().add<rank_list::RankCardCell>();
  for (const Case& each : cases) {
    SCOPED_TRACE(fmt::format("card {} at step {}", each.id, each.step));
    cell.setData(each.id, 3, 20, 1, each.step);
    EXPECT_EQ(picture(cell, "Spr_Frame"), each.frame);
    EXPECT_EQ(shownFlags(cell), each.flags);
    EXPECT_EQ(cell.get<Text>("Text_Lv").text(), "Lv.20");
  }

  // A spell's quality is two lookups away: its magic row names a unit_id, and that unit's row
  // holds the quality.
  const UnitInfoRow& spell =
      *configReader().read(UNIT_INFO_CONFIG, configReader().read(MAGIC_DATA_CONFIG, SPELL)->unit_id);
  // A step of 9 is passed on purpose: a spell must ignore it, showing no flags and the frame of
  // its own quality.
  cell.setData(SPELL, 3, 2, 1, 9);
  EXPECT_EQ(picture(cell, "Spr_Frame"), QUALITY_2_FRAME[static_cast<std::size_t>(spell.quality)]);
  EXPECT_EQ(shownFlags(cell), 0);
  EXPECT_FALSE(cell.get("Image_star").isVisible());
}

TEST_F(DeckViewsTest, ASlotWithoutACardIsBlank) {
  auto& cell = scene().add<rank_list::RankCardCell>();
  for (const std::optional<int> id : {std::optional<int>(), std::optional<int>(0), std::optional<int>(-3)}) {
    // Filling the slot with a hero first makes each empty id clear a card that is really shown.
    // Without it, the later ids would meet a cell that is blank already.
    cell.setData(PLAIN_HERO);
    cell.setData(id);
    EXPECT_FALSE(cell.get("Node_main").isVisible());
    EXPECT_TRUE(cell.get("Spr_Blank").isVisible());
    EXPECT_FALSE(cell.id());
  }
}

TEST_F(DeckViewsTest, TheHealthBarPushesTheLevelAside) {
  auto& cell = scene().add<rank_list::RankCardCell>();
  cell.setData(PLAIN_HERO, 1, 5);
  const Vec2 before = cell.get("Text_Lv").position();
  // The second call meets a bar that is already up. The level's place is compared only after both,
  // and a shift of any size passes.
  cell.showHpBar(40);
  cell.showHpBar(60);
  EXPECT_NE(cell.get("Text_Lv").position(), before);
  cell.hideHpBar();
  cell.showEnergyBar(30);
  cell.hideEnergyBar();
}

class ChallengeWinTest : public DeckViewsTest {
 protected:
  // The local pointer ends here, so the returned reference holds only while something else owns
  // the layer.
  map::ChallengeWinLayer& open(ChallengeWinArgs args) {
    auto layer = makeView<map::ChallengeWinLayer>({});
    layer->startView(args);
    return *layer;
  }
  static std::string exp(map::ChallengeWinLayer& layer) { return layer.get<Text>("Text_Exp").text(); }
  static bool confirmShown(map::ChallengeWinLayer& layer) { return layer.get("Button_Confirm").isVisible(); }
  // Steps frames of a sixtieth until the condition holds; answers how many it took.
  static int framesUntil(const std::function<bool()>& condition, int most = 600) {
    int frames = 0;
    // The condition is tested before each step, so one that already holds answers 0. If it never
    // holds, the answer is the limit itself, with no failure raised.
    while (!condition() && frames < most) {
      director().step(1.0 / 60);
      ++frames;
    }
    return frames;
  }
  static void tap(Node& node) { input().tap(node.worldBox().center()); }
};

TEST_F(ChallengeWinTest, TheExperienceCountsUpByANineteenthOrHalfAPointAFrame) {
  struct Case {
    int exp;
    int frames;
  };
  // The larger step wins: 5 / 19 is under half a point, so 5 points take 10 frames at 0.5, while
  // 190 go by 10 a frame in 19.
  for (const Case each : {Case{5, 10}, Case{190, 19}, Case{0, 0}}) {
    SCOPED_TRACE(each.exp);
    auto& layer = open({.player_exp = each.exp});
    // This first wait covers the opening, so the next one measures the count alone. Confirm is
    // watched too, in case it shows before frame 40.
    framesUntil([&] { return layer.timeline().currentFrame() >= 40 || confirmShown(layer); });
    const int counted = framesUntil([&] { return confirmShown(layer); });
    EXPECT_EQ(exp(layer), fmt::format("Player experience +{}", each.exp));
    EXPECT_NEAR(counted, each.frames, 1);
    layer.removeFromParent();
  }
}

TEST_F(ChallengeWinTest, ATouchSkipsToTheEndAndConfirmThenLeaves) {
  auto& layer = open({.player_exp = 400});
  // A condition that never holds makes this a plain wait of 45 frames, three quarters of a second.
  framesUntil([] { return false; }, 45);
  ASSERT_FALSE(confirmShown(layer));
  input().tap({20, 20});  // the shade, beside the panels
  // No frame is stepped after the touch, so the skip has to finish the count within the touch
  // itself.
  EXPECT_TRUE(confirmShown(layer));
  EXPECT_EQ(exp(layer), "Player experience +400");
  tap(layer.get("Button_Confirm"));
  director().step(1.0 / 60);
  EXPECT_FALSE(layer.parent());
}

}  // namespace
}  // namespace tarvo
