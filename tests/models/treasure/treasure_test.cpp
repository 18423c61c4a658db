/*
 * Tests treasures on two levels. The record tests put made-up rows into the client's configuration
 * and check the arithmetic, pairing, wording and skill opening of the treasure data with no
 * server. The proxy tests drive a signed-in player against the dev server: grant() prepares the
 * bag and level, requests are sent, settle() delivers the answers, and notifications, opened
 * layers and floated messages show the outcome. Several send overlapping requests before settling,
 * to check that each answer keeps its own context.
 */
#include "proto/treasure.h"
#include "base/log.h"
#include "base/runtime.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/skill_data_config.h"
#include "devserver/player.h"
#include "models/bag/bag_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/player/player_proxy.h"
#include "models/treasure/notifications.h"
#include "models/treasure/routes.h"
#include "models/treasure/treasure_proxy.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int HORN = 1101;
constexpr int HORN_PARTS[] = {11011, 11012, 11013};

// Two parts and two extra skills, of which only the first ever opens.
class TreasureRecord : public testing::Test {
 protected:
  static constexpr int ID = 9901;

  TreasureRecord() {
    ConfigReader& config = service<ConfigReader>();
    // Three placeholders against the two values of each level row below, so the third has nothing
    // to show and reads 0.
    config.put(SKILL_DATA_CONFIG, {.id = 9910, .description = "Heals #d every #d, at most #d."});
    // The empty middle column of the parts must be skipped, which leaves two parts, 110 and 111.
    config.put(TREASURE_INFO_CONFIG, {.treasure_id = ID,
                                      .name = "Cup",
                                      .skill_ult = 9910,
                                      .skill = {9911, 9912},
                                      .treasure_item_id = {110, 0, 111}});
    config.put(TREASURE_LV_CONFIG,
               {.id = 990101, .treasure_id = ID, .treasure_lv = 1, .value = "6%|9s", .fight_point = 50});
    // Level 2 opens one extra skill and no row opens two, so 9912 stays shut. This row is also the
    // last level.
    config.put(TREASURE_LV_CONFIG,
               {.id = 990102, .treasure_id = ID, .treasure_lv = 2, .skill_num = 1, .value = "8%|7s"});
    config.put(
        TREASURE_ITEM_LV_CONFIG,
        {.id = 11001, .item_id = 110, .item_lv = 1, .prop_type = {PROP_HP}, .prop_value = {100}, .fight_point = 7});
    // Both parts give health, but this one names it second, so sums have to go by type and not by
    // position.
    config.put(TREASURE_ITEM_LV_CONFIG,
               {.id = 11101, .item_id = 111, .item_lv = 1, .prop_type = {PROP_AD, PROP_HP}, .prop_value = {5, 120}});
  }

  // Plain pairs let one matcher check types, values and order together.
  static std::vector<std::pair<int, int>> propertiesOf(const TreasureData& treasure) {
    std::vector<std::pair<int, int>> pairs;
    for (const TreasureProperty& entry : treasure.listComponentProperty())
      pairs.emplace_back(entry.pro_type, entry.pro_value);
    return pairs;
  }
};

TEST_F(TreasureRecord, PartsAddUpAndNameTheirTypesBeforeTheyAreActive) {
  TreasureData cup = *TreasureData::create(ID);
  EXPECT_EQ(cup.getFullName(), "Cup");
  // At level 0 the treasure still names the types its parts will give, with value 0, while the
  // part's own list is empty.
  EXPECT_THAT(propertiesOf(cup), ElementsAre(std::pair(1, 0), std::pair(2, 0)));
  EXPECT_THAT(cup.listComponents()[0].listPropertyByLevel(), IsEmpty());

  cup.updateComponentInfo({{110, 1}, {111, 1}});
  // Both parts at level 1 are ahead of the treasure's 0. Once it reaches 1 they are level with it
  // and no longer enough.
  EXPECT_TRUE(cup.isCanUpgradeByComponents());
  cup.setLevel(1);
  EXPECT_FALSE(cup.isCanUpgradeByComponents());
  EXPECT_EQ(cup.getFullName(), "Cup+1");
  // Health is 100 + 120 = 220 from the two parts; the 5 comes from part 111 alone.
  EXPECT_THAT(propertiesOf(cup), ElementsAre(std::pair(1, 220), std::pair(2, 5)));
  // 50 from the treasure's level row and 7 from part 110; the row of part 111 gives no points.
  EXPECT_EQ(cup.numberAllCombatEffectiveness(), 57);
  EXPECT_FALSE(TreasureData::create(1));
}

