/*
 * Follows a hero, a magic card and a lord through activation, levelling, stars, runes, gradation
 * and forging. Each step has a check that returns a Verdict and a request that spends items on the
 * server, after which the card and the bag are read again. The grants in a test pile up, so the
 * amounts left over show exactly what a step cost. Requests need settle before their effect can be
 * seen.
 */
#include "config/constants.h"
#include "config/game_codes.h"
#include "devserver/possessions.h"
#include "models/bag/bag_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/player/player_proxy.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

// Hero 1 and its pieces.
constexpr int HERO = 1;
constexpr int PIECE = 4001;
constexpr int BOUND_PIECE = 4501;

DeckProxy& library() { return retrieveDeckProxy(); }
CardPtr card(int id = HERO) { return library().dataCardUnitByID(id); }
int held(int item_id) { return retrievePlayerProxy().numberByItemID(item_id); }

// The constructor gives an account level of 20 and hero 1 to start from; the tests grant further
// levels, cards and items on top.
class Upgrade : public test::PlayerTest {
 protected:
  Upgrade() {
    grant("level 20");
    grant("deck 1");
  }
};

TEST_F(Upgrade, ActivatingLevellingAndStarringArePaidAndOutlastARestart) {
  // After this call hero 1 has yet to be activated, although the constructor granted it, and the
  // account level has to be granted anew.
  restartOnDisk();
  for (const char* gift : {"level 5", "item 4001 25", "item 4501 16", "item 110 2", "exactly 2 999"}) grant(gift);
  // The pieces suffice but the gold is 999, so the check by pieces passes while the check over all
  // cards fails. One more coin makes 1000 and turns it.
  EXPECT_TRUE(library().checkCanActiveByPiece(HERO));
  EXPECT_FALSE(library().checkAllCardCanActive());
  grant("item 2 1");
  EXPECT_TRUE(library().checkAllCardCanActive());

  const int& activated = hear(NOTI_DECK_CARD_ACTIVE);
  const auto& levelled = hear(NOTI_CARD_LEVEL_UP);
  const auto& starred = hear(NOTI_CARD_STAR_UP);
  library().reqActiveCard(HERO);
  settle();
  EXPECT_TRUE(library().heroUpgrade(HERO));
  EXPECT_TRUE(library().heroUpStar(HERO));
  settle();
  EXPECT_EQ(activated, 1);
  EXPECT_EQ(openedWith(NEW_HERO_DISPLAY_LAYER).size(), 1u);
  EXPECT_EQ(levelled.at(0).old->level, 1);
  EXPECT_THAT(starred, ElementsAre(card()));
  EXPECT_EQ(openedWith(HERO_STAR_UP_LAYER).size(), 1u);

  restartOnDisk();
  EXPECT_EQ(card()->level, 2);
  EXPECT_EQ(card()->star, 1);
  // Of 25 + 16 = 41 pieces one bound piece is left, so activation and the first star took 40
  // together and emptied the unbound stack. One of two scrolls went into the level, and all 1000
  // gold is spent.
  EXPECT_THAT((std::array{held(PIECE), held(BOUND_PIECE), held(ITEM_EXP_SCROLL_ID), held(ITEM_ID_GOLD)}),
              ElementsAre(0, 1, 1, 0));
}

TEST_F(Upgrade, TooFewScrollsAreSpentAndNoneOpensTheList) {
  grant("card 1 2");
  EXPECT_EQ(library().getHeroUpNeedExpItemNumber(HERO), 3);
  EXPECT_FALSE(library().heroUpgrade(HERO));
  // With no scroll at all nothing is sent, and the list names the 3 that are needed.
  EXPECT_EQ(openedWith(ITEMS_LIST_LAYER).at(0).item_vo_list.at(0).need_count, 3);

  grant("item 110 1");
  // The check refuses one scroll as too few for a level, yet heroUpgrade spends it: the card gains
  // 50 exp and stays at level 2. A refusal from the check therefore does not mean that the upgrade
  // does nothing.
  EXPECT_TRUE(library().checkHeroUpgrade(HERO).is("CARD_UPGRADE_MATERIAL_NOT_ENOUGH"));
  EXPECT_TRUE(library().heroUpgrade(HERO));
  settle();
  EXPECT_EQ(card()->level, 2);
  EXPECT_EQ(card()->exp, 50);
}

