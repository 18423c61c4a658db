/*
 * Exercises the table reader through its public calls, first on small JSON tables written to a
 * temporary folder, then on the shipped ones. The fixture's reader takes its tables from that
 * folder, so a test writes a file, reads rows through it and then rewrites, replaces or unloads to
 * see which source wins. Order matters in these tests, because a table that has been read stays
 * cached and hides later changes to its file. The tests without the fixture make their own reader
 * over the shipped resources, for threading, decoding and key checks.
 */
#include "config/config_reader.h"

#include <gmock/gmock.h>

#include <thread>

#include "base/log.h"
#include "base/resources.h"
#include "config/table_lookups.h"
#include "config/tables/anim_atk_frame.h"
#include "config/tables/anim_duration.h"
#include "config/tables/error_info_config.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/hero_lv_config.h"
#include "config/tables/hero_skill_num_config.h"
#include "config/tables/hero_star_config.h"
#include "config/tables/home_work_config.h"
#include "config/tables/param_base_config.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/server_grouping_config.h"
#include "config/tables/vip_info_config.h"
#include "tests/support/base/temp_folder.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

// Starts each test with an empty folder and an empty cache, so a table exists here once the test
// writes, puts or replaces it.
class ConfigReaderTest : public testing::Test {
 protected:
  // Overwrites the table's file without telling the reader: rows that are already cached keep
  // answering until they are unloaded or replaced.
  void write(const TableInfo& table, std::string_view text) {
    folder_.write(fmt::format("tables/{}.json", table.name), text);
  }

  // Must stay declared before config_, whose initializer asks it for the path; members are built
  // in the order of declaration.
  test::TempFolder folder_;
  ConfigReader config_{{folder_.path()}};
};

// The keys are written as 100, 9, 0 and come back as 0, 9, 100, so they are ordered as numbers; as
// text, "100" would precede "9". The unknown newer_field does no harm to its row.
TEST_F(ConfigReaderTest, RowsComeInKeyOrderAndLeftOutFieldsReadAsZeroOrAbsent) {
  write(PVE_ENEMY_CONFIG,
        R"({"100": {"id": 100, "type": 0, "skill5_id": 7, "newer_field": 1}, "9": {"id": 9}, "0": {}})");

  EXPECT_THAT(config_.rows(PVE_ENEMY_CONFIG).keys(), ElementsAre(0, 9, 100));
  EXPECT_EQ(config_.rowNumber(PVE_ENEMY_CONFIG), 3);
  EXPECT_EQ(config_.read(PVE_ENEMY_CONFIG, 1), nullptr);
  EXPECT_EQ(config_.read(PVE_ENEMY_CONFIG, 9)->level, 0);
  // An optional field tells a left-out value from a written zero: row 9 has no type, while row 100
  // writes 0 and gets UNIT_TYPE_NORMAL.
  EXPECT_EQ(config_.read(PVE_ENEMY_CONFIG, 9)->type, std::nullopt);
  EXPECT_EQ(config_.read(PVE_ENEMY_CONFIG, 100)->type, UNIT_TYPE_NORMAL);
  // Numbered columns are gathered into one array: skill5_id fills the fifth place and the four
  // left-out ones read as 0.
  EXPECT_THAT(config_.read(PVE_ENEMY_CONFIG, 100)->skill_id, ElementsAre(0, 0, 0, 0, 7));
}

