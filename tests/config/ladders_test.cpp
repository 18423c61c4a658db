// The rules by which the scripts lay out the regular tables, which the servers and the modes count on.
#include <gmock/gmock.h>

#include "config/battle_codes.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/table_lookups.h"
#include "config/tables/anim_duration.h"
#include "config/tables/base_hp_config.h"
#include "config/tables/battle_param_config.h"
#include "config/tables/fight_forever_random_event_config.h"
#include "config/tables/fight_forever_reward_config.h"
#include "config/tables/guide_config.h"
#include "config/tables/laird_data_config.h"
#include "config/tables/magic_summon_config.h"
#include "config/tables/rune_level_data_config.h"
#include "config/tables/star_reward_config.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

// Works out the expected rate independently of the table. The limits are tested in rising order,
// so each line handles just the levels the previous ones let through, and the subtracted number is
// the band's first level. Some bands begin with a jump: level 15 gives 200 and level 16 gives 250.
int baseHpRate(int level) {
  if (level <= 9) return 100 + 5 * (level - 1);
  if (level <= 15) return 150 + 10 * (level - 10);
  if (level <= 19) return 250 + 10 * (level - 16);
  if (level <= 30) return 300 + 20 * (level - 20);
  if (level <= 40) return 540 + 40 * (level - 31);
  if (level <= 60) return 950 + 50 * (level - 41);
  // Growth stops at level 60, where the band above already reaches 950 + 50 * 19 = 1900.
  return 1900;
}

TEST(Ladders, BasesGrowByTheirLevelBands) {
  const ConfigReader& config = configReader();
  // Reading by level rather than looping over the rows makes a gap in the levels fail here too.
  for (int level = 1; level <= 84; ++level) {
    const BaseHpRow* row = config.read(BASE_HP_CONFIG, level);
    ASSERT_NE(row, nullptr) << level;
    EXPECT_EQ(row->rate, baseHpRate(level)) << level;
  }
}

TEST(Ladders, BattleKindsRegenerateOrNot) {
  const ConfigReader& config = configReader();
  // Ten figures that every battle kind with growing power shares. The array after it is
  // value-initialised, so it holds ten zeros for the two kinds without growth.
  const std::array<int, 10> low{3000, 3000, 3000, 1500, 1500, 1500, 1500, 1500, 1500, 1500};
  const std::array<int, 10> none{};
  EXPECT_EQ(config.rowNumber(BATTLE_PARAM_CONFIG), 11);
  for (const BattleParamRow& row : config.rows(BATTLE_PARAM_CONFIG)) {
    const bool still = row.battle_type == BATTLE_PARAM_RESOURCE || row.battle_type == BATTLE_PARAM_ARENA;
    EXPECT_EQ(row.power_grow, still ? none : low) << row.id;
    // Of the high rates just the first and the last of the ten are pinned down, so the course
    // between them may change without failing this test.
    EXPECT_EQ(row.high_power_grow[0], still ? 0 : 6000) << row.id;
    EXPECT_EQ(row.high_power_grow[9], still ? 0 : 3000) << row.id;
  }
  EXPECT_EQ(BattleParamConfig::getConfigByType(config, BATTLE_PARAM_ARENA)->battle_time, 120);
  EXPECT_EQ(BattleParamConfig::getConfigByType(config, BATTLE_PARAM_OPENER)->begin_cards, 0);
  EXPECT_EQ(BattleParamConfig::getConfigByType(config, BATTLE_PARAM_FIGHT_FOREVER)->battle_time, 450);
}

TEST(Ladders, ChapterChestsAreNumberedByChapterModeAndChest) {
  const ConfigReader& config = configReader();
  EXPECT_EQ(config.rowNumber(STAR_REWARD_CONFIG), 40);
  for (const StarRewardRow& row : config.rows(STAR_REWARD_CONFIG)) {
    // Chapter and mode are packed into consecutive ids: chapter 2 has rows 3 and 4, and chapter 20
    // ends at row 40.
    EXPECT_EQ(row.id, 2 * (row.chapter_id - 1) + row.chapter_type);
    for (int chest = 1; chest <= 3; ++chest) {
      // The digits of the drop name its place: chapter 2, mode 1, chest 3 is 50000 + 200 + 10 + 3
      // = 50213.
      EXPECT_EQ(row.drop_id[chest - 1], 50000 + 100 * row.chapter_id + 10 * row.chapter_type + chest) << row.id;
    }
    // A chapter's two modes are neighbours, mode 1 on the odd id and mode 2 on the even one, so
    // one step up or down finds the partner. Both must carry the same lock.
    const StarRewardRow* other = config.read(STAR_REWARD_CONFIG, row.id + (row.chapter_type == 1 ? 1 : -1));
    EXPECT_EQ(row.chapter_lock, other->chapter_lock) << row.id;
  }
  // Rows 3 and 4 are the two modes of chapter 2, which ask for different numbers of stars.
  EXPECT_THAT(config.read(STAR_REWARD_CONFIG, 3)->star_num, ElementsAre(8, 16, 24));
  EXPECT_THAT(config.read(STAR_REWARD_CONFIG, 4)->star_num, ElementsAre(5, 10, 15));
  EXPECT_EQ(config.read(STAR_REWARD_CONFIG, 40)->chapter_lock, 65);
}