// A level that lists its types in another order is compared type by type, a new type starts from 0, and a type given
// twice is one line of their sum.
TEST_F(TreasureRecord, LevelsOfAPartArePairedByType) {
  // Level 1 of this part lists attack 5 and health 120; here attack is missing, armour is new and
  // health comes twice.
  service<ConfigReader>().put(TREASURE_ITEM_LV_CONFIG, {.id = 11102,
                                                        .item_id = 111,
                                                        .item_lv = 2,
                                                        .prop_type = {PROP_HP, PROP_ARM, PROP_HP},
                                                        .prop_value = {100, 30, 50}});
  const TreasureComponentData part = *TreasureComponentData::create(111, 1);
  std::vector<std::tuple<int, int, int>> lines;
  for (const TreasurePropertyChange& change : part.listPropertyChange(1, 2))
    lines.emplace_back(change.after.pro_type, change.before, change.after.pro_value);
  // Health goes from 120 to 100 + 50 = 150 and armour from 0 to 30. Attack, absent from the later
  // level, gets no line.
  EXPECT_THAT(lines, ElementsAre(std::tuple(PROP_HP, 120, 150), std::tuple(PROP_ARM, 0, 30)));
}

TEST_F(TreasureRecord, TheDescriptionShowsThisLevelAndTheNext) {
  const SkillDescriptionStyle style{.value_format = "[%s]", .with_next = true, .next_format = ">%s"};
  EXPECT_EQ(TreasureData::create(ID, 0)->getMainSkillDescription(), "");
  // A level given in the request replaces the treasure's own 0, which by itself yields an empty
  // text.
  EXPECT_EQ(TreasureData::create(ID, 0)->getMainSkillDescription({.level = 1}), "Heals 6% every 9s, at most 0.");
  EXPECT_EQ(TreasureData::create(ID, 1)->getMainSkillDescription(style), "Heals [6%]>8% every [9s]>7s, at most [0]>0.");
  // With no level 3 row there is no next value, so that half is dropped even though the style asks
  // for it.
  EXPECT_EQ(TreasureData::create(ID, 2)->getMainSkillDescription(style), "Heals [8%] every [7s], at most [0].");
}

TEST_F(TreasureRecord, ExtraSkillsOpenByLevel) {
  const TreasureData cup = *TreasureData::create(ID, 2);
  const auto infos = cup.listSkillInfo();
  ASSERT_EQ(infos.size(), 2U);
  // Passing a level asks about that level instead of the treasure's own: at 1 even the first skill
  // is shut.
  EXPECT_TRUE(infos[0].open && !infos[1].open && !cup.listSkillInfo(1)[0].open);
  // The rows end at level 2 without opening this skill, and its label names the level after them.
  EXPECT_EQ(infos[1].label, "Lv.3");
  EXPECT_THAT(cup.listSkillsByOpenLevel(2), ElementsAre(9911));
  // Here the main skill comes first, so the extra ones start at index 1. The main one counts as
  // opened even at level 0.
  const auto unlearnt = TreasureData::create(ID)->skills();
  EXPECT_TRUE(unlearnt[0].opened && !unlearnt[1].opened && cup.skills()[1].opened);
}

// A column left empty is no skill, and the levels open the filled ones in their order.
TEST_F(TreasureRecord, AnEmptyColumnTakesNoNumber) {
  ConfigReader& config = service<ConfigReader>();
  // Counted by column, 9912 would be third and stay shut under a skill_num of 2.
  config.put(TREASURE_INFO_CONFIG, {.treasure_id = 9902, .skill_ult = 9910, .skill = {9911, 0, 9912}});
  config.put(TREASURE_LV_CONFIG, {.id = 990201, .treasure_id = 9902, .treasure_lv = 1});
  config.put(TREASURE_LV_CONFIG, {.id = 990202, .treasure_id = 9902, .treasure_lv = 2, .skill_num = 2});
  const auto skills = TreasureData::create(9902, 2)->skills();
  ASSERT_EQ(skills.size(), 3U);
  EXPECT_TRUE(skills[1].opened && skills[2].opened) << "the second filled column is the second skill";
  std::vector<std::string> labels;
  // Seen from level 1, both skills wait for level 2, whose row opens two at once.
  for (const TreasureSkillInfo& info : TreasureData::create(9902, 1)->listSkillInfo()) labels.push_back(info.label);
  EXPECT_THAT(labels, ElementsAre("Lv.2", "Lv.2")) << "the list that names their levels counts them alike";
}

