// The shipped rows that the servers and the code rely on, and the lookups over them.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>
#include <cctype>
#include <set>

#include "base/resources.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/game_codes.h"
#include "config/story_script.h"
#include "config/table_lookups.h"
#include "config/tables/base_hp_config.h"
#include "config/tables/battle_param_config.h"
#include "config/tables/drop_config.h"
#include "config/tables/guide_config.h"
#include "config/tables/hero_advance_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/initial_data_config.h"
#include "config/tables/item_info_config.h"
#include "config/tables/level_info_config.h"
#include "config/tables/level_story_config.h"
#include "config/tables/magic_data_config.h"
#include "config/tables/magic_lv_config.h"
#include "config/tables/new_hero_config.h"
#include "config/tables/new_map_config.h"
#include "config/tables/npc_deck_config.h"
#include "config/tables/opener_config.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/question_info_config.h"
#include "config/tables/rune_lv_config.h"
#include "config/tables/skill_data_config.h"
#include "config/tables/star_reward_config.h"
#include "config/tables/unit_info_config.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

TEST(BattleContent, ScriptsGiveTheAgreedNumbers) {
  const ConfigReader& config = configReader();
  const auto stats = [&](int gradation) {
    const auto& base = config.read(HERO_ADVANCE_CONFIG, heroAdvanceKey(1, gradation))->base;
    return std::vector(&base[PROP_HP], &base[PROP_CRIT_RESIST] + 1);
  };
  EXPECT_THAT(stats(2), ElementsAre(115, 8, 8, 6, 4, 50, 3, 30, 18));
  EXPECT_THAT(stats(8), ElementsAre(1012, 66, 66, 48, 35, 436, 26, 264, 158));
  EXPECT_THAT(config.read(RUNE_LV_CONFIG, 100102)->prop_upgrade, ElementsAre(10000, 414000));
  EXPECT_EQ(config.read(MAGIC_LV_CONFIG, magicLvKey(1001, 18))->value, "4432");
  EXPECT_EQ(config.read(MAGIC_LV_CONFIG, magicLvKey(1001, 18))->crystal_num, 500);
  for (const auto& [level, rate] : {std::pair{9, 140}, {16, 250}, {25, 400}, {40, 900}, {60, 1900}, {84, 1900}}) {
    EXPECT_EQ(config.read(BASE_HP_CONFIG, level)->rate, rate) << level;
  }
}

TEST(BattleContent, TheRosterSpansEveryCostRaceRoleAndQuality) {
  const ConfigReader& config = configReader();
  std::set<int> costs, races, roles, qualities;
  for (const HeroDataRow& hero : config.rows(HERO_DATA_CONFIG)) {
    const UnitInfoRow& unit = *config.read(UNIT_INFO_CONFIG, hero.unit_id);
    if (!hero.visible || unit.type == UNIT_TYPE_BASE) continue;
    EXPECT_LT(hero.hero_id, 100);
    EXPECT_TRUE(unit.skill_normal_id && unit.skill_ult_id && std::ranges::count(unit.skill_id, 0) == 0) << unit.name;
    costs.insert(unit.power);
    races.insert(unit.race);
    roles.insert(unit.hero_type);
    qualities.insert(unit.quality);
  }
  EXPECT_THAT((std::array{costs.size(), races.size(), roles.size(), qualities.size()}), ElementsAre(9, 5, 6, 4));
}

// The units of the heroes on a newcomer's side before the starter map's first fight: those lent in the opening
// battle, and the cards that the player starts with or that the card pack gives.
std::set<int> firstUnitsOfThePlayer(const ConfigReader& config) {
  const auto unitOfCard = [&](int item, std::set<int>& units) {
    const ItemInfoRow* card = config.read(ITEM_INFO_CONFIG, item);
    if (card && card->item_type == ITEM_TYPE_CARDS) units.insert(config.read(HERO_DATA_CONFIG, card->value1)->unit_id);
  };
  std::set<int> units;
  for (const OpenerStep& step : *config.read(OPENER_CONFIG, 0)) {
    if (step.event != "team_card" && step.event != "hero_card" && step.event != "hero_landing") continue;
    for (const int enemy : step.monster_id) {
      if (enemy != 0) units.insert(config.read(PVE_ENEMY_CONFIG, enemy)->unit_id);
    }
  }
  for (const InitialDataRow& row : config.rows(INITIAL_DATA_CONFIG)) unitOfCard(row.item_id, units);
  for (const NewMapRow& point : config.rows(NEW_MAP_CONFIG)) {
    if (point.type != NEWBIE_MAP_POINT_TYPE::CARD_PACK) continue;
    for (const int item : config.read(DROP_CONFIG, point.drop_id)->item_id) unitOfCard(item, units);
  }
  return units;
}

int unitOfHero(const ConfigReader& config, int hero) { return config.read(HERO_DATA_CONFIG, hero)->unit_id; }

void addTheQuizHeroes(const ConfigReader& config, std::set<int>& units) {
  for (const NewHeroRow& answer : config.rows(NEW_HERO_CONFIG)) {
    units.insert(unitOfHero(config, answer.hero_id));
  }
}

