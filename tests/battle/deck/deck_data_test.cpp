#include "battle/deck/deck_data.h"

#include <gmock/gmock.h>

#include "battle/ai/card_picker.h"
#include "battle/core/battle_events.h"
#include "battle/deck/power_gauge.h"
#include "battle/match/player_input.h"
#include "battle/skill/skill.h"
#include "config/table_lookups.h"
#include "config/tables/battle_param_config.h"
#include "config/tables/laird_data_config.h"
#include "config/tables/treasure_info_config.h"
#include "config/tables/treasure_lv_config.h"
#include "tests/support/battle/test_battle.h"

namespace tarvo::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

// The PvE row: 7 of 9 power, three opening cards, a hand of five, a draw every 10 s.
class Deck : public testing::Test {
 protected:
  Deck() { battle.params.player.deck = std::vector(10, battle.makeCard({.power = 2})); }

  DeckData& deck() { return battle.engine().getDeckData(CAMP_PLAYER); }
  CardPtr card(const UnitSpec& spec = {}) { return std::make_shared<UnitData>(battle.makeCard(spec)); }
  std::vector<int> hand() {
    std::vector<int> indexes;
    for (const CardPtr& held : deck().getHandList()) indexes.push_back(held->deck_index);
    return indexes;
  }

  TestBattle battle;
  Owner listener;
};

TEST_F(Deck, PowerComesSlowlyWhenHighAndStandsStillWhenFull) {
  battle.run(3);
  EXPECT_EQ(deck().power(), 7);  // from 7 power even the first point takes 6 s
  battle.run(3);
  EXPECT_EQ(deck().power(), 8);
  battle.run(2);
  EXPECT_EQ(deck().gauge().powerTime(), 4);
  deck().addPower(5);
  battle.run(10);
  EXPECT_EQ(deck().power(), 9);
  deck().addPower(-6);
  EXPECT_EQ(deck().gauge().powerTime(), 2);
  deck().addPower(-20);
  deck().setPowerAccelerate(2);
  battle.run(2 + 1.5);
  EXPECT_EQ(deck().power(), 2);
}

TEST_F(Deck, DoublePowerIsAnnouncedOnceAfterNinetySeconds) {
  std::vector<double> times;
  battle.engine().events().registerEvent(EVENT_DOUBLE_ENERGY, listener,
                                         [&] { times.push_back(battle.engine().timeElapsed()); });
  battle.run(200);
  EXPECT_THAT(times, ElementsAre(90.125));
}

// The standard row but for a high-power column left empty, which costs no phase.
TEST(PowerGauge, AnEmptyColumnDropsOnlyItsOwnEntry) {
  BattleParamRow row;
  row.power_limit = 9;
  row.power_change_interval = 30;
  row.power_grow = {3000, 3000, 3000, 1500, 1500, 1500, 1500, 1500, 1500, 1500};
  row.high_power_grow = {6000, 6000, 0, 3000, 3000, 3000, 3000, 3000, 3000, 3000};
  PowerGauge gauge(row, 0, true);
  constexpr double TICK = 0.125;
  double fast_from = 0;
  for (double time = TICK; fast_from == 0 && time < 200; time += TICK) {
    if (gauge.advancePhase(TICK)) fast_from = time;
  }
  EXPECT_EQ(fast_from, 90.125);
}

TEST_F(Deck, ACardDrawnIntoAFullHandWaitsForRoom) {
  EXPECT_THAT(hand(), ElementsAre(1, 2, 3));
  battle.run(55);
  EXPECT_EQ(deck().nextCard()->deck_index, 6);
  const CardPlay play = playCard(battle.engine(), deck().getHandList()[1], battle.at({}));
  EXPECT_FALSE(play.refusal);
  EXPECT_FALSE(play.sent);
  battle.tick();
  EXPECT_THAT(hand(), ElementsAre(1, 3, 4, 5, 6));
  EXPECT_EQ(deck().nextCardTime(), 10);
  EXPECT_FALSE(deck().findCardByDeckIndex(2));
}