class Treasures : public test::PlayerTest {
 protected:
  static TreasureProxy& treasures() { return retrieveTreasureProxy(); }

  void fetch() {
    // The free draw's countdown is measured against the server's time, so that is asked for along
    // with the data.
    retrieveMsgServerProxy().reqServerTime();
    treasures().tryFetchTreasureData();
    treasures().tryFetchAstrologyData();
    settle();
  }
};

TEST_F(Treasures, NothingIsAskedBelowTheOpeningLevel) {
  grant("item 11011 1");
  grant("item 167 100");
  fetch();
  // With false the refusal is silent; only the second call floats its message, hence a single one
  // below.
  treasures().reqOpenAstrology(false);
  treasures().reqOpenAstrology();
  settle();
  EXPECT_FALSE(treasures().dataReady() || treasures().checkHasRemind());
  EXPECT_THAT(floated, ElementsAre(tr("TREASURE_UNOPEN", 17)));
  EXPECT_THAT(opened, IsEmpty());
  grant("level 17");
  // The part and the dust were in the bag all along, so reaching the level is what raises the
  // remind.
  EXPECT_TRUE(treasures().checkHasRemind());
}

TEST_F(Treasures, OneIsLevelledAfterItsPartsAndStaysSoAfterARestart) {
  restartOnDisk();
  for (const char* words : {"level 17", "item 11011 1", "item 11012 1", "item 11013 1", "item 167 35"}) grant(words);
  fetch();
  EXPECT_TRUE(treasures().checkTreasureCanUpgrade(HORN).is("TREASURE_UPGRADE_FAILURE_BY_COMPONENT"));
  const auto& parts = hear(NOTI_TREASURE_COMPONENT_UPGRADE);
  const auto& upgraded = hear(NOTI_TREASURE_UPGRADE);
  // Three parts and the treasure are requested in one go. The parts succeed in the order sent, and
  // the treasure is then refused for want of item 168.
  for (const int part : HORN_PARTS) treasures().reqComponentUpgrade(part);
  treasures().reqTreasureUpgrade(HORN);
  settle();
  EXPECT_THAT(parts, testing::ElementsAreArray(HORN_PARTS));
  EXPECT_THAT(upgraded, IsEmpty()) << "the stardust is missing";
  EXPECT_TRUE(treasures().checkTreasureCanUpgrade(HORN).is("TREASURE_UPGRADE_FAILURE_BY_RESOURCE"));
  EXPECT_TRUE(
      treasures().checkTreasureComponentCanUpgradeByID(11011).is("TREASURE_COMPONENT_UPGRADE_FAILURE_BY_RESOURCE"));

  grant("item 168 1");
  EXPECT_TRUE(treasures().checkTreasureCanUpgrade(HORN));
  treasures().reqTreasureUpgrade(HORN);
  settle();
  EXPECT_THAT(upgraded, ElementsAre(HORN));

  restartOnDisk();
  fetch();
  EXPECT_EQ(retrieveBagProxy().getItemNum(ITEM_ID_TREASURE_STORE), 0);
  // 1000 for the horn at level 1 and 200 for each of its three parts.
  EXPECT_EQ(treasures().getTreasureCEValue(), 1000 + 3 * 200);
  // Treasures that were never raised are listed too; only the horn was.
  EXPECT_EQ(treasures().listTreasureInfo().size(), 8U);
  EXPECT_EQ(treasures().listTreasureInfo()[0], (TreasureInfo{HORN, 1, {{11011, 1}, {11012, 1}, {11013, 1}}}));
}

TEST_F(Treasures, OnlyTheFetchThatAskedForItOpensTheScene) {
  treasures().reqOpenTreasureScene();
  // This fetch overlaps the one that opens the scene. The wish to open belongs to the request, so
  // two replies still open it once.
  treasures().reqFetchData(false);
  settle();
  EXPECT_EQ(openedWith(TREASURE_SCENE).size(), 1U);
}