TEST(Ladders, SpellsSummonAtTheBandsOfTheirLevel) {
  const ConfigReader& config = configReader();
  struct Band {
    int level, star, exclusive, gradation;
  };
  // The sampled levels include both sides of several changes, such as 2 and 3 for the gradation, 9
  // and 10 for the exclusive level, and 19 and 20 for both.
  for (const Band band : {Band{1, 0, 0, 1},
                          {2, 0, 0, 1},
                          {3, 0, 0, 2},
                          {6, 1, 0, 2},
                          {9, 1, 0, 2},
                          {10, 1, 1, 3},
                          {12, 2, 1, 3},
                          {18, 3, 1, 3},
                          {19, 3, 1, 3},
                          {20, 3, 2, 4}}) {
    const MagicSummonRow& row = *config.read(MAGIC_SUMMON_CONFIG, band.level);
    // One gradation is expected for the hero and for its runes, and the rune level equals the
    // spell's level itself. Level 10 must therefore read 1, 1, 3, 3, 10.
    EXPECT_THAT((std::array{row.hero_starlv, row.hero_excusivelv, row.hero_advancelv, row.rune_steplv, row.rune_lv}),
                ElementsAre(band.star, band.exclusive, band.gradation, band.gradation, band.level))
        << band.level;
  }
}

TEST(Ladders, EachLordRaisesTwoAttributesStarByStar) {
  const ConfigReader& config = configReader();
  // Indexed by star from 0. No entry is 0, which lets the two counts below tell raised attributes
  // from untouched ones: at star 3 two attributes must be 30 and the other two 0.
  const std::array points{5, 10, 20, 30, 40, 50};
  // The last entry is 0, so a lord at star 5 asks for no more pieces.
  const std::array pieces{30, 50, 100, 200, 400, 0};
  for (int lord = 514; lord <= 519; ++lord) {
    for (int star = 0; star <= 5; ++star) {
      const LairdDataRow& row = *config.read(LAIRD_DATA_CONFIG, lairdDataKey(lord, star));
      const std::array attributes{row.atk, row.def, row.ap, row.apdef};
      EXPECT_EQ(std::ranges::count(attributes, points[star]), 2) << row.id;
      EXPECT_EQ(std::ranges::count(attributes, 0), 2) << row.id;
      EXPECT_EQ(row.piece_num, pieces[star]) << row.id;
    }
  }
  // The counts above do not say which two attributes rise, so one lord's pair is spelled out here.
  const LairdDataRow& sage = *config.read(LAIRD_DATA_CONFIG, lairdDataKey(518, 5));
  EXPECT_THAT((std::array{sage.atk, sage.def, sage.ap, sage.apdef}), ElementsAre(50, 0, 50, 0));
}

TEST(Ladders, EndlessWavesBlessAndRewardInSteps) {
  const ConfigReader& config = configReader();
  EXPECT_EQ(config.rowNumber(FIGHT_FOREVER_RANDOM_EVENT_CONFIG), 31);
  for (const FightForeverRandomEventRow& row : config.rows(FIGHT_FOREVER_RANDOM_EVENT_CONFIG)) {
    EXPECT_EQ(row.skill_id, 7000 + row.id);
    EXPECT_EQ(row.chance, row.id == 10 || row.id == 13 ? 50 : 100) << row.id;
    // The resource name starts with the id padded to three digits, such as "007_" for event 7. The
    // four characters compared leave the rest of the name free.
    EXPECT_EQ(row.res_name.substr(0, 4), fmt::format("{:03}_", row.id));
  }
  // Wave and drop advance together, one drop for every five waves: wave 5 gives 27001, and wave
  // 165, the 33rd reward, gives 27033.
  for (int wave = 5, drop = 27001; wave <= 165; wave += 5, ++drop) {
    const FightForeverRewardRow* row = config.read(FIGHT_FOREVER_REWARD_CONFIG, 10000 + wave);
    ASSERT_NE(row, nullptr) << wave;
    EXPECT_THAT((std::array{row->type, row->wave, row->drop_id}), ElementsAre(1, wave, drop));
  }
}

