/*
 * Follows a card drafting run from ticket to chest. Plain functions for the opening hours, the
 * result mask and the deck order are tested first, without a player; the fixtures then log in
 * against the dev server and take the proxy through its stages: before a run, choosing cards,
 * fighting and the award. Requests only take effect in the proxy once settle() has delivered the
 * reply, while some tests feed a reply straight into its handlers. Two clocks matter, the server's
 * and the client's copy of it, and a changed server clock must be fetched before the client acts
 * on it.
 */
#include "models/card_drafting/cd_proxy.h"

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/daily_sys_config.h"
#include "devserver/possessions.h"
#include "frame/prompts.h"
#include "models/card_drafting/notifications.h"
#include "models/card_drafting/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/loading/routes.h"
#include "models/qualifying/routes.h"
#include "proto/card_drafting.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using ::testing::ElementsAre;
using namespace pb::card_drafting;

constexpr int HOUR = 3600;
constexpr int SUNDAY = 1;
constexpr int TUESDAY = 3;

// Weekdays count from Sunday as 1, so these are Tuesday, Thursday, Saturday and Sunday. The window
// starts at 73800 seconds, 20:30, and lasts two hours, until 22:30.
const DailySysRow SHIPPED{.sys_id = 1, .open_day = "3_5_7_1", .open_lv = 16, .open_time1 = 73800, .value_time1 = 7200};

TEST(CardDraftingOpenTime, CountsToTheWindowsEndOrTheNextStart) {
  struct Case {
    DailySysRow row;
    int weekday;
    int second;
    CDOpenTime expected;
  };
  const DailySysRow every_day{.sys_id = 1, .open_day = "0", .open_time1 = 73800, .value_time1 = 7200};
  for (const Case& c : {
           // While closed, the seconds run to the next start; while open, to the end: at 20:00
           // there are 1800 left to 20:30, at 21:00 there are 5400 left to 22:30.
           Case{SHIPPED, TUESDAY, 20 * HOUR, {false, 1800}},
           Case{SHIPPED, TUESDAY, 21 * HOUR, {true, 5400}},
           Case{SHIPPED, TUESDAY, 23 * HOUR, {false, 45 * HOUR + 1800}},
           Case{SHIPPED, SUNDAY, 23 * HOUR, {false, 45 * HOUR + 1800}},
           Case{every_day, TUESDAY, 23 * HOUR, {false, 21 * HOUR + 1800}},
           Case{{.open_day = ""}, TUESDAY, 0, {false, 0}},
       }) {
    const CDOpenTime time = openTimeAt(c.row, c.weekday, c.second);
    EXPECT_EQ(time.open, c.expected.open) << c.row.open_day << " " << c.weekday << " " << c.second;
    EXPECT_EQ(time.seconds, c.expected.seconds) << c.row.open_day << " " << c.weekday << " " << c.second;
  }
}

// Due on an open day until the window's end, whether or not it has begun.
TEST(CardDraftingAdvert, IsDueOnAnOpenDayUntilTheWindowEnds) {
  constexpr int MONDAY = 2;
  const DailySysRow every_day{.sys_id = 1, .open_day = "0", .open_time1 = 73800, .value_time1 = 7200};
  const DailySysRow late{.sys_id = 1, .open_day = "3", .open_time1 = 79200, .value_time1 = 5400};
  struct Case {
    // A reference, so the rows must outlive the table of cases; they are constants declared before
    // it.
    const DailySysRow& row;
    int weekday;
    int second;
    bool due;
  };
  for (const Case& c : {
           Case{SHIPPED, TUESDAY, 12 * HOUR, true},
           Case{SHIPPED, TUESDAY, 21 * HOUR, true},
           Case{SHIPPED, TUESDAY, 22 * HOUR + 1800, false},
           Case{SHIPPED, TUESDAY, 23 * HOUR, false},
           Case{late, TUESDAY, 23 * HOUR, true},
           Case{SHIPPED, MONDAY, 12 * HOUR, false},
           Case{every_day, MONDAY, 12 * HOUR, true},
       }) {
    EXPECT_EQ(advertDueAt(c.row, c.weekday, c.second), c.due) << c.row.open_day << " " << c.weekday << " " << c.second;
  }
}

