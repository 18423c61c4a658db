/*
 * Checks how server notices, mails and union notices become marked-up text. A notice's kind picks
 * a template, and its numbers, names and configured rows fill the tokens. Values must come out as
 * literal text, whatever braces or brackets they hold, and missing or absurd values must not break
 * the result. The fixture adds the hero, unit and item rows the expected texts name, and captures
 * the log, since a notice that is dropped may leave only a log line.
 */
#include "models/chat/notice_texts.h"

#include <gmock/gmock.h>

#include "base/log.h"
#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/notice_info_config.h"
#include "config/tables/union_box_task_config.h"
#include "config/tables/unit_info_config.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int HERO = 99;
constexpr std::string_view ORANGE = "<#ffc600>";

class NoticeTexts : public testing::Test {
 protected:
  // Hero 99 leads to unit 9099, whose name and quality the texts use. The braces in that name
  // would show up any value that is read as a token again after it was filled in.
  NoticeTexts() {
    ConfigReader& config = service<ConfigReader>();
    config.put(HERO_DATA_CONFIG, {.hero_id = HERO, .unit_id = 9099});
    config.put(UNIT_INFO_CONFIG, {.id = 9099, .name = "Old {hero}", .quality = 4});
    config.put(ITEM_INFO_CONFIG, {.item_id = 9001, .item_name = "Bell", .item_quality = 2});
  }

  static std::vector<std::string> told(ServerNotice notice) { return readServerNotice(notice).broadcasts; }

  // As a member it is set up before the constructor's body runs, so it also covers what the
  // fixture itself logs.
  const LogCapture log;
};

TEST_F(NoticeTexts, ValuesAreLiteralAndTakeTheirTokensInTurn) {
  // The player's name loses its line break and has its brackets written as &#60; and &#62;, while
  // "{X} 100%" passes through unchanged.
  EXPECT_THAT(told({.kind = 9, .name = "Ann\n<b>", .param = 7, .str_param3 = "{X} 100%"}),
              ElementsAre("<font Arial><#00ff00>{X} 100%<!> has ended the winning streak of <font Arial><#00ff00>Ann"
                          "&#60;b&#62;<!> at <#ff0000>7<!>!"));
  // The number 99 is shown as the unit's name in the colour of quality 4. The doubled braces are
  // fmt's way of writing single ones.
  EXPECT_THAT(told({.kind = 1, .name = "Ann", .param = HERO}),
              ElementsAre(fmt::format("<font Arial><#00ff00>Ann<!> met {}Old {{hero}}<!> at the pub!", ORANGE)));
}

TEST_F(NoticeTexts, AHeroAdvanceShowsBothGradesInTheirColours) {
  // The one value in param2 yields both grade names, each with its own colour.
  const std::vector<std::string> texts = told({.kind = 11, .name = "Ann", .param = HERO, .param2 = 1});
  ASSERT_EQ(texts.size(), 1);
  EXPECT_THAT(texts[0], testing::HasSubstr("from <#ffffff>White<!> to <#00ff00>Green<!>!"));
}

