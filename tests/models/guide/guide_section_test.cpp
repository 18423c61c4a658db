/*
 * Walks guide sections through their steps without any views, then checks how the guide's progress
 * is packed into saved numbers. Sections are built from small hand-made rows and moved with
 * nextGuide(), rollbackPve() or makeUp(), after which the step reached is compared by its uiid.
 * The fixture's player matters only where a step's condition asks about idle cards.
 */
#include "models/guide/guide_section.h"

#include <gtest/gtest.h>

#include "config/config_reader.h"
#include "models/guide/newbie_guide.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

// The steps share their id and guidetype, so a test can tell them apart only by uiid, condition
// and finish.
GuideStep step(std::string uiid, std::string next_condition = "", int finish = 0) {
  return {
      .id = 7, .uiid = std::move(uiid), .guidetype = 2, .finish = finish, .next_condition = std::move(next_condition)};
}

// A section that has run past its last step has no current guide, which is shown as "end".
std::string current(const GuideSection& section) { return section.getCurGuide() ? section.getCurGuide()->uiid : "end"; }

// The test player owns no card outside the deck, so "no_idle_card" holds.
class Sections : public test::PlayerTest {};

// A's condition holds too, yet the section starts on A, since building it tests no condition. The
// first advance lands on B, whose skip(2) counts from B itself and leads past C to D. E stays
// because an unknown condition never counts as met.
TEST_F(Sections, ConditionsSkipFromTheirOwnRowOnlyWhenReachedByAnAdvance) {
  GuideSection section({step("A", "no_idle_card:skip(1)"), step("B", "no_idle_card:skip(2)"), step("C"), step("D"),
                        step("E", "unknown:skip(1)"), step("F")});
  EXPECT_EQ(current(section), "A");
  section.nextGuide();
  EXPECT_EQ(current(section), "D");
  section.nextGuide();
  EXPECT_EQ(current(section), "E");
  section.nextGuide();
  EXPECT_EQ(current(section), "F");
}

TEST_F(Sections, IdleCardsStopTheSkip) {
  // The card must be granted before login(), which brings it to the client. With an idle card the
  // condition on B fails and the section stops there.
  grant("card 9");
  login();
  GuideSection section({step("A"), step("B", "no_idle_card:skip(1)"), step("C")});
  section.nextGuide();
  EXPECT_EQ(current(section), "B");
}

// Step B carries finish = 1. Saving becomes due on reaching B and stays due on C, while the
// section is active only between leaving its first step and passing its last.
TEST_F(Sections, SavingAndActivity) {
  GuideSection section({step("A"), step("B", "", 1), step("C")});
  EXPECT_FALSE(section.isActiveSection());
  EXPECT_FALSE(section.shouldSave());
  section.nextGuide();
  EXPECT_TRUE(section.isActiveSection());
  EXPECT_TRUE(section.shouldSave());
  section.nextGuide();
  EXPECT_TRUE(section.shouldSave());
  section.nextGuide();
  EXPECT_TRUE(section.isCompleted());
  EXPECT_FALSE(section.isActiveSection());
}

// Three advances lead to the win layer, and the roll back goes to BigMapScene rather than to the
// very first step. A section with no battle in it falls back to its first step.
TEST_F(Sections, ARollBackReturnsToTheFirstStepThatLeadsToTheBattle) {
  GuideSection section(
      {step("HomeScene"), step("BigMapScene"), step("HeroBattleLevelLayer"), step("ChallengeWinLayer")});
  for (int times = 0; times < 3; ++times) section.nextGuide();
  section.rollbackPve();
  EXPECT_EQ(current(section), "BigMapScene");
  GuideSection plain({step("X"), step("Y")});
  plain.nextGuide();
  plain.rollbackPve();
  EXPECT_EQ(current(plain), "X");
}

TEST_F(Sections, TheHomeSceneLeadsInToASectionsFirstView) {
  GuideSection section({step("PubLayer"), step("PubLayer")});
  // Only the home scene gets a step put in front, here one for the pub's button. From the big map
  // the section keeps its two steps.
  section.makeUp("BigMapScene");
  EXPECT_EQ(section.steps().size(), 2u);
  section.makeUp("HomeScene");
  ASSERT_EQ(section.steps().size(), 3u);
  EXPECT_EQ(section.steps().front().nodename, "Button_Pub");
}

TEST_F(Sections, TheSavedValuePacksBothLines) {
  NewbieGuide& guide = newbieGuide();
  EXPECT_TRUE(guide.isNewBier());
  EXPECT_EQ(guide.toBin(), 0);
  guide.fromBin(0);
  EXPECT_TRUE(guide.isNewBier());
  // The main step takes the lowest three digits and the chain step the digits above: 6 + 1000 *
  // 203 = 203006, which splits back into 6 and 203. A value of 0 stands for a new player.
  guide.fromBin(6 + 1000 * 203);
  EXPECT_FALSE(guide.isNewBier());
  EXPECT_EQ(guide.toBin(), 6 + 1000 * 203);
  // The highest bit is set on purpose: the optional sections must come back unchanged from the
  // full 32 bits, without a sign getting in the way.
  guide.fromOptionalBin(0x80000011u);
  EXPECT_EQ(guide.toOptionalBin(), 0x80000011u);
  EXPECT_EQ(rangeOf(132), GuideRange::OPTIONAL);
  EXPECT_EQ(rangeOf(201), GuideRange::CHAIN);
}

}  // namespace
}  // namespace tarvo
