// The layers that show a confirmed upgrade: what they count from and to, the skill a gradation opens, and taps.
#include <gmock/gmock.h>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/table_lookups.h"
#include "config/tables/card_upgrade_config.h"
#include "config/tables/hero_skill_num_config.h"
#include "config/tables/hero_star_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/magic_lv_config.h"
#include "config/tables/skill_data_config.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/text.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/deck/deck_views.h"

namespace tarvo {
namespace {

constexpr double FRAME = 1.0 / 60;
constexpr int BRAM = 3;
constexpr int ARROW_RAIN = 1001;

class UpgradeResultTest : public test::PlayerTest {
 protected:
  // The layers are registered before any test runs because open() finds them by their route's
  // path.
  UpgradeResultTest() {
    director().runScene(makeNode());
    deck::registerUpgradeResultLayers(viewRegistry());
  }

  ViewBase& open(const Route<CardUpArgs>& route, CardUpArgs args) {
    view_ = viewRegistry().newUIView(route.path);
    // The arguments travel in a std::any, which gives its value back only as the exact type
    // stored, so a CardUpArgs itself goes in.
    view_->startWith(std::any{std::move(args)});
    // Advancing by zero gives the director a pass without letting time run, so a test can read the
    // values that the layer counts from.
    director().advance(0);
    return *view_;
  }

  void pass(double seconds) {
    // Time goes by in whole frames: a remainder shorter than a frame still costs a full one, so
    // the wait is never cut short.
    for (double left = seconds; left > 0; left -= FRAME) director().advance(FRAME);
  }

  // Reads from the view opened last, so a test that opens several must read each one before
  // opening the next.
  std::string text(std::string_view name) const { return view_->get<Text>(name).text(); }

  void tapLayer() {
    // The centre is taken in the layer's own coordinates and turned into world ones, which the
    // touches use. Both touches fall on the same point, so they make a tap and not a drag.
    const Vec2 at = view_->get("UI_Layer").toWorld(view_->get("UI_Layer").size().center());
    input().touch(TouchPhase::BEGAN, at);
    input().touch(TouchPhase::ENDED, at);
  }

