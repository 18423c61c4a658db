/*
 * Exercises the deck rules on hand-built cards, the parsing of card messages, and the library as a
 * logged-in player sees it. The player tests share one pattern: grant or a replaced server handler
 * sets up the account, a library call sends a request, and settle lets the replies arrive before
 * anything is checked. Decks are edited locally and sent only by a save, while newly gained cards
 * wait in the reveal queue until something shows them. Tables changed through ConfigReader and
 * handlers set with server.on shape what the calls after them see, so they come first.
 */
#include "base/log.h"
#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/table_lookups.h"
#include "config/tables/laird_data_config.h"
#include "config/tables/npc_deck_config.h"
#include "config/tables/player_lv_config.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/rune_info_config.h"
#include "devserver/cards.h"
#include "devserver/results.h"
#include "frame/request.h"
#include "models/deck/card_data.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/notifications.h"
#include "models/player/player_proxy.h"
#include "models/screens/reveal_queue.h"
#include "proto/card.h"
#include "proto/thing.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Library = test::PlayerTest;

DeckProxy& library() { return retrieveDeckProxy(); }
CardPtr card(int id) { return library().dataCardUnitByID(id); }

std::vector<int> idsOf(const std::vector<CardPtr>& cards) {
  std::vector<int> ids;
  for (const CardPtr& each : cards) ids.push_back(each->id);
  return ids;
}

// The id equals the cost, so a list of ids in the tests below can be read as a list of costs.
CardPtr costing(int cost) {
  auto unit = std::make_shared<UnitData>();
  unit->id = unit->editBaseProperty().power = cost;
  return unit;
}

TEST(Deck, RefusesByCountBeforeCost) {
  ArenaDeckVO deck;
  deck.unit_list = {costing(15), costing(2)};
  // The two cards cost 15 + 2 = 17, so a card of 3 reaches 20 and passes, while one of 4 makes 21
  // and is refused. A replacement is judged on the sum after the swap: 17 - 2 + 5 = 20 passes, 17
  // - 2 + 6 = 21 does not.
  EXPECT_TRUE(deck.addCardCheck(*costing(3)));
  EXPECT_TRUE(deck.addCardCheck(*costing(4)).is("DECK_POWER_TOO_MUCH"));
  EXPECT_TRUE(deck.replaceCardCheck(*costing(2), *costing(5)));
  EXPECT_FALSE(deck.replaceCardCheck(*costing(2), *costing(6)));
  // Growing to 20 cards keeps the first two, so the cost is now 15 + 2 + 18 = 35 and over the
  // limit too. That the answer names the count shows which check runs first.
  deck.unit_list.resize(20, costing(1));
  EXPECT_TRUE(deck.addCardCheck(*costing(0)).is("DECK_CARD_TOO_MUCH"));
}

TEST(Deck, SwapsCardsOrMovesOneToTheEnd) {
  DeckVO deck;
  deck.unit_list = {costing(1), costing(2), costing(3), costing(4)};
  // The arguments are positions counted from 1, not card ids. Position 5 holds nothing, so the
  // call fails. A target past the end moves the card last: (2, 9) turns 1 2 3 4 into 1 3 4 2, and
  // (1, 3) then swaps the first and third into 4 3 1 2.
  EXPECT_FALSE(deck.exchangeUnit(5, 1));
  EXPECT_TRUE(deck.exchangeUnit(2, 9));
  EXPECT_TRUE(deck.exchangeUnit(1, 3));
  EXPECT_THAT(deck.getCardIds(), ElementsAre(4, 3, 1, 2));
  EXPECT_EQ(deck.avgCost(), 2.5);
}

TEST(NpcDeck, KeepsItsGapsAndMayBeCappedByLevel) {
  // A 0 in monster_id is an empty place, and the places after it keep their number: 1001 stands
  // fifth and gets key 5, not 3. With the level cap on, the same row yields only its first two
  // places.
  service<ConfigReader>().put(NPC_DECK_CONFIG, {.deck_id = 99, .deck_type = 2, .monster_id = {1, 2, 0, 0, 1001}});
  using testing::Key;
  EXPECT_THAT(*utils::mapUnitsFromNpcDeck(99), ElementsAre(Key(1), Key(2), Key(5)));
  EXPECT_THAT(utils::npcDeckDataFromNpcDeck(-1, 99, true)->npc_list, ElementsAre(Key(1), Key(2)));
  EXPECT_FALSE(utils::mapUnitsFromNpcDeck(-1));
}