TEST_F(ConfigReaderTest, DecodesNamedSubTables) {
  write(ANIM_DURATION_CONFIG, R"({"a": {"no_cheer": true, "walk": {"duration": 0.8}, "idle": {"loop": true}}})");
  write(ANIM_ATK_FRAME_CONFIG, R"({"a": {"attack": [{"time": 1}], "skill": {"events": [], "freeze_time": 2}}})");

  const AnimDurationRow& clips = *config_.read(ANIM_DURATION_CONFIG, "a");
  EXPECT_TRUE(clips.no_cheer);
  EXPECT_EQ(clips.actions.find("walk")->duration, 0.8);
  EXPECT_EQ(clips.actions.find("idle")->duration, std::nullopt);
  // The flag sits beside the named clips in the JSON, but must not turn up as a clip itself.
  EXPECT_EQ(clips.actions.find("no_cheer"), nullptr);
  const AnimAtkFrameRow& frames = *config_.read(ANIM_ATK_FRAME_CONFIG, "a");
  // An action may be a bare list of events or an object that holds the list under "events" with
  // further fields; both decode to the same type.
  EXPECT_EQ(frames.actions.find("attack")->events.at(0).time, 1);
  EXPECT_EQ(frames.actions.find("skill")->freeze_time, 2);
}

TEST_F(ConfigReaderTest, AMissingTableIsSilentlyAbsentAndTriedAgain) {
  EXPECT_EQ(config_.loadAndCache(HERO_LV_CONFIG), nullptr);
  EXPECT_EQ(config_.readOnce(HERO_LV_CONFIG, 1).has_value(), false);
  EXPECT_EQ(config_.rowNumber(HERO_LV_CONFIG), 0);

  // No unload is needed between the failed reads and this one, since a failure to find the file is
  // not remembered.
  write(HERO_LV_CONFIG, R"({"1": {"exp": 5}})");
  EXPECT_EQ(config_.rowNumber(HERO_LV_CONFIG), 1);
}

TEST_F(ConfigReaderTest, AMalformedTableIsLoggedAndAbsent) {
  // Valid JSON nested 100000 deep, which has to end in a logged complaint rather than exhaust the
  // stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Each complaint is matched as a part of the logged text, so a short one such as "HeroLvConfig"
  // leaves the parser's own wording open. 4294967296 is 2^32, which would wrap to 0 in a 32-bit
  // int if its range went unchecked.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"1": {"exp": 5})", "HeroLvConfig"},
      {"[]", "HeroLvConfig is not an object"},
      {R"({"one": {}})", "HeroLvConfig one is not a whole-number key"},
      {R"({"1": 5})", "HeroLvConfig 1 is not an object"},
      {R"({"1": {"exp": "5"}})", "HeroLvConfig 1 exp is not a whole number"},
      {R"({"1": {"exp": 4294967296}})", "HeroLvConfig 1 exp is not a whole number"},
      {R"({"1": {"exp": 1e999}})", "HeroLvConfig"},
      {R"({"1": {"exp": )" + deep + "}}", "HeroLvConfig 1 exp"},
  };
  for (const auto& [text, complaint] : cases) {
    // Each case reuses the same reader without unloading, which works because a table that failed
    // to decode is not cached.
    write(HERO_LV_CONFIG, text);
    const LogCapture log;
    EXPECT_EQ(config_.read(HERO_LV_CONFIG, 1), nullptr) << complaint;
    EXPECT_TRUE(log.contains("load table error: " + complaint)) << complaint;
  }
}

TEST_F(ConfigReaderTest, OnlyReadCachesAndUnloadKeepsOldRowsAlive) {
  write(HERO_LV_CONFIG, R"({"1": {"exp": 5}})");
  EXPECT_EQ(config_.readOnce(HERO_LV_CONFIG, 1)->exp, 5);
  EXPECT_FALSE(config_.isCached(HERO_LV_CONFIG));
  const HeroLvRow* before = config_.read(HERO_LV_CONFIG, 1);

  write(HERO_LV_CONFIG, R"({"1": {"exp": 6}})");
  // readOnce does not fill the cache but does use it: the file already says 6, yet the cached 5 is
  // returned.
  EXPECT_EQ(config_.readOnce(HERO_LV_CONFIG, 1)->exp, 5);
  config_.unload(HERO_LV_CONFIG);
  EXPECT_EQ(config_.read(HERO_LV_CONFIG, 1)->exp, 6);
  // The pointer was taken before the unload and still reads 5, so callers may hold a row across a
  // reload.
  EXPECT_EQ(before->exp, 5);
}

