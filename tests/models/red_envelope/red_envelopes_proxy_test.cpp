/*
 * Plays the red envelope event through one shared proxy. load() asks for the layer, and the fetch
 * behind it fills the envelopes, the award pool, the chests and the draw records that later grabs,
 * gifts, draws and refreshes change. Replies arrive in settle(), so results are checked after it,
 * while hear() gathers the announcements and openedWith() the layers opened. Some tests take the
 * test server's own replies; others replace one through server.on() to fix exact keys and counts.
 * The last test needs no server and checks an envelope's window and share limit alone.
 */
#include "models/red_envelope/red_envelopes_proxy.h"

#include <gmock/gmock.h>

#include "base/log.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/activity_packet_box_config.h"
#include "models/activity/activity_proxy.h"
#include "models/bag/routes.h"
#include "models/chat/msg_center_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/player/player_proxy.h"
#include "models/red_envelope/routes.h"
#include "proto/activity.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

namespace pba = pb::activity;

// The shipped kinds: the system's 1001 (limited, 20:00-21:00) and 2001 (noon to 14:00), and 3001 that players give
// for 188 diamonds, in 10 shares.
constexpr int GRAND = 1001;
constexpr int NOON = 2001;
constexpr int LUCKY = 3001;
constexpr int LUCKY_PRICE = 188;

RedEnvelopesProxy& envelopes() { return retrieveRedEnvelopesProxy(); }

class RedEnvelopes : public test::PlayerTest {
 protected:
  // Each test of this fixture starts with the level and the activity granted, the opening times
  // and the server's time requested, and chat connected. The windows are judged by the server's
  // time of day, and a gift is looked for in world chat.
  RedEnvelopes() {
    declareChat();
    grant("level 20");
    grant("activity 18");
    retrieveActivityProxy().reqActivityOpenTime();
    retrieveMsgServerProxy().reqServerTime();
    connectChat();
  }

  // Called a second time, it fetches again, which lets a test compare what is held with the
  // server's count. A failed ASSERT_TRUE returns from this helper only; the calling test goes on.
  void load() {
    envelopes().reqOpenLayer();
    settle();
    ASSERT_TRUE(envelopes().isLoaded());
  }

  // The stand-in's fetch, with a reply of the test's own.
  void fetchReplies(std::function<void(pba::SpringFestivalFetchRsp&)> fill) {
    // The handler keeps its own copy of fill, because it runs later, when a request is answered,
    // and by then this function has returned.
    server.on(pb::CSActivityCmd_SpringFestivalFetch,
              [fill](devserver::Call&, const auto&, pba::SpringFestivalFetchRsp& reply) { fill(reply); });
  }

  // Adds live envelopes of one kind with the keys 1 to count. Key 2 alone is marked as taken by
  // the player, which gives the order of the list something to show.
  static void addLive(pba::SpringFestivalFetchRsp& reply, int count) {
    for (int key = 1; key <= count; ++key) {
      auto& packet = *reply.add_rolepacketsinfo();
      packet.set_packetid(LUCKY);
      packet.set_onlykey(key);
      packet.set_isgot(key == 2 ? 1 : 0);
    }
  }
};