// Without a row for the player's level an enemy deck is still built, whole, from its rows; any other deck is not.
TEST(NpcDeck, AnEnemyDeckNeedsNoRowForThePlayersLevel) {
  ConfigReader& config = service<ConfigReader>();
  config.drop(PLAYER_LEVEL_CONFIG, retrievePlayerProxy().playerLevel());
  const int enemy = config.rows(PVE_ENEMY_CONFIG).begin()->id;
  config.put(NPC_DECK_CONFIG, {.deck_id = 98, .deck_type = 1, .base_id = enemy, .monster_id = {enemy, 0, enemy}});
  config.put(NPC_DECK_CONFIG, {.deck_id = 99, .deck_type = 2, .monster_id = {1, 2}});
  using testing::Key;
  // Key 0 is the base, taken from base_id, and the monsters start at key 1, so the gap in the
  // middle leaves 1 and 3. Row 99 has another deck_type and yields null without the level row.
  EXPECT_THAT(*utils::mapUnitsFromNpcDeck(98, {}, true), ElementsAre(Key(0), Key(1), Key(3)));
  EXPECT_FALSE(utils::mapUnitsFromNpcDeck(99));
}

TEST_F(Library, APagedFetchEndsOnceAndKeepsTheCardObjects) {
  grant("deck 1");
  const CardPtr before = card(1);
  // The levels change in the server's own state, so the fetch below is what has to bring them to
  // the client.
  server.actAs(UID, [](const devserver::Player& me) {
    for (int id = 1; id <= 26; ++id) me.state<devserver::Cards>().owned[id].level = 4;
  });
  // The reference hear returns keeps filling as notifications arrive. It has to be bound as a
  // reference and before the requests, or the later checks would see nothing.
  const auto& changes = hear(NOTI_DECK_CARD_INFO_CHANGE);
  std::vector<int> finished;
  library().reqDeckInfo(true, {*this, [&] { finished.push_back(library().getHeroNumByLevel(4)); }});
  library().reqDeckInfo(false, {*this, [&] { finished.push_back(-1); }});
  settle();
  // The first callback counts 26 cards at level 4, so it ran after the last page and not after the
  // first. One entry for each request shows that extra pages do not call it again.
  EXPECT_THAT(finished, ElementsAre(26, -1));
  EXPECT_EQ(changes.size(), 2u);
  // The fetch updates the existing object in place, so a CardPtr taken before it stays valid and
  // shows the new level.
  EXPECT_EQ(card(1), before);
  EXPECT_EQ(library().getCurrDeckList().at(0)->level, 4);
  EXPECT_EQ(busy_reasons, 0);
}

TEST_F(Library, ARefusedFetchLeavesTheLineToTheNext) {
  control("fail CSCardCmd_Fetch 7");
  Batch batch;
  library().buildReqDeckInfo(batch);
  sendBatch(*this, std::move(batch));
  settle();
  std::vector<int> finished;
  // Listening starts only after the refused fetch has settled, so the single change counted below
  // belongs to the fetch that succeeded.
  const auto& decks = hear(NOTI_DECK_CARD_INFO_CHANGE);
  library().reqDeckInfo(true, {*this, [&] { finished.push_back(1); }});
  settle();
  EXPECT_THAT(finished, ElementsAre(1)) << "the refused fetch's place is not taken for this one's";
  EXPECT_EQ(decks.size(), 1u);
}

// The first fetch comes in two pages, the second is refused.
TEST_F(Library, AFetchRefusedWhileAnotherIsPagedIsNotTakenForTheNext) {
  grant("deck 1 2");
  int asked = 0;
  // Each fetch that is answered sends card 1 as a separate page and card 2 in the reply, whose
  // done flag ends it. The second request is refused before it sends a page.
  server.on(pb::CSCardCmd_Fetch, [&asked](devserver::Call& call, const auto&, auto& reply) {
    devserver::require(++asked != 2, devserver::ERR_TOO_FREQUENT);
    pb::card::FetchRsp first;
    *first.mutable_cardlist()->add_cards() = describeCard(call, 1);
    call.tell(pb::CSCardCmd_Fetch, first);
    *reply.mutable_cardlist()->add_cards() = describeCard(call, 2);
    reply.set_doneflag(1);
  });
  std::vector<char> finished;
  for (const char fetch : {'a', 'b', 'c'})
    library().reqDeckInfo(true, {*this, [&, fetch] { finished.push_back(fetch); }});
  settle();
  // The callback of 'b' is dropped with its refusal. Had the refusal been matched to the wrong
  // request, 'a' or 'c' would be missing instead. The busy count must return to 0 for the refused
  // fetch as well.
  EXPECT_THAT(finished, ElementsAre('a', 'c'));
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(busy_reasons, 0);
}