// The units that an enemy deck fields.
std::set<int> unitsOfDeck(const ConfigReader& config, int deck_id) {
  std::set<int> units;
  for (const int enemy : config.read(NPC_DECK_CONFIG, deck_id)->monster_id) {
    if (enemy != 0) units.insert(config.read(PVE_ENEMY_CONFIG, enemy)->unit_id);
  }
  return units;
}

// A claimant of the starter map who wore the face of a hero on the player's side by then, or fielded one, would fight
// against itself: the heroes lent in the opening battle, the player's first cards, and from the first fight whose
// script deals the question team the heroes of whichever team the server drew, which the quiz then gives.
TEST(BattleContent, NoStarterClaimantFieldsTheHeroesOfThePlayersSide) {
  const ConfigReader& config = configReader();
  const auto unitOfHero = [&](int hero) { return tarvo::unitOfHero(config, hero); };
  const auto dealsTheTeam = [&](int level_id) {
    const auto* script = config.read(OPENER_CONFIG, level_id);
    return script && std::ranges::any_of(*script, [](const OpenerStep& step) { return step.event == "team_card"; });
  };
  std::set<int> ours = firstUnitsOfThePlayer(config);
  ASSERT_TRUE(ours.contains(19) && ours.contains(unitOfHero(1)));
  int claimants = 0;
  for (const NewMapRow& point : config.rows(NEW_MAP_CONFIG)) {
    if (point.type == NEWBIE_MAP_POINT_TYPE::QUESTION || (point.level_id != 0 && dealsTheTeam(point.level_id))) {
      addTheQuizHeroes(config, ours);
    }
    if (point.level_id == 0) continue;
    ++claimants;
    const LevelInfoRow& level = *config.read(LEVEL_INFO_CONFIG, point.level_id);
    const int face = level.level_logo.integer(1);
    EXPECT_FALSE(ours.contains(unitOfHero(face))) << point.level_id << " wears " << face;
    for (const int unit : unitsOfDeck(config, level.npc_deck_id)) {
      EXPECT_FALSE(ours.contains(unit)) << point.level_id << " fields " << unit;
    }
  }
  EXPECT_EQ(claimants, 5);
}

// Every level comes after the first hour, when the heroes lent, the first cards and whichever team the quiz drew are
// the player's: a level that fielded one, or wore its face, would set the player's own card against the player. So
// would a story that gave one of them a foe's words, and the opening battle's enemy, whose heroes the player is lent or
// given minutes later. The starter map's claimants have a test of their own.
TEST(BattleContent, NoLevelFieldsOrWearsOrVoicesTheHeroesOfThePlayersFirstHour) {
  const ConfigReader& config = configReader();
  std::set<int> ours = firstUnitsOfThePlayer(config);
  addTheQuizHeroes(config, ours);
  ASSERT_TRUE(ours.contains(unitOfHero(config, 20)) && ours.contains(unitOfHero(config, 31)));
  constexpr int HARD = 1000, FIRST_STARTER_LEVEL = 6001, LAST_STARTER_LEVEL = 6005, FIRST_MONSTER = 101;
  int chapter_levels = 0;
  for (const LevelInfoRow& level : config.rows(LEVEL_INFO_CONFIG)) {
    if (level.level_id >= FIRST_STARTER_LEVEL && level.level_id <= LAST_STARTER_LEVEL) continue;
    chapter_levels += level.chapter_id != 0 || (level.level_id > HARD && level.level_id < ELITE_LEVEL_INFO_BEGAN_ID);
    const int face = level.level_logo.integer();
    if (face != 0 && face < FIRST_MONSTER) {
      EXPECT_FALSE(ours.contains(unitOfHero(config, face))) << level.level_id << " wears " << face;
    }
    for (const int unit : unitsOfDeck(config, level.npc_deck_id)) {
      EXPECT_FALSE(ours.contains(unit)) << level.level_id << " fields " << unit;
    }
  }
  EXPECT_EQ(chapter_levels, 2 * 193 + 100);  // the hero battle's common and hard levels, and its elite ones
  constexpr std::array OPENING_FOES{109, 110, 111, 112, 118, 121};  // its deck and the two that its script lands
  for (const int foe : OPENING_FOES) {
    const int unit = config.read(PVE_ENEMY_CONFIG, foe)->unit_id;
    EXPECT_FALSE(ours.contains(unit)) << "the opening battle's enemy " << foe << " fields " << unit;
  }
  for (const LevelStoryRow& story : config.rows(LEVEL_STORY_CONFIG)) {
    const std::string file = fmt::format("story/{}.txt", story.story_num);
    for (const StoryLine& line : parseStory(resources().read(file).value_or(""))) {
      if (!isSeenStoryLine(line) || line[1].empty()) continue;
      const UnitInfoRow* foe = UnitInfoConfig::getConfigByRes(config, line[1]);
      EXPECT_FALSE(foe && ours.contains(foe->id)) << file << " gives " << line[1] << " a foe's words";
    }
  }
}