TEST_F(RedEnvelopes, TheFetchLoadsEveryKindAndOpensOnceTheDropsAreKnown) {
  load();
  ASSERT_EQ(openedWith(RED_ENVELOPES_ACTIVITY_LAYER).size(), 1U);
  EXPECT_EQ(envelopes().listGiveData().size(), 3U);
  ASSERT_EQ(envelopes().listSysRedEnvelopes().size(), 4U);
  EXPECT_EQ(envelopes().listSysRedEnvelopes().front()->id, GRAND);
  EXPECT_FALSE(envelopes().listGiveData().front()->getDropItems().empty()) << "the giver's reward is known";
  EXPECT_EQ(envelopes().drawPool().size(), static_cast<std::size_t>(RedEnvelopesProxy::POOL_SIZE));
  EXPECT_EQ(envelopes().listDrawAwards().size(), envelopes().drawPool().size());
  EXPECT_EQ(envelopes().listDrawChests().size(), 5U);
  EXPECT_EQ(envelopes().timesRemainGrabRedEnvelopesOnToday(), 200);
  // The pool's day has just begun. The first check leaves two seconds for the time that the test
  // takes, and the second rules out a countdown longer than a day.
  EXPECT_NEAR(envelopes().timeDrawAwardsReset(), 86400, 2);
  EXPECT_LE(envelopes().timeDrawAwardsReset(), 86400);
  // The clock stands at noon: the noon envelope is open, so the activity is red.
  EXPECT_TRUE(envelopes().checkGrabRemind());
  EXPECT_TRUE(retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_SPRING_RED_ENVELOPES)->red);

  envelopes().reqFetchData(false);
  settle();
  EXPECT_EQ(openedWith(RED_ENVELOPES_ACTIVITY_LAYER).size(), 1U) << "a quiet fetch opens nothing";
  // Both requests go out before settle() brings a reply. The later, quiet one decides, so the
  // count of opened layers stays at 1.
  envelopes().reqOpenLayer();
  envelopes().reqFetchData(false);
  settle();
  EXPECT_EQ(openedWith(RED_ENVELOPES_ACTIVITY_LAYER).size(), 1U) << "nor does an opening one that a quiet one follows";
}

TEST_F(RedEnvelopes, AGrabTakesAShareOnceAndCountsTheDay) {
  load();
  const auto& grabs = hear(NOTI_ACTIVITY_RED_ENVELOPES_GRAB);
  envelopes().reqGrabRedEnvelopes(NOON);
  settle();
  ASSERT_EQ(grabs.size(), 1U);
  EXPECT_TRUE(grabs[0].result);
  EXPECT_FALSE(grabs[0].items.empty());
  EXPECT_TRUE(envelopes().dataRedEnvelopes(NOON)->isGot());
  EXPECT_EQ(envelopes().timesRemainGrabRedEnvelopesOnToday(), 199);

  // A refusal is not announced at all, so grabs stays at 1. That differs from a reply that comes
  // without a share, which is announced with a false result.
  envelopes().reqGrabRedEnvelopes(NOON);
  envelopes().reqGrabRedEnvelopes(GRAND);  // its window is the evening
  settle();
  EXPECT_EQ(grabs.size(), 1U) << "the server refuses a second share and a shut window";
  EXPECT_EQ(envelopes().timesRemainGrabRedEnvelopesOnToday(), 199);
}