TEST(CardDraftingResults, ReadTheMaskForTheCountedMatchesOnly) {
  // The lowest bit is the first match and a set bit is a win: 5 is binary 101, so the matches read
  // won, lost, won.
  const CDRunResults three = decodeResults(5, 3);
  EXPECT_THAT(std::vector(three.result_list.begin(), three.result_list.begin() + 3), ElementsAre(1, 0, 1));
  EXPECT_EQ(three.fight_count - three.lose_count, 2);
  EXPECT_EQ(three.lose_count, 1);
  // With no match counted the mask is ignored, whatever bits it has set.
  const CDRunResults none = decodeResults(-1, 0);
  EXPECT_EQ(none.lose_count, 0);
  // The highest bit of a negative mask is the 32nd match's, won.
  EXPECT_EQ(decodeResults(-2, 32).lose_count, 1);
}

CardPtr card(int id, int cost, bool magic = false) {
  auto unit = std::make_shared<UnitData>();
  unit->id = id;
  unit->editBaseProperty().power = cost;
  unit->unit_type = magic ? UNIT_TYPE_MAGIC : UNIT_TYPE_NORMAL;
  return unit;
}

// Positions count from 1, and 0 means that nothing was inserted. Heroes come before magic, dearer
// cards before cheaper ones, and equal costs are ordered by rising id.
TEST(CardDraftingDeck, HeroesThenMagicByCostThenId) {
  std::vector<CardPtr> list{card(1, 6), card(2, 3), card(1001, 4, true)};
  // The new spell goes behind the heroes costing 6 and 3 and before the spell costing 4, which
  // makes it third.
  EXPECT_EQ(sortInsert(list, card(1002, 5, true)), 3);
  std::vector<CardPtr> equal{card(5, 3)};
  EXPECT_EQ(sortInsert(equal, card(7, 3)), 2);
  EXPECT_EQ(sortInsert(equal, card(4, 3)), 1);
  // The same card twice is not inserted again; a list that grows keeps its positions right.
  EXPECT_EQ(sortInsert(equal, equal.front()), 0);
  std::vector<CardPtr> growing;
  // Costs fall from 19 to 8 as the ids rise, so each new card belongs at the end, at a position
  // equal to its id.
  for (int id = 1; id <= 12; ++id) EXPECT_EQ(sortInsert(growing, card(id, 20 - id)), id);
}

// Logs in a level 20 player during opening hours. START_TIME is noon, so 8 hours and 40 minutes
// more give 20:40.
class Drafting : public test::PlayerTest {
 protected:
  // Thursday, 20:40 in the server's zone: inside the evening's window.
  Drafting() {
    control(fmt::format("clock {}", START_TIME + 8 * HOUR + 40 * 60));
    login();
    grant("level 20");
    // Gives the client the server's changed time, by which it decides whether drafting is open.
    retrieveMsgServerProxy().reqServerTime();
    settle();
  }

  CDProxy& drafting() { return retrieveCDProxy(); }

  // Picks the first card of every offer until the deck is complete.
  void draftDeck() {
    drafting().reqRandCard();
    settle();
    for (int pick = 0; pick < 40 && drafting().state() == CD_STATE::CHOOSE_CARD; ++pick) {
      const CardPtr first = drafting().currentOffer().at(0);
      // The card is put into the client's own deck first and only then reported, so a card that
      // does not fit is caught before the server hears of it.
      ASSERT_GE(drafting().addCardToDeck(first).index, 0);
      drafting().reqChoose(first->id);
      settle();
    }
  }
};

TEST_F(Drafting, ADeckRefusesWhatOverrunsItsCountOrCostAndALordReplacesTheLord) {
  CDDeckVO& deck = drafting().deck();
  deck.unit_list = {card(1, 44)};
  // 44 + 2 = 46 is over the cap of 45, and an index of -1 tells that the card was refused.
  const CDProxy::Added dear = drafting().addCardToDeck(card(2, 2));
  EXPECT_EQ(dear.index, -1);
  EXPECT_TRUE(dear.verdict.is("DECK_POWER_TOO_MUCH"));
  deck.unit_list.clear();
  // Twenty cards costing 1 each stay far below the cost cap, so the refusal that follows can only
  // come from the count.
  for (int id = 1; id <= 20; ++id) deck.unit_list.push_back(card(id, 1));
  EXPECT_TRUE(drafting().addCardToDeck(card(30, 1)).verdict.is("DECK_CARD_TOO_MUCH"));
  CardPtr lord = drafting().makeUnit(514);
  ASSERT_TRUE(lord);
  // The deck still holds twenty cards, yet the lord is taken: he does not count among them. A
  // second lord then replaces him instead of being refused.
  EXPECT_EQ(drafting().addCardToDeck(lord).index, 0);
  CardPtr other = drafting().makeUnit(516);
  ASSERT_TRUE(other);
  drafting().addCardToDeck(other);
  EXPECT_EQ(deck.getLairdID(), 516);
  const LogCapture log;
  EXPECT_EQ(drafting().makeUnit(99999), nullptr);
  EXPECT_TRUE(log.contains("CDProxy:showCards receive invalid card_id:99999"));
}

