/*
 * Checks the texts the client shows: keyed texts, layout texts from a CSV file, time spans and
 * calendar dates. Tests that need their own texts write files under the writable path, put that
 * folder in front of the other roots and then look the texts up. A reload reads the files again,
 * while a table handed out earlier keeps its contents.
 */
#include "base/calendar.h"
#include "base/log.h"
#include "base/resources.h"
#include "config/client_localize.h"
#include "config/constant_texts.h"
#include "config/layout_texts.h"
#include "config/time_text.h"

namespace tarvo::utils {
namespace {

TEST(ClientTexts, AMissingKeyIsLoggedAndNamedInPlace) {
  // Shows that 7 is a present key, so the failure for 8 concerns that number and not the prefix.
  // The capture must exist before the failing lookup to receive its error.
  EXPECT_TRUE(hasText("WEEK_DAY_7"));
  const LogCapture log;
  EXPECT_EQ(trNumbered("WEEK_DAY_", 8), "WEEK_DAY_8 not found in ClientLocalize");
  EXPECT_EQ(log.errors().size(), 1u);
}

// A gradation's word is drawn in its colour, so the word is that colour's name: "Blue" written in sea green, or
// "Orange" in gold, told the player two things at once.
TEST(ClientTexts, EachGradationsWordNamesTheColourItIsDrawnIn) {
  const std::pair<std::string_view, Color> named[]{{"White", {255, 255, 255}},
                                                   {"Green", {0, 255, 0}},
                                                   {"Cyan", {0, 255, 204}},
                                                   {"Purple", {234, 0, 255}},
                                                   {"Gold", {255, 198, 0}}};
  for (int gradation = 0; gradation <= 14; ++gradation) {
    const std::optional<GradationColor> grade = gradationColor(gradation);
    ASSERT_TRUE(grade) << gradation;
    // Searches by colour instead of by name, so a shade missing from the list fails even when its
    // word is right.
    const auto colour = std::ranges::find(named, grade->color, &std::pair<std::string_view, Color>::second);
    ASSERT_NE(colour, std::end(named)) << gradation;
    // Compares the word before the first space. Without a space, find gives npos and substr keeps
    // the whole name.
    EXPECT_EQ(grade->name.substr(0, grade->name.find(' ')), colour->first) << gradation;
  }
}

TEST(LayoutTexts, KeepEveryCommaAndTheLastRowWins) {
  const Path root = resources().writablePath();
  // The input mixes both kinds of line ending, a blank line, a repeated node, encoded characters
  // and a row with a layout alone. Only the first two commas separate fields, so the text "One,,
  // two," keeps its own.
  ASSERT_TRUE(writeFileAtomic(
      root / "lang/lang.csv",
      "layout,node,text\r\n\r\nA.csb,Title,Old\nA.csb,Title,One,, two,\nA.csb,Body,a&#xA;&gt;b\nB.csb"));
  resources().addRootInFront(root);
  EXPECT_EQ(layoutTexts("A.csb"), (LayoutTexts{{"Title", "One,, two,"}, {"Body", "a\n>b"}}));
  EXPECT_TRUE(layoutTexts("B.csb").empty());
}

TEST(ClientTexts, AreReadAfreshOnRequestAndWhatWasHandedOutStays) {
  const Path root = resources().writablePath();
  ASSERT_TRUE(writeFileAtomic(root / "lang/lang.csv", "layout,node,text\nA.csb,Title,Old\n"));
  resources().addRootInFront(root);
  // Held by reference across the reload on purpose: the old table must stay alive and unchanged
  // for whoever still uses it.
  const LayoutTexts& before = layoutTexts("A.csb");
  // The key is looked up before its file exists, so finding it later shows that the reload took
  // effect.
  EXPECT_FALSE(hasText("LATE_KEY"));

  ASSERT_TRUE(writeFileAtomic(root / "texts/late.json", R"({"LATE_KEY": "Late"})"));
  ASSERT_TRUE(writeFileAtomic(root / "lang/lang.csv", "layout,node,text\nA.csb,Title,New\n"));
  reloadClientTexts();
  EXPECT_EQ(tr("LATE_KEY"), "Late");
  EXPECT_EQ(layoutTexts("A.csb").at("Title"), "New");
  EXPECT_EQ(before.at("Title"), "Old");
}

TEST(TimeText, Spans) {
  // 90061 seconds are 25 hours, 1 minute and 1 second, which some formats split into a day and an
  // hour. The second argument of secondToChTime limits the number of units, so 61 with 1 gives
  // "1m". In a countdown pattern %m is padded like %02m, and a lone percent sign stays.
  const std::pair<std::string, const char*> cases[] = {
      {secondTotime(90061), "25:01:01"},
      {secondTotime1(3599), "00:59"},
      {secondTotime2(3725), "02m05s"},
      {secondToChTime(86405), "1d0h0m5s"},
      {secondToChTime(86400, 2), "1d0h"},
      {secondToChTime(3600), "1h0m"},
      {secondToChTime(61, 1), "1m"},
      {secondToChTime(0), "0s"},
      {sec2String(59), "Just now"},
      {sec2String(-5), "Just now"},
      {sec2String(3600), "1h ago"},
      {strToDayDesc("0"), "Every day"},
      {strToDayDesc("1_7"), "Mon,Sun"},
      {CountdownText(90061, "%d days %02h:%02m:%02s")(), "1 days 01:01:01"},
      {CountdownText(65, "%02m|%m 5%")(), "01|01 5%"}};
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);

  // The countdown keeps its remaining time between calls, and each call takes off the seconds
  // passed: 10 becomes 6, then 2, then stays at 0 instead of going negative.
  CountdownText countdown = secondToTimeF(10);
  for (const char* expected : {"00:00:06", "00:00:02", "00:00:00", "00:00:00"}) EXPECT_EQ(countdown(4), expected);
}

TEST(Calendar, IsUtcPlusTheOffset) {
  const TimeStamp midsummer_evening = 1782072000;  // 21 June 2026, 20:00 UTC
  // Eight hours on from 20:00 is 04:00 the next day, a Monday. Weekdays count from Sunday as 1,
  // and 22 June is day 151 + 22 = 173 of the year.
  EXPECT_EQ(StampToTimeTableForTimeZone(midsummer_evening, 8 * SECONDS_PER_HOUR),
            (TimeTable{.year = 2026, .month = 6, .day = 22, .hour = 4, .wday = 2, .yday = 173}));
}

}  // namespace
}  // namespace tarvo::utils
