/*
 * Plays the campaign map against the fixture's server: areas are explored, points attacked, fights
 * ended, chests claimed and defences saved. An attack first passes the proxy's own checks, then
 * the server's reply builds a fight, and the fight's end callback sends the result and opens the
 * win layer. Further cases cover the defence line-up, with its locked lines and library order, and
 * the map's event markers. Saves are shown at once and put back if the server refuses, so several
 * cases look at the state both before and after settle().
 */
#include "battle/match/battle_engine.h"
#include "battle/match/battle_recorder.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/player_lv_config.h"
#include "devserver/accounts.h"
#include "devserver/possessions.h"
#include "models/deck/card_marks.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/fight.h"
#include "models/fight/routes.h"
#include "models/login/server_proxy.h"
#include "models/map/big_map_proxy.h"
#include "models/map/notifications.h"
#include "models/map/res_info.h"
#include "models/map/routes.h"
#include "models/player/player_proxy.h"
#include "proto/map.h"
#include "tests/support/models/fight_fixture.h"

namespace tarvo {
namespace {

BigMapProxy& map() { return retrieveBigMapProxy(); }

class Campaign : public test::FightTest {
 protected:
  // Level 7 is one short of what area 3 needs, the deck gives the fights their heroes and lord,
  // and the action power is set to exactly 60, from which the costs below are counted.
  Campaign() {
    grant("level 7");
    grant("deck 1 2 3 4 5 6 516");
    grant("exactly 12 60");
  }
  void openMap() {
    map().reqBigMapInfo();
    settle();
  }
  // Attacks the point and ends its battle as won.
  FightPtr winAt(int map_id, std::optional<BigMapReportVO> report = std::nullopt) {
    EXPECT_TRUE(map().reqInvesteForAttack(map_id, std::move(report)));
    const FightPtr fight = waitForFight();
    endMatch(fight, true);
    return fight;
  }
};

TEST_F(Campaign, TheFetchOpensTheAreasOfTheSentPointsAndExploringOpensAnother) {
  openMap();
  EXPECT_TRUE(map().getAreaInfo().at(1).unlock);
  EXPECT_FALSE(map().getAreaInfo().at(2).unlock);
  // The count includes points of areas still locked. Those are held as placeholders with opened
  // false, as point 4 shows until area 2 is explored.
  EXPECT_EQ(map().getAllMapData().size(), 19U);
  EXPECT_TRUE(map().getMapDataVO(2)->opened);
  EXPECT_FALSE(map().getMapDataVO(4)->opened) << "a placeholder";
  EXPECT_EQ(map().getMapDataVO(3)->name, tr("BIG_MAP_UNKNOWN_RES_POINT")) << "a keeper is not revealed";
  EXPECT_EQ(map().getMapDataVO(1)->name, tr("BIG_MAP_SELF_CASTLE"));
  EXPECT_EQ(map().completePercent(), 0);

  const auto& unlocked = hear(NOTI_BIG_MAP_AREA_ULOCK);
  const auto& updated = hear(NOTI_BIG_MAP_MAP_UPDATE);
  // Exploring costs 2 action power, 60 - 2 = 58. Area 3 is refused further down, and the power
  // stays at 58.
  map().reqExplore(2);
  settle();
  EXPECT_EQ(unlocked, std::vector{2});
  ASSERT_EQ(updated.size(), 1U);
  EXPECT_TRUE(updated[0].unlock);
  EXPECT_TRUE(map().getMapDataVO(4)->opened);
  EXPECT_TRUE(map().getMapDataVO(5)->opened);
  EXPECT_EQ(map().getMapDataVO(5)->player_level, map().getMapDataVO(5)->level) << "a prey castle's level";
  EXPECT_EQ(retrievePlayerProxy().playerActPower(), 58);

  map().reqExplore(3);
  settle();
  EXPECT_FALSE(map().getAreaInfo().at(3).unlock) << "level 8 is needed";
  EXPECT_EQ(retrievePlayerProxy().playerActPower(), 58) << "a refusal spends nothing";
}

// A castle names the server of its holder's role, the own castle its player's from the first; a keeper's names none.
TEST_F(Campaign, APlayersCastleNamesTheServerOfTheirRole) {
  constexpr Uid EDDA = 100007;
  const Uid me = retrievePlayerProxy().playerUID();
  // The other player's role is entered on server 3 and the own one on server 2, so a castle
  // labelled with the wrong holder would show the wrong number.
  server.actAs(EDDA, [](const devserver::Player& edda) {
    devserver::Accounts(edda).add().roles[3] = edda.uid();
    edda.state<devserver::Role>().name = "Edda";
  });
  server.actAs(me, [](const devserver::Player& player) { devserver::Accounts(player).add().roles[2] = player.uid(); });
  retrieveServerProxy().setCurrServer(2);
  openMap();
  EXPECT_EQ(map().getMapDataVO(1)->server_id, 2) << "the own castle as the map builds it";
  map().reqExplore(2);
  settle();
  // Replaces the castle that the proxy built itself with the server's account of it. Both must
  // carry the same server number.
  map().reqPointInfo(1);
  settle();
  EXPECT_EQ(map().getMapDataVO(1)->server_id, 2) << "and as the server tells it, its label unchanged";
  int preys = 0;
  for (const auto& [id, point] : map().getAllMapData()) {
    // Only revealed castles held by others count here: the own castle and the placeholders are
    // passed over.
    if (point.point_type != POINT_TYPE_ENEMY || !point.opened) continue;
    EXPECT_EQ(point.server_id, point.uid == EDDA ? 3 : 0) << id;
    preys += point.uid == EDDA ? 1 : 0;
  }
  // Makes sure that the loop really met the other player's castle. Without this the loop could
  // pass having seen only castles that name no server.
  EXPECT_EQ(preys, 1);
}

TEST_F(Campaign, APointIsAskedForOncePerExpiry) {
  openMap();
  // The step is far longer than a point's countdown, so point 2 expires in this single call. Its
  // time stops at 0 instead of going negative, and need_update stays set until the reply brings a
  // new time.
  map().updateRefreshTime(1e9);
  EXPECT_TRUE(map().getMapDataVO(2)->need_update);
  EXPECT_EQ(map().getMapDataVO(2)->refrsh_time, 0);
  EXPECT_FALSE(map().getMapDataVO(1)->need_update) << "the castle never counts down";
  settle();
  EXPECT_FALSE(map().getMapDataVO(2)->need_update);
  EXPECT_GT(map().getMapDataVO(2)->refrsh_time, 0) << "the stand-in never sends 0";
}

TEST_F(Campaign, AnnouncingIsPerRequest) {
  openMap();
  const auto& changed = hear(NOTI_BIG_MAP_MAP_INFO_CHANGED);
  // Both requests are under way at once, and only the first asks to be announced. The flag has to
  // belong to its own request, or the second would overwrite it.
  map().reqPointInfo(2, true);
  map().reqPointInfo(3);
  settle();
  EXPECT_EQ(changed, std::vector{2}) << "a later request does not take the earlier one's flag";
}

TEST_F(Campaign, TooLittleActionPowerOffersToBuyAndSendsNothing) {
  // Replaces the 60 set by the fixture, as "exactly" sets the amount and does not add to it.
  grant("exactly 12 1");
  openMap();
  // The refusal is the direct result of the call, with no settle() in between, and an unknown
  // point id is told apart by its own error.
  const Verdict refused = map().reqInvesteForAttack(2);
  EXPECT_TRUE(refused.is("ACT_NOT_ENOUGH"));
  EXPECT_EQ(confirms.size(), 1U);
  EXPECT_TRUE(map().reqInvesteForAttack(99).is("Error map id"));
}

TEST_F(Campaign, AComputerCastleIsFoughtWithoutConsentAndItsWinIsShown) {
  openMap();
  EXPECT_TRUE(map().reqInvesteForAttack(2));
  const FightPtr fight = waitForFight();
  EXPECT_EQ(fight->params.battle.mode, MODE_PVE);
  // The enemy's strength is looked up: the point's level picks the row, and that row's npc_base_lv
  // becomes the level of both the enemy and its lord.
  const PlayerLvRow* row = configReader().read(PLAYER_LEVEL_CONFIG, map().getMapDataVO(2)->level);
  ASSERT_TRUE(row);
  EXPECT_EQ(fight->params.enemy_level, row->npc_base_lv) << "the computer's level for the point's";
  EXPECT_EQ(fight->params.battle.enemy.laird_unit->level, row->npc_base_lv);
  // The match is started but not played out. The end callback then reports a win directly, which
  // is enough to send the result.
  fight->engine().start(0);
  fight->params.fight_end_cb(true, *fight);
  settle();
  const auto won = openedWith(RES_WIN_LAYER);
  ASSERT_EQ(won.size(), 1U);
  EXPECT_FALSE(won[0].show_defence_btn) << "a castle has no defence to set";
  EXPECT_FALSE(won[0].item_list.empty());
  EXPECT_EQ(map().getMapDataVO(2)->state, 1);
  EXPECT_EQ(map().completePercent(), 1);
  EXPECT_EQ(retrievePlayerProxy().playerActPower(), 60 - map().getMapDataVO(2)->cost);
  // Taking the id of the won point also clears it, so the win is handed out once and the second
  // call gives nothing.
  EXPECT_EQ(map().takePlayWinId(), 2);
  EXPECT_EQ(map().takePlayWinId(), std::nullopt);
}

TEST_F(Campaign, AResourcePointIsFoughtInLinesAndItsDefenceSaved) {
  openMap();
  EXPECT_TRUE(map().reqInvesteForAttack(3));
  const FightPtr fight = waitForFight();
  EXPECT_EQ(fight->params.battle.mode, MODE_NEW_RESOURCE) << "after the consent";
  EXPECT_EQ(fight->params.enemy_level, map().getMapDataVO(3)->level);
  ASSERT_EQ(fight->params.battle.enemy_deck_param.size(), 4U);
  // Four lines are built, and the keeper's first holds a single unit. The lord is kept apart from
  // the lines, in laird_unit.
  EXPECT_EQ(fight->params.battle.enemy_deck_param[0].size(), 1U);
  EXPECT_TRUE(fight->params.battle.enemy.laird_unit) << "the named lord";
  EXPECT_EQ(fight->params.battle.enemy.laird_unit->id, 515);
  EXPECT_NE(fight->params.battle.enemy_desc.nick, map().getMapDataVO(3)->name) << "named by its last defender";
  fight->engine().start(0);
  fight->params.fight_end_cb(true, *fight);
  settle();
  ASSERT_EQ(openedWith(RES_WIN_LAYER).size(), 1U);
  EXPECT_TRUE(openedWith(RES_WIN_LAYER)[0].show_defence_btn);
  ASSERT_TRUE(openedWith(RES_WIN_LAYER)[0].next_view);
  EXPECT_EQ(openedWith(RES_WIN_LAYER)[0].next_view->new_view_path, BIG_MAP_SCENE.path) << "back to the map";
  ASSERT_TRUE(openedWith(RES_WIN_LAYER)[0].grow_item);
  EXPECT_EQ(map().getMapDataVO(3)->state, 1);

  // The same request serves two purposes: INVESTE_DEFENCE opens the layer for adjusting a defence,
  // while the plain INVESTE used further down opens the view of the point.
  map().reqInveste(3, BigMapProxy::INVESTE_DEFENCE);
  settle();
  const auto previews = openedWith(RES_ADJUST_PREVIEW_LAYER);
  ASSERT_EQ(previews.size(), 1U);
  EXPECT_EQ(previews[0].card_list.size(), 16U);
  EXPECT_FALSE(previews[0].unit_list.empty()) << "the holder's own heroes are offered";

  const auto& shown = hear(NOTI_BIG_MAP_DEFENCE_CHANGED);
  // A defence is 16 slots, four lines of four, where 0 stands for an empty slot.
  std::vector<int> cards(16, 0);
  cards[0] = 1;
  map().reqSaveResDefence(3, previews[0].unit_list, cards, 0, {});
  settle();
  ASSERT_EQ(shown.size(), 1U) << "at once";
  map().reqInveste(3, BigMapProxy::INVESTE);
  settle();
  ASSERT_EQ(openedWith(RES_LAND_LAYER).size(), 1U);
  EXPECT_EQ(openedWith(RES_LAND_LAYER)[0].card_list[0], 1) << "kept by the server";

  // The refused save is heard twice: once when shown at once, making 2, and once when the kept
  // defence is put back, making 3. The slot is then 0 again.
  cards[1] = 77;  // not owned
  map().reqSaveResDefence(3, previews[0].unit_list, cards, 0, {});
  settle();
  ASSERT_EQ(shown.size(), 3U) << "the refusal puts back what the server kept";
  EXPECT_EQ(shown.back().card_list[1], 0);
}

// A revenge is fought for the castle that fell, and its reply asks again for that point, as for any other: the server
// tells the castle as its point list holds it, which the map still calls the player's own.
TEST_F(Campaign, AWonRevengeAsksForTheCastlesInfoAndTheServerGivesIt) {
  grant("castle_fall 100 50");
  openMap();
  map().reqReport(5);
  settle();
  ASSERT_EQ(map().getAllReportData().size(), 1U);
  const BigMapReportVO fallen = map().getAllReportData()[0];
  ASSERT_EQ(fallen.base_info.point_id, SELF_MAP_ID);
  // Until the server has told the castle, its entry has no holder. This is what makes the uid
  // checked after the fight a proof that the information was asked for.
  EXPECT_EQ(map().getMapDataVO(SELF_MAP_ID)->uid, 0) << "built here, without its holder";

  winAt(fallen.base_info.point_id, fallen);
  settle();
  ASSERT_EQ(openedWith(RES_WIN_LAYER).size(), 1U);
  EXPECT_TRUE(confirms.empty()) << "nothing refused";
  const BigMapDataVO& castle = *map().getMapDataVO(SELF_MAP_ID);
  EXPECT_EQ(castle.uid, UID) << "as the server holds it";
  EXPECT_EQ(castle.name, tr("BIG_MAP_SELF_CASTLE")) << "not named after the player";
  EXPECT_EQ(castle.point_type, POINT_TYPE_OUR);
  EXPECT_EQ(castle.level, retrievePlayerProxy().playerLevel());
  EXPECT_EQ(castle.cost, 0);
  EXPECT_EQ(castle.state, 0);
}

TEST_F(Campaign, AScoutedDefenceHasNoMoreLinesThanADefenceHasWhateverTheServerCounts) {
  openMap();
  // Takes the place of the server's usual answer and claims 100,000 lines with 16 empty slots. The
  // number of lines built must be capped at DEFENCE_LINES, or a reply could make the client build
  // any number of them.
  server.on(pb::CSMapCmd_Investe, [](auto&, const auto& request, pb::map::InvesteRsp& reply) {
    reply.set_mapid(request.mapid());
    for (int slot = 0; slot < 16; ++slot) reply.mutable_defence()->add_cards(0);
    reply.mutable_defence()->set_defencenum(100'000);
  });
  EXPECT_TRUE(map().reqInvesteForAttack(3));
  const FightPtr fight = waitForFight();
  EXPECT_EQ(fight->params.battle.enemy_deck_param.size(), static_cast<std::size_t>(DEFENCE_LINES));
}

TEST_F(Campaign, QuittingEarlySendsALossWithoutARecordAndOpensNoResult) {
  openMap();
  EXPECT_TRUE(map().reqInvesteForAttack(2));
  const FightPtr fight = waitForFight();
  fight->engine().start(0);
  // Leaving through the pause callback counts as a loss: the point stays unconquered, and neither
  // the win layer nor the lose layer opens.
  fight->params.fight_pause_cb(*fight);
  settle();
  EXPECT_TRUE(openedWith(RES_WIN_LAYER).empty());
  EXPECT_TRUE(openedWith(FIGHT_LOSE_LAYER).empty());
  EXPECT_EQ(map().getMapDataVO(2)->state, 0);
}

TEST_F(Campaign, ChestsAreClaimedOnceAndEventsTakeDistinctPlaces) {
  openMap();
  // A point without a chest counts as claimed, so it is never offered as something to collect.
  EXPECT_TRUE(map().chestClaimed(1)) << "the castle has none";
  EXPECT_FALSE(map().chestClaimed(3));
  const auto& chests = hear(NOTI_BIG_MAP_CHEST_CHANGED);
  map().reqMapChest(3);
  settle();
  EXPECT_EQ(chests, std::vector{3});
  EXPECT_TRUE(map().chestClaimed(3));
  // The second request for the same chest sends no second notification.
  map().reqMapChest(3);
  settle();
  EXPECT_EQ(chests.size(), 1U);

  // A set drops equal places, so its size matches the number of events only if no two of them
  // share one. With one area open the places run from 1 to 1 + 2 = 3.
  std::set<int> places;
  for (const BigMapEventVO& event : map().randomEvents()) {
    EXPECT_GE(event.point, 1);
    EXPECT_LE(event.point, 3) << "one area open: up to its number + 2";
    places.insert(event.point);
  }
  EXPECT_EQ(places.size(), map().randomEvents().size());
}

class CastleLineUp : public test::PlayerTest {
 protected:
  // The deck has seven cards, of which 516 is the lord. That leaves the six heroes a line-up can
  // offer.
  CastleLineUp() { grant("deck 1 2 3 4 5 6 516"); }
};

TEST_F(CastleLineUp, LinesOpenByLevelAndKeepTheirCaps) {
  grant("level 7");
  const std::vector<CardPtr> offered = retrieveDeckProxy().getLibraryUnitList();
  // At level 7 two of the four lines are open. All 16 slots are listed even so, the locked ones as
  // 0.
  ResInfoData empty(RES_TYPE_HOME, offered);
  EXPECT_EQ(empty.openLines(), 2);
  EXPECT_EQ(empty.getCardIds(), std::vector<int>(16, 0));
  EXPECT_EQ(empty.getCardLibrary().size(), 6U) << "the lord is not offered";

  ResInfoData placed(RES_TYPE_HOME, offered, {1, 1, 0, 0, 2, 0, 0, 0, 3});
  EXPECT_EQ(placed.getCardIds()[0], 1);
  EXPECT_EQ(placed.getCardIds()[1], 0) << "a card stands once";
  EXPECT_EQ(placed.getCardIds()[8], 0) << "line 3 is locked";
  // Line numbers count from 1 here. A locked line refuses with a verdict and does not fall back to
  // another line.
  EXPECT_TRUE(placed.addUnitToDeck(3, placed.getUnitData(3)).is("DECK_LEVEL_NOT_MATCH"));

  // For a point, the last argument is the level that opens lines. At 9 the third is still shut,
  // one level short.
  ResInfoData point(RES_TYPE_POINT, offered, {}, 9);
  EXPECT_EQ(point.openLines(), 2) << "line 3 of a point opens at its level 10";
}

// The library lists the heroes of a saved deck first, then those of an arena deck, then the rest, each part the most
// expensive first (cost, then id, as one key); a hero sent back from a line takes its place in that order again.
TEST_F(CastleLineUp, TheLibraryListsDeckHeroesThenArenaHeroesThenTheRestMostExpensiveFirst) {
  // A smaller deck than the fixture's: heroes 1 to 3 are in a deck, 4 to 8 are merely owned, and
  // of these 5 and 7 are marked for the arena. The library so falls into parts of 3, 2 and 3.
  grant("deck 1 2 3");
  for (const int id : {4, 5, 6, 7, 8}) grant(fmt::format("card {}", id));
  setCardMark(CardMark::ARENA, [](int id) { return id == 5 || id == 7; });
  const std::vector<CardPtr> offered = retrieveDeckProxy().getLibraryUnitList();
  ResInfoData line_up(RES_TYPE_HOME, offered);
  const auto rank = [](const DefenceLibraryEntry& entry) {
    // False sorts before true, so the negated flags put deck heroes first and arena heroes next.
    // The negated key puts the highest cost first: cost 4 with id 7 gives -407 and comes before
    // cost 3 with id 8 at -308.
    return std::tuple(!entry.pick, !entry.arena, -(entry.power * 100 + entry.id));
  };
  // Held by reference, so that the checks after adding and removing a hero read the current
  // library and not an earlier copy.
  const auto& library = line_up.getCardLibrary();
  ASSERT_EQ(library.size(), 8U);
  EXPECT_TRUE(std::ranges::is_sorted(library, {}, rank));
  for (int index = 0; index < 8; ++index) {
    EXPECT_EQ(library[index].pick, index < 3) << index;
    EXPECT_EQ(library[index].arena, index >= 3 && index < 5) << index;
  }
  // Keeps its own pointer to the hero, because the library entry it comes from is gone once the
  // hero is placed on a line.
  const CardPtr first = library.front().unit;
  ASSERT_TRUE(line_up.addUnitToDeck(1, first));
  EXPECT_NE(library.front().unit, first);
  line_up.removeCardFromDeck(1, first);
  EXPECT_EQ(library.front().unit, first) << "back in its place";
  EXPECT_TRUE(std::ranges::is_sorted(library, {}, rank));
}

TEST_F(CastleLineUp, ASortedInsertKeepsCostThenRaceOrderAndEachCardOnce) {
  std::vector<CardPtr> sorted;
  for (const CardPtr& card : retrieveDeckProxy().getLibraryUnitList()) ResInfoData::sortInsert(sorted, card);
  ASSERT_FALSE(sorted.empty());
  // Inserting a card that is already in the list must change nothing. The size check below would
  // show a duplicate.
  ResInfoData::sortInsert(sorted, sorted.front());
  // Here the cheapest card comes first and race breaks ties, the reverse of the library's order by
  // cost.
  const auto key = [](const CardPtr& card) { return std::pair(card->baseProperty().power, card->info->race); };
  EXPECT_TRUE(std::ranges::is_sorted(sorted, {}, key));
  EXPECT_EQ(sorted.size(), retrieveDeckProxy().getLibraryUnitList().size()) << "none twice";
}

TEST_F(CastleLineUp, TheFetchWaitsBehindTheBusyIndicatorAndARefusedSaveIsPutBack) {
  ResInfoProxy& home = retrieveResInfoProxy();
  home.requestInfo();
  // The indicator is raised as soon as the request is sent and has to be taken down by the reply,
  // or the screen would stay blocked.
  EXPECT_EQ(busy_reasons, 1);
  settle();
  EXPECT_EQ(busy_reasons, 0);
  std::vector<int> cards(16, 0);
  cards[0] = 1;
  // This accepted save is the state that the later refusal must return to. Card 77 is not owned,
  // so it shows until the reply comes and then gives way to card 1 alone.
  home.save(cards, 0);
  settle();
  EXPECT_TRUE(home.hasDeck(1));
  cards[1] = 77;
  home.save(cards, 0);
  EXPECT_TRUE(home.hasDeck(77)) << "shown at once";
  settle();
  EXPECT_FALSE(home.hasDeck(77));
  EXPECT_TRUE(home.hasDeck(1));
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// The helper map() from above can be used here as well, since the unnamed namespaces of one
// translation unit within the same enclosing namespace are one and the same.
class MapEvents : public test::PlayerTest {
 protected:
  MapEvents() {
    grant("level 9");
    grant("deck 1 2 3 4 5 6 516");
    grant("exactly 12 60");
  }
};

TEST_F(MapEvents, AMarkerOpensItsDialogAndAWonChallengeIsShownAndRefetched) {
  map().reqBigMapInfo();
  settle();
  ASSERT_TRUE(map().challengeEvent());
  // Copied, because the win below fetches the markers again, and the old challenge id is still
  // needed to see that the story has moved on.
  const BigMapEventVO plot = *map().challengeEvent();
  EXPECT_EQ(plot.event_type, BigMapEventVO::EVENT_TYPE_CHALLENGE);
  map().reqEventAward(plot);
  settle();
  ASSERT_EQ(openedWith(CHALLENGE_INFO_LAYER).size(), 1U);
  EXPECT_FALSE(openedWith(CHALLENGE_INFO_LAYER)[0].filter_by_level) << "a challenge fights its whole deck";

  const auto& events = hear(NOTI_BIG_MAP_EVENT_CHANGED);
  map().reqEventWin(1, plot.challenge_id);
  settle();
  ASSERT_EQ(openedWith(CHALLENGE_WIN_LAYER).size(), 1U);
  const std::vector<CardExpVO>& gains = openedWith(CHALLENGE_WIN_LAYER)[0].exp_list;
  // The deck has seven cards but only six gain experience: the lord, 516, is not among them.
  EXPECT_EQ(gains.size(), 6U) << "each hero of the deck in use gains experience";
  EXPECT_TRUE(std::ranges::all_of(gains, [](const CardExpVO& gain) { return gain.exp > 0; }));
  EXPECT_EQ(events, 1) << "the markers come again without opening the map";
  EXPECT_NE(map().challengeEvent()->challenge_id, plot.challenge_id) << "the story moved on";

  map().reqEventAward({});
  settle();
  EXPECT_EQ(openedWith(CHALLENGE_INFO_LAYER).size(), 1U) << "an empty marker asks nothing";
}

TEST_F(MapEvents, ADefenceEventOpensItsOwnDialogAndAChestIsOpenedOnce) {
  map().reqBigMapInfo();
  settle();
  map().reqExplore(2);  // more of the map, more events
  settle();
  // One list holds all kinds of events, so each is found by its event_type. The ASSERTs keep an
  // end iterator from being dereferenced.
  const auto& random = map().randomEvents();
  const auto defence = std::ranges::find(random, BigMapEventVO::EVENT_TYPE_DEFENCE, &BigMapEventVO::event_type);
  const auto chest = std::ranges::find(random, BigMapEventVO::EVENT_TYPE_CHEST, &BigMapEventVO::event_type);
  ASSERT_NE(defence, random.end());
  ASSERT_NE(chest, random.end());
  map().reqEventAward(*defence);
  settle();
  ASSERT_EQ(openedWith(DEFENCE_INFO_LAYER).size(), 1U);
  EXPECT_TRUE(openedWith(DEFENCE_INFO_LAYER)[0].filter_by_level);

  // Copied before the claim, because claiming removes the marker from the list that the iterator
  // points into, and the same event is sent a second time below.
  const BigMapEventVO opened = *chest;
  const std::size_t before = map().randomEvents().size();
  map().reqGetChest(opened);
  settle();
  EXPECT_EQ(map().randomEvents().size(), before - 1);
  map().reqGetChest(opened);
  settle();
  EXPECT_EQ(map().randomEvents().size(), before - 1) << "refused the second time";
}

}  // namespace
}  // namespace tarvo