TEST(CardInfo, GivesWhatWasNotSentItsDefault) {
  pb::Card sent;
  sent.mutable_baseinfo()->set_id(1);
  sent.mutable_extrinfo()->set_hp(640);
  const auto unsent_speed = utils::parseCardInfo(sent);
  ASSERT_TRUE(unsent_speed);
  // An unsent speed becomes 200 while an unsent ad becomes 0, so the defaults differ by field.
  // Once speed is sent as 0 it stays 0: the parser goes by whether the field is present, not by
  // its value.
  EXPECT_EQ(unsent_speed->properties.speed, 200);
  EXPECT_EQ(unsent_speed->properties.hp, 640);
  EXPECT_EQ(unsent_speed->properties.ad, 0);

  sent.mutable_extrinfo()->set_speed(0);
  EXPECT_EQ(utils::parseCardInfo(sent)->properties.speed, 0);
}

// A hero's runes are named by its first gradation row, "1", its id in three digits and "01"; a magic card has none.
TEST(CardInfo, NamesTheRunesByTheFirstGradationRowOfTheCard) {
  pb::Card hero;
  hero.mutable_baseinfo()->set_id(5);
  for (const int level : {3, 0, 7}) {
    pb::Card::Rune* rune = hero.mutable_runeinfo()->add_runelist();
    rune->set_advance(level);
    rune->set_step(level / 3);
  }
  const auto runes = utils::parseCardInfo(hero)->runes;
  ASSERT_EQ(runes.size(), 3u);
  // The rune ids follow the order of the list, while strengthen and gradation come from the
  // message: the third entry has advance 7 and step 7 / 3 = 2.
  EXPECT_EQ(runes[0].id, 100501);
  EXPECT_EQ(runes[2].id, 100503);
  EXPECT_EQ(runes[2].strengthen, 7);
  EXPECT_EQ(runes[2].gradation, 2);

  pb::Card magic;
  magic.mutable_baseinfo()->set_id(1001);
  const LogCapture log;
  EXPECT_THAT(utils::parseCardInfo(magic)->runes, IsEmpty());
  // An id of four digits is not cut to three, so 1001 gives "1" + "1001" + "01" = 1100101, a row
  // that does not exist. The card is still parsed, with an empty rune list.
  EXPECT_THAT(log.lines(), ElementsAre("Error id of hero_advance 1100101"));

  // A rune that its row names but the rune table lacks is kept, and reported.
  service<ConfigReader>().drop(RUNE_INFO_CONFIG, 100502);
  EXPECT_EQ(utils::parseCardInfo(hero)->runes[1].id, 100502);
  EXPECT_TRUE(log.contains("RuneVO:initialize error rune id 100502"));
}

TEST(CardInfo, AUnitWithoutARowHasNoEquipmentLevels) {
  const LogCapture log;
  EXPECT_EQ(retrieveDeckProxy().levelEquipConfigByUnitIDAndLv(99999, 1), nullptr);
  EXPECT_TRUE(log.contains("not found unit information config:99999"));
}

// A lord stands by its base, and its speed of 0 must not be taken for one that was never sent.
TEST_F(Library, GetsALordsSpeedOfNoneAsSent) {
  server.on(pb::CSCardCmd_Fetch, [](auto& call, const auto&, auto& reply) {
    giveCard(call, 1);
    *reply.mutable_cardlist()->add_cards() = describeCard(call, 1);
    *reply.mutable_cardlist()->add_cards() = describeCard(call, 516);
    reply.set_doneflag(1);
  });
  library().reqDeckInfo();
  settle();
  ASSERT_TRUE(card(1) && card(516));
  EXPECT_GT(card(1)->baseProperty().speed, 0);
  EXPECT_EQ(card(516)->baseProperty().speed, 0);
}

