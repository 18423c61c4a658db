/*
 * Checks the two boards of a match of up to three battles: the score board, which marks every slot
 * for both sides, and the report, which names the winners and closes by itself. The tests add a
 * board to the stage's scene, give it results in order of play, true for a win of the player, and
 * read its nodes back by name.
 */
#include "engine/director.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "tests/support/engine/stage.h"
#include "views/fight/master_arena_fight_scene.h"

namespace tarvo::fight {
namespace {

class BestOfThreeTest : public test::StageTest {
 protected:
  // Slots count from 1, so Player and 2 read the image of Player_fight2.
  static std::string markOf(ScoreBoard& board, std::string_view side, int slot) {
    return board.get<Image>(fmt::format("{}_fight{}", side, slot)).imagePath();
  }
  static MatchReportArgs report(std::vector<bool> results) {
    return {.match_result = std::move(results),
            .player_desc = {.uid = 1, .nick = "Aldric", .image = 1},
            .enemy_desc = {.uid = 2, .nick = "Morwen", .image = 2}};
  }
};

TEST_F(BestOfThreeTest, EachSlotMarksTheMatchFromItsOwnSide) {
  auto& board = scene().add<ScoreBoard>();
  for (int slot = 1; slot <= ScoreBoard::SLOTS; ++slot) {
    EXPECT_EQ(markOf(board, "Player", slot), scoreMark(std::nullopt, true));
    EXPECT_EQ(markOf(board, "Enemy", slot), scoreMark(std::nullopt, false));
  }
  // Each result sets two images, the enemy's being the reverse of the player's. The third slot has
  // no result and shows the same mark on both sides.
  board.setResults({true, false});
  EXPECT_THAT(markOf(board, "Player", 1), testing::EndsWith("s_fight_ma_2.png"));
  EXPECT_THAT(markOf(board, "Enemy", 1), testing::EndsWith("s_fight_ma_1.png"));
  EXPECT_THAT(markOf(board, "Player", 2), testing::EndsWith("s_fight_ma_1.png"));
  EXPECT_THAT(markOf(board, "Enemy", 2), testing::EndsWith("s_fight_ma_2.png"));
  EXPECT_THAT(markOf(board, "Player", 3), testing::EndsWith("s_fight_ma_3.png"));
  EXPECT_THAT(markOf(board, "Enemy", 3), testing::EndsWith("s_fight_ma_3.png"));
}

TEST_F(BestOfThreeTest, TheReportNamesEachWinnerAndClosesAfterItsCount) {
  auto& board = scene().add<MatchReportBoard>();
  // Watches the board without keeping it alive; once it has closed, only this pointer may be used,
  // no longer the reference.
  const std::weak_ptr<Node> shown = board.shared_from_this();
  board.startView(report({false}));
  EXPECT_FALSE(board.get("Hero_unknown1").isVisible());
  EXPECT_EQ(board.get<Text>("Winner_nick1").text(), "Morwen");
  EXPECT_TRUE(board.get("Hero_unknown2").isVisible());
  EXPECT_FALSE(board.get("Winner_nick2").isVisible());
  EXPECT_TRUE(board.get("Hero_unknown3").isVisible());

  // The extra 0.05 seconds keep each reading just past a change of the count rather than on it.
  director().advance(1.05);
  EXPECT_EQ(board.get<Text>("Count_down_timer").text(), "2");
  director().advance(1);
  EXPECT_EQ(board.get<Text>("Count_down_timer").text(), "1");
  director().advance(1);
  director().advance(0.1);
  EXPECT_TRUE(shown.expired());
}

TEST_F(BestOfThreeTest, ASecondResultFillsTwoSlots) {
  auto& board = scene().add<MatchReportBoard>();
  board.startView(report({true, false}));
  EXPECT_EQ(board.get<Text>("Winner_nick1").text(), "Aldric");
  EXPECT_EQ(board.get<Text>("Winner_nick2").text(), "Morwen");
  EXPECT_TRUE(board.get("Hero_unknown3").isVisible());
}

}  // namespace
}  // namespace tarvo::fight