TEST_F(ConfigReaderTest, UnloadingTheFilesKeepsDeliveredTablesAndFixtureRows) {
  write(HERO_LV_CONFIG, R"({"1": {"exp": 5}})");
  write(PARAM_BASE_CONFIG, R"({"21": "7"})");
  // Caches the table from its file; without this read, the 6 expected after unloadFiles would
  // prove nothing.
  EXPECT_EQ(config_.read(HERO_LV_CONFIG, 1)->exp, 5);
  ASSERT_TRUE(config_.replace(PARAM_BASE_CONFIG, R"({"21": "8"})"));
  config_.put(HERO_DATA_CONFIG, {.hero_id = 3, .unit_id = 30});

  write(HERO_LV_CONFIG, R"({"1": {"exp": 6}})");
  config_.unloadFiles();
  EXPECT_EQ(config_.read(HERO_LV_CONFIG, 1)->exp, 6);
  // The file still says 7, so 8 shows that the delivered table outlived unloadFiles.
  EXPECT_EQ(config_.param(Param::DEFAULT_ENEMY_DECK), 8);
  EXPECT_EQ(config_.read(HERO_DATA_CONFIG, 3)->unit_id, 30);
}

TEST_F(ConfigReaderTest, FixtureRowsAndDeliveredTablesReachTheIndexes) {
  write(HERO_DATA_CONFIG, R"({"5": {"hero_id": 5, "unit_id": 50}})");
  // Looks up by unit before the rows change, so an index built here has to be renewed by the puts
  // below.
  EXPECT_EQ(HeroDataConfig::getDataByUnit(config_, 30), nullptr);

  config_.put(HERO_DATA_CONFIG, {.hero_id = 3, .unit_id = 30});
  // Replaces the row that the file gave for key 5. Heroes 3 and 5 now share unit 30, and the
  // lookup answers with 3, the first in key order.
  config_.put(HERO_DATA_CONFIG, {.hero_id = 5, .unit_id = 30});
  EXPECT_THAT(config_.rows(HERO_DATA_CONFIG).keys(), ElementsAre(3, 5));
  EXPECT_EQ(HeroDataConfig::getDataByUnit(config_, 30)->hero_id, 3);

  // Text that fails to parse leaves the two present rows untouched.
  EXPECT_FALSE(config_.replace(HERO_DATA_CONFIG, "{"));
  EXPECT_EQ(config_.rowNumber(HERO_DATA_CONFIG), 2);
  EXPECT_TRUE(config_.replace(HERO_DATA_CONFIG, R"({"8": {"hero_id": 8, "unit_id": 30}})"));
  // A successful replace swaps the whole table, so hero 8 answers for unit 30 where hero 3 did
  // before.
  EXPECT_EQ(HeroDataConfig::getDataByUnit(config_, 30)->hero_id, 8);
}

TEST_F(ConfigReaderTest, APatchOverridesOneTableAndBadTuningValuesFallBack) {
  write(PARAM_BASE_CONFIG, R"({"21": "7", "100": "", "122": "soon"})");
  // Has to come before the params are read, since a cached table would go on hiding the patch.
  resources().addRootInFront(folder_.path());

  const ConfigReader& config = configReader();
  EXPECT_EQ(config.param(Param::DEFAULT_ENEMY_DECK), 7);
  // An empty text and a word are no numbers, so the caller's default is returned, as it is for the
  // absent key 256 below.
  EXPECT_EQ(config.param(Param::RESOURCE_WAVE_INTERVAL, 20), 20);
  EXPECT_EQ(config.param(Param::SURRENDER_DELAY, 120), 120);
  EXPECT_EQ(config.param(256, -1), -1);
  // The patch folder holds no such table, so its 70 rows come from the shipped file behind it.
  EXPECT_EQ(config.rowNumber(HERO_LV_CONFIG), 70);
}