TEST_F(Deck, RefusesWhatCannotBePaidOrHasNoRoom) {
  EXPECT_EQ(deck().pickCard(card({.power = 8})), PICK_CARD_NOT_ENOUGH_POWER);
  EXPECT_EQ(playCard(battle.engine(), deck().deckList()[0], battle.at({})).refusal, PICK_CARD_UNAVAILABLE);
  for (int count = 0; count < 5; ++count) battle.addUnit(CAMP_PLAYER, {count * 80.0, 0});
  EXPECT_EQ(deck().pickCard(card()), PICK_CARD_OUT_OF_PEOPLE_LIMIT);
  EXPECT_EQ(deck().pickCard(card({.type = UNIT_TYPE_BUILDING})), PICK_CARD_OUT_OF_PEOPLE_LIMIT);
  EXPECT_EQ(deck().power(), 7);
  EXPECT_FALSE(deck().pickCard(card({.type = UNIT_TYPE_LITTLE})));
  EXPECT_FALSE(deck().pickCard(card({.type = UNIT_TYPE_MAGIC})));
  EXPECT_EQ(deck().power(), 1);
}

// Two cards played while the battle is held, with room for one more: the first waits for its turn and takes the
// room, so the second is refused at once and stays in the hand with its power, rather than being paid for and then
// finding no room.
TEST_F(Deck, APlayHeldBackByAFreezeTakesItsRoomAtOnce) {
  for (int count = 0; count < 4; ++count) battle.addUnit(CAMP_PLAYER, {count * 80.0, 0});
  battle.engine().freeze();
  EXPECT_FALSE(playCard(battle.engine(), deck().getHandList()[0], battle.at({0, 80})).refusal);
  const CardPtr second = deck().getHandList()[0];
  EXPECT_EQ(playCard(battle.engine(), second, battle.at({80, 80})).refusal, PICK_CARD_OUT_OF_PEOPLE_LIMIT);
  EXPECT_EQ(deck().power(), 5);
  battle.engine().unfreeze();
  battle.tick();
  EXPECT_EQ(battle.engine().units().getPeopleCount(CAMP_PLAYER), 5);
  EXPECT_THAT(deck().getHandList(), testing::Contains(second));
  EXPECT_GE(deck().power(), 5);
}

// A play held back by a freeze meets the limit again when its turn comes. Should a unit have taken the last room
// meanwhile (a summon, which no freeze holds back), the play is refused then: its card comes back to the hand with its
// power, and the player hears of the overflow.
TEST_F(Deck, APlayHeldBackByAFreezeThatFindsNoRoomAtItsTurnComesBack) {
  for (int count = 0; count < 4; ++count) battle.addUnit(CAMP_PLAYER, {count * 80.0, 0});
  std::vector<CardPtr> overflowed;
  battle.engine().events().registerEvent(EVENT_PEOPLE_OVERFLOW, listener,
                                         [&](const CardPtr& card) { overflowed.push_back(card); });
  battle.engine().freeze();
  const CardPtr played = deck().getHandList()[0];
  ASSERT_FALSE(playCard(battle.engine(), played, battle.at({0, 80})).refusal);
  EXPECT_EQ(deck().power(), 5);
  battle.addUnit(CAMP_PLAYER, {320, 0});
  battle.engine().unfreeze();
  battle.tick();
  EXPECT_EQ(battle.engine().units().getPeopleCount(CAMP_PLAYER), 5);
  EXPECT_THAT(deck().getHandList(), testing::Contains(played));
  EXPECT_THAT(deck().graveyardList(), testing::IsEmpty());
  EXPECT_EQ(deck().power(), 7);
  EXPECT_THAT(overflowed, ElementsAre(played));
}