TEST_F(RedEnvelopes, AGiftIsAnnouncedInWorldChatAndOthersGrabItsShares) {
  load();
  const auto& gifts = hear(NOTI_ACTIVITY_RED_ENVELOPES_GIVE_SUCCESS);
  envelopes().reqGiveRedEnvelopes(LUCKY);
  settle();
  EXPECT_TRUE(gifts.empty()) << "without diamonds the server refuses";

  grant("item 1 1000");
  // Read after the grant, so that the price is the only difference left to check: the count must
  // fall by exactly 188.
  const int diamonds = retrievePlayerProxy().numberByItemID(ITEM_ID_DIAMOND);
  const auto& news = hear(NOTI_ACTIVITY_RED_ENVELOPES_BROADCAST_GIVE);
  envelopes().reqGiveRedEnvelopes(LUCKY);
  settle();
  ASSERT_EQ(gifts.size(), 1U);
  EXPECT_EQ(gifts[0].re_type, 11);
  EXPECT_EQ(retrievePlayerProxy().numberByItemID(ITEM_ID_DIAMOND), diamonds - LUCKY_PRICE);
  EXPECT_EQ(envelopes().listGiveData().front()->timesGet(), 1);
  const std::vector<ChatDataVO> world = retrieveMsgCenterProxy().listWordMsg();
  ASSERT_FALSE(world.empty());
  // The line joins the number that the gift's re_type also holds, the kind's id 3001 and the
  // kind's name.
  EXPECT_EQ(world.front().msg, "<tarvochat_11+3001+Lucky Envelope><");
  // The broadcast of the gift comes back to the giver too, and puts it at the head.
  ASSERT_EQ(news, 1);
  const auto players = envelopes().listPlayerRedEnvelopes();
  ASSERT_EQ(players.size(), 1U);
  EXPECT_EQ(players[0]->nameProvider(), retrievePlayerProxy().playerName());

  // Several players' envelopes can share the kind 3001, so the only_key has to name the one meant.
  // A system envelope such as NOON is asked for by its id alone.
  envelopes().reqGrabRedEnvelopes(LUCKY, players[0]->only_key);
  settle();
  EXPECT_TRUE(envelopes().dataRedEnvelopes(LUCKY, players[0]->only_key)->isGot());
  // The giver may take a share of their own gift: 10 shares less this one leave 9.
  EXPECT_EQ(envelopes().dataRedEnvelopes(LUCKY, players[0]->only_key)->numberRemain(), 9);

  envelopes().reqFetchInfoOnRedEnvelopes(LUCKY, players[0]->only_key);
  // Listening after the request still catches the announcement, since the reply comes no sooner
  // than settle().
  const auto& infos = hear(NOTI_ACTIVITY_RED_ENVELOPES_FETCH_INFO);
  settle();
  ASSERT_EQ(infos.size(), 1U);
  ASSERT_EQ(infos[0].role_infos.size(), 1U);
  EXPECT_EQ(infos[0].role_infos[0].item_id, ITEM_ID_DIAMOND);
  EXPECT_GT(infos[0].role_infos[0].item_num, 0);
}

TEST_F(RedEnvelopes, AShareGoneBetweenTwoRepliesSaysSoAndEmptiesTheEnvelope) {
  load();
  control("give-envelope 3001");
  settle();
  const auto players = envelopes().listPlayerRedEnvelopes();
  ASSERT_EQ(players.size(), 1U);
  // Replaces the grab's reply with one that echoes the id and the key but carries result 0 and no
  // items, as if the last share went after the list was fetched.
  server.on(pb::CSActivityCmd_SpringFestivalGetPacket, [](devserver::Call&, const auto& request, auto& reply) {
    reply.set_result(0);
    reply.set_packetid(request.packetid());
    reply.set_onlykey(request.onlykey());
  });
  const auto& grabs = hear(NOTI_ACTIVITY_RED_ENVELOPES_GRAB);
  envelopes().reqGrabRedEnvelopes(LUCKY, players[0]->only_key);
  settle();
  ASSERT_EQ(grabs.size(), 1U);
  EXPECT_FALSE(grabs[0].result);
  // The list was taken before the grab, yet its entry shows the change, so it points to the
  // envelope that the proxy holds. The count drops from 10 to 0 at once, but the envelope isn't
  // marked as taken and the day's 200 grabs stay whole.
  EXPECT_EQ(players[0]->numberRemain(), 0);
  EXPECT_FALSE(players[0]->isGot());
  EXPECT_EQ(envelopes().timesRemainGrabRedEnvelopesOnToday(), 200);
}

// A key with another kind's id takes no share of the envelope that the key names.
TEST_F(RedEnvelopes, AGrabNamingAnotherKindTakesNoShare) {
  load();
  control("give-envelope 3001");
  settle();
  const std::int64_t key = envelopes().listPlayerRedEnvelopes().at(0)->only_key;
  const auto& grabs = hear(NOTI_ACTIVITY_RED_ENVELOPES_GRAB);
  envelopes().reqGrabRedEnvelopes(3002, key);
  settle();
  ASSERT_EQ(grabs.size(), 1U);
  EXPECT_FALSE(grabs[0].result);
  // Loads again to read the server's count. What the proxy holds after a failed grab would not
  // prove that the server kept all 10 shares.
  load();
  EXPECT_EQ(envelopes().dataRedEnvelopes(LUCKY, key)->numberRemain(), 10);
  EXPECT_EQ(envelopes().timesRemainGrabRedEnvelopesOnToday(), 200);
}