TEST_F(Library, SkipsWhatItDoesNotKnow) {
  server.on(pb::CSCardCmd_Fetch, [](auto& call, const auto&, auto& reply) {
    giveCard(call, 1);
    // Three entries arrive: an unknown id, a card without any base information, and card 1. Only
    // the last may enter the library, and the first two must not stop it from being read.
    reply.mutable_cardlist()->add_cards()->mutable_baseinfo()->set_id(499);
    reply.mutable_cardlist()->add_cards();
    *reply.mutable_cardlist()->add_cards() = describeCard(call, 1);
    reply.set_doneflag(1);
    // The stored deck names card 7, which the reply never lists, and lord 519, which the player
    // lacks. The card is left out and the lord gives way to 516.
    call.template state<devserver::Cards>().decks[1] = {{7, 1}, 519};
  });
  library().reqDeckInfo();
  settle();
  EXPECT_THAT(library().getCurrDeckVO().getCardIds(), ElementsAre(1));
  EXPECT_EQ(library().getCurrentLairdID(), 516);
}

// A lord of the star table that no unit row describes would leave the lord screens nothing to draw.
TEST_F(Library, ListsNoLordThatTheTablesCannotDescribe) {
  service<ConfigReader>().put(LAIRD_DATA_CONFIG, {.id = lairdDataKey(598, 0), .laird_id = 598, .atk = 5, .def = 5});
  const LogCapture log;
  std::vector<int> ids;
  for (const LairdListEntry& lord : library().getAllLairds()) ids.push_back(lord.laird_id);
  EXPECT_THAT(ids, testing::UnorderedElementsAre(514, 515, 516, 517, 518, 519));
  EXPECT_TRUE(log.contains("lord 598 has stars but no unit"));
}

TEST_F(Library, ListsByCostThenRaceAndKeepsBasesOut) {
  grant("deck 5 8 10 7 501 517");
  // The second argument of getCardLibrary filters by cost. Card 5 is the one that costs 6, which
  // also puts it last in the full list. Base 501 is in neither list, and dataCardUnitByID does not
  // find it; getLibraryUnitList still holds it.
  EXPECT_THAT(idsOf(library().getCardLibrary()), ElementsAre(7, 10, 8, 5));
  EXPECT_THAT(idsOf(library().getCardLibrary(0, 6)), ElementsAre(5));
  EXPECT_THAT(library().getCardLibrary(0, 7), IsEmpty());
  EXPECT_THAT(idsOf(library().getLibraryLairdList()), ElementsAre(517, 516));
  EXPECT_THAT(idsOf(library().getLibraryUnitList()), testing::Contains(501));
  EXPECT_EQ(card(501), nullptr);
  // A lord is reached by either lookup and both give the same object, so a change seen through one
  // is seen through the other.
  EXPECT_EQ(card(517), library().dataLairdByID(517));
  EXPECT_EQ(library().getAllLairds().at(2).laird_id, 514);
}

TEST_F(Library, TheGalleryPutsWhatCanBeActivatedFirst) {
  grant("deck 5");
  grant("card 7");
  grant("item 4009 30");
  grant("item 4012 3");
  std::vector<int> ids;
  for (const CardListEntry& entry : library().getCardsFromAll()) ids.push_back(entry.id);
  // The 30 pieces put card 9, not yet held, ahead of the held cards 5 and 7. Three pieces are too
  // few to activate card 12, which follows them. Lords have no place in this list.
  EXPECT_THAT(std::span(ids).first(4), ElementsAre(9, 5, 7, 12));
  EXPECT_THAT(ids, testing::Not(testing::Contains(516)));
}

TEST_F(Library, ASavedDeckOutlastsARestart) {
  // The first call comes before the grants, so that what is granted and saved afterwards is there
  // for the second one to read back.
  restartOnDisk();
  grant("deck 5 7 514");
  library().setCurrentDeckId(2);
  library().reqSetUsingDeck(2);
  library().addUnitToCurrDeck(card(5));
  library().addUnitToCurrDeck(card(7));
  library().setLairdIdToCurrDeck(514);
  EXPECT_TRUE(library().saveCurrDeck());
  // The first save already cleared the deck's mark of change, though its reply has not arrived
  // yet, so there is nothing to send a second time.
  EXPECT_FALSE(library().saveCurrDeck());
  settle();

  restartOnDisk();
  EXPECT_EQ(library().currentDeckId(), 2);
  // The cards were added as 5, 7 and come back as 7, 5, the order by cost in which the library
  // lists them too.
  EXPECT_THAT(library().getCurrDeckVO().getCardIds(), ElementsAre(7, 5));
  EXPECT_EQ(library().getCurrentLairdID(), 514);
}