TEST_F(Deck, GiftsGetAnIndexOfTheirOwnAndOverflowUnderThePile) {
  const auto copy = [&] { return UnitData::initializeByUnitData(*deck().getHandList()[0]); };
  for (int count = 3; count < HANDLIST_MAX_LIMIT; ++count) EXPECT_TRUE(deck().getACard(copy()));
  EXPECT_THAT(hand(), ElementsAre(1, 2, 3, 11, 12, 13, 14, 15));
  EXPECT_TRUE(deck().getHandList().back()->variables.is_derived);

  const CardPtr extra = copy();
  EXPECT_FALSE(deck().getACard(extra));
  EXPECT_EQ(deck().deckList().back(), extra);
}

TEST_F(Deck, MovingACardNeverDuplicatesIt) {
  const CardPtr first = deck().getHandList()[0];
  deck().popCard(first->id);
  deck().handToGraveyard(first);
  EXPECT_TRUE(deck().graveyardToHand(first));
  deck().drawCards(9);
  EXPECT_THAT(hand(), ElementsAre(2, 3, 1, 4, 5));
  EXPECT_THAT(deck().getAllList(), SizeIs(10));
  EXPECT_THAT(deck().graveyardList(), SizeIs(0));
}

// As the defence editor shows a layout: no parameter row, so no time limit of a row and nothing dealt, quietly.
TEST_F(Deck, ABattleWithoutParametersDealsNothing) {
  battle.params.battle_param_type.reset();
  battle.run(15);
  EXPECT_THAT(hand(), SizeIs(0));
  EXPECT_EQ(deck().power(), 0);
  EXPECT_GT(battle.engine().timeLimit(), 0);
}

TEST_F(Deck, TheFrontSelectorPassesOverSpellsOnly) {
  battle.params.battle_param_type = BATTLE_PARAM_OPENER;  // deals no hand
  const CardPtr hero = card({.power = 5});
  for (const CardPtr& gift : {card({.type = UNIT_TYPE_MAGIC}), hero, card({.power = 5}), card({.power = 1})}) {
    deck().getACard(gift);
  }
  EXPECT_EQ(pickCard(battle.engine(), CAMP_PLAYER, {.selector = CardSelector::FRONT}), hero);
  EXPECT_FALSE(pickCard(battle.engine(), CAMP_PLAYER, {.selector = CardSelector::FRONT}));
}

TEST_F(Deck, LordsGiveBonusesAndTreasuresGiveSkills) {
  const int ultimate = battle.defineSkill({});
  const int open = battle.defineSkill({});
  const int locked = battle.defineSkill({});
  battle.config.put(LAIRD_DATA_CONFIG, lairdDataKey(990, 2), {.atk = 7, .apdef = 3});
  battle.config.put(TREASURE_INFO_CONFIG, 99, {.skill_ult = ultimate, .skill = {open, locked}});
  battle.config.put(TREASURE_LV_CONFIG, 9903, {.skill_num = 1});
  battle.params.player.laird_info_list = {{990, 1, 2}, {990, 1, 2}, {991, 1, 1}};
  battle.params.player.treasure_info_list = {{99, 3}};

  EXPECT_EQ(deck().lordsAttrs().atk, 140);
  EXPECT_EQ(deck().lordsAttrs().apdef, 60);
  const BattleUnit& lord = *battle.engine().units().firstBase(CAMP_PLAYER);
  EXPECT_EQ(lord.getSkillById(ultimate)->level(), 3);
  EXPECT_TRUE(lord.getSkillById(open));
  EXPECT_FALSE(lord.getSkillById(locked));
}

// As the game's rows give them: two lords of two and five stars make 70 points of attack, worth 7% more physical
// damage, 50 of magic attack and 20 of defence.
TEST_F(Deck, ShippedLordsGiveTheirDesignedBonuses) {
  battle.params.player.laird_info_list = {{515, 1, 2}, {518, 1, 5}};
  const LordAttrs& attrs = deck().lordsAttrs();
  EXPECT_EQ(attrs.atk, 700);
  EXPECT_EQ(attrs.ap, 500);
  EXPECT_EQ(attrs.def, 200);
  EXPECT_EQ(attrs.apdef, 0);
}

}  // namespace
}  // namespace tarvo::test