TEST_F(RedEnvelopes, FinishedEnvelopesFillWholeRows) {
  fetchReplies([](auto& reply) { addLive(reply, 6); });
  std::vector<std::pair<int, int>> asked;
  bool last = false;
  // The handler notes each range asked for and answers with the same five finished envelopes. It
  // refers to the test's own last, so setting that later makes the next reply close the list.
  server.on(pb::CSActivityCmd_SpringFestivalHadGotPacketFetch,
            [&asked, &last](devserver::Call&, const auto& request, pba::SpringFestivalHadGotPacketRsp& reply) {
              asked.emplace_back(request.indexbegin(), request.indexend());
              for (int key = 100; key < 105; ++key) {
                auto& packet = *reply.add_hadgotpacket();
                packet.set_packetid(LUCKY);
                packet.set_onlykey(key);
                packet.set_getnum(10);
              }
              reply.set_isover(last ? 1 : 0);
            });
  load();
  // load() alone brought the first request for finished envelopes, without a call from the test.
  EXPECT_THAT(asked, ElementsAre(std::pair(1, 13)));
  const auto listed = envelopes().listPlayerRedEnvelopes();
  // Rows hold four. 6 live and 5 finished make 11, which fill two rows, so 8 are listed and the
  // other 3 finished ones wait until more arrive or the list is complete.
  ASSERT_EQ(listed.size(), 8U) << "6 live and the 2 finished that fill the second row";
  // Untaken envelopes run from the highest key down: 6, 5, 4, 3, 1. The taken 2 follows, then the
  // finished ones from 100.
  EXPECT_EQ(listed[0]->only_key, 6);
  EXPECT_EQ(listed[4]->only_key, 1);
  EXPECT_EQ(listed[5]->only_key, 2) << "one the player took comes after those not taken";
  EXPECT_EQ(listed[6]->only_key, 100);

  last = true;
  envelopes().reqFetchInvalidRedEnvelopesInfo();
  settle();
  // The second range starts after the five already received, 1 + 5 = 6, and is as wide as the
  // first: 6 + 12 = 18.
  EXPECT_THAT(asked, ElementsAre(std::pair(1, 13), std::pair(6, 18)));
  // The second reply repeats the keys 100 to 104, and they are listed again rather than merged: 6
  // live and 10 finished make 16.
  EXPECT_EQ(envelopes().listPlayerRedEnvelopes().size(), 16U) << "once the list is complete, all of it";
  EXPECT_FALSE(envelopes().isCanFetchMoreRedEnvelopes());
}

