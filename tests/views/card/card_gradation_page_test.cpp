// The gradation page: when the card's gradation can be raised, what the tip names, and each rune's flag.
#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/constant_texts.h"
#include "config/economy_codes.h"
#include "config/table_lookups.h"
#include "config/tables/hero_advance_config.h"
#include "config/tables/rune_step_config.h"
#include "engine/director.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/node_helpers.h"
#include "ui/view_registry.h"
#include "views/card/card_pages.h"
#include "views/card/card_views.h"

namespace tarvo {
namespace {

// Fills the gradation page, and later the rune dialog, with cards built for the purpose, and
// checks the button, the tip and the rune flags that result. The fixture puts the page into a
// running scene and takes the hero's rune ids from the advance table; the cases combine those ids
// with chosen gradations and levels. Cases that depend on step requirements put their rows into
// the config reader before they fill the view, since the flags are read right after.
constexpr int BRAM = 3;
constexpr int GRADATION_MAX = 11;

class CardGradationPageTest : public test::PlayerTest {
 protected:
  CardGradationPageTest() {
    director().runScene(makeNode());
    page_ = card::makeGradationPage();
    runningScene().addChild(page_);
    page_->doLayerSize({730, 388});
    // The key is built from the hero and a step of 1: 100000 + 3 * 100 + 1 = 100301. If the row is
    // absent the ids stay 0, and the assertion that opens each case stops it there.
    const HeroAdvanceRow* row = configReader().read(HERO_ADVANCE_CONFIG, 100000 + BRAM * 100 + 1);
    if (row) rune_ids_ = row->rune_id;
  }

  // The card with three runes (the fourth slot empty) at these gradations and levels.
  CardPtr card(int gradation, std::array<Rune, 3> runes) const {
    const CardPtr made = DeckProxy::makeUnitDataByID(BRAM);
    made->gradation_lv = gradation;
    made->runes.clear();
    // Slot i takes its id from the advance row, and only the gradation and strengthen of the given
    // rune are used. The list was cleared first, so the card ends with exactly four entries.
    for (std::size_t i = 0; i < runes.size(); ++i)
      made->runes.push_back({rune_ids_[i], runes[i].gradation, runes[i].strengthen});
    made->runes.push_back({});
    return made;
  }

  // Slots count from 1 here while rune_ids_ counts from 0, so flag(1) belongs to rune_ids_[0]. The
  // sprite is sought beneath its own slot's node because its name is the same in each slot. The
  // result is null if either node is missing.
  Image* flag(int slot) const {
    Node* place = utils::seekChildByName<Node>(page_.get(), fmt::format("Node_Rune{}", slot));
    return place ? utils::seekChildByName<Image>(place, "Sprite_Flag") : nullptr;
  }

