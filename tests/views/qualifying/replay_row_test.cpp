/*
 * Checks how one side of a replay's row is filled from plain data: the frame that each card gets,
 * the eight slots of the deck, and the rank. A bare view supplies the row's layout and fills in
 * nothing itself, so what the tests read there was set by showReplaySide or stands in the layout.
 * The frame's rule is first checked alone through replayCardQuality, then through the cells of a
 * filled row.
 */
#include "views/qualifying/replay_row.h"

#include "config/config_reader.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "tests/support/engine/stage.h"
#include "ui/view.h"

namespace tarvo::qualifying {
namespace {

class Row final : public View<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "rank_arena/QualifyingReplayCell.csb"};
  void startView() override {}
};

class ReplayRowTest : public test::StageTest {
 protected:
  Row& row_ = scene().add<Row>();

  // Sides count from 1 and slots from 0. The cast is unchecked, so call this only after
  // showReplaySide has filled that side's deck.
  QualifyingReplayHero& cell(int side, int slot) {
    return static_cast<QualifyingReplayHero&>(*row_.get(fmt::format("Panel_deck_{}", side)).children().at(slot));
  }
};

TEST_F(ReplayRowTest, AHeroIsFramedByItsGradationAndAMagicCardByItsUnit) {
  // Zero and -1 both give the plain look. Above them a step maps to a quality and a place within
  // it: 5 is quality 2, place 2, and 11 is quality 4, place 1. Step 12 is the rare quality, with
  // its place back at 0.
  const std::vector<std::pair<int, GradationQuality>> steps{{0, {0, 0}}, {-1, {0, 0}}, {1, {1, 0}},
                                                            {5, {2, 2}}, {11, {4, 1}}, {12, {RARE_QUALITY, 0}}};
  for (const auto& [step, look] : steps) {
    const GradationQuality got = replayCardQuality({.unit_id = 1, .step = step});
    EXPECT_EQ(got.quality, look.quality) << step;
    EXPECT_EQ(got.sub_quality, look.sub_quality) << step;
  }
  const MagicDataRow& magic = *configReader().read(MAGIC_DATA_CONFIG, 1001);
  // Step 7 must not count for a magic card: the quality is that of the unit its row names, and the
  // place stays 0.
  const GradationQuality spell = replayCardQuality({.unit_id = 1001, .step = 7});
  EXPECT_EQ(spell.quality, configReader().read(UNIT_INFO_CONFIG, magic.unit_id)->quality);
  EXPECT_EQ(spell.sub_quality, 0);
}

// Eight slots, the empty ones showing only their background; a lord has the lord's frame and no cost; a drafting side
// shows no rank.
TEST_F(ReplayRowTest, EightSlotsTheLordWithoutCostAndNoRankInDrafting) {
  ReplayRowSide side{.uid = 7, .name = "Rowan", .server_id = 3, .rank = 0, .stage = 5};
  // Each pair is a card's id and step: a lord, three heroes and a magic card. Five cards leave
  // slots 5 to 7 empty.
  side.cards = {{514, 0}, {1, 3}, {4, 0}, {10, 12}, {1001, 0}};
  // The last argument equals the side's uid here, and the flag shows; the second call passes 8 for
  // uid 7, and it does not.
  showReplaySide(row_, 1, side, 7);
  EXPECT_EQ(row_.get<Text>("Text_name1").text(), "Rowan S.3");
  EXPECT_TRUE(row_.get("sprite_flag1").isVisible());
  EXPECT_TRUE(row_.get("Text_rank_1").isVisible());
  // Rank 0 is a rank that is present, so its text shows, but not as a bare 0.
  EXPECT_NE(row_.get<Text>("Text_rank_1").text(), "0");
  ASSERT_EQ(row_.get("Panel_deck_1").children().size(), 8U);
  EXPECT_FALSE(cell(1, 0).get("Text_Cost").isVisible());
  EXPECT_EQ(cell(1, 0).get<Image>("Spr_Frame").imagePath(), "s_common2_laird_frame.png");
  EXPECT_DOUBLE_EQ(cell(1, 0).get("Spr_Frame").scale(), 1.15);
  EXPECT_TRUE(cell(1, 1).get("Text_Cost").isVisible());
  EXPECT_EQ(cell(1, 3).quality(), RARE_QUALITY);
  EXPECT_TRUE(cell(1, 4).isMagic());
  for (int slot = 5; slot < 8; ++slot) {
    EXPECT_FALSE(cell(1, slot).get("Spr_Icon").isVisible()) << slot;
    EXPECT_TRUE(cell(1, slot).get("Spr_FrameBg").isVisible()) << slot;
  }

  // A drafting side is one with no rank at all, unlike the rank 0 above.
  side.rank.reset();
  showReplaySide(row_, 2, side, 8);
  EXPECT_FALSE(row_.get("sprite_flag2").isVisible());
  EXPECT_FALSE(row_.get("Text_rank_2").isVisible());
  EXPECT_FALSE(row_.get("Label_rank_2").isVisible());
  EXPECT_FALSE(row_.get("rank_battle_icon2").isVisible());
}

}  // namespace
}  // namespace tarvo::qualifying