TEST_F(RedEnvelopes, TheFetchReadsChestsRecordsAndThePoolsRefreshTime) {
  fetchReplies([this](auto& reply) {
    reply.set_drawtimes(120);
    // The opened chests are kept as bits, where bit n stands for chest n. 6 is 2 + 4, so bits 1
    // and 2 are set and chest 3 is still closed.
    reply.set_awardkey(6);
    // The pool refreshes a day after this time: 86400 - 86000 leaves the 400 seconds checked
    // below.
    reply.set_poolfreshtime(server.now() - 86000);
    // The first id, 999, is not in the award table. The other 20 run through 1001 to 1012 and
    // repeat, so a pool may hold the same award more than once.
    for (int n = 0; n < 21; ++n) reply.add_drawpoll(n == 0 ? 999 : 1001 + n % 12);
    auto& record = *reply.add_drawrecord();
    record.set_drawid(1009);
    record.set_name("Brann");
  });
  load();
  EXPECT_EQ(envelopes().drawPool().size(), 20U) << "an award the table lacks is skipped";
  EXPECT_TRUE(envelopes().dataChestByID(1)->isGot());
  EXPECT_TRUE(envelopes().dataChestByID(2)->isGot());
  EXPECT_FALSE(envelopes().dataChestByID(3)->isGot());
  EXPECT_FALSE(envelopes().isCanGetChestByID(3)) << "128 draws unlock it; 120 do not";
  EXPECT_EQ(envelopes().timesDrawSpecialRedEnvelopes(), 30);
  EXPECT_NEAR(envelopes().timeDrawAwardsReset(), 400, 2);

  envelopes().onBroadcastDrawRedEnvelopes("Dara", 1, 888);
  envelopes().onBroadcastDrawRedEnvelopes("Dara", 1, 0);
  const auto records = envelopes().listDrawRecords();
  // The fetch told of one draw and the broadcasts of two, yet two rows are held, with the
  // broadcast one ahead of the fetched one.
  ASSERT_EQ(records.size(), 2U);
  EXPECT_EQ(records[0].name, "Dara");
  EXPECT_EQ(records[1].name, "Brann");
  // The fetched record carried an award id and a name but no number, so this one is found through
  // the id.
  EXPECT_EQ(records[1].item_num, 888);

  const ItemList shown = envelopes().listDisplayDrawAwards();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().best_lv, 100) << "the award labelled 100 comes last";
  EXPECT_EQ(shown.front().best_lv, 1);
  EXPECT_EQ(shown.front().qualityItem(), 4);
}

TEST_F(RedEnvelopes, ATenDrawWinsTenItemsAndAChestOpensAtItsCount) {
  load();
  const auto& draws = hear(NOTI_ACTIVITY_RED_ENVELOPES_DRAW);
  envelopes().reqDrawRedEnvelopes(10);
  settle();
  EXPECT_TRUE(draws.empty()) << "without keys the server refuses";

  grant("item 174 30");
  // Both draws are sent before either reply arrives, and each is announced on its own. They use 20
  // of the 30 keys granted, and the 20 draws reach the count of chest 1 but not that of chest 2.
  envelopes().reqDrawRedEnvelopes(10);
  envelopes().reqDrawRedEnvelopes(10);
  settle();
  ASSERT_EQ(draws.size(), 2U);
  EXPECT_EQ(draws[0].size(), 10U);
  EXPECT_EQ(envelopes().timesDrawRedEnvelopes(), 20);
  ASSERT_TRUE(envelopes().isCanGetChestByID(1));
  EXPECT_FALSE(envelopes().isCanGetChestByID(2));

  envelopes().reqGetDrawTimesAward(1);
  settle();
  EXPECT_TRUE(envelopes().dataChestByID(1)->isGot());
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1U);
  EXPECT_TRUE(envelopes().checkDrawRemind()) << "ten keys are left";
}

TEST_F(RedEnvelopes, ThePoolRefreshesByTheClockOrForDiamonds) {
  load();
  const int& changes = hear(NOTI_ACTIVITY_RED_ENVELOPES_DRAW_AWARDS_CHANGE);
  envelopes().reqRefreshDrawAwards(true);
  settle();
  EXPECT_EQ(changes, 0) << "not before its day";
  // With false the check only answers; with true it also starts the shortage handling that floats
  // a message.
  EXPECT_FALSE(envelopes().checkCanReset(false));
  envelopes().checkCanReset(true);
  EXPECT_FALSE(floated.empty()) << "the store's shortage handling";

  control("skip 86400");
  // Skipping moves the server's clock. The time is requested again so that the proxy reckons from
  // the new one before it asks for the refresh.
  retrieveMsgServerProxy().reqServerTime();
  settle();
  envelopes().reqRefreshDrawAwards(true);
  settle();
  EXPECT_EQ(changes, 1);
  EXPECT_NEAR(envelopes().timeDrawAwardsReset(), 86400, 2);
  EXPECT_LE(envelopes().timeDrawAwardsReset(), 86400);
}

