/*
 * Measures text, breaks it into lines and fits it into label boxes. Break limits are written as
 * sample strings and measured with the same style as the text, so the line cases don't hang on a
 * font's exact metrics. The label cases change box, overflow rule and text in turn on one label,
 * so each step also shows that nothing is left over from the step before.
 */
#include "base/log.h"
#include "engine/label.h"
#include "tests/support/engine/stage.h"

namespace tarvo::test {
namespace {

using TextTest = StageTest;

double widthOf(std::string_view text) { return measureText(text, {}).width; }

TEST_F(TextTest, BreaksLinesWhereAReaderExpects) {
  struct Case {
    // The limit is the measured width of room, not its number of characters.
    std::string_view text, room;
    std::vector<std::string_view> lines;
  };
  const Case cases[] = {
      {"one two  three", "one two", {"one two", "three"}},
      {"a\n\nb\n", "wide enough", {"a", "", "b", ""}},
      {"well-known", "well-kn", {"well-", "known"}},
      {"hit -250", "hit -2", {"hit", "-250"}},
      {"stunned for 1.5 s.", "stunned for 1.5", {"stunned for", "1.5 s."}},
      {"for 2 seconds", "for 2 sec", {"for 2", "seconds"}},
      {"mmmmm", "mm", {"mm", "mm", "m"}},
      {"mm", "i", {"m", "m"}},
      {"你好世界。好", "你好世界", {"你好世", "界。好"}},
      {"bad\xff\xe4", "wide enough", {"bad\xff\xe4"}},
      {"", "a", {""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> lines;
    for (const TextLine& line : breakLines(c.text, {}, widthOf(c.room))) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
  // With false as the last argument a word that does not fit stays whole: next is 0, meaning that
  // nothing was taken.
  EXPECT_EQ(breakLine("word", {}, widthOf("wo"), false).next, 0);
  EXPECT_NEAR(widthOf("你好"), 2 * TextStyle{}.size, 0.01);
}

TEST_F(TextTest, ALabelFitsItsBoxByItsOverflowRule) {
  auto& label = scene().add<Label>("A rather long line of text");
  EXPECT_EQ(label.size(), measureText(label.text(), {}));
  label.setBox({120, 30});
  EXPECT_GT(label.textSize().height, 30);
  for (const Overflow overflow : {Overflow::SHRINK, Overflow::SHRINK_ONE_LINE, Overflow::ELLIPSIS}) {
    label.setOverflow(overflow);
    EXPECT_EQ(label.size(), (Size{120, 30}));
    // The lower limit keeps a rule from passing by making the text needlessly small.
    EXPECT_THAT(label.textSize().width, testing::AllOf(testing::Gt(60), testing::Le(120)));
    EXPECT_LE(label.textSize().height, 30);
  }
  label.setOverflow(Overflow::SHRINK);
  // Shrinking starts from the style's size for each text, so a short text after a long one is back
  // at full size.
  label.setText("Short");
  EXPECT_EQ(label.shownFontSize(), label.style().size);

  // A word too wide for the box is made smaller, not broken.
  label.setBox({widthOf("Recharge") - 4, 60});
  label.setText("Recharge Gifts");
  EXPECT_LT(label.shownFontSize(), label.style().size);
  EXPECT_EQ(label.lineCount(), 2);
}

TEST_F(TextTest, ABadFontIsReportedOnceAndItsTextStillTakesRoom) {
  files_.write("fonts/broken.ttf", "not a font");
  const LogCapture log;
  EXPECT_GT(scene().add<Label>("one", TextStyle{.font = "fonts/broken.ttf"}).width(), 0);
  // Measuring has already met the bad font; drawing meets it again and must not log a second
  // error.
  director().draw();
  EXPECT_THAT(log.errors(), testing::ElementsAre(testing::HasSubstr("broken.ttf")));
}

}  // namespace
}  // namespace tarvo::test
