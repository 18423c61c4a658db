/*
 * Breaks copies of the content in a patch folder, runs the whole checker over the result and
 * compares the problems it reports as lines of text. Tables are altered by merging a small JSON
 * change into them, while stories and deliberately malformed files are written as raw text. All
 * changes have to be in place before checkEverything() is called, since its report describes the
 * content as it stands at that moment.
 */
#include <gmock/gmock.h>

#include "base/resources.h"
#include "tests/support/base/temp_folder.h"
#include "tools/check/checks.h"

namespace tarvo::check {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// The shipped content with some of it broken, through a patch folder.
class CheckTest : public testing::Test {
 protected:
  // The patch folder is searched first, so a file written there hides the shipped one of the same
  // name while every other file still comes from the shipped content.
  CheckTest() { resources().addRootInFront(patch_.path()); }

  // A merge patch overwrites the members it names, removes those given as null and replaces an
  // array whole; the rest of the table stays. Reading goes through resources(), so a second change
  // to a table starts from the patched copy and keeps the first one.
  void change(std::string_view table, std::string_view merge_patch) {
    Json rows = Json::parse(*resources().read(tableFile(table)));
    rows.merge_patch(Json::parse(merge_patch));
    patch_.write(tableFile(table), rows.dump());
  }

  static std::vector<std::string> texts(const Report& report) {
    std::vector<std::string> lines;
    for (const Problem& problem : report.problems) lines.push_back(problem.text());
    return lines;
  }

