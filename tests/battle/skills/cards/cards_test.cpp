/*
 * Casts skills that produce cards and checks where those cards land: in a camp's hand, in its draw
 * pile or on the field. A skill comes from give() or learn(), is adjusted through its modifiers,
 * and is then started. Ticks follow where the result takes time. Hand and pile belong to the
 * engine's DeckData and keep their contents between casts of one test, so expected sizes add up
 * and new cards are read from the back.
 */
#include "tests/battle/skills/strike_fixture.h"

namespace tarvo::test {
namespace {

class Cards : public StrikeFixture {
 protected:
  DeckData& deck(Camp camp = CAMP_PLAYER) { return engine().getDeckData(camp); }
  const CardList& hand() { return deck().getHandList(); }
  // Hands out the row's cards as the cast starts.
  static CardSkillRow handingOut(CardSkillRow info = {}) {
    info.specialEffectPoint = SPECIAL_EFFECT_POINT_ON_TRIGGER;
    return info;
  }
};

TEST_F(Cards, ThePortalHandsOutAfterItsFlightAndAPassiveSetsTheCost) {
  // Returns the tick, counted from 1, on which the hand first grew, or 0 if sixteen ticks brought
  // nothing. The size is taken before the start, so a card handed out by the start itself would be
  // reported as tick 1.
  const auto arrival = [this](Skill& skill) {
    const std::size_t before = hand().size();
    EXPECT_TRUE(start(skill));
    for (int tick = 1; tick <= 16; ++tick) {
      battle.tick();
      if (hand().size() > before) return tick;
    }
    return 0;
  };
  const int at_frame = arrival(give("RyfsProtalLowPowerCard", onCaster(), acted()));
  battle.run(2);
  // Four ticks make the half second, so one tick is an eighth of a second. The size check that
  // follows also proves that the first cast delivered, since a 0 from arrival does not stop the
  // test.
  EXPECT_EQ(arrival(give("RyfsProtalCard", onCaster({.arg2 = 20}), acted())), at_frame + 4);  // half a second later
  ASSERT_EQ(hand().size(), 2);
  EXPECT_EQ(hand().back()->variables.power_realtime, 0);
  EXPECT_NE(hand().back()->res_name, "ryfs");

  Skill& cheaper = give("RyfsProtalLowPowerCard", onCaster({.arg2 = 20}));
  cheaper.editModifiers().extra_power_data = -1;
  ASSERT_TRUE(start(cheaper));
  ASSERT_EQ(hand().size(), 3);
  const UnitData& card = *hand().back();
  EXPECT_LE(card.baseProperty().power, 3);
  // The discount goes into the card's own variables and leaves the base cost alone: a base of 3
  // becomes 2, and a base of 0 stays 0.
  EXPECT_EQ(card.variables.power_realtime, std::max(0, card.baseProperty().power - 1));
}

TEST_F(Cards, AHandOutOfOneCostAndOfOneNamedCard) {
  // Here arg3 picks the cost and arg2 is taken off it: a card of cost 4 arrives at 3.
  ASSERT_TRUE(start(give("ProtalCardToHandlist", onCaster({.arg2 = 1, .arg3 = "4"}))));
  ASSERT_EQ(hand().size(), 1);
  EXPECT_EQ(hand().front()->baseProperty().power, 4);
  EXPECT_EQ(hand().front()->variables.power_realtime, 3);
  ASSERT_TRUE(start(give("ProtalSpecificCard", onCaster({.arg2 = 52}))));
  battle.run(1);
  ASSERT_EQ(hand().size(), 2);
  EXPECT_EQ(hand().back()->id, 52);
}

TEST_F(Cards, MagicAndHeroesComeToTheHand) {
  ASSERT_TRUE(start(give("ProtalRandomHeroAndMagicToHandlist", onCaster())));
  ASSERT_EQ(hand().size(), 2);
  EXPECT_FALSE(hand()[0]->isMagic());
  EXPECT_TRUE(hand()[1]->isMagic());
  // The last number of protal_card_id is how many cards come: two are in hand already, and 2 + 3 =
  // 5. The loop starts at index 2 to pass over the earlier two, one of which is a hero.
  ASSERT_TRUE(start(give("ProtalRandomMagicCards", onCaster({.protal_card_id = {1, 0, 3}}), handingOut())));
  ASSERT_EQ(hand().size(), 5);
  for (std::size_t i = 2; i < 5; ++i) EXPECT_TRUE(hand()[i]->isMagic() && hand()[i]->id != 1023);
}

TEST_F(Cards, InventionsAreCheaperOnceArmedAndMayBeSetDownInstead) {
  Skill& skill = give("ProtalInventionToHandlist", onCaster({.protal_card_id = {1, 0, 2}}), handingOut());
  skill.editModifiers().power_reduce_ratio = 10000;
  ASSERT_TRUE(start(skill));
  ASSERT_EQ(hand().size(), 2);
  for (const CardPtr& card : hand()) {
    EXPECT_GE(card->id, 1025);
    EXPECT_EQ(card->variables.power_realtime, std::max(0, card->baseProperty().power - 1));
  }
  BattleUnit& enemy = foe();
  const std::size_t before = engine().units().magicList().size();
  // With arg2 at "1" the card goes to the field, so the hand stays at two. The skill is not aimed
  // at its caster here, and the card must take the position of the foe.
  ASSERT_TRUE(start(give("ProtalInventionToHandlist", {.protal_card_id = {1, 0, 1}, .arg2 = "1"}, handingOut())));
  EXPECT_EQ(hand().size(), 2);
  ASSERT_EQ(engine().units().magicList().size(), before + 1);
  EXPECT_EQ(engine().units().magicList().back()->position, enemy.position);
}

TEST_F(Cards, TheDrawPileTakesTheFallenCopiesAndDiscoveries) {
  show();
  BattleUnit& fallen = ally({-100, 0});
  fallen.die();
  battle.run(2);
  // arg2 is 3 but only one ally has fallen, so the pile gets a single card. It is the fallen
  // unit's own data, compared by pointer, not an equal copy.
  ASSERT_TRUE(start(give("BuryDeathCardToDeck", onCaster({.arg2 = 3}))));
  ASSERT_EQ(deck().deckList().size(), 1);
  EXPECT_EQ(deck().deckList().back(), fallen.data);

  // Cast for the enemy, the copy is of one of the player's heroes, and goes into the enemy's pile.
  BattleUnit& enemy = foe({300, 0});
  // With the ally dead, the hero is the only player hero left to copy, so a random pick can be
  // checked by unit_id. The two foes are there to be picked wrongly.
  foe({300, 60});
  ASSERT_TRUE(start(learn(enemy, onCaster({.arg2 = 2}), {.skill_class = "CopyRandomAlivesToDeck"})));
  ASSERT_EQ(deck(CAMP_ENEMY).deckList().size(), 2);
  EXPECT_EQ(deck(CAMP_ENEMY).deckList().back()->unit_id, hero.data->unit_id) << "the player's hero, not its own";

  ASSERT_TRUE(start(give("DiscoverCardsToDeck", onCaster({.arg2 = 50, .arg3 = RACE_PIRATE}))));
  std::vector<int> ids;
  // Index 0 is the buried ally and is left out. Sorting puts equal ids side by side, which
  // adjacent_find needs to detect a duplicate.
  for (std::size_t i = 1; i < deck().deckList().size(); ++i) ids.push_back(deck().deckList()[i]->id);
  EXPECT_GT(ids.size(), 1);
  std::ranges::sort(ids);
  EXPECT_EQ(std::ranges::adjacent_find(ids), ids.end());

  // Each time the camp's deck icon shows where the cards went.
  const std::string buried = "Effect/00jineng/shijian/zm.csb";
  EXPECT_THAT(scene.deck_effects,
              testing::ElementsAre(std::pair{CAMP_PLAYER, buried}, std::pair{CAMP_ENEMY, buried},
                                   std::pair{CAMP_PLAYER, std::string("Effect/0fashupai/wanglingganzhi.csb")}));
}

TEST_F(Cards, AnExtraDrawNeedsThreeHeroes) {
  // Two cards wait in the pile, so an unchanged hand cannot be put down to an empty pile. With two
  // heroes the cast still starts and merely draws nothing; the third hero makes it draw.
  for (int card = 0; card < 2; ++card) deck().pushACardToDeck(std::make_shared<UnitData>(battle.makeCard()));
  Skill& skill = give("DrawExtraCardSkill", onCaster());
  ally({-100, 0});
  const std::size_t dealt = hand().size();
  ASSERT_TRUE(start(skill));
  EXPECT_EQ(hand().size(), dealt);
  ally({-100, 60});
  ASSERT_TRUE(start(skill));
  EXPECT_EQ(hand().size(), dealt + 1);
}

TEST_F(Cards, PowerAndLionCharges) {
  const int power = deck().power();
  ASSERT_TRUE(start(give("AddOnePower", onCaster())));
  EXPECT_EQ(deck().power(), power + 1);

  Skill& roar = give("AttackCostLionPower", {.damage_value = FULL_ATTACK});
  // A foe is in place before the first refusal, so the missing charges are the reason and not a
  // missing target. Five charges pay for five casts, and the sixth is refused again.
  foe();
  EXPECT_EQ(refusal(roar), "CAST_NO_REQUIRE");
  ASSERT_TRUE(start(give("GetFiveLionPower", onCaster())));
  for (int charge = 0; charge < 5; ++charge) ASSERT_TRUE(start(roar));
  EXPECT_EQ(refusal(roar), "CAST_NO_REQUIRE");
}

TEST_F(Cards, CardPlayTriggersKnowTheirCard) {
  const int favour = defineBuff({.unique = 1}, {{PROP_ARM, {1, 10}}});
  const UnitData wanted = battle.makeCard();
  // The trigger compares unit_id with arg2, so the wanted card is made first. The buff goes to the
  // unit that was played, not to the caster.
  give("TriggerBySpecificCard", giving(favour, 3000,
                                       {.trigger_type = SKL_TRIGGER_PLAY_CARD,
                                        .target_strategy = TRIGGER_SOURCE,
                                        .target_camp = 1,
                                        .affected_camp = 1,
                                        .arg2 = wanted.unit_id}));
  BattleUnit& other = ally({-100, 0});
  EXPECT_FALSE(other.hasBuff(favour));
  BattleUnit& played = battle.addUnit(CAMP_PLAYER, {-100, 60}, wanted);
  EXPECT_TRUE(played.hasBuff(favour));
}

TEST_F(Cards, TheLordsFlourishFollowsThePlayedCardsQuality) {
  Skill& skill = give("LordThrowCard", onCaster(), acted());
  for (const int quality : {3, 4}) {
    BattleUnit& played = ally({-100, 30.0 * quality}, {.adjust = [&](UnitInfoRow& row) { row.quality = quality; }});
    skill.trigger_source = TriggerSource{.unit = &played};
    play(skill, 1.5);
  }
  // Without a trigger source the cast must still show a flourish: three casts give two normal ones
  // and one rare.
  skill.trigger_source.reset();
  play(skill, 1.5);
  EXPECT_EQ(timesShown("lord_play_card_effect_normal"), 2);
  EXPECT_EQ(timesShown("lord_play_card_effect_rare"), 1);
}

TEST_F(Cards, ACardPlayedDuringItsOwnCastIsDroppedNotQueued) {
  Skill& skill = give("TriggerWithPlayCard", onCaster(), acted());
  ASSERT_TRUE(start(skill));
  EXPECT_EQ(refusal(skill), "CAST_IN_ATTACK");
  battle.run(1.5);
  // Had the refused play been queued, the skill would be casting again by now and could not be
  // cast.
  EXPECT_TRUE(skill.canCastWithTarget());
}

}  // namespace
}  // namespace tarvo::test
