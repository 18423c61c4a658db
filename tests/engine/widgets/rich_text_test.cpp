/*
 * Parses markup into styled pieces and lays them out as a RichText, alone or inside a Text. The
 * parser cases look at the style or node of the last piece, which carries the effect of the tags
 * before it. The layout cases compare the result with plain measured text, and the link cases send
 * touches through the stage's input and collect the link names that the handler hears.
 */
#include "engine/widgets/rich_text.h"

#include "base/markup.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/widgets/text.h"
#include "tests/support/engine/stage.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

class RichTextTest : public test::StageTest, public Owner {};

// The 26 given here is the base that relative sizes count from and that a reset returns to.
TextStyle lastStyle(std::string_view markup) { return parseMarkup(markup, {.size = 26}).back().style; }

TEST_F(RichTextTest, TagsChangeTheStyleUntilTheyAreReset) {
  EXPECT_EQ(lastStyle("<#FFA500 >a").color, Color::rgb(0xffa500));
  EXPECT_EQ(lastStyle("<#F0A>a").color, Color::rgb(0xff00aa));
  EXPECT_EQ(lastStyle("<#F0A><underLine true><!>a").color, colors::WHITE);
  // Five digits make no colour, so the outline keeps its default.
  EXPECT_EQ(lastStyle("<outLineColor #00000>a").outline_color, TextStyle().outline_color);
  EXPECT_EQ(lastStyle("<font ../../etc/passwd>a").font, FONT_BOLD);
  EXPECT_EQ(lastStyle("<font fonts/black.ttf>a").font, FONT_BLACK);
  // Traced from a base of 26: 20 + 4 = 24, 26 - 2 = 24, and a division by zero leaves 26 as it
  // was. Escaped brackets work as a tag too. Results outside 1 to 200 are held to that range, so
  // 1e9 gives 200 and 26 * -1 gives 1.
  const std::pair<std::string_view, double> sizes[] = {{"<20><+4>a", 24},   {"<-2>a", 24},   {"</0>a", 26},
                                                       {"&lt;16&gt;a", 16}, {"<1e9>a", 200}, {"<*-1>a", 1}};
  for (const auto& [markup, size] : sizes) EXPECT_EQ(lastStyle(markup).size, size) << markup;
}

TEST_F(RichTextTest, ABareOneStartsAndResetsToTwentySixPointsOfNearBlackWithoutOutline) {
  const auto rich = makeNode<RichText>("<#f00><30><outLine 2>a<!>b");
  // The last piece is the "b" after the reset tag, so its style is what a reset leaves behind.
  const TextStyle reset = parseMarkup(rich->text(), rich->style()).back().style;
  for (const TextStyle& style : {rich->style(), reset}) {
    EXPECT_EQ(style.size, 26);
    EXPECT_EQ(style.color, (Color{11, 11, 11}));
    EXPECT_EQ(style.outline, 0);
    EXPECT_EQ(style.outline_color, colors::BLACK);
  }
}

TEST_F(RichTextTest, BadMarkupLosesOnlyItself) {
  // An unknown or empty tag vanishes and the words around it stay. A lone ">" is plain text, but a
  // "<" that is never closed takes the rest with it. Bytes that are not valid UTF-8 pass through
  // unchanged.
  const std::pair<std::string_view, std::string_view> cases[] = {{"a<unknown>b<>c", "abc"},
                                                                 {"a > b < c", "a > b "},
                                                                 {"a<img missing.png>b<img ../x.png>", "ab"},
                                                                 {"a<img texts/frame.json><outLineColor_>", "a"},
                                                                 {"\xff<#f00>\xc3", "\xff\xc3"}};
  for (const auto& [markup, shown] : cases) EXPECT_EQ(makeNode<RichText>(std::string(markup))->plainText(), shown);
  EXPECT_EQ(parseMarkup("<img_30*20 coin.png>", {}).back().node->size(), (Size{30, 20}));
}

TEST_F(RichTextTest, AnAnimatedWordTakesTheSizeAndColourOfItsPlaceInTheDefaultFace) {
  const NodePtr word = parseMarkup("<font fonts/black.ttf><outLine 2><#f00><30><blink hi>", {}).back().node;
  const auto* label = dynamic_cast<const Label*>(word.get());
  // Stops the test here if the node is no Label, since the lines below would go through a null
  // pointer.
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "hi");
  EXPECT_EQ(label->style().font, TextStyle().font);
  EXPECT_EQ(label->style().outline, 0);
  EXPECT_EQ(label->style().size, 30);
  EXPECT_EQ(label->style().color, Color::rgb(0xff0000));
}