TEST_F(Upgrade, ChecksNameWhatStandsInTheWay) {
  const auto level = [] { return library().checkHeroUpgrade(HERO); };
  const auto star = [] { return library().checkHeroUpStar(HERO); };
  const auto forge = [] { return library().checkCardCanUpgradeExclusive(HERO); };
  const auto runes = [] { return library().checkCardRuneCanStrengthenUp(HERO); };
  // The rows build on each other, because no gift is undone, so their order matters. At "level 19"
  // the equipment is still at its maximum from the row before, yet the refusal names the account
  // level: that check comes first. The same holds for the stars at "level 1".
  const struct {
    const char* gift;
    std::function<Verdict()> check;
    const char* refusal;
  } cases[] = {
      {"card 1 1", runes, "CARD_RUNE_LEVEL_ERROR"},
      {"card 1 20", level, "CARD_LEVEL_TOO_MUCH"},
      {"exactly 2 0", runes, "CARD_RUNE_GOLD_ERROR"},
      {"card 1 70 9", level, "CARD_LEVEL_ERROR"},
      {"item 4001 1", star, "CARD_STAR_UP_MATERIAL_NOT_ENOUGH"},
      {"card 1 70 10 11", star, "CARD_STAR_ERROR"},
      {"item 111 20", forge, "CARD_EQUIP_RES_NOT_ENOUGH"},
      {"card 1 70 10 11 10", forge, "CARD_EQUIP_MAX_LEVEL"},
      {"level 19", forge, "CARD_EQUIP_LEVEL_NOT_ENOUGH"},
      {"level 12", [] { return library().isOpenLairdSys(); }, "LAIRD_SYSTEM_UNOPEN"},
      {"level 1", star, "CARD_EQUIP_LEVEL_NOT_ENOUGH"},
      {"level 2", [] { return library().checkCardCanGradationUp(HERO).verdict; }, "CARD_GRADATION_MAX"},
      {"card 516 1 5", [] { return library().checkLairdUpStar(516); }, "LAIRD_STAR_MAX_TIPS"},
      {"item 4301 30", [] { return library().checkLairdCanActive(514); }, "LAIRD_UPGRADE_RES_NOT_ENOUGH"},
      {"item 124 50", [] { return library().checkMagicUpgrade(1001); }, "MAGIC_LEVEL_LIMIT_BUILDING"},
      {"item 165 2", [] { return library().reqHeroPieceExchange(2, 1); }, "UNIVERSAL_PIECE_NOT_ENOUGH"},
  };
  // Each check runs twice, for its key and for its text, and must open no layer.
  for (const auto& [gift, check, refusal] : cases) {
    grant(gift);
    EXPECT_EQ(check().key(), refusal) << gift;
    EXPECT_FALSE(check().text().empty());
    EXPECT_TRUE(opened.empty());
  }
}

TEST_F(Upgrade, MissingPiecesOfferTheExchange) {
  grant("item 165 4");
  // The text is empty because the exchange layer is the answer; there is nothing left to float. It
  // offers the 10 pieces that the star needs.
  EXPECT_EQ(library().heroUpStar(HERO).text(), "");
  EXPECT_EQ(openedWith(PIECE_EXCHANGE_LAYER).at(0).item_vo_list.at(0).need_count, 10);
  // Asking for 10 with 4 universal pieces is accepted and yields 4, one for one. For hero 2 the
  // table above is refused a single piece with 2 in hand, so the rate depends on the hero.
  EXPECT_TRUE(library().reqHeroPieceExchange(HERO, 10));
  settle();
  EXPECT_THAT(floated, ElementsAre("Pieces gained: 4"));
  EXPECT_EQ(library().cardRes(HERO), 4);
}