// The quiz shows the hero that the right answer grants, so the portrait names the card that then arrives.
TEST(BattleContent, EachQuizQuestionShowsTheHeroItsAnswerGrants) {
  const ConfigReader& config = configReader();
  for (const NewHeroRow& answer : config.rows(NEW_HERO_CONFIG)) {
    const QuestionInfoRow* question = config.read(QUESTION_INFO_CONFIG, answer.ques_id);
    ASSERT_NE(question, nullptr) << answer.ques_id;
    EXPECT_EQ(question->hero_head, answer.hero_id) << "question " << answer.ques_id;
    EXPECT_NE(config.read(HERO_DATA_CONFIG, answer.hero_id), nullptr) << answer.hero_id;
  }
}

// A skill's words stand on a card face, in its detail and in the handbook: each reads as whole sentences, and where
// an opening names when it is cast ("On death: "), the sentence carries on after it.
TEST(BattleContent, EverySkillsWordsReadAsSentences) {
  for (const SkillDataRow& skill : configReader().rows(SKILL_DATA_CONFIG)) {
    const std::string& words = skill.description;
    ASSERT_FALSE(words.empty()) << skill.id;
    EXPECT_FALSE(std::islower(static_cast<unsigned char>(words.front()))) << skill.id << ": " << words;
    EXPECT_TRUE(words.ends_with('.')) << skill.id << ": " << words;
    EXPECT_EQ(words.find("  "), std::string::npos) << skill.id << ": " << words;
    for (const std::string_view opening : {"On arrival: ", "On death: "}) {
      if (words.starts_with(opening)) {
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(words[opening.size()]))) << skill.id << ": " << words;
      }
    }
  }
}

// A level of another mode that carried a chapter would turn up in the hero battle.
TEST(BattleContent, EachChapterHasTheLevelsThatItsLastChestAsksFor) {
  const ConfigReader& config = configReader();
  for (const StarRewardRow& chapter : config.rows(STAR_REWARD_CONFIG)) {
    const auto levels = std::ranges::count_if(config.rows(LEVEL_INFO_CONFIG), [&](const LevelInfoRow& level) {
      const bool elite = level.level_id > ELITE_LEVEL_INFO_BEGAN_ID;
      return level.chapter_id == chapter.chapter_id &&
             elite == (chapter.chapter_type == HERO_BATTLE_CHAPTER_MODE_ELTIE);
    });
    EXPECT_EQ(3 * levels, chapter.star_num[2]) << chapter.chapter_name;
  }
}

TEST(TableLookups, FindUnitsCardsAndBattleKinds) {
  ConfigReader config;
  EXPECT_EQ(UnitInfoConfig::getConfigByRes(config, "jitan")->id, 1);
  EXPECT_EQ(UnitInfoConfig::getConfigByRes(config, "nobody"), nullptr);
  config.put(UNIT_INFO_CONFIG, {.id = 9000, .res_name = "jitan"});
  config.put(UNIT_INFO_CONFIG, {.id = 9001, .res_name = "newcomer"});
  EXPECT_EQ(UnitInfoConfig::getConfigByRes(config, "jitan")->id, 9000);
  EXPECT_EQ(UnitInfoConfig::getConfigByRes(config, "newcomer")->id, 9001);

  EXPECT_EQ(MagicDataConfig::getDataByUnit(config, config.read(MAGIC_DATA_CONFIG, 1002)->unit_id)->magic_id, 1002);
  EXPECT_EQ(MagicDataConfig::getDataByUnit(config, 1002), nullptr);
  EXPECT_EQ(BattleParamConfig::getConfigByType(config, BATTLE_PARAM_REALTIME)->power, 0);
  EXPECT_EQ(BattleParamConfig::getConfigByType(config, BATTLE_PARAM_ROBBER), nullptr);
}

TEST(TableLookups, FindLevelsStoriesAndGuideSteps) {
  const ConfigReader& config = configReader();
  EXPECT_EQ(LevelInfoConfig::getConfigsByChapterID(config, 1, CHALLENGE_TYPE_EASY).size(), 5);
  EXPECT_EQ(LevelInfoConfig::getConfigsByChapterID(config, 3, CHALLENGE_TYPE_HARD).at(9)->level_id, 1030);

  EXPECT_EQ(LevelStoryConfig::getStorysByLevelId(config, 2).at(1)->story_num, 500202);
  EXPECT_EQ(LevelStoryConfig::getStorysByLevelId(config, 21).size(), 1);
  EXPECT_TRUE(LevelStoryConfig::getStorysByLevelId(config, 0).empty());

  EXPECT_EQ(GuideConfig::getConfig(config, 1)->front().talk, "600001");
  EXPECT_EQ(GuideConfig::getConfig(config, 100), nullptr);
  EXPECT_EQ(GuideConfig::getAutoConfig(config, "HomeScene", "PubLayer")->nodename, "Button_Pub");
  EXPECT_EQ(GuideConfig::getAutoConfig(config, "CardScene", "PubLayer"), nullptr);
}

}  // namespace
}  // namespace tarvo