TEST_F(Drafting, ARunDraftsALordAndCardsWithinTheCapAndThenFights) {
  const auto& changes = hear(NOTI_CD_CHANGE_STATE);
  grant("item 170 1");
  draftDeck();
  EXPECT_EQ(drafting().state(), CD_STATE::FIGHT);
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.front().state, CD_STATE::CHOOSE_CARD);
  EXPECT_TRUE(changes.back().need_show);
  const CDDeckVO& deck = drafting().deck();
  EXPECT_NE(deck.getLaird(), nullptr);
  EXPECT_LE(deck.totalCost(), 45);
  EXPECT_FALSE(deck.unit_list.empty());
  // The run was paid with the ticket. Entering again rebuilds the same deck from the server.
  server.actAs(UID, [](const devserver::Player& player) { EXPECT_EQ(devserver::held(player, ITEM_ID_CD_TICKET), 0); });
  const std::vector<int> ids = deck.getCardIds();
  drafting().reqFetchData();
  settle();
  EXPECT_EQ(drafting().deck().getCardIds(), ids);
  EXPECT_EQ(drafting().state(), CD_STATE::FIGHT);
}

TEST_F(Drafting, TheStandInTakesOnlyAnOfferedCardAndGivesUpOnlyAFightingRun) {
  grant("item 170 2");
  drafting().reqRandCard();
  settle();
  ASSERT_EQ(drafting().state(), CD_STATE::CHOOSE_CARD);
  const std::vector<CardPtr> offer = drafting().currentOffer();
  ASSERT_FALSE(offer.empty());
  EXPECT_TRUE(offer.front()->isLaird());  // a lord first
  // Card 7 is not on offer. Fetching again shows what the server holds, which must still be an
  // empty deck and an offer of the same size.
  drafting().reqChoose(7);
  settle();
  drafting().reqFetchData();
  settle();
  EXPECT_TRUE(drafting().deck().isEmptyDeck());
  EXPECT_EQ(drafting().deck().getLaird(), nullptr);
  EXPECT_EQ(drafting().currentOffer().size(), offer.size());

  drafting().reqCancel();  // no match has been fought: only a run in its fight stage can be given up
  settle();
  EXPECT_EQ(drafting().state(), CD_STATE::CHOOSE_CARD);
}

TEST_F(Drafting, WithoutTicketOrDiamondsTheRunOffersTheStore) {
  // Takes the diamonds away; no ticket was granted either, so neither way to pay is left.
  grant("exactly 1 0");
  drafting().reqRandCard();
  settle();
  EXPECT_EQ(drafting().state(), CD_STATE::PRE);
  const auto offers = openedWith(CONFIRM_BOX);
  ASSERT_EQ(offers.size(), 1U);
  EXPECT_TRUE(offers.front().is_rich);
  EXPECT_EQ(offers.front().text_confirm, tr("ARENA_BUY"));
}

// The stand-in serves the days that it is told: on a Thursday that it does not serve, no run begins.
TEST_F(Drafting, TheStandInOpensOnTheDaysItIsTold) {
  grant("item 170 2");
  // Leaves out 5, which is Thursday, the day on which the fixture sets the clock.
  control("drafting 3_7_1");
  drafting().reqRandCard();
  settle();
  EXPECT_EQ(drafting().state(), CD_STATE::PRE);
  control("drafting 3_5_7_1");
  drafting().reqRandCard();
  settle();
  EXPECT_EQ(drafting().state(), CD_STATE::CHOOSE_CARD);
}