TEST(ConfigReader, ThreadsThatRaceForATableGetTheSameRows) {
  const ConfigReader config;
  std::array<const HeroDataRow*, 8> found{};
  {
    // The inner block ends the threads' lives: each jthread joins when destroyed, so every slot is
    // written before the results are compared.
    std::vector<std::jthread> threads;
    for (size_t index = 0; index < found.size(); ++index) {
      threads.emplace_back([&, index] {
        // Odd threads read by key and even ones through the unit index, so loading the table and
        // building its index race too. Equal pointers, not just equal values, show that all got
        // the same row.
        found[index] = index % 2 ? config.read(HERO_DATA_CONFIG, 2) : HeroDataConfig::getDataByUnit(config, 2);
      });
    }
  }
  EXPECT_THAT(found, testing::Each(testing::AllOf(testing::NotNull(), found[0])));
}

TEST(ConfigReader, LoadsNothingUnaskedAndEveryShippedTableDecodes) {
  ConfigReader config;
  for (const TableInfo* table : tableCatalogue()) {
    // Asked before this table is replaced but after the earlier ones were, so decoding one table
    // must not load a later one.
    EXPECT_FALSE(config.isCached(*table));
    const Result<> decoded =
        config.replace(*table, resources().read(fmt::format("tables/{}.json", table->name)).value());
    EXPECT_TRUE(decoded) << decoded.error();
  }
}

// The shipped tables keep the keys their readers ask for: a row under key 0 before the list, text keys, and explicit
// keys after the first rows.
TEST(ConfigReader, ShippedTablesKeepKeyZeroTextKeysAndExplicitKeys) {
  ConfigReader config;
  ASSERT_NE(config.read(HERO_STAR_CONFIG, 0), nullptr);
  EXPECT_EQ(config.rows(HERO_STAR_CONFIG).keys().front(), 0);
  // With distinct, ascending keys that start at 0, a count equal to the last key plus one means no
  // gaps: keys 0 to 5 make 6 rows.
  EXPECT_EQ(config.rowNumber(HERO_STAR_CONFIG), config.rows(HERO_STAR_CONFIG).keys().back() + 1);
  ASSERT_NE(config.read(HERO_SKILL_NUM_CONFIG, 0), nullptr);
  EXPECT_EQ(config.rowNumber(HERO_SKILL_NUM_CONFIG), config.rows(HERO_SKILL_NUM_CONFIG).keys().back() + 1);
  ASSERT_NE(config.read(VIP_INFO_CONFIG, 0), nullptr);
  EXPECT_EQ(config.read(VIP_INFO_CONFIG, 0)->vip_level, 0);
  ASSERT_NE(config.read(ERROR_INFO_CONFIG, 0), nullptr);
  EXPECT_EQ(config.read(ERROR_INFO_CONFIG, 0)->error_name, "Done.");

  ASSERT_NE(config.read(HOME_WORD_CONFIG, "1"), nullptr);
  EXPECT_EQ(config.read(HOME_WORD_CONFIG, "1")->id, 1);
  // Text keys are compared as written, so "01" does not find the row "1".
  EXPECT_EQ(config.read(HOME_WORD_CONFIG, "01"), nullptr);

  const std::vector<int>& groups = config.rows(SERVER_GROUPING_CONFIG).keys();
  EXPECT_THAT(std::vector(groups.begin(), groups.begin() + 5), ElementsAre(1, 21, 41, 61, 81));
  for (const int start : groups) EXPECT_EQ(config.read(SERVER_GROUPING_CONFIG, start)->start_server, start);
}

TEST(Arg, IsANumberATextOrAList) {
  EXPECT_EQ(Arg("2.5").number(), 2.5);
  EXPECT_EQ(Arg(40).text(), "40");
  EXPECT_EQ(Arg("ops").toNumber(), std::nullopt);
  EXPECT_EQ(Arg().number(50), 50);
  // Underscores part the list, and a piece that is no number counts as 0 instead of being dropped,
  // so later pieces keep their places.
  EXPECT_THAT(Arg("120_x_-3").integers(), ElementsAre(120, 0, -3));
  EXPECT_THAT(Arg().numbers(), ElementsAre());
}

}  // namespace
}  // namespace tarvo