// The device's reckoning of the server's clock may run ahead: a timed refresh a moment early is asked again, unseen.
TEST_F(RedEnvelopes, ATimedRefreshThatComesEarlyIsAskedAgainUnseen) {
  load();
  const int& changes = hear(NOTI_ACTIVITY_RED_ENVELOPES_DRAW_AWARDS_CHANGE);
  // One second short of the day of 86400, so the first request comes too early for the server.
  control("skip 86399");
  // Drops whatever floated before, so that the last check speaks for the refusal and the repeated
  // request alone.
  floated.clear();
  envelopes().reqRefreshDrawAwards(true);
  settle();
  EXPECT_EQ(changes, 0);
  // Gives the proxy time to ask again by itself; the test sends no second request.
  run(3);
  settle();
  EXPECT_EQ(changes, 1);
  EXPECT_THAT(floated, IsEmpty());
}

TEST_F(RedEnvelopes, AnInfoListsTheItemsOfASystemEnvelopeFirst) {
  load();
  server.on(pb::CSActivityCmd_SpringFestivalPacketInfo, [](devserver::Call&, const auto& request, auto& reply) {
    reply.set_packetid(request.packetid());
    for (const int key : {5, 0, 7, 0}) {
      auto& role = *reply.add_roles();
      role.set_getkey(key);
      // The size already counts the role just added, so the names are "1" to "4" in the order of
      // the reply.
      role.set_name(std::to_string(reply.roles_size()));
    }
  });
  const auto& infos = hear(NOTI_ACTIVITY_RED_ENVELOPES_FETCH_INFO);
  envelopes().reqFetchInfoOnRedEnvelopes(NOON);
  settle();
  ASSERT_EQ(infos.size(), 1U);
  std::vector<std::string> names;
  for (const RedEnvelopeRoleInfo& role : infos[0].role_infos) names.push_back(role.name);
  // Roles with key 0 come first, the later one ahead: "4", then "2". Those with a key, "1" and
  // "3", follow in the reply's order.
  EXPECT_THAT(names, ElementsAre("4", "2", "1", "3"));
  const BagItemVO& item = envelopes().dataRedEnvelopes(NOON)->getDropItems().front();
  // A role with key 0 is shown with the envelope's own first item. For the others the key is the
  // number of the item, so "1" has 5.
  EXPECT_EQ(infos[0].role_infos[0].item_id, item.item_id);
  EXPECT_EQ(infos[0].role_infos[2].item_num, 5);
}

TEST_F(RedEnvelopes, ABroadcastGiftBeforeTheFetchOnlyLightsTheActivity) {
  // The mark is cleared first, so that the red seen below can come from the broadcast alone.
  retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_SPRING_RED_ENVELOPES, false);
  envelopes().onBroadcastGiveRedEnvelopes(LUCKY, 9, "Brann");
  EXPECT_TRUE(retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_SPRING_RED_ENVELOPES)->red);
  EXPECT_FALSE(envelopes().isLoaded());
  // The envelope with key 9 is not kept: before a fetch there is no list for it to join.
  EXPECT_TRUE(envelopes().listPlayerRedEnvelopes().empty());
}

TEST_F(RedEnvelopes, ATableThatDoesNotReadKeepsTheEventShut) {
  // Delivered before the layer is requested, so that the load meets this table. The request then
  // ends with nothing loaded and no layer opened.
  server.deliverTable("ActivityPacketInfo", "\x08\xff\xff");
  envelopes().reqOpenLayer();
  settle();
  EXPECT_FALSE(envelopes().isLoaded());
  EXPECT_TRUE(openedWith(RED_ENVELOPES_ACTIVITY_LAYER).empty());
}