TEST_F(Drafting, AMatchIsRefusedOutsideTheWindowOrTheFightStage) {
  // It is 20:40 and the window is open, so what refuses the match is the stage: no deck has been
  // drafted.
  EXPECT_TRUE(drafting().reqMatch().is("CD_MATCH_ERROR"));
  control(fmt::format("clock {}", START_TIME));
  retrieveMsgServerProxy().reqServerTime();
  settle();
  // The stage is still wrong, but the closed window is now the answer, so the window is checked
  // before the stage.
  EXPECT_TRUE(drafting().reqMatch().is("CD_NOT_OPEN"));
  EXPECT_TRUE(openedWith(QUALIFYING_MATCH_LAYER).empty());
  // Nor does a run begin outside the window, and the ticket stays.
  grant("item 170 1");
  drafting().reqRandCard();
  settle();
  EXPECT_EQ(drafting().state(), CD_STATE::PRE);
  server.actAs(UID, [](const devserver::Player& player) { EXPECT_EQ(devserver::held(player, ITEM_ID_CD_TICKET), 1); });
}

// What the stand-in was told of each match's end.
class Reported : public Drafting {
 protected:
  Reported() {
    server.on(pb::CSChooseCardCmd_FightOver,
              [this](devserver::Call&, const FightOverReq& request, FightOverRsp& reply) {
                reports.push_back(request);
                reply.set_stat(CD_STATE::FIGHT);
              });
    grant("item 170 1");
    draftDeck();
  }
  std::vector<FightOverReq> reports;
};

TEST_F(Reported, TheVideoGoesOnlyWithEnoughWinsAndAHighEnoughValue) {
  struct Case {
    int wins;
    int highlight;
    bool video;
  };
  for (const Case& c : {Case{4, 100, false}, Case{5, 59, false}, Case{5, 60, true}}) {
    FetchRsp fetched;
    fetched.set_stat(CD_STATE::FIGHT);
    // Sets the lowest bits for that many wins: 5 wins give 32 - 1 = 31, five matches all won. The
    // match reported below is not yet among them.
    fetched.set_binresult((1 << c.wins) - 1);
    fetched.set_challengecnt(c.wins);
    drafting().onFetch(fetched);
    drafting().reqFightOver(1, "record", 30, false, c.highlight);
    settle();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().has_video(), c.video) << c.wins << " wins, value " << c.highlight;
    // The duration belongs to the video and is sent or left out together with it.
    EXPECT_EQ(reports.back().has_duration(), c.video);
  }
}

TEST_F(Drafting, ARefusedReportLeadsBackToTheHall) {
  grant("item 170 1");
  draftDeck();
  control("fail CSChooseCardCmd_FightOver 1000104");
  // Drops the views opened while drafting, so only what the refused report opens is looked at.
  opened.clear();
  drafting().reqFightOver(1, "record", 30, false, 0);
  settle();
  EXPECT_EQ(drafting().getWinCount(), 0);
  EXPECT_TRUE(openedWith(CD_FIGHT_WIN_LAYER).empty());
  ASSERT_FALSE(openedWith(LOADING_SCENE).empty());
  EXPECT_EQ(openedWith(LOADING_SCENE).back().next_view.new_view_path, CARD_DRAFTING_SCENE.path);
}

TEST_F(Reported, ADrawCountsNeitherWayAndTheOpponentsSurrenderIsAWin) {
  drafting().reqFightOver(0, "record", 30, false, 0);
  settle();
  EXPECT_EQ(drafting().getWinCount(), 0);
  EXPECT_EQ(drafting().getLoseCount(), 0);
  EXPECT_EQ(openedWith(CD_FIGHT_DRAW_LAYER).size(), 1U);
  // The first argument is the outcome: 1 for a win, 0 for a draw, -1 for a loss.
  drafting().reqFightOver(-1, "record", 30, false, 0);
  settle();
  EXPECT_EQ(drafting().getLoseCount(), 1);
  EXPECT_TRUE(drafting().getAndResetLoseAnim());
  // Reading the flag clears it, so the loss animation plays once.
  EXPECT_FALSE(drafting().getAndResetLoseAnim());
  FightOverRsp gave_up;
  gave_up.set_issurrender(1);
  gave_up.set_stat(CD_STATE::AWARD);
  // Handed straight to the handler, with no report before it, as the win here comes from the reply
  // alone.
  drafting().onFightOver(gave_up);
  EXPECT_EQ(drafting().getWinCount(), 1);
  EXPECT_EQ(openedWith(QUALIFYING_GG_LAYER).size(), 1U);
  // The run ended with it: the chest waits and the deck is gone.
  EXPECT_EQ(drafting().awardState(), 1);
  EXPECT_TRUE(drafting().deck().isEmptyDeck());
}