  // Holding the view here keeps it alive after it leaves its parent, so a test can still ask a
  // closed layer for its parent.
  std::shared_ptr<ViewBase> view_;
};

TEST_F(UpgradeResultTest, AStarUpCountsEveryRowFromTheLastStarsBonusAndTapsSpeedItThenClose) {
  const CardPtr card = DeckProxy::makeUnitDataByID(BRAM);
  // The card handed over already has its new star. The old side therefore belongs to star 0, which
  // has no bonus and reads "+0%", and the new side to the row of star 1.
  card->star = 1;
  const HeroStarRow* first = configReader().read(HERO_STAR_CONFIG, 1);
  ASSERT_NE(first, nullptr);
  ViewBase& layer = open(HERO_STAR_UP_LAYER, {.unit_data = card});
  EXPECT_EQ(text("Text_Hp_Old"), "+0%");
  EXPECT_EQ(text("Text_Dodge_New"), "0%");
  const double normal = layer.timeline().timeSpeed();
  tapLayer();
  tapLayer();
  // The speed is compared with the one read before the taps, so the test does not depend on the
  // layout's own value: two taps together make it four times as fast.
  EXPECT_DOUBLE_EQ(layer.timeline().timeSpeed(), normal * 4);
  pass(12);
  // The table holds hundredths of a percent, so a value of 500 would be shown as "5%". Health and
  // dodge are both expected to end on this one value.
  EXPECT_EQ(text("Text_Hp_New"), fmt::format("{}%", first->value / 100));
  EXPECT_EQ(text("Text_Dodge_New"), fmt::format("{}%", first->value / 100));
  EXPECT_DOUBLE_EQ(layer.timeline().timeSpeed(), normal) << "the light loops at the normal speed";
  ASSERT_TRUE(layer.parent());
  tapLayer();
  // The close is looked for only after a pass of the director, though no time needs to go by.
  director().advance(0);
  EXPECT_FALSE(layer.parent()) << "the first tap after the end closes it";
}

TEST_F(UpgradeResultTest, AGradationShowsTheSkillItOpensAndCountsTheValuesFromTheSnapshot) {
  // The row is used without a check, and the loop also asks for the gradation below, so the table
  // must have rows from 0 to 10.
  const auto skills = [](int gradation) { return configReader().read(HERO_SKILL_NUM_CONFIG, gradation)->skill_num; };
  for (int gradation = 1; gradation <= 10; ++gradation) {
    SCOPED_TRACE(gradation);
    const CardPtr before = DeckProxy::makeUnitDataByID(BRAM);
    before->gradation_lv = gradation - 1;
    UnitDataParam old = UnitDataParam::initFromUnitData(*before);
    // A made-up health of 100 shows that the old value is read from the snapshot and not worked
    // out again from the card.
    old.properties.hp = 100;
    const CardPtr card = UnitData::initializeByLevel(configReader(), BRAM, {.level = 1, .gradation_lv = gradation});
    ASSERT_TRUE(card);
    ViewBase& layer = open(HERO_GRADATION_UP_LAYER, {.unit_data = card, .old = old});
    EXPECT_EQ(text("Text_Hp_Old"), "100");
    // A gradation opens a skill only when its skill count is higher than that of the gradation
    // below; an equal count leaves the panel hidden.
    const bool opens = skills(gradation) > skills(gradation - 1);
    EXPECT_EQ(layer.get("Panel_NewSkill").isVisible(), opens);
    if (opens) {
      // Two entries stand in the list ahead of the counted skills: when the count rises to 1, the
      // skill just opened is at index 2.
      const SkillData& skill = card->skills.skill_list[static_cast<std::size_t>(skills(gradation) + 1)];
      EXPECT_EQ(text("Text_SkillName"), skill.data->name + ": ");
      const Node& icon = layer.get("Skill_Icon");
      // The node's width does not include its scale, so the two are multiplied to get the width on
      // screen.
      EXPECT_NEAR(icon.width() * icon.scale(), layer.get("Image_SkillBg").width(), 0.5) << "the icon fills its frame";
    } else {
      EXPECT_NEAR(layer.get("Panel_text").worldBox().y, layer.get("Panel_NewSkill").worldBox().y, 0.5)
          << "the values take the place of the skill";
    }
    pass(12);
    // The cast drops the fraction, as the shown text must: 1234.9 would read "1234".
    EXPECT_EQ(text("Text_Hp_New"), fmt::format("{}", static_cast<int>(card->baseProperty().hp)));
    layer.removeFromParent();
  }
}

// Every hero's every opened skill: its description stands whole inside the panel at the foot, clear of the values, and
// the panel inside the window, at the flattest shape a player uses as at the common one.
TEST_F(UpgradeResultTest, AnOpenedSkillsDescriptionStandsInsideItsPanelForEveryHero) {
  const auto skills = [](int gradation) { return configReader().read(HERO_SKILL_NUM_CONFIG, gradation)->skill_num; };
  // The first window is about 2.41 times as wide as it is high, the second about 1.78.
  for (const Size window : {Size{1350, 560}, Size{1920, 1080}}) {
    director().setDesignResolution({1200, 720}, fitPolicyFor);
    director().setFrameSize(window);
    // The screen is measured in the director's units and not in window pixels, and only after the
    // frame size is set, since the visible size follows from it.
    const Rect screen{0, 0, director().visibleSize().width, director().visibleSize().height};
    for (const CardUpgradeRow& hero : configReader().rows(CARD_UPGRADE_CONFIG)) {
      for (int gradation = 1; gradation <= 10; ++gradation) {
        // Gradations that open nothing are passed over, because their skill panel is hidden and
        // has no description to measure.
        if (skills(gradation) <= skills(gradation - 1)) continue;
        const CardPtr card =
            UnitData::initializeByLevel(configReader(), hero.hero_id, {.level = 1, .gradation_lv = gradation});
        // A hero for whom no card can be built at this gradation is left out and does not fail the
        // test.
        if (!card) continue;
        SCOPED_TRACE(fmt::format("{} at gradation {}, {}x{}", hero.hero_name, gradation, window.width, window.height));
        const CardPtr before = DeckProxy::makeUnitDataByID(hero.hero_id);
        before->gradation_lv = gradation - 1;
        ViewBase& layer =
            open(HERO_GRADATION_UP_LAYER, {.unit_data = card, .old = UnitDataParam::initFromUnitData(*before)});
        // The boxes are measured after three seconds, once the layer has had time to bring its
        // panels in.
        pass(3);
        const Rect panel = layer.get("Panel_NewSkill").worldBox();
        const Text& description = layer.get<Text>("Text_SkillDesc");
        const Rect shown = description.worldBox();
        // Two opposite corners are enough: if a rectangle holds both, it holds the whole upright
        // box between them.
        EXPECT_TRUE(panel.contains(shown.origin()) && panel.contains({shown.right(), shown.top()}))
            << description.text() << ": " << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height
            << " in " << panel.x << "," << panel.y << " " << panel.width << "x" << panel.height;
        EXPECT_TRUE(screen.contains(panel.origin()) && screen.contains({panel.right(), panel.top()}));
        EXPECT_FALSE(panel.intersects(layer.get("Text_Dodge_New").worldBox())) << "the skill clear of the last value";
        layer.removeFromParent();
      }
    }
  }
}

// Maelis's equipment forges two properties: the third row is left as the layout has it, and no reveal brings it in.
TEST_F(UpgradeResultTest, AForgeRevealsAsManyRowsAsItChangedAndLeavesTheRestAsTheyAre) {
  const CardPtr maelis = DeckProxy::makeUnitDataByID(2, 5);
  maelis->exclusive_lv = 1;
  ViewBase& layer = open(HERO_EXCLUSIVE_UP_LAYER, {.unit_data = maelis});
  pass(8);
  // The second row at full opacity shows that the reveals have run, so the third row's zero is not
  // just a reveal still to come.
  EXPECT_EQ(layer.get("Panel_pro2").opacity(), 255);
  EXPECT_TRUE(layer.get("Panel_pro3").isVisible());
  // The third row counts as visible and is hidden by its opacity alone, so isVisible() cannot tell
  // whether it was revealed.
  EXPECT_EQ(layer.get("Panel_pro3").opacity(), 0);
  EXPECT_EQ(text("Text_newpro3"), "");
}

TEST_F(UpgradeResultTest, AMagicLevelCountsItsValueFromTheLevelBelow) {
  const CardPtr spell = DeckProxy::makeUnitDataByID(ARROW_RAIN, 3);
  // The spell is handed over at level 3, so the old value comes from the row of level 2. Both
  // values are strings and are compared exactly as the table writes them.
  const std::string before = configReader().read(MAGIC_LV_CONFIG, magicLvKey(ARROW_RAIN, 2))->value;
  const std::string after = configReader().read(MAGIC_LV_CONFIG, magicLvKey(ARROW_RAIN, 3))->value;
  const std::string label = configReader().read(MAGIC_DATA_CONFIG, ARROW_RAIN)->description2;
  open(MAGIC_UP_LAYER, {.unit_data = spell});
  EXPECT_THAT(text("Text_Lv_Old"), testing::EndsWith("2"));
  EXPECT_THAT(text("Text_Lv_New"), testing::EndsWith("3"));
  EXPECT_EQ(text("Text_Magic_1"), label + tr("CHARACTER_CHINESE_COLON") + before);
  pass(12);
  // The old line must read the same after the animation as before it; only the second line ends on
  // the new level's value.
  EXPECT_EQ(text("Text_Magic_1"), label + tr("CHARACTER_CHINESE_COLON") + before);
  EXPECT_EQ(text("Text_Magic_2"), label + tr("CHARACTER_CHINESE_COLON") + after);
}

}  // namespace
}  // namespace tarvo