TEST_F(Upgrade, RunesLeadToTheHerosGradation) {
  for (const char* gift : {"card 1 4", "item 2 9000", "item 132 1", "item 133 1", "item 134 1"}) grant(gift);
  const auto& changes = hear(NOTI_RUNE_CHANGED);
  library().reqRuneStrengthenUp(HERO, 1, RuneStrengthen::SINGLE_SINGLE);
  library().reqRuneStrengthenUp(HERO, 0, RuneStrengthen::MULTI_MULTI);
  for (const int index : {0, 1, 2}) library().reqRuneGradationUp(HERO, index);
  library().reqHeroGradationUp(HERO);
  settle();
  // The flags tell how many levels each rune gained, not where it stands. The single step raises
  // rune 1 by one; the multiple one then lifts all four to 3, so rune 1 gains 2 and the others 3.
  EXPECT_THAT(*changes.at(0).flags, ElementsAre(0, 1, 0, 0));
  EXPECT_THAT(*changes.at(1).flags, ElementsAre(3, 2, 3, 3));
  EXPECT_EQ(floated.size(), 1u) << "the fourth rune is behind";
  EXPECT_FALSE(library().checkCardCanGradationUp(HERO).verdict);

  grant("item 135 1");
  // PAID means the last rune's step can be afforded but is not done yet. The verdict passes only
  // after reqRuneGradationUp has gone through.
  EXPECT_EQ(library().checkCardCanGradationUp(HERO).readiness, RuneReadiness::PAID);
  library().reqRuneGradationUp(HERO, 3);
  settle();
  EXPECT_TRUE(library().checkCardCanGradationUp(HERO).verdict);
  library().reqHeroGradationUp(HERO);
  settle();
  // The layer receives the hero as it was before, so it can show 0 next to the card's new value of
  // 1.
  EXPECT_EQ(openedWith(HERO_GRADATION_UP_LAYER).at(0).old->gradation_lv, 0);
  EXPECT_EQ(card()->gradation_lv, 1);
}

TEST_F(Upgrade, MagicIsLearntAndThenRaised) {
  server.actAs(UID,
               [](const devserver::Player& me) { me.state<devserver::Estate>().buildings[BUILDING_MAGIC_ID] = 1; });
  // The building was set in the server's state, and the new login brings it to the client. Without
  // it the upgrade is refused by the building limit.
  login();
  grant("item 124 70");
  // The same call first learns the card and then raises it, which is why each of the two layers
  // opens once. The 70 crystals pay for both, and the third attempt fails for want of them.
  for (int level = 1; level <= 2; ++level) {
    EXPECT_TRUE(library().magicUpgrade(1001));
    settle();
    EXPECT_EQ(card(1001)->level, level);
  }
  EXPECT_EQ(openedWith(NEW_MAGIC_DISPLAY_LAYER).size(), 1u);
  EXPECT_EQ(openedWith(MAGIC_UP_LAYER).size(), 1u);
  EXPECT_TRUE(library().magicUpgrade(1001).is("MAGIC_LEVEL_LIMIT_CRYSTAL"));
}

TEST_F(Upgrade, ForgingAddsToTheBonusAndNotToTheCardsOwnValue) {
  for (const char* gift : {"card 1 10 1 1", "item 2 500", "item 111 20"}) grant(gift);
  EXPECT_EQ(library().listBasePropertyFromLevel(HERO, 10, 1, 1).hp, 694);
  EXPECT_EQ(library().additionsByUnitExclusive(card()->unit_id, 1).hp, 500);
  EXPECT_THAT(library().listHeroCanUpExclusive(), ElementsAre(HERO));
  const double bonus = library().propertyFromBuildingAndStar(HERO).hp;
  library().reqEquipUpgrade(HERO);
  settle();
  // Forging once adds 5% of the card's own 694, that is 34.7; the tolerance of 1 allows for
  // rounding.
  EXPECT_NEAR(library().propertyFromBuildingAndStar(HERO).hp - bonus, 694 * 0.05, 1);
  EXPECT_EQ(held(ITEM_ID_IRON), 0);
}

TEST_F(Upgrade, LordsAddTheirBonusesByStar) {
  grant("item 4303 30");
  EXPECT_TRUE(library().checkAllLairdCanUp());
  // heroUpStar takes lords as well, and opens their own layer for them.
  library().heroUpStar(LAIRD_DEFAULT_ID);
  settle();
  EXPECT_EQ(openedWith(LAIRD_STAR_UP_LAYER).size(), 1u);
  EXPECT_EQ(library().getLairdProperty(), (LairdProperty{.atk = 10, .def = 10}));
}

TEST_F(Upgrade, ARefusalLeavesCardAndBagAsTheyWere) {
  grant("item 4001 10");
  library().heroUpStar(HERO);
  // Both requests leave before the first reply, so the client still counts 10 pieces for the
  // second. The server has to refuse it, and only one star is gained.
  library().heroUpStar(HERO);
  settle();
  EXPECT_THAT(floated, ElementsAre("You cannot afford this."));
  EXPECT_EQ(card()->star, 1);
}

}  // namespace
}  // namespace tarvo