TEST(Ladders, RuneCopiesOpenAlikeInEveryKind) {
  const ConfigReader& config = configReader();
  // Shared by the three kinds, each of which has nine levels, hence the 27 rows.
  const std::array levels{10, 15, 20, 28, 35, 40, 45, 50, 60};
  EXPECT_EQ(config.rowNumber(RUNE_LEVEL_DATA_CONFIG), 27);
  for (const RuneLevelDataRow& row : config.rows(RUNE_LEVEL_DATA_CONFIG)) {
    // Kind 2, level 3 has level id 8000 + 200 + 3 = 8203, opens at 20 and drops 22000 + 3 = 22003.
    // The calls to at() throw on a kind or level outside the lists.
    EXPECT_EQ(row.level_id, 8000 + 100 * row.level_type + row.level) << row.id;
    EXPECT_EQ(row.open_lv, levels.at(row.level - 1)) << row.id;
    EXPECT_EQ(row.sweep_lv, row.open_lv) << row.id;
    EXPECT_EQ(row.drop_id, (std::array{21900, 22000, 22100}).at(row.level_type - 1) + row.level) << row.id;
  }
}

TEST(Ladders, BaseFiguresShareTheirClips) {
  const ConfigReader& config = configReader();
  // The old and the new names on both sides must agree on these three clips, so swapping one
  // figure for another leaves the timing alone.
  for (const char* figure : {"base_player", "base_enemy", "xinjidi_lan", "xinjidi_hong"}) {
    const AnimDurationRow* clips = config.read(ANIM_DURATION_CONFIG, figure);
    ASSERT_NE(clips, nullptr) << figure;
    EXPECT_THAT((std::array{clips->actions.find("idle")->duration, clips->actions.find("die")->duration,
                            clips->actions.find("hurt")->duration}),
                ElementsAre(0.5, 0.5, 0.3))
        << figure;
  }
}

// The starter map's opening: two stories, the pack, the new card, and a last story.
TEST(Ladders, TheFirstGuideSectionLeadsThroughTheCardPack) {
  const std::vector<GuideStep>& section = *GuideConfig::getConfig(configReader(), 1);
  // Flattens each step to one string so that the whole order is compared at once: a step of type 3
  // is named by its talk, the others by their layer and node.
  std::vector<std::string> steps;
  for (const GuideStep& step : section)
    steps.push_back(step.guidetype == 3 ? step.talk : step.uiid + "/" + step.nodename);
  EXPECT_THAT(steps, ElementsAre("600001", "601001", "NewbieMapScene/Node_point_1", "NewHeroDisplayLayer/Button_ok",
                                 "CommonGainLayer/Text_1", "601002"));
  EXPECT_EQ(section.front().go_next, 1);
  // Each pointer keeps the touch to its own button.
  for (const GuideStep& step : section) {
    // The pointer fields are checked on steps of type 2 alone, as the story steps have no button
    // to point at.
    if (step.guidetype != 2) continue;
    EXPECT_THAT((std::array{step.pos, step.arrow, step.finger, step.holo, step.hit, step.mask, step.click_r}),
                ElementsAre(4, 1, 1, 1, 1, 0, 0))
        << step.nodename;
  }
}

// A rune's frame and marks follow its gradation up to the highest; a gradation beyond it, which no rune reaches by
// advancing, shows the top frame and no marks rather than marks of a step that does not exist.
TEST(RuneQuality, FollowsTheGradationAndStopsAtItsEnd) {
  // Gradations below 1 have no frame and no marks. From 12 on the frame stays at 4 with no marks,
  // however large the number, while 11 still shows one.
  const struct {
    int gradation, quality, marks;
  } cases[] = {{-1, 0, 0}, {0, 0, 0}, {1, 1, 0}, {5, 2, 2}, {11, 4, 1}, {12, 4, 0}, {14, 4, 0}, {40, 4, 0}};
  for (const auto& one : cases) {
    const GradationQuality look = runeQuality(one.gradation);
    EXPECT_EQ(look.quality, one.quality) << one.gradation;
    EXPECT_EQ(look.sub_quality, one.marks) << one.gradation;
  }
}

}  // namespace
}  // namespace tarvo
