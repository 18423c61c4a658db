// How the draw scene pays for a draw, and how fast a held finger moves stacks to the forge.
#include <gtest/gtest.h>

#include "views/treasure/treasure_rules.h"

#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/tables/skill_data_config.h"

namespace tarvo::treasure {
namespace {

// The day's limit comes before everything, even a free draw that is ready. The variant compares
// its alternative as well as its value, so a refusal can't pass for a draw.
TEST(DrawChoice, FreeThenTicketsThenDiamondsAndNeverBeyondTheDay) {
  const DrawPrices prices{.ticket_once = 1, .diamond_once = 200, .ticket_five = 5, .diamond_five = 900};
  struct Case {
    bool five;
    DrawPurse purse;
    std::variant<TreasureDraw, DrawRefusal> choice;
  };
  // Prices are met exactly: 200 diamonds pay for one draw and 199 do not. A free draw does not
  // serve for five, and tickets are not topped up with diamonds: 4 tickets with 899 diamonds are
  // refused. Five draws are still granted with one left today.
  const Case cases[] = {
      {false, {.left_today = 3, .free_ready = true, .tickets = 9}, TreasureDraw::FREE},
      {false, {.left_today = 0, .free_ready = true}, DrawRefusal::NONE_LEFT_TODAY},
      {false, {.left_today = 3, .tickets = 1, .diamonds = 5000}, TreasureDraw::ONE_FOR_TICKETS},
      {false, {.left_today = 3, .diamonds = 200}, TreasureDraw::ONE_FOR_DIAMONDS},
      {false, {.left_today = 3, .diamonds = 199}, DrawRefusal::DIAMONDS_SHORT},
      {true, {.left_today = 1, .free_ready = true, .tickets = 4, .diamonds = 900}, TreasureDraw::FIVE_FOR_DIAMONDS},
      {true, {.left_today = 1, .tickets = 5}, TreasureDraw::FIVE_FOR_TICKETS},
      {true, {.left_today = 2, .tickets = 4, .diamonds = 899}, DrawRefusal::DIAMONDS_SHORT},
  };
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(chooseDraw(cases[k].five, cases[k].purse, prices), cases[k].choice);
  }
}

// The pieces of value between the bars fill the #d marks in order, so "6%|9s" gives 6% to the
// first and 9s to the second.
TEST(AdvanceDescription, EachNumberIsFollowedByTheNextLevelsUntilTheTop) {
  constexpr int ID = 9921;
  ConfigReader& config = service<ConfigReader>();
  config.put(SKILL_DATA_CONFIG, {.id = 9930, .description = "Heals #d every #d."});
  config.put(TREASURE_INFO_CONFIG, {.treasure_id = ID, .name = "Bowl", .skill_ult = 9930});
  config.put(TREASURE_LV_CONFIG, {.id = 992101, .treasure_id = ID, .treasure_lv = 1, .value = "6%|9s"});
  config.put(TREASURE_LV_CONFIG, {.id = 992102, .treasure_id = ID, .treasure_lv = 2, .value = "8%|7s"});
  const std::string green = "<#00FF00><outLine 1><outLineColor #025800>";
  // Level 0 has no row of its own, so its numbers read 0 and the brackets hold those of level 1.
  EXPECT_EQ(advanceDescription(*TreasureData::create(ID, 0)),
            "Heals 0(" + green + "6%<!>) every 0(" + green + "9s<!>).");
  EXPECT_EQ(advanceDescription(*TreasureData::create(ID, 1)),
            "Heals 6%(" + green + "8%<!>) every 9s(" + green + "7s<!>).");
  // No row follows level 2, so the brackets and their colour tags are left out.
  EXPECT_EQ(advanceDescription(*TreasureData::create(ID, 2)), "Heals 8% every 7s.");
}

TEST(HoldPace, ASecondThenFasterDownToATwentiethOfOne) {
  HoldPace pace;
  std::vector<int> step_frames;
  for (int frame = 1; frame <= 120; ++frame) {
    if (pace.advance(1.0 / 60)) step_frames.push_back(frame);
  }
  // 1 s, then 0.2, 0.15, 0.1 and 0.05 s, and 0.05 s from then on.
  ASSERT_GE(step_frames.size(), 7U);
  // At 60 frames a second the waits are 60, 12, 9, 6 and 3 frames, then 3 again: 60 + 12 = 72, 72
  // + 9 = 81, 81 + 6 = 87, then 90, 93 and 96. The 120 frames of the loop leave room for all
  // seven.
  EXPECT_EQ(std::vector(step_frames.begin(), step_frames.begin() + 7), (std::vector{60, 72, 81, 87, 90, 93, 96}));
}

}  // namespace
}  // namespace tarvo::treasure