  std::shared_ptr<card::CardPage> page_;
  std::array<int, 4> rune_ids_{};
};

TEST_F(CardGradationPageTest, TheGradationRisesOnlyWhenEveryPresentRuneStandsAboveIt) {
  ASSERT_NE(rune_ids_[0], 0);
  page_->updateLayer(card(0, {Rune{.gradation = 1}, Rune{.gradation = 1}, Rune{.gradation = 2}}), true);
  EXPECT_TRUE(page_->get<Button>("Button_Gradation").isEnabled()) << "the empty fourth slot does not block";
  EXPECT_FALSE(page_->get("Panel_Tips").isVisible());

  // The second rune stands at 1, level with the card and not above it, which is enough to block
  // the rise. The tip then names gradation 2, the card's own plus one.
  page_->updateLayer(card(1, {Rune{.gradation = 2}, Rune{.gradation = 1}, Rune{.gradation = 2}}), true);
  EXPECT_FALSE(page_->get<Button>("Button_Gradation").isEnabled());
  ASSERT_TRUE(page_->get("Panel_Tips").isVisible());
  EXPECT_EQ(page_->get<Text>("Text_Tips").text(), gradationColor(2)->name);

  // Runes at 12 stand above a card at 11, so they would not block it; the button is off because
  // the card is at its top, and no tip shows either.
  const Rune high{.gradation = GRADATION_MAX + 1};
  page_->updateLayer(card(GRADATION_MAX, {high, high, high}), true);
  EXPECT_FALSE(page_->get<Button>("Button_Gradation").isEnabled());
  EXPECT_FALSE(page_->get("Panel_Tips").isVisible());
}

TEST_F(CardGradationPageTest, ARunesFlagSaysWhetherItCanAdvanceOrItsMaterialsCanBeFetched) {
  ASSERT_NE(rune_ids_[0], 0);
  // Slot 1 needs level 5 and nothing else; slot 2 is at the top gradation whatever it holds.
  service<ConfigReader>().put(
      RUNE_STEP_CONFIG,
      RuneStepRow{.id = runeStepKey(rune_ids_[0], 1), .rune_id = rune_ids_[0], .rune_step = 1, .need_rune_lv = 5});
  // The row is keyed by the top gradation itself, so slot 2 has a step row and its hidden flag
  // does not come from a missing one.
  service<ConfigReader>().put(
      RUNE_STEP_CONFIG,
      RuneStepRow{.id = runeStepKey(rune_ids_[1], GRADATION_MAX), .rune_id = rune_ids_[1], .rune_step = GRADATION_MAX});
  page_->updateLayer(card(0, {Rune{.gradation = 1, .strengthen = 2}, Rune{.gradation = GRADATION_MAX}, Rune{}}), true);
  ASSERT_NE(flag(1), nullptr);
  EXPECT_TRUE(flag(1)->isVisible());
  EXPECT_EQ(flag(1)->imagePath(), "s_card_info_16.png") << "short of its level, nothing to fetch";
  EXPECT_FALSE(flag(2)->isVisible());

  // Only the level differs from the fill before: 2 fell short of the 5 needed, 5 meets it exactly,
  // and the picture changes from 16 to 15.
  page_->updateLayer(card(0, {Rune{.gradation = 1, .strengthen = 5}, Rune{.gradation = GRADATION_MAX}, Rune{}}), true);
  EXPECT_EQ(flag(1)->imagePath(), "s_card_info_15.png");
}

// The rune dialog's row flags each rune as the page does; the chosen rune's materials stand centred in their panel.
TEST_F(CardGradationPageTest, TheRuneDialogFlagsItsRowAndCentresTheMaterials) {
  ASSERT_NE(rune_ids_[0], 0);
  // One unit of gold is the only material; the zeros leave the other two places empty, so the
  // dialog has a single material to centre.
  service<ConfigReader>().put(RUNE_STEP_CONFIG, RuneStepRow{.id = runeStepKey(rune_ids_[0], 1),
                                                            .rune_id = rune_ids_[0],
                                                            .rune_step = 1,
                                                            .need_rune_lv = 5,
                                                            .resource_id = {ITEM_ID_GOLD, 0, 0},
                                                            .resource_num = {1, 0, 0}});
  service<ConfigReader>().put(
      RUNE_STEP_CONFIG,
      RuneStepRow{.id = runeStepKey(rune_ids_[1], GRADATION_MAX), .rune_id = rune_ids_[1], .rune_step = GRADATION_MAX});
  card::registerRuneLayer(viewRegistry());
  const std::shared_ptr<ViewBase> dialog = viewRegistry().newUIView(RUNE_LAYER.path);
  dialog->startWith(RuneArgs{
      .idx = 1,
      .unit_data = card(0, {Rune{.gradation = 1, .strengthen = 5}, Rune{.gradation = GRADATION_MAX}, Rune{}})});
  director().advance(1);
  // The same search as flag(), but in the dialog, where the rows are named MenuNode1 and so on.
  const auto row_flag = [&](int slot) {
    Node* place = utils::seekChildByName<Node>(dialog.get(), fmt::format("MenuNode{}", slot));
    return place ? utils::seekChildByName<Image>(place, "Sprite_Flag") : nullptr;
  };
  ASSERT_NE(row_flag(1), nullptr);
  EXPECT_TRUE(row_flag(1)->isVisible());
  EXPECT_EQ(row_flag(1)->imagePath(), "s_card_info_15.png");
  EXPECT_FALSE(row_flag(2)->isVisible()) << "at the top gradation";

  const Node& panel = *utils::seekChildByName<Node>(dialog.get(), "Image_Gradation");
  const Node& material = *utils::seekChildByName<Node>(dialog.get(), "Panel_Material1");
  ASSERT_TRUE(material.isVisible());
  EXPECT_FALSE(utils::seekChildByName<Node>(dialog.get(), "Panel_Material2")->isVisible());
  // World boxes are compared because the positions of the two nodes are each relative to their own
  // parent.
  EXPECT_NEAR(material.worldBox().center().x, panel.worldBox().center().x, 1);
}

}  // namespace
}  // namespace tarvo
