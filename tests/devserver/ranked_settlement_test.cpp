#include "devserver/ranked_settlement.h"

#include <gtest/gtest.h>

#include "battle/record/record_text.h"

namespace tarvo::devserver {
namespace {

constexpr Uid ATTACKER = 1001;
constexpr Uid DEFENDER = 1002;

// A report of the end at that tick, for that winner.
EndReport endAt(int ticks, Uid winner, bool surrender = false) {
  RecordData record{.record_id = 1};
  record.stopRecord(ticks);
  return {.winner = winner, .surrender = surrender, .record = packRecord(record)};
}

// A side that reports a win at once, while the other still plays, gains nothing by it: a lone report is believed only
// once the other side's fight link has been gone for the wait.
TEST(Settlement, ALoneReportWaitsForTheOtherSidesLinkToHaveBeenGoneForTheWait) {
  Settlement settlement({ATTACKER, DEFENDER}, false);
  ASSERT_TRUE(settlement.report(ATTACKER, endAt(40, ATTACKER), 41));
  bool defender_linked = true;
  const auto linked = [&](Uid uid) { return uid == ATTACKER || defender_linked; };
  for (int second = 0; second < 600; ++second) settlement.pass(1, linked);
  EXPECT_FALSE(settlement.due());
  defender_linked = false;
  settlement.pass(Settlement::ABSENCE_WAIT - 1, linked);
  EXPECT_FALSE(settlement.due());
  defender_linked = true;  // back for a moment: the wait starts again
  settlement.pass(1, linked);
  defender_linked = false;
  settlement.pass(Settlement::ABSENCE_WAIT - 1, linked);
  EXPECT_FALSE(settlement.due());
  settlement.pass(1, linked);
  ASSERT_TRUE(settlement.due());
  EXPECT_EQ(settlement.outcome().winner, ATTACKER);
}

TEST(Settlement, AReportOfAnEndThatTheFramesHadNotReachedIsNotTaken) {
  Settlement settlement({ATTACKER, DEFENDER}, false);
  EXPECT_FALSE(settlement.report(ATTACKER, endAt(1200, ATTACKER), 40));
  EXPECT_FALSE(settlement.report(ATTACKER, {.winner = ATTACKER, .record = "not a record"}, 40));
  EXPECT_FALSE(settlement.reported());
  EXPECT_TRUE(settlement.report(DEFENDER, endAt(1200, ATTACKER), 1200));
  EXPECT_TRUE(settlement.report(ATTACKER, {.winner = DEFENDER, .surrender = true}, 40));  // giving up, at any time
}

TEST(Settlement, TwoReportsSettleAtOnceForTheWinnerTheyAgreeOnAndADrawWhenTheyDiffer) {
  struct Case {
    Uid attacker_says;
    Uid defender_says;
    bool defender_gives_up;
    Outcome outcome;
  };
  for (const Case& each :
       {Case{ATTACKER, ATTACKER, false, {ATTACKER, false}}, Case{ATTACKER, DEFENDER, false, {0, false}},
        Case{0, 0, false, {0, false}}, Case{DEFENDER, ATTACKER, true, {ATTACKER, true}}}) {
    Settlement settlement({ATTACKER, DEFENDER}, false);
    ASSERT_TRUE(settlement.report(ATTACKER, endAt(400, each.attacker_says), 400));
    EXPECT_FALSE(settlement.due());
    ASSERT_TRUE(settlement.report(DEFENDER, endAt(400, each.defender_says, each.defender_gives_up), 400));
    ASSERT_TRUE(settlement.due());
    EXPECT_EQ(settlement.outcome().winner, each.outcome.winner);
    EXPECT_EQ(settlement.outcome().surrender, each.outcome.surrender);
  }
}

TEST(Settlement, ASurrenderOrAReportAgainstARobotSettlesAlone) {
  Settlement gave_up({ATTACKER, DEFENDER}, false);
  ASSERT_TRUE(gave_up.report(DEFENDER, {.winner = ATTACKER, .surrender = true}, 10));
  EXPECT_TRUE(gave_up.due());
  EXPECT_EQ(gave_up.outcome().winner, ATTACKER);

  Settlement robot({ATTACKER, 7}, true);
  ASSERT_TRUE(robot.report(ATTACKER, endAt(300, ATTACKER), 300));
  EXPECT_TRUE(robot.due());
}

}  // namespace
}  // namespace tarvo::devserver