// A chest table of no records reads, but the fetch's reply that it meets leaves the event as it was.
TEST_F(RedEnvelopes, AChestTableWithoutRecordsKeepsTheEventShut) {
  server.deliverTable("ActivityPacketBox", "");
  // Made before the request, so that it is listening when the reply is handled and the message is
  // logged.
  const LogCapture log;
  envelopes().reqOpenLayer();
  settle();
  EXPECT_TRUE(log.contains("not found activity_packet_box config"));
  EXPECT_FALSE(envelopes().isLoaded());
  EXPECT_TRUE(openedWith(RED_ENVELOPES_ACTIVITY_LAYER).empty());
}

TEST_F(RedEnvelopes, ATableWithATextThatIsNotUtf8StillReads) {
  // ActivityPacketBox: one chest, id 1 at 20 draws for drop 190351, named by a byte that begins no UTF-8 character.
  server.deliverTable("ActivityPacketBox", std::string("\x0a\x0b\x08\x01\x10\x14\x18\x8f\xcf\x0b\x22\x01\x83", 13));
  load();
  const ActivityPacketBoxRow* chest = configReader().read(ACTIVITY_PACKET_BOX_CONFIG, 1);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->draw_num, 20);
  // These bytes are U+FFFD, the Unicode replacement character, in UTF-8. It takes the place of the
  // bad byte, and the numbers of the record read as usual.
  EXPECT_EQ(chest->box_name, "\xef\xbf\xbd");
}

TEST(RedEnvelopeWindow, OpensAndEndsByTheServersTimeOfDay) {
  const ActivityPacketInfoRow row{.id = 1, .packet_type = 2, .open_time = 43200, .end_time = 50400};
  ActivityRedEnvelopeDataVO envelope;
  ASSERT_TRUE(envelope.initialize(1, &row, 1, 0, "", false));
  const struct {
    int second;
    bool open;
    std::optional<int> seconds;
  } cases[] = {{39600, false, 3600}, {43200, true, 7200}, {50400, true, 0}, {50401, false, -1}};
  // The window runs from 43200, noon, to 50400, 14:00. Before it, the seconds count to the
  // opening: at 39600, 3600 are left. From the opening they count to the end: 7200 at noon and 0
  // at 50400, which is still open. A second later it is shut, with -1.
  for (const auto& [second, open, seconds] : cases) {
    const EnvelopeWindow window = envelope.isOpen(second);
    EXPECT_EQ(window.open, open) << second;
    EXPECT_EQ(window.seconds, seconds) << second;
  }
  const ActivityPacketInfoRow always{.id = 2, .packet_type = 2};
  ASSERT_TRUE(envelope.initialize(2, &always, 2, 0, "", false));
  // A row without times is open at any second and has no countdown, which is an empty value and
  // not 0.
  EXPECT_TRUE(envelope.isOpen(0).open);
  EXPECT_FALSE(envelope.isOpen(0).seconds);

  // Shares stop a grab of the limited kind only.
  const ActivityPacketInfoRow limited{.id = 3, .packet_type = 1, .packet_num = 5};
  // The fourth argument is the number of shares already taken. Here all 5 of 5 are gone, which
  // stops a grab for packet_type 1, while the same numbers with packet_type 2 do not.
  ASSERT_TRUE(envelope.initialize(3, &limited, 3, 5, "", false));
  EXPECT_FALSE(envelope.isCanGet(0));
  const ActivityPacketInfoRow plain{.id = 4, .packet_type = 2, .packet_num = 5};
  ASSERT_TRUE(envelope.initialize(4, &plain, 4, 5, "", false));
  EXPECT_TRUE(envelope.isCanGet(0));
  // An envelope without a table row is refused by the return value, so a caller has to check it
  // before using the envelope.
  EXPECT_FALSE(envelope.initialize(5, nullptr, 5, 0, "", false));
}

}  // namespace
}  // namespace tarvo