TEST_F(Library, ARefusedSaveWaitsForTheNextEditButALostOneIsSentAgain) {
  grant("card 7");
  grant("card 9");
  library().addUnitToCurrDeck(card(7));
  control("fail CSCardCmd_SaveDeck 1000114");
  library().saveCurrDeck();
  settle();
  EXPECT_EQ(floated.size(), 1u);
  // A refusal is an answer: the message floats once and the deck stays unmarked, so the same cards
  // are not sent again until an edit marks it.
  EXPECT_FALSE(library().saveCurrDeck());

  library().addUnitToCurrDeck(card(9));
  control("ignore CSCardCmd_SaveDeck");
  library().saveCurrDeck();
  settle();
  // While the reply is outstanding the deck counts as saved. When the connection breaks without an
  // answer, the mark returns, so the next save sends the deck again.
  EXPECT_FALSE(library().getCurrDeckVO().modify);
  control("cut game");
  settle();
  EXPECT_TRUE(library().getCurrDeckVO().modify);
}

TEST_F(Library, FillingStopsAtTheAltarsCap) {
  grant("deck 1 2 3 4 5 6 7 8 9 10");
  // The deck is emptied first so that the total comes from fillCurrDeck alone. These ten cards can
  // meet the cap of 28 exactly.
  library().cleanCurrentDeck();
  library().fillCurrDeck();
  EXPECT_EQ(library().getCurrDeckVO().requireCost(), 28);
  EXPECT_EQ(library().getCurrDeckVO().totalCost(), 28);
}

TEST_F(Library, ALentDeckIsNeitherSavedNorOverwritten) {
  grant("deck 5 7");
  library().setCurrentDeckId(3);
  const auto trial = std::make_shared<TrialDeckVO>();
  // While decks are lent, edits go to them and the player's own deck 3 stays untouched. The fetch
  // below must not overwrite the lent deck, and only the mode that lent it can hand it back. The
  // current deck id is then 3 again.
  ASSERT_TRUE(library().lendDecks(EDIT_DECK_MODE::TRIAL, {trial}));
  library().addUnitToCurrDeck(card(7));
  EXPECT_FALSE(library().saveCurrDeck());
  library().reqDeckInfo();
  settle();
  EXPECT_FALSE(library().returnDecks(EDIT_DECK_MODE::ARENA));
  EXPECT_TRUE(library().returnDecks(EDIT_DECK_MODE::TRIAL));
  EXPECT_THAT(trial->getCardIds(), ElementsAre(7));
  EXPECT_EQ(library().currentDeckId(), 3);
}

TEST_F(Library, AModeSavesItsDecksOnLeavingOnlyWhenTheyChanged) {
  grant("deck 5 7 9");
  library().setCurrentDeckId(3);
  auto decks = std::make_shared<ModeDecks>(
      std::vector<DeckPtr>{std::make_shared<ArenaDeckVO>(), std::make_shared<ArenaDeckVO>()});
  // Id 404 matches no card the player holds and is dropped on loading, so the deck starts as 5, 7.
  decks->load(1, {5, 7, 404}, 0);
  decks->load(2, {9}, 0);
  EXPECT_THAT(decks->decks()[0]->getCardIds(), ElementsAre(5, 7));
  int saves = 0;
  const ModeDeckArgs arena{.decks = decks, .save = {*this, [&] { ++saves; }}};

  library().onEnterModeDeckScene(arena);
  // Entering twice must not record the mode's own deck 1 as the one to go back to; the exit below
  // still restores 3.
  library().onEnterModeDeckScene(arena);
  EXPECT_EQ(library().currentDeckId(), 1);
  library().removeCardFromCurrDeck(card(7));
  library().addUnitToCurrDeck(card(7));  // the same cards in another order
  library().onExitModeDeckScene({.mode = EDIT_DECK_MODE::TRIAL, .decks = decks});
  // Removing card 7 and adding it back leaves the same set of cards, so the exit does not count it
  // as a change and does not save.
  library().onExitModeDeckScene(arena);
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(library().currentDeckId(), 3);

  library().onEnterModeDeckScene(arena);
  library().setCurrentDeckId(2);
  library().removeCardFromCurrDeck(card(9));
  library().onExitModeDeckScene(arena);
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(decks->decks()[1]->isEmptyDeck());

  // This entry carries no save callback, so the one that runs comes from the exit's arguments.
  // With always_save it runs although no card was touched, which takes the count from 1 to 2.
  library().onEnterModeDeckScene({.mode = EDIT_DECK_MODE::FOREVER_FIGHT, .decks = decks});
  library().onExitModeDeckScene(
      {.mode = EDIT_DECK_MODE::FOREVER_FIGHT, .decks = decks, .always_save = true, .save = arena.save});
  EXPECT_EQ(saves, 2);
}