  // Each test gets a fixture of its own and with it an empty patch folder, so no fault carries
  // over to the next test.
  test::TempFolder patch_;
};

// One run of the checker meets all the faults together, so this also shows that a fault in one
// table, even one that cannot be parsed, does not stop the others from being reported.
TEST_F(CheckTest, NamesTableKeyAndFieldOfEveryFault) {
  // `report` is a fragment to be found in some line, so it may stop short of the full wording.
  struct Fault {
    std::string_view table, change, report;
  };
  // The place reported is not always the place changed. Removing row 9 of HeroLvConfig is noticed
  // at 10, the key that follows the gap; an action taken from AnimAtkFrame is reported at the unit
  // that uses it, and an emptied deck 4101 at the challenge that fights it. Without sign row
  // 10215, the rows 10201 to 10214 give month 2 only 14 days of its 28. An index counts from 0, so
  // 999 in [7, 999] is at [1]. The UnionNoticeConfig entry with an empty change looks for the
  // second problem made by the entry before it.
  const Fault faults[] = {
      {"HeroLvConfig", R"({"3": {"xp": 1}})", "HeroLvConfig 3 xp: is not a field"},
      {"HeroLvConfig", R"({"4": {"exp": "400"}})", "HeroLvConfig 4 exp: \"400\" is no int"},
      {"HeroLvConfig", R"({"5": {"hero_lv": 6}})", "HeroLvConfig 5 hero_lv: holds 6"},
      {"HeroLvConfig", R"({"9": null})", "HeroLvConfig 10: comes where 9 should"},
      {"HeroLvConfig", R"({"07": {}})", "HeroLvConfig 07: is not a whole-number key"},
      {"AiConfig", R"({"2": {"landing_type": 77}})", "AiConfig 2 landing_type: 77 is no LandingType"},
      {"AiConfig", R"({"7": {"good_frd_list": [7, 999]}})",
       "AiConfig 7 good_frd_list[1]: UnitInfoConfig has no row 999"},
      {"AnimDuration", R"({"wy": {"walk": {"duration": true}}})", "AnimDuration wy walk.duration: true is no real"},
      {"AnimAtkFrame", R"({"wy": {"attack": null}})", "UnitInfoConfig 2 skill_normal_id: AnimAtkFrame has no action"},
      {"NpcDeckConfig", R"({"25": {"monster_id2": 1010025}})",
       "NpcDeckConfig 25 monster_id2: HeroDataConfig has no row"},
      {"SkillDataConfig", R"({"1": {"call_id": [1, 999, 2]}})",
       "SkillDataConfig 1 call_id: HeroDataConfig has no row 999"},
      {"SkillDataConfig", R"({"2": {"arg3": "DAMAGE_TYPE_AP"}})", "SkillDataConfig 2 arg3: DAMAGE_TYPE_AP is read as"},
      {"CardSkillConfig", R"({"101004": {"target_max_range": null}})",
       "CardSkillConfig 101004 target_max_range: skill 101004 aims at units but reaches only those that touch"},
      {"CardSkillConfig", R"({"1": {"skill_class": "Nope"}})",
       "CardSkillConfig 1 skill_class: there is no skill class"},
      {"CardSkillConfig", R"({"1": {"attack_voice": "nope.mp3"}})",
       "CardSkillConfig 1 attack_voice: there is no sound"},
      {"BuffDataConfig", R"({"5001": {"control_effects": ["nap"]}})",
       "BuffDataConfig 5001 control_effects[0]: there is no"},
      {"RuneInfoConfig", R"({"100101": {"res_name_lv3": "nope"}})",
       "RuneInfoConfig 100101 res_name_lv3: there is no picture"},
      {"LevelStoryConfig", R"({"1": {"story_num": 5}})", "LevelStoryConfig 1 story_num: there is no story"},
      {"LevelInfoConfig", R"({"1": {"coordinate_6": null}})", "LevelInfoConfig 1 coordinate_6: its monster needs"},
      {"CupRewardConfig", R"({"1001": {"drop_id": 99999}})",
       "CupRewardConfig 1001 drop_id: DropConfig has no row 99999"},
      {"RankRobotsConfig", R"({"3": {"monster_id20": 99997}})",
       "RankRobotsConfig 3 monster_id20: PveEnemyConfig has no row 99997"},
      {"ItemInfoConfig", R"({"101": {"res_name": "nope"}})",
       "ItemInfoConfig 101 res_name: there is no picture \"art_res/item_icons/nope.png\""},
      {"ItemInfoConfig", R"({"1001": {"res_name": "item_101"}})",
       "ItemInfoConfig 1001 res_name: there is no picture \"art_res/hero_icons_small/item_101.png\""},
      {"HeroTipsConfig", R"({"2": {"combo2": "2|9999"}})", "HeroTipsConfig 2 combo2: UnitInfoConfig has no row 9999"},
      {"TreasureInfoConfig", R"({"1101": {"treasure_item_id6": 99998}})",
       "TreasureInfoConfig 1101 treasure_item_id6: ItemInfoConfig has no row 99998"},
      {"BuildingInfo", R"({"1010": {"unlock_lv": 9}})",
       "BuildingInfo 1010 unlock_lv: holds 9 where the rows as given hold 100"},
      {"VipInfoConfig", R"({"1": {"hero_trial_num": 1}})",
       "VipInfoConfig 1 hero_trial_num: holds 1 where the rows as given hold 0"},
      {"DailyInfoConfig", R"({"7": {"id": 7, "type": 7}})", "DailyInfoConfig 7: is a row past those given"},
      {"MapInfoConfig", R"({"19": null})", "MapInfoConfig 19: is a row as given, but missing"},
      {"NewHeroConfig", R"({"3": {"hero_id": 5}})", "NewHeroConfig 3 hero_id: holds 5 where the rows as given hold 20"},
      {"AiParamConfig", R"({"6": "50_20_60"})",
       "AiParamConfig 6: holds 50_20_60 where the rows as given hold 50_20_70"},
      {"BattleParamConfig", R"({"4": {"power": 7}})",
       "BattleParamConfig 4 power: holds 7 where the rows as given hold 0"},
      {"BattleShowConfig", R"({"518": {"my_deck": 7010}})",
       "BattleShowConfig 518 my_deck: holds 7010 where the rows as given hold 7009"},
      {"CardSkillConfig", R"({"2": {"shift_points": "0,10|5,5"}})",
       "CardSkillConfig 2 shift_points: holds 0,10|5,5 where a launch needs eight"},
      {"AnimAtkFrame", R"({"lczpel": {"skill2": [{"time": 0.5}, {"time": 0.7, "unactive": true}]}})",
       "AnimAtkFrame lczpel skill2: holds"},
      {"NpcDeckConfig", R"({"4101": {"base_id": 0}})", "HeroChallengeConfig 1 deck_id: fights deck 4101, which has no"},
      {"EffectConfig", R"({"warriors_fall_effect": null})",
       "EffectConfig warriors_fall_effect: is a row as given, but"},
      {"LairdDataConfig", R"({"51802": {"atk": 25}})",
       "LairdDataConfig 51802 atk: holds 25 where the rows as given hold 20"},
      {"RuneLvGoldConfig", R"({"70": {"gold": 1}})",
       "RuneLvGoldConfig 70 gold: holds 1 where the rows as given hold 32480"},
      {"PveEnemyConfig", R"({"18": {"unit_id": 18}})",
       "PveEnemyConfig 18 unit_id: holds 18 where the rows as given hold 19"},
      {"HeroSkillNumConfig", R"({"8": {"skill_num": 4}})",
       "HeroSkillNumConfig 8 skill_num: holds 4 where the rows as given hold 5"},
      {"WakingInfoConfig", R"({"41": {"unit_id_laird": 137}})",
       "WakingInfoConfig 41 unit_id_laird: holds 137 where the rows as given hold 136"},
      {"Formation",
       R"({"matrix": [{"x": -50, "y": 18}, {"x": 50, "y": 18}, {"x": -50, "y": -18}, {"x": 50, "y": -18}]})",
       "Formation matrix 3.y: holds -18 where the rows as given hold -19"},
      {"UnionLevelConfig", R"({"10": {"player_num": 24}})",
       "UnionLevelConfig 10 player_num: holds 24 where the rows as given hold 25"},
      {"ParamBaseConfig", R"({"122": "120", "123": "-15", "1": "0_1"})",
       "ParamBaseConfig 122: holds 120 where the rows as given hold 90"},
      {"SysOpenConfig", R"({"14": {"id": 14, "open_lv": 30}})", "SysOpenConfig 14: is a row past those given"},
      {"ActivityConfig", R"({"16": {"is_icon": null}})",
       "ActivityConfig 16 is_icon: holds nothing where the rows as given hold 1"},
      {"NoticeInfoConfig", R"({"2": {"notice_words": "{name} forged {equip} for {who}"}})",
       "NoticeInfoConfig 2 notice_words: {who} is a token that no broadcast fills"},
      {"ServerNameConfig", R"({"61": {"server_name": "S61.Ambershore"}})",
       "ServerNameConfig 61 server_name: is not \"s61. \" and a name"},
      {"ErrorInfoConfig", R"({"1000102": {"error_type": 1}})", "ErrorInfoConfig 1000102 error_type: is not 2"},
      {"UnionNoticeConfig", R"({"1002": {"sub_type": 1, "notice_content": "{name} gave {gift}"}})",
       "UnionNoticeConfig 1002 sub_type: repeats the family and sub type of another notice"},
      {"UnionNoticeConfig", R"({})", "UnionNoticeConfig 1002 notice_content: {gift} is a token that no union notice"},
      {"QuestionInfoConfig", R"({"1004": {"right_ans": 4}})",
       "QuestionInfoConfig 1004 right_ans: is not an answer from 1 to 3"},
      {"ActivitySignInfoConfig", R"({"10215": null})",
       "ActivitySignInfoConfig 10201: month 2 reads 14 days from day 1 of its 28"},
  };
  // Several faults share a table, such as the five in HeroLvConfig; they pile up in one patched
  // file and must therefore touch different rows or fields.
  for (const Fault& fault : faults) change(fault.table, fault.change);
  // Written as text because change() goes through a parsed object, which holds a key once: the
  // second "1" would be gone before the checker could see it.
  patch_.write(tableFile("LairdLvConfig"), R"({"1": {"laird_lv": 1}, "1": {"laird_lv": 1}})");
  // The object breaks off after its first key, so the file cannot be parsed at all.
  patch_.write(tableFile("BaseHpConfig"), R"({"1": )");

  const std::vector<std::string> reported = texts(checkEverything());
  // Only presence is asked for. A fault may cause further lines elsewhere, and those do not fail
  // the test.
  for (const Fault& fault : faults) EXPECT_THAT(reported, Contains(HasSubstr(fault.report)));
  // The ParamBaseConfig change breaks three rows at once. Row 122 is in the list above; here "-15"
  // fails for its sign and "0_1" for its underscore. These lines are compared whole, not as
  // fragments.
  EXPECT_THAT(reported, Contains("ParamBaseConfig 123: is not a whole decimal number"));
  EXPECT_THAT(reported, Contains("ParamBaseConfig 1: is not a whole decimal number"));
  EXPECT_THAT(reported, Contains("LairdLvConfig 1: appears twice"));
  // Only the table's name is pinned, not the wording of the parse error after it.
  EXPECT_THAT(reported, Contains(testing::StartsWith("BaseHpConfig: ")));
}

TEST_F(CheckTest, RefusesEveryStoryLineThatTheDialogueShowsBlankCutOrPassesOver) {
  patch_.write("story/900001.txt",
               "\naldous::Fine.\n\naldous::Two parts: one lost.\naldous:snaggle:Four: fields.\n::Nobody speaks.\n"
               "aldous:player:\n3::A unit speaks.\nno colon at all\n:meg:Ahoy: the rest is lost.\n"
               "aldous:snaggle:The left side hidden.:\n");
  // Nothing in this rule text may be reported, although its first line has no colon and the times
  // in its second have two.
  patch_.write("story/900002.txt", "Rules\n1.A rule text, from 20:30 to 22:30.\n");

  const std::vector<std::string> reported = texts(checkEverything());
  std::vector<std::string> stories;
  // The prefix covers both files written here and keeps problems of other stories out of the
  // comparison.
  std::ranges::copy_if(reported, std::back_inserter(stories),
                       [](const std::string& line) { return line.starts_with("story/900"); });
  const std::string blank = ": shows nothing: a line is \"left:right:text\", and a text holds no colon";
  const std::string cut = ": shows its text cut at a colon: a fourth field only hides the left side";
  // The whole list is pinned, in order, so the lines left out must pass: the empty ones, 2, 8 with
  // a number as its speaker, and 11, whose empty fourth field hides the left side without cutting
  // any text.
  EXPECT_THAT(stories, testing::ElementsAre("story/900001.txt line 4" + blank, "story/900001.txt line 5" + cut,
                                            "story/900001.txt line 6" + blank, "story/900001.txt line 7" + blank,
                                            "story/900001.txt line 9" + blank, "story/900001.txt line 10" + cut));
}

TEST_F(CheckTest, AnAwaitedKindIsCountedAndHidesNothingElse) {
  // Row 1 gets two faults, a story and a level that do not exist, and row 2 only a story. That
  // makes two problems of the awaited kind and one of another.
  change("LevelStoryConfig", R"({"1": {"story_num": 5, "level_id": 999}, "2": {"story_num": 6}})");
  patch_.write("config/awaited.txt", "# soon\nLevelStoryConfig story\n");

  const Report report = checkEverything();
  // The key is the line of awaited.txt itself. Two means that stories 5 and 6 were both counted
  // and nothing else was.
  EXPECT_EQ(report.awaited.at("LevelStoryConfig story"), 2);
  EXPECT_THAT(texts(report), Not(Contains(HasSubstr("LevelStoryConfig 1 story_num"))));
  // The same row is still reported for its level: waiting for one kind must not silence the row.
  EXPECT_THAT(texts(report), Contains("LevelStoryConfig 1 level_id: LevelInfoConfig has no row 999"));
}

}  // namespace
}  // namespace tarvo::check