TEST_F(Treasures, AnotherPlayersAreShownAndLeaveOnesOwnAlone) {
  server.on(pb::CSTreasureCmd_Fetch, [](auto&, const auto&, pb::treasure::FetchRsp& reply) {
    for (const int id : {5, 1202}) {
      auto& entry = *reply.mutable_treasurelist()->add_treasure();
      entry.set_id(id);
      entry.set_lv(2);
    }
  });
  const LogCapture log;
  // Player 0 leads to no panel, which is why only one is expected after two calls.
  treasures().reqFetchOtherPlayerTreasure(0);
  treasures().reqFetchOtherPlayerTreasure(100007);
  settle();
  const auto panels = openedWith(TREASURE_INFO_LAYER);
  ASSERT_EQ(panels.size(), 1U);
  // The treasure in the reply comes ahead of the horn, which the reply does not contain.
  EXPECT_EQ(panels[0].data[0].id(), 1202);
  EXPECT_EQ(panels[0].data[1].id(), HORN);
  EXPECT_TRUE(log.contains("unknown treasure 5"));
  // The reply gave 1202 level 2 for the other player; in one's own records it must stay inactive.
  EXPECT_FALSE(treasures().dataReady() || treasures().dataTreasureByID(1202)->isActive());
}

TEST_F(Treasures, OverlappingDrawsKeepTheirKinds) {
  grant("level 17");
  grant("item 164 6");
  EXPECT_EQ(treasures().getFreeDrawRemainTime(), 86400) << "before anything is known";
  fetch();
  EXPECT_EQ(treasures().getFreeDrawRemainTime(), 0);
  const auto& counts = hear(NOTI_TREASURE_DRAW_CHANGE);
  const auto& drawn = hear(NOTI_TREASURE_DRAW);
  // Both draws are under way together. The counts 1 and 5, in that order, show that each reply is
  // matched with the kind that was asked for.
  treasures().reqAstrology(TreasureDraw::FREE);
  treasures().reqAstrology(TreasureDraw::FIVE_FOR_TICKETS);
  settle();
  EXPECT_THAT(counts, ElementsAre(1, 5));
  EXPECT_GE(drawn.at(1).size(), 6U);
  // The free draw restarts a full day's wait; the tolerance allows for time passing while the
  // replies settle.
  EXPECT_NEAR(treasures().getFreeDrawRemainTime(), 86400, 5);
  EXPECT_EQ(treasures().getSpecialRemainTimes(), 14);
  EXPECT_EQ(treasures().getRemainTimes(), 0);
  EXPECT_TRUE(treasures().checkHasAstrologyRemind()) << "one ticket is left";

  // Both are refused: the free draw is a day away, and the ticket draw meets getRemainTimes() at 0
  // although a ticket is left.
  treasures().reqAstrology(TreasureDraw::ONE_FOR_TICKETS);
  treasures().reqAstrology(TreasureDraw::FREE);
  settle();
  EXPECT_EQ(floated.size(), 2U);
  EXPECT_EQ(counts.size(), 2U);
}

TEST_F(Treasures, SparePartsBecomeCoins) {
  grant("item 11011 4");
  const int& resolved = hear(NOTI_TREASURE_RESOLVE);
  // A part offered under the wrong kind resolves nothing; only the second call takes 3 of the 4
  // parts, for 10 coins each.
  treasures().reqResolve(ResolveKind::GRAPHS, {BagItemVO(11011, 1)});
  treasures().reqResolve(ResolveKind::TREASURE_ITEMS, {BagItemVO(11011, 3)});
  settle();
  EXPECT_EQ(resolved, 1);
  EXPECT_EQ(retrieveBagProxy().getItemNum(11011), 1);
  EXPECT_EQ(retrievePlayerProxy().playerTreasureCoin(), 30);
}

// The forge keeps its coin total still while it waits, and must hear of a refusal to let it go.
TEST_F(Treasures, ARefusedDecompositionIsToldToTheScreen) {
  grant("item 11011 1");
  const int& resolved = hear(NOTI_TREASURE_RESOLVE);
  int refusals = 0;
  control("fail CSTreasureCmd_Decompose 7");
  // The last argument carries an owner and a callback for refusal; the success notification must
  // stay silent and the part must stay in the bag.
  treasures().reqResolve(ResolveKind::TREASURE_ITEMS, {BagItemVO(11011, 1)}, {*this, [&refusals] { ++refusals; }});
  settle();
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(resolved, 0);
  EXPECT_EQ(retrieveBagProxy().getItemNum(11011), 1);
}

}  // namespace
}  // namespace tarvo