TEST_F(Library, NewCardsAreShownOneAfterAnotherAndMarked) {
  grant("card 7");
  grant("card 1001");
  EXPECT_TRUE(library().hasActivate(7));
  EXPECT_TRUE(library().hasActivate(516)) << "lords stand outside the card library";
  EXPECT_TRUE(library().isNewCard(7));
  EXPECT_FALSE(library().isNewCard(1001));

  retrieveRevealQueue().showAll();
  // A second showAll while a layer is open adds nothing. The next card appears when
  // onNewCardLayerExit reports that the layer has closed, so a layer that closes must make that
  // call.
  retrieveRevealQueue().showAll();
  EXPECT_EQ(opened.size(), 1u);
  library().onNewCardLayerExit();
  EXPECT_EQ(openedWith(NEW_MAGIC_DISPLAY_LAYER).size(), 1u);
  // Being shown and being marked new are separate: card 7 has left the queue here but keeps its
  // mark until reqRemoveRemidAllCards clears it on both sides.
  EXPECT_FALSE(library().hasActivate(7));

  library().reqRemoveRemidAllCards();
  settle();
  EXPECT_FALSE(library().hasNewCard());
  server.actAs(UID, [](const devserver::Player& me) { EXPECT_FALSE(me.state<devserver::Cards>().unseen.contains(7)); });
}

TEST_F(Library, AnOwnedLordOrHeroPushedAgainIsNotNew) {
  grant("card 7");
  retrieveRevealQueue().showAll();
  library().onNewCardLayerExit();
  const int& announced = hear(NOTI_DECK_CARD_NEW_CHANGE);
  server.actAs(UID, [](const devserver::Player& me) {
    pb::thing::Ntf push;
    auto& change = *push.mutable_ntfparam()->mutable_change();
    // Both are already held, so the push must raise no notification and queue nothing, even though
    // it lists them as added cards.
    change.add_cards()->set_cardid(516);
    change.add_cards()->set_cardid(7);
    me.push(pb::CS_MSGID_THING_NTF, push);
  });
  settle();
  EXPECT_EQ(announced, 0);
  EXPECT_FALSE(retrieveRevealQueue().contains(Reveal::NEW_CARD, 516));
  EXPECT_FALSE(library().hasActivate(7));
}

TEST_F(Library, ALayerThatVanishesDoesNotBlockTheQueue) {
  grant("card 7");
  grant("card 8");
  retrieveRevealQueue().showAll();
  // Emptying the record of open layers makes the first one vanish without onNewCardLayerExit. The
  // next showAll has to notice that it is gone and go on to card 8.
  opened.clear();
  retrieveRevealQueue().showAll();
  EXPECT_EQ(openedWith(NEW_HERO_DISPLAY_LAYER).at(0).unit->id, 8);
}

TEST_F(Library, TheNewestRevealScopeAliveSaysWhetherNewCardsShow) {
  grant("card 7");
  grant("card 8");
  const auto shown = [this] { return openedWith(NEW_HERO_DISPLAY_LAYER).size(); };
  {
    // A scope acts for as long as its object lives, so it needs a name; an unnamed temporary would
    // end at once. SHOW opens the first waiting card on construction, and a HOLD inside it wins
    // until its block ends.
    const RevealScope gained_items(RevealScope::SHOW);
    EXPECT_EQ(shown(), 1u);
    {
      const RevealScope battle(RevealScope::HOLD);
      library().onNewCardLayerExit();
      EXPECT_EQ(shown(), 1u);
    }
    EXPECT_EQ(shown(), 2u) << "the hold is gone, so the next one shows";
    // Closing the layer of card 8 ensures that card 9 below waits for want of a scope, and not
    // because a layer is still open.
    library().onNewCardLayerExit();
  }
  grant("card 9");
  EXPECT_TRUE(library().hasActivate(9)) << "without a scope it waits";
}

}  // namespace
}  // namespace tarvo
