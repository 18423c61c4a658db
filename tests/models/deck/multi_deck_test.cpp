/*
 * Edits three attack and three defence decks that draw on the same cards. Each side keeps its own
 * library, so a card used in attack stays available for defence, but within a side it can stand in
 * only one deck. Edits go straight into the deck objects handed to startDeckOperate and mark the
 * sets as needing a save; reqSaveDeck then calls the callback given at the start. Decks are
 * numbered from 1 in the calls, while the test's vectors count from 0.
 */
#include "config/client_localize.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/multi_deck_proxy.h"
#include "models/deck/routes.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using enum DECK_TYPE;

std::vector<int> idsOf(const std::vector<CardPtr>& cards) {
  std::vector<int> ids;
  for (const CardPtr& each : cards) ids.push_back(each->id);
  return ids;
}

class MultiDeck : public test::PlayerTest {
 protected:
  MultiDeck() {
    grant("deck 1 2 3 4 514");
    for (const int id : {1, 2, 3, 4}) cards.push_back(retrieveDeckProxy().dataCardUnitByID(id));
    for (int i = 0; i < 3; ++i) {
      attack.push_back(std::make_shared<ArenaDeckVO>());
      defence.push_back(std::make_shared<ArenaDeckVO>());
    }
    sets().startDeckOperate(attack, defence, cards, cards, {*this, [this] { ++saves; }});
    // Clearing the mark after the start lets the tests count only the saves that their own edits
    // cause.
    sets().resetNeedSave();
  }

  static UIMultiDeckProxy& sets() { return retrieveUIMultiDeckProxy(); }

  std::vector<CardPtr> cards;
  std::vector<DeckPtr> attack;
  std::vector<DeckPtr> defence;
  int saves = 0;
};

TEST_F(MultiDeck, AReturningCardTakesItsOldPlaceAndAReplacementGoesLast) {
  // startDeckOperate in the constructor has already opened the deck view.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].new_view_path, MA_DECK_LAYER.path);
  ASSERT_TRUE(sets().addUnitToDeck(ATTACK, 1, cards[1]));
  ASSERT_TRUE(sets().addUnitToDeck(ATTACK, 1, cards[3]));
  EXPECT_THAT(idsOf(sets().getLibrary(ATTACK)), ElementsAre(1, 3));
  EXPECT_EQ(sets().findDeckByUnit(ATTACK, cards[3]), 1);
  sets().removeUnitFromDeck(ATTACK, 1, cards[1]);
  EXPECT_THAT(idsOf(sets().getLibrary(ATTACK)), ElementsAre(1, 2, 3));
  // Card 4 goes back and card 1 comes in, which leaves 2, 3, 4 in the library. After card 3 is
  // added the deck is 1, 3. Replacing 1 by 2 then gives 3, 2: the newcomer goes last, and card 1
  // returns to the front of the library.
  ASSERT_TRUE(sets().replaceUnitFromDeck(ATTACK, 1, cards[3], cards[0]));
  sets().addUnitToDeck(ATTACK, 1, cards[2]);
  ASSERT_TRUE(sets().replaceUnitFromDeck(ATTACK, 1, cards[0], cards[1]));
  EXPECT_THAT(attack[0]->getCardIds(), ElementsAre(3, 2));
  EXPECT_THAT(idsOf(sets().getLibrary(ATTACK)), ElementsAre(1, 4));
  EXPECT_THAT(idsOf(sets().getLibrary(DEFENCE)), ElementsAre(1, 2, 3, 4));
}

TEST_F(MultiDeck, ALordMovesBetweenTheDecksOfOneSideOnly) {
  std::vector<LairdChanged> events;
  ui_eventpool().registerEvent(EVENT_LAIRD_CHANGED, *this, [&](const LairdChanged& e) { events.push_back(e); });
  sets().setLaird(ATTACK, 1, 514);
  sets().setLaird(DEFENCE, 1, 514);
  sets().setLaird(ATTACK, 2, 514);
  // Giving a lord to a deck raises no event; only the deck that loses it is announced, with lord
  // id 0. The defence side also uses 514 and must not be touched.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].idx, 1);
  EXPECT_EQ(events[0].current_page, ATTACK);
  EXPECT_EQ(events[0].laird_id, 0);
  EXPECT_THAT(sets().getUsingLairds(ATTACK), ElementsAre(514));
  EXPECT_EQ(attack[1]->getLairdID(), 514);
  EXPECT_EQ(defence[0]->getLairdID(), 514);
  sets().setLaird(ATTACK, 3, 999);  // not owned: kept as it was
  EXPECT_EQ(attack[2]->getLairdID(), 0);
}

TEST_F(MultiDeck, CopyingASideTakesItsCardsFromTheOthersLibrary) {
  sets().addUnitToDeck(ATTACK, 1, cards[0]);
  sets().addUnitToDeck(ATTACK, 2, cards[2]);
  sets().setLaird(ATTACK, 2, 514);
  EXPECT_TRUE(sets().checkDeckClean(DEFENCE));
  sets().copyAllDeck(ATTACK, DEFENCE);
  EXPECT_THAT(defence[1]->getCardIds(), ElementsAre(3));
  EXPECT_EQ(defence[1]->getLairdID(), 514);
  // The copy takes cards 1 and 3 out of the defence library, just as adding them one by one would.
  EXPECT_THAT(idsOf(sets().getLibrary(DEFENCE)), ElementsAre(2, 4));
  sets().exchangeDeck(DEFENCE, 1, 2);
  EXPECT_THAT(sets().getDeckVO(DEFENCE, 1)->getCardIds(), ElementsAre(3));
  sets().cleanAll(DEFENCE);
  EXPECT_TRUE(sets().checkDeckClean(DEFENCE));
  // Cleaning gives the cards back in their original order, not in the order in which they were
  // freed.
  EXPECT_THAT(idsOf(sets().getLibrary(DEFENCE)), ElementsAre(1, 2, 3, 4));
}

TEST_F(MultiDeck, SavesOnlyAfterAChangeAndNamesTheFirstEmptyDeck) {
  sets().reqSaveDeck();
  EXPECT_EQ(saves, 0);
  // Decks 1 and 3 get cards, so deck 2 is the first empty one, and the message carries that
  // number.
  for (const int deck : {1, 3}) sets().addUnitToDeck(ATTACK, deck, cards[static_cast<std::size_t>(deck)]);
  const Verdict verdict = sets().checkCanSaveDeck();
  EXPECT_TRUE(verdict.is("MA_SAVE_CARD_ERROR1"));
  EXPECT_EQ(verdict.text(), tr("MA_SAVE_CARD_ERROR1", 2));
  // reqSaveDeck goes by the mark of change alone: it saves although checkCanSaveDeck refuses. The
  // first call clears the mark, so the second does nothing.
  sets().reqSaveDeck();
  sets().reqSaveDeck();
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(sets().addUnitToDeck(ATTACK, 1, nullptr));
}

}  // namespace
}  // namespace tarvo
