#include "views/qualifying/stage_view.h"

#include "engine/director.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/qualifying/stages.h"
#include "tests/support/engine/stage.h"
#include "ui/view.h"

namespace tarvo::qualifying {
namespace {

// The stage block as a ranked result lays it out.
class StageBlock final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/PvpDraw.csb"};
  void startView() override {}
};

class StageDisplayTest : public test::StageTest {
 protected:
  StageBlock& block_ = scene().add<StageBlock>();
  StageDisplay stage_{block_};

  std::string star(int sprite) { return block_.get<Image>(fmt::format("sprite_star{}", sprite)).imagePath(); }
  std::string badge() { return block_.get<Image>("Node_battleicon").imagePath(); }
  std::string name() { return block_.get<Text>("Text_grade_name").text(); }
  static std::string frame(StarFrame frame) { return std::string(starPicture(frame)); }
};

// A stage crossed keeps the old stage in view, its top star lit, until the badge's change reaches its height.
TEST_F(StageDisplayTest, TheOldStageStaysUntilTheNewBadgeShows) {
  stage_.show(2, 299);
  EXPECT_FALSE(block_.get("sprite_star1").isVisible());
  EXPECT_EQ(star(4), frame(StarFrame::EMPTY));
  bool shown_new = false;
  bool ended = false;
  stage_.gainStar(0, [&] {
    stage_.changeStage(2, 3, [&] {
      shown_new = true;
      stage_.show(3, 0);
    });
  });
  EXPECT_EQ(star(4), frame(StarFrame::EMPTY));  // lit once its flare ends
  director().advance(0.5);
  EXPECT_EQ(star(4), frame(StarFrame::LIT));
  EXPECT_EQ(name(), stageName(2));
  director().advance(0.4);
  EXPECT_FALSE(shown_new);
  EXPECT_EQ(badge(), stageBadge(2));
  director().advance(0.5);
  EXPECT_TRUE(shown_new);
  EXPECT_EQ(name(), stageName(3));
  EXPECT_EQ(badge(), stageBadge(3));
  EXPECT_EQ(star(4), frame(StarFrame::EMPTY));
  stage_.changeStage(3, 4, {}, [&] { ended = true; });
  director().advance(2);
  EXPECT_TRUE(ended);
  EXPECT_EQ(badge(), stageBadge(4));
}

// A falling count puts its star out at once; a star lit twice goes back to lit.
TEST_F(StageDisplayTest, AStarGoesOutWhereTheCountLeftIt) {
  stage_.show(2, 250);
  EXPECT_EQ(star(3), frame(StarFrame::LIT));
  stage_.loseStar(199);
  EXPECT_EQ(star(3), frame(StarFrame::EMPTY));
  stage_.show(8, 600);
  EXPECT_EQ(star(1), frame(StarFrame::TWICE));
  stage_.loseStar(599);
  EXPECT_EQ(star(1), frame(StarFrame::LIT));
  EXPECT_EQ(star(2), frame(StarFrame::LIT));
}

// Effects that are stopped do not finish their work.
TEST_F(StageDisplayTest, StoppedEffectsLeaveTheStarsAsTheyAre) {
  stage_.show(5, 0);
  stage_.gainStar(100);
  stage_.stopEffects();
  director().advance(1);
  EXPECT_EQ(star(1), frame(StarFrame::EMPTY));
  stage_.gainStar(100);
  director().advance(1);
  EXPECT_EQ(star(1), frame(StarFrame::LIT));
}

}  // namespace
}  // namespace tarvo::qualifying