TEST_F(Drafting, TheChestOpensOnceAndNotTwiceWithinTenSeconds) {
  EXPECT_FALSE(drafting().reqOpenChest());
  grant("item 170 1");
  draftDeck();
  // A complete deck puts the run in its fight stage, where it can be given up; the run then ends
  // with a chest.
  drafting().reqCancel();
  settle();
  ASSERT_EQ(drafting().state(), CD_STATE::AWARD);
  const auto& awards = hear(NOTI_CD_AWARD);
  EXPECT_TRUE(drafting().reqOpenChest());
  settle();
  ASSERT_EQ(awards.size(), 1U);
  EXPECT_FALSE(awards.front().empty());
  EXPECT_EQ(drafting().state(), CD_STATE::PRE);
  // Refused because the opened chest has returned the run to its first stage.
  EXPECT_FALSE(drafting().reqOpenChest());
  // A chest that waits again is not asked for twice within ten seconds.
  FetchRsp waiting;
  waiting.set_stat(CD_STATE::AWARD);
  waiting.set_binchest(1);
  drafting().onFetch(waiting);
  // The stage now allows it, so only the ten seconds since the last request stand in the way.
  // Letting 11 pass makes the same call succeed.
  EXPECT_FALSE(drafting().reqOpenChest());
  run(11);
  EXPECT_TRUE(drafting().reqOpenChest());
}

TEST_F(Drafting, StarListsAreServedFromMemoryForTenSeconds) {
  int asked = 0;
  server.on(pb::CSChooseCardCmd_StarList, [&asked](devserver::Call&, const auto&, StarListRsp& reply) {
    ++asked;
    reply.set_selfcumuwintimes(3);
    reply.mutable_win9list()->add_win9()->set_wintimes(4);
  });
  const auto& lists = hear(NOTI_SYS_RANK_INFO1);
  drafting().reqStarList(CDProxy::STAR_LIST_SINGLE);
  settle();
  drafting().reqStarList(CDProxy::STAR_LIST_TOTAL);
  drafting().reqStarList(CDProxy::STAR_LIST_SINGLE);
  settle();
  // One reply fills both lists, so the total list and the repeated single list need no further
  // request, but each still sends its own notice.
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(lists.size(), 3U);
  EXPECT_EQ(lists[0].curr_data.front().win, 4);
  ASSERT_TRUE(lists[1].curr_mine_data);
  // The player's own line comes with the total list only, with the 3 cumulative wins from the
  // reply; the single list after it must not keep it.
  EXPECT_EQ(lists[1].curr_mine_data->rank_value, 3);
  EXPECT_FALSE(lists[2].curr_mine_data);
  run(11);
  drafting().reqStarList(CDProxy::STAR_LIST_SINGLE);
  settle();
  EXPECT_EQ(asked, 2);
}

// The advert is due at noon of an open day to a player of any level, and once it is shown, not again.
TEST_F(Drafting, TheAdvertShowsOncePerLoginWhateverTheLevel) {
  control(fmt::format("clock {}", START_TIME));
  grant("level 1");
  retrieveMsgServerProxy().reqServerTime();
  settle();
  EXPECT_TRUE(drafting().needShowAd());
  drafting().setShowState(true);
  EXPECT_FALSE(drafting().needShowAd());
}

TEST_F(Drafting, TheTicketGiftIsTakenOnceADay) {
  drafting().reqGiftState();
  settle();
  EXPECT_TRUE(drafting().canFetchTicket());
  drafting().reqFetchGift();
  settle();
  EXPECT_FALSE(drafting().canFetchTicket());
  server.actAs(UID, [](const devserver::Player& player) { EXPECT_EQ(devserver::held(player, ITEM_ID_CD_TICKET), 1); });
  // Asks the server again, so the gift is known to be taken there and not merely marked so in the
  // client.
  drafting().reqGiftState();
  settle();
  EXPECT_FALSE(drafting().canFetchTicket());
}

}  // namespace
}  // namespace tarvo