TEST_F(NoticeTexts, NoticesThatCannotBeToldAreDropped) {
  // Each of these notices lacks something its text needs, and the whole notice is dropped instead
  // of being told with a gap. Missing rows are logged, but not as errors.
  EXPECT_THAT(told({.kind = 1, .param = HERO}), IsEmpty());                 // nobody named
  EXPECT_THAT(told({.kind = 3, .name = "Ann", .param = HERO}), IsEmpty());  // no star
  EXPECT_THAT(told({.kind = 2, .name = "Ann", .param = HERO, .param2 = -1}), IsEmpty());
  EXPECT_THAT(told({.kind = 11, .name = "Ann", .param = HERO, .param2 = 15}), IsEmpty());  // no such grade
  EXPECT_THAT(told({.kind = 1, .name = "Ann", .param = 98}), IsEmpty());                   // no such hero
  EXPECT_THAT(told({.kind = 24, .name = "Ann", .param = 9002}), IsEmpty());                // no such item
  EXPECT_THAT(told({.kind = 31, .name = "Ann"}), IsEmpty());
  EXPECT_TRUE(log.contains("not foud unit config by hero id:98"));
  EXPECT_TRUE(log.contains("not found item config:9002"));
  EXPECT_TRUE(log.contains(" not found notice_info_config:31"));
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(NoticeTexts, ALordWithoutARowIsNotToldOf) {
  EXPECT_THAT(told({.kind = 17, .name = "Ann", .param = 98}), IsEmpty());
  EXPECT_THAT(told({.kind = 16, .name = "Ann", .param = 98, .param2 = 3}), IsEmpty());
  // The same kind is told once the row exists, so the two empty results above come from hero 98
  // having none. A lord's name is red here, not in its quality's colour.
  EXPECT_THAT(told({.kind = 17, .name = "Ann", .param = HERO}),
              ElementsAre(testing::HasSubstr("<#ff0000>Old {hero}<!>")));
}

TEST_F(NoticeTexts, SystemNoticesRepeatAndTheGrowthFundBringsNews) {
  // For kind 14 param is a repeat count: 2 gives the text twice, leaving it out gives it once, and
  // a negative count gives nothing.
  EXPECT_THAT(told({.kind = 14, .param = 2, .str_param3 = "Rest <now>"}),
              ElementsAre("Rest &#60;now&#62;", "Rest &#60;now&#62;"));
  EXPECT_THAT(told({.kind = 14, .str_param3 = "Once"}), ElementsAre("Once"));
  // A count from a hostile or broken server scrolls a hundred times at most, not until memory runs out.
  EXPECT_EQ(told({.kind = 14, .param = 2'000'000'000, .str_param3 = "Spam"}).size(), 100U);
  EXPECT_THAT(told({.kind = 14, .param = -5, .str_param3 = "Never"}), testing::IsEmpty());
  // This kind is read from a flag of the result and not from its broadcasts.
  EXPECT_TRUE(readServerNotice({.kind = 15}).grow_fund_news);
}

TEST_F(NoticeTexts, MailsFillEveryOccurrence) {
  const std::string red_2 = "<#ff0000>2<!>";
  EXPECT_EQ(mailText({.kind = 6, .number = 2}, "Me").body,
            "You ended the day with " + red_2 + " trophies. Here is your reward.");
  // The second value is empty here, and its colour tags stay in the text with nothing between
  // them.
  EXPECT_EQ(mailText({.kind = 1, .number = 2}, "Me").body,
            "You finished the day in place " + red_2 + " of the arena.<#ff0000><!> Here is your reward.");
  // The player's own name goes in as it stands, braces and percent sign included.
  EXPECT_EQ(mailText({.kind = 20, .number = 2}, "{X}%").body,
            "Well fought, <#ff0000>{X}%<!>! You earned " + red_2 + " points in the union war.");
  EXPECT_EQ(mailText({.kind = 17, .number = 1, .text = "Bo", .first_item = 9001}, "Me").body,
            "<#FF66CC>Leader<!> <#00CC00>Bo<!> has awarded you <#008AFF>Bell<!> from the spoils.");

  // A union level's title keeps the table's markup inside the mail's outline and bold font.
  const std::string level_up = mailText({.kind = 15, .number = 2, .text = "Wolves"}, "Me").body;
  EXPECT_THAT(level_up, testing::HasSubstr("<outLine 2><font characters/main_bold.TTF><#D8E0EC><outLineColor "
                                           "#1A1208>Company<!><!>"));
  EXPECT_THAT(level_up, testing::HasSubstr("<#ff0000>16<!>"));

  // A kind without a row still gives a usable result: icon 1, empty texts and a log line.
  const MailText unknown = mailText({.kind = 99}, "Me");
  EXPECT_EQ(unknown.icon, 1);
  EXPECT_TRUE(unknown.sender.empty() && unknown.body.empty());
  EXPECT_TRUE(log.contains("Can't found config 99"));
}

TEST_F(NoticeTexts, UnionNoticesTakeNumbersByTokenAndThenNames) {
  // With no name lookup given, these notices must find their names in texts.
  const PlayerNames nobody;
  // The first two numbers, 1 and 6, pick the notice. The others fill its tokens, 9001 becoming the
  // item's name, and the names are taken from texts in order.
  const std::optional<UnionNoticeLine> spoils =
      unionNoticeLine({.numbers = {1, 6, 2, 9001}, .texts = {"Ann", "<Bo>"}}, nobody);
  ASSERT_TRUE(spoils);
  EXPECT_EQ(spoils->speaker, "Treasurer");
  EXPECT_EQ(spoils->markup, "Vice-leader Ann has awarded <#008AFF>Bell<!> to &#60;Bo&#62;.");

  // After the notice's pair come the scores 30 and 30, then how many names each side has. After
  // the two unions, the first two names are Ann and Bo and the next one is Cy.
  const std::optional<UnionNoticeLine> war =
      unionNoticeLine({.numbers = {2, 24, 30, 30, 2, 1}, .texts = {"Wolves", "Owls", "Ann", "Bo", "Cy"}}, nobody);
  ASSERT_TRUE(war);
  EXPECT_EQ(war->markup, "The war ended 30 to 30, and Owls won.\nOur best: Ann Bo \nTheir best: Cy  ");
  // A side's count from the server is no size: it names at most the names there are.
  const std::optional<UnionNoticeLine> boast =
      unionNoticeLine({.numbers = {2, 24, 31, 30, 2'000'000'000, 1}, .texts = {"Wolves", "Owls", "Ann", "Bo"}}, nobody);
  // The first side asks for two billion names and takes the two that are left, so nothing remains
  // for the second side and its list is blank.
  ASSERT_TRUE(boast);
  EXPECT_EQ(boast->markup, "The war ended 31 to 30, and Wolves won.\nOur best: Ann Bo \nTheir best:   ");

  // What a value brings in is never read as a token: not a name in an item's name, nor one in a player's.
  service<ConfigReader>().put(ITEM_INFO_CONFIG, {.item_id = 9002, .item_name = "Bell of {name}", .item_quality = 2});
  EXPECT_EQ(unionNoticeLine({.numbers = {1, 3, 9002}, .texts = {"Ann", "Bo"}}, nobody)->markup,
            "Ann has snatched <#008AFF>Bell of {name}<!>!");
  const PlayerNames odd = [](int) { return "{name}"; };
  // The lookup turns 77 into "{name}". If the filled text were searched for tokens again, "Ann"
  // from texts could land there.
  EXPECT_EQ(unionNoticeLine({.numbers = {5, 51}, .texts = {"Ann"}, .more_numbers = {77, 3}}, odd)->markup,
            "{name} has opened chapter 3 of the raid.");

  const PlayerNames cached = [](int uid) { return uid == 77 ? "Dee" : ""; };
  EXPECT_EQ(unionNoticeLine({.numbers = {5, 51}, .more_numbers = {77, 3}}, cached)->markup,
            "Dee has opened chapter 3 of the raid.");
}

TEST_F(NoticeTexts, UnionNoticesThatAreNotForTheChatStayOut) {
  service<ConfigReader>().put(UNION_BOX_TASK_CONFIG, {.id = 5, .task_title = "Gold Chest", .notice_judge = 1});
  service<ConfigReader>().put(UNION_BOX_TASK_CONFIG, {.id = 6, .task_title = "Quiet Chest", .notice_judge = 0});
  // The third number is the box task's id. Task 5 has notice_judge 1 and is told, while task 6 has
  // 0 and yields no line.
  EXPECT_THAT(unionNoticeLine({.numbers = {4, 41, 5}, .texts = {"Ann"}}, {})->markup,
              testing::StartsWith("Ann has sent everyone a Gold Chest!"));
  EXPECT_FALSE(unionNoticeLine({.numbers = {4, 41, 6}, .texts = {"Ann"}}, {}));
  EXPECT_FALSE(unionNoticeLine({.numbers = {5, 56}}, {}));
  // An unknown notice still yields a line, though an empty one of level 0, unlike the notices
  // above that yield none.
  const std::optional<UnionNoticeLine> unknown = unionNoticeLine({.numbers = {9, 99}}, {});
  ASSERT_TRUE(unknown);
  EXPECT_TRUE(unknown->speaker.empty() && unknown->markup.empty());
  EXPECT_EQ(unknown->level, 0);
}

TEST_F(NoticeTexts, AUnionNoticeShortOfValuesFillsZeroAndADrawNamesTheRival) {
  const PlayerNames cached = [](int uid) { return uid == 77 ? "Dee" : ""; };
  // A boss whose drop gives nothing: the item's value is missing.
  const std::optional<UnionNoticeLine> slain =
      unionNoticeLine({.numbers = {5, 52}, .more_numbers = {77, 9999}}, cached);
  ASSERT_TRUE(slain);
  // The missing item shows as -- at the end, and the rest of the sentence is filled as usual.
  EXPECT_THAT(slain->markup, testing::AllOf(testing::StartsWith("Dee has slain "), testing::EndsWith(" and won --!")));
  EXPECT_EQ(slain->level, 60) << "a notice is said by a hero of level 60";

  const std::optional<UnionNoticeLine> draw =
      unionNoticeLine({.numbers = {2, 28, 30, 30, 2, 1}, .texts = {"Wolves", "Owls", "Ann", "Bo", "Cy"}}, {});
  ASSERT_TRUE(draw);
  // The values are those of the war above, but notice 28 tells only the rival and the score and
  // leaves out the names of the best.
  EXPECT_EQ(draw->markup, "The war with Owls ended in a draw, 30 to 30.");
}

}  // namespace
}  // namespace tarvo