TEST_F(RichTextTest, APlayersWordsCarryNoTags) {
  const std::string words = "<99>big &lt;#f00&gt; &#60; & <img coin.png";
  // The words hold a closed tag, escaped brackets and an unclosed tag; all must come back letter
  // for letter, while the colour tag in front still counts as markup.
  EXPECT_EQ(makeNode<RichText>("<#0f0>" + literalMarkup(words))->plainText(), words);
  // Only a "<" with a later ">" is masked. The last "<" has no partner, and in the next line the
  // ">" comes before the "<", so both stay.
  EXPECT_EQ(maskTags("a<1>b<2>c<"), "a*1*b*2*c<");
  EXPECT_EQ(maskTags("1 > 0 < 2"), "1 > 0 < 2");
}

TEST_F(RichTextTest, WrapsAcrossRunsAndSizesTheTextThatHoldsIt) {
  auto& text = scene().add<Text>();
  text.setMarkup("one <#f00>two<!> three");
  const Size line = text.size();
  // The runs are measured one by one, so their sum may differ a little from the width of the whole
  // string.
  EXPECT_NEAR(line.width, measureText("one two three", {}).width, 1);

  text.setWidth(line.width - 10);
  // Neighbouring lines overlap by 2, so n lines take n * (height - 2) + 2.
  EXPECT_DOUBLE_EQ(text.height(), 2 * line.height - 2);
  EXPECT_EQ(text.cloneAs<Text>()->richText()->plainText(), "one two three");
  // No letter fits a width of 1, yet each line takes at least one: the eleven letters give eleven
  // lines, more than ten times the line step.
  text.setWidth(1);
  EXPECT_GT(text.height(), 10 * (line.height - 2));

  // Without fixed sides the size follows the text again. Unlike setMarkup, setText shows the
  // brackets as they are.
  text.setFixedSize(std::nullopt, std::nullopt);
  text.setText("<plain>");
  EXPECT_EQ(text.size(), measureText("<plain>", {}));
}

TEST_F(RichTextTest, OneLineModeLetsTheSizeFollowTheText) {
  auto& rich = scene().add<RichText>("one two three", TextStyle{});
  const Size line = rich.size();
  rich.setWidth(line.width / 2);
  ASSERT_GT(rich.height(), line.height);

  rich.setMultiLineMode(false);
  EXPECT_EQ(rich.size(), line);
  // A written line break still counts in this mode; only wrapping at the width is off.
  rich.setText("one\ntwo");
  EXPECT_DOUBLE_EQ(rich.height(), 2 * line.height - 2);
  rich.setMultiLineMode(true).setWidth(measureText("one", {}).width + 1);
  rich.setText("one one");
  EXPECT_DOUBLE_EQ(rich.height(), 2 * line.height - 2);
}

TEST_F(RichTextTest, AnAddedNodeFollowsTheWordsUntilTheNextText) {
  auto& rich = scene().add<RichText>("go", TextStyle{});
  // With its lower left corner at the origin, places in the text equal stage coordinates in the
  // taps below.
  rich.setAnchor({0, 0});
  const double words = rich.width();
  NodePtr badge = makeNode<Node>();
  badge->setSize({40, 30});
  EXPECT_EQ(rich.addCustomNode(badge, "badge"), badge.get());
  EXPECT_EQ(rich.addCustomNode(nullptr), nullptr);
  EXPECT_DOUBLE_EQ(rich.width(), words + 40);
  EXPECT_EQ(badge->boundingBox().origin(), (Vec2{words, 0}));  // centred: its box still starts at its lower left

  std::vector<std::string> heard;
  rich.onLink(*this, [&](const std::string& link) { heard.push_back(link); });
  // The badge covers x from words to words + 40, so this hits its middle; the second tap hits the
  // word "go", which is no link.
  input().tap({words + 20, 15});
  input().tap({2, 15});
  EXPECT_THAT(heard, ElementsAre("badge"));

  // A new style lays the text out again but keeps the added node, one holder below the RichText.
  rich.setStyle({.size = 40});
  EXPECT_EQ(badge->parent()->parent(), &rich);
  EXPECT_EQ(rich.cloneAs<RichText>()->width(), rich.width());
  // Even the same words count as a new text and drop the badge. The test's own pointer keeps it
  // alive to be asked for its parent.
  rich.setText("go");
  EXPECT_EQ(badge->parent(), nullptr);
  EXPECT_DOUBLE_EQ(rich.width(), measureText("go", {.size = 40}).width);
}

TEST_F(RichTextTest, LinksHearTapsButNotDrags) {
  auto& text = scene().add<Text>();
  text.setAnchor({0, 0});
  std::vector<std::string> heard;
  text.setMarkup("<touch home>a long link<!> and the rest").onLink(*this, [&](const std::string& link) {
    heard.push_back(link);
  });
  // Neither a tap on the words after the link nor a press on the link that moves 40 to the side
  // may be heard.
  input().tap({text.width() - 5, 10});
  input().touch(TouchPhase::BEGAN, {5, 10});
  input().touch(TouchPhase::MOVED, {45, 10});
  input().touch(TouchPhase::ENDED, {45, 10});
  EXPECT_TRUE(heard.empty());
  input().tap({5, 10});
  EXPECT_THAT(heard, ElementsAre("home"));
}

}  // namespace
}  // namespace tarvo
