/*
 * Checks that battle records survive being packed, read back and replayed. The text tests send a
 * built record through the pack and unpack functions, or feed handwritten Lua fields to the
 * readers. The data tests work on RecordData directly, and the last test saves a live battle to a
 * file and runs a second engine from it.
 */
#include "battle/record/record_text.h"

#include <gmock/gmock.h>

#include "base/compression.h"
#include "base/resources.h"
#include "battle/match/battle_recorder.h"
#include "tests/support/battle/test_battle.h"

namespace tarvo::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

// Doubled braces are fmt escapes, so the fields "op=4" become: do local ret = {op=4} return ret
// end.
std::string text(std::string_view fields) { return fmt::format("do local ret = {{{}}} return ret end", fields); }

// Uses values that are easily spoilt: the seed exceeds the signed 32-bit limit of 2,147,483,647,
// the uid exceeds the unsigned limit of 4,294,967,295, and the nick holds a quote. VIEW_DEFEND
// makes the enemy's side the viewing one.
RecordData fullRecord() {
  const UnitBasicData card{.id = 2, .unit_id = 2, .level = 9, .deck_index = 3, .runes = {{7, 2, 30}}};
  RecordData record{.record_id = 1,
                    .random_seed = 4'000'000'000,
                    .mode = MODE_REALTIME,
                    .map = {"map/fire_bg.csb", "csb", "tmx/tarvo_battle_pve.tmx", "", ""},
                    .view = VIEW_DEFEND,
                    .min_stage = 7,
                    .robot_pk_type = ROBOT_MODE_ENEMY_ROBOT,
                    .total_ticks = 900};
  record.sides.enemy = {.desc = {.uid = 5'000'000'000, .nick = "O'Hara", .icon = "wy", .image = 2},
                        .deck = {card},
                        .lord_basic_data = card,
                        .lords_info = {{514, 3, 2, 40}, {515, 1, 0}},
                        .treasure_list = {{1, 2, {{11, 3}}}}};
  record.op_list = {{.camp = CAMP_ENEMY, .ticks = 5, .unit_basic_data = card, .pos = {10, -20}, .born_dir = DOWN_LEFT},
                    {.op = RECORD_OP_QTE, .ticks = 8, .entity_id = 4, .skill_id = 17}};
  return record;
}

TEST(RecordText, ARecordSurvivesTheRoundTrip) {
  const RecordData record = fullRecord();
  const RecordData read = unpackRecord(packRecord(record)).value();
  EXPECT_EQ(toText(read), toText(record));
  // Equal texts would not reveal a field that toText leaves out both times, so the enemy's data is
  // also compared directly.
  EXPECT_EQ(read.viewingSide().desc, record.sides.enemy.desc);
  EXPECT_EQ(read.viewingSide().deck, record.sides.enemy.deck);
  EXPECT_EQ(read.viewingSide().lords_info, record.sides.enemy.lords_info);
  EXPECT_EQ(read.viewingSide().treasure_list, record.sides.enemy.treasure_list);
  EXPECT_FALSE(read.otherSide().lord_basic_data);
  EXPECT_THAT(toText(record), HasSubstr("enmey_lord_basic_data={"));
  EXPECT_THAT(toText(RecordData{}), Not(HasSubstr("robot_pk_type")));

  const RecordSetData set{.player_desc = {.uid = 1}, .data_set = {record, {}}};
  EXPECT_EQ(toText(unpackRecordSet(packRecordSet(set)).value()), toText(set));
}

TEST(RecordText, ReadsBothDescriptionsFromOneList) {
  RecordData record = recordFromText(text("player_desc={uid=9},desc_data={[2]={uid=2,nick='Bo'}}")).value();
  // Uid 9 stands only in player_desc and is not copied to the player's side, yet setViewByUID(9)
  // still gives the attack view.
  EXPECT_EQ(record.sides.player.desc.uid, 0);
  record.setViewByUID(9);
  EXPECT_EQ(record.watchedView(), VIEW_ATTACK);
  record.setViewByUID(2);
  EXPECT_EQ(record.viewingSide().desc.nick, "Bo");
}

TEST(RecordText, RefusesWhatABattleCouldNotRun) {
  // Each string spoils one field. 1e300 and 1e200 are finite doubles and 1e9 fits a 32-bit int, so
  // refusing them takes a range check.
  for (const char* fields : {"op=4", "camp=0", "camp=2", "ticks=-1", "ticks=0.5", "pos={x=1e300}", "born_dir='north'",
                             "unit_basic_data={type=8}", "unit_basic_data={hp=1e200}", "unit_basic_data={level=1e9}"}) {
    EXPECT_FALSE(operationFromText(text(fields))) << fields;
  }
  for (const char* fields : {"bg_tmx='../../etc/passwd'", "sky_res='/tmp/x.csb'", "enemy_desc={icon='../x'}", "mode=17",
                             "view=0", "op_list={[1]={camp=5}}"}) {
    EXPECT_FALSE(recordFromText(text(fields))) << fields;
  }
  EXPECT_FALSE(unpackRecord("not zlib"));
  // This unzips well but is no record; executing it as Lua with its os library would end the test
  // process.
  EXPECT_FALSE(unpackRecord(utils::zip("os.exit()")));
}

TEST(RecordData, RebuildsDecksFromTheOperationsWhenItStoresNone) {
  TestBattle battle;
  const UnitBasicData card = UnitBasicData::initByUnitData(battle.makeCard());
  RecordData record;
  // QTE entries are skipped and equal cards are not merged: the player's two normal and two QTE
  // operations give a deck of 2.
  for (const Camp camp : {CAMP_PLAYER, CAMP_ENEMY, CAMP_PLAYER}) {
    record.op_list.push_back({.camp = camp, .unit_basic_data = card});
    record.op_list.push_back({.op = RECORD_OP_QTE, .camp = camp, .unit_basic_data = card});
  }
  EXPECT_THAT(record.makeDeck(battle.config, CAMP_PLAYER), SizeIs(2));
  EXPECT_THAT(record.makeDeck(battle.config, CAMP_ENEMY), SizeIs(1));
  record.view = VIEW_DEFEND;
  EXPECT_THAT(record.makeDecks(battle.config).first, SizeIs(1));
  EXPECT_THAT(record.makeDecks(battle.config).second, SizeIs(2));
}

TEST(RecordData, AModeRenamesTheFoeAndOnlyOptionallyThePlayer) {
  RecordData record{.sides = {.player = {.desc = {.uid = 1}}}};
  record.setDesc({.uid = 2});
  EXPECT_EQ(record.sides.player.desc.uid, 1);
  record.setDesc({.uid = 3}, PlayerDesc{.uid = 4});
  EXPECT_EQ(record.sides.enemy.desc.uid, 3);
  EXPECT_EQ(record.sides.player.desc.uid, 4);
}

TEST(BattleRecorder, SavesALiveBattleButNotItsReplay) {
  TestBattle battle;
  const Path folder = resources().writablePath();
  battle.tick(4);
  ASSERT_TRUE(battle.engine().recorder().saveRecord(folder));
  const RecordData saved = recordFromText(readFile(folder / "record_data.json").value()).value();
  EXPECT_EQ(saved.total_ticks, 5);

  BattleEngine replay(battle.config, battleMap(), replayParams(saved));
  replay.start(0);
  // Ten ticks are asked for, but the replay ends itself at the stored total of 5.
  for (int tick = 0; tick < 10; ++tick) replay.tick();
  EXPECT_EQ(replay.ticks(), 5);
  EXPECT_EQ(replay.result().value().reason, BattleResult::RECORD_OVER);
  // On a replay saveRecord returns true without writing, so true does not prove that a file
  // exists.
  ASSERT_TRUE(replay.recorder().saveRecord(folder / "replay"));
  EXPECT_FALSE(exists(folder / "replay"));
}

}  // namespace
}  // namespace tarvo::test
