#include <gmock/gmock.h>

#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/tables/server_name_config.h"
#include "devserver/accounts.h"
#include "devserver/player.h"
#include "frame/request.h"
#include "frame/socket_mgr.h"
#include "models/activity/activity_proxy.h"
#include "models/bag/bag_proxy.h"
#include "models/building/building_proxy.h"
#include "models/chat/chat_report.h"
#include "models/deck/deck_proxy.h"
#include "models/login/auto_recovery_proxy.h"
#include "models/login/login_feature.h"
#include "models/login/login_proxy.h"
#include "models/login/notifications.h"
#include "models/login/routes.h"
#include "models/login/server_proxy.h"
#include "models/login/session_proxy.h"
#include "models/player/player_proxy.h"
#include "models/player/routes.h"
#include "models/player_info/player_info_proxy.h"
#include "models/player_info/player_posts.h"
#include "models/screens/ui_manager_proxy.h"
#include "models/task/task_feature.h"
#include "models/task/task_proxy.h"
#include "models/union/union_fight_proxy.h"
#include "models/update/update_feature.h"
#include "platform/tcp_stream.h"
#include "proto/card.h"
#include "proto/daily_job.h"
#include "proto/directory.h"
#include "proto/lm_battle.h"
#include "proto/loginout.h"
#include "tests/support/frame/connected_client.h"
#include "wire/envelope.h"
#include "wire/framing.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

// A test body begins signed in as a guest but not yet in the game: a test that needs the game
// calls play(), one that needs the server list alone calls fetchDirectory().
class Session : public test::ConnectedTest {
 protected:
  // The order counts: the features are declared before the first connection, and the link is
  // opened before the guest login is sent over it. The closing settle() lets the answer arrive, so
  // that a test body does not race with its own login.
  Session() {
    // What the login's and the update's screens declare in the game: the models that a logout keeps.
    featureRegistry().listBuilt("login");
    declareFeature("login", loginFeature());
    featureRegistry().listBuilt("update");
    declareFeature("update", updateFeature());
    server.trustLinksAs(0);
    connect(AUTH_NAME);
    retrieveLoginProxy().touristLogin();
    settle();
  }

  static ServerProxy& servers() { return retrieveServerProxy(); }

  // Settles before it returns, so the callers read the list from the proxy straight away.
  void fetchDirectory() {
    servers().reqServerInfo();
    settle();
  }

  // Goes in as a role that does not exist yet: the role selection must be the last view opened, so
  // this fails for a server where the account already has a role. An ASSERT in here leaves this
  // helper but not the test that called it, which goes on with its next line.
  void play(int server_id = 1) {
    fetchDirectory();
    servers().setCurrServer(server_id);
    servers().connectServer();
    settle();
    ASSERT_TRUE(lastOpened(ROLE_SELECT_SCENE.path));
    // Other tests count on this 514: it comes back as the current laird's id and as the last
    // digits of the head value.
    retrieveSessionProxy().reqSetRoleInfo(514);
    run(2);
    // The bag is the sign that the login's batch of data has come in, without which the callers
    // would look at empty models.
    ASSERT_TRUE(retrieveBagProxy().dataReady());
  }

  // Looks at the newest view alone, so an earlier opening of the same path does not count. The
  // check for empty comes first because back() on an empty list is undefined.
  bool lastOpened(std::string_view path) const { return !opened.empty() && opened.back().new_view_path == path; }
};

// A server the account has played on recently goes before a new one, and with neither to move it
// the choice stays where it was.
TEST_F(Session, ChoosesTheRecentServerThenTheNewOneThenStays) {
  struct Case {
    std::map<int, int> flags_by_id;
    std::vector<int> recent;
    int chosen;
  };
  // The cases build on each other, as the proxy keeps its choice between them. The third offers 8
  // and 9 with the same flag and expects 8, because the second chose 8 and it is still listed; on
  // its own it would be like the first, where the higher id of two equals wins. In the fourth the
  // recent 5 goes before the new 9. In the fifth 5 is gone from the list, so a choice is made
  // afresh: 25 wins over 15 by its id, and over 41 and 900 by its flag.
  const Case cases[] = {
      {{{7, 1}, {9, 1}, {12, 0}}, {}, 9},
      {{{7, 3}, {8, -1}, {9, 1}}, {}, 8},
      {{{8, 1}, {9, 1}}, {}, 8},
      {{{5, 1}, {9, 3}}, {5, 3}, 5},
      {{{15, 3}, {25, 3}, {41, 1}, {900, 1}}, {}, 25},
  };
  for (const Case& directory : cases) {
    // The answer must be in place before fetchDirectory() asks for it. The case is captured by
    // reference, which holds because the array outlives the loop.
    server.on(pb::CSDirCmd_Fetch, [&directory](devserver::Call&, const auto&, auto& reply) {
      for (const auto& [id, flags] : directory.flags_by_id) {
        auto& info = *reply.add_gssvrinfos();
        info.set_svrid(id);
        info.set_isnew(flags);
      }
      for (const int id : directory.recent) reply.add_recsvrinfos()->set_svrid(id);
    });
    fetchDirectory();
    EXPECT_EQ(servers().getCurrentServerID(), directory.chosen);
  }
  // These look at the directory that the last case left: servers 15, 25, 41 and 900.
  EXPECT_EQ(servers().getAllAreaServers().new_area, 1);
  EXPECT_EQ(servers().getAllAreaServers().areas.size(), 3U);
}

// A player meets one name for a server: the list's is the one that the rankings and the arenas read from the table.
TEST_F(Session, TheStandInNamesEachServerAsTheGameDoes) {
  fetchDirectory();
  // Without a lower bound an empty list would pass, since the loop below would check nothing.
  ASSERT_GE(servers().getAllServers().size(), 5U);
  for (const ServerEntry& entry : servers().getAllServers()) {
    const ServerNameRow* row = configReader().read(SERVER_NAME_CONFIG, entry.server_id);
    // Has to end the test when the row is missing, because the next line reads through the
    // pointer.
    ASSERT_NE(row, nullptr) << entry.server_id;
    EXPECT_EQ(entry.name, row->server_name);
  }
  EXPECT_EQ(servers().getCurrentServerName(), "S3.Cloudreach") << "the new server, for an account without a role";
}

// Asks for nothing after play(), so what the models hold here came with the login itself.
TEST_F(Session, TheFirstBatchFillsEveryModel) {
  play();
  EXPECT_TRUE(retrieveDeckProxy().dataReady());
  EXPECT_FALSE(retrieveDeckProxy().getLibraryLairdList().empty()) << "a new player starts with the tables' lord";
  EXPECT_EQ(retrieveDeckProxy().getCurrentLairdID(), 514) << "the chosen role leads, not the tables' lord";
  EXPECT_TRUE(retrieveDeckProxy().dataLairdByID(514)) << "and has joined";
  EXPECT_TRUE(retrieveBuildingProxy().dataReady());
  EXPECT_TRUE(retrieveTaskProxy().dataReady());
  EXPECT_TRUE(retrieveActivityProxy().dataReady());
  EXPECT_TRUE(retrievePlayerInfoProxy().playerInfoDataReady());
  EXPECT_GE(retrievePlayerProxy().playerLevel(), 1);
  EXPECT_FALSE(utils::isRobotID(retrievePlayerProxy().playerUID())) << "a new role is a player's";
}

TEST_F(Session, ANewSessionIsToldBeforeTheRoleIsChosenAndLoneRequestsGoAheadOfTheBatch) {
  std::vector<std::string> heard;
  featureRegistry().listBuilt("broadcast");
  // The hooks are declared after the fixture's guest login and before play(), so they hear the
  // login to the game. Each one notes the state it finds, not just that it ran: the first whether
  // the role selection is already open, the second whether the bag is still empty. A hook called
  // at the wrong moment therefore leaves "opened" or "late" in the list.
  declareFeature(
      "broadcast",
      {.session_opened = [&] { heard.push_back(lastOpened(ROLE_SELECT_SCENE.path) ? "choosing" : "opened"); },
       .login_request = [&] { heard.push_back(retrieveBagProxy().dataReady() ? "late" : "alone"); },
       .after_login = [&] { heard.push_back("filled"); }});
  play();
  EXPECT_THAT(heard, ElementsAre("choosing", "alone", "filled"));
}

// The daily fetch is expected twice, once from the login's batch and once from the task feature's
// own hook. The union's hook sends a request of its own, which shows where it stands in the order.
TEST_F(Session, TheDailyTasksAreFetchedAgainBeforeTheUnion) {
  std::vector<std::string> heard;
  featureRegistry().listBuilt("task");
  declareFeature("task", taskFeature());
  featureRegistry().listBuilt("union");
  declareFeature("union", {.after_login = [] { retrieveUnionFightProxy().reqFetchStatus(); }});
  server.on(pb::CSDailyJobCmd_Fetch, [&](devserver::Call&, const auto&, auto&) { heard.emplace_back("daily"); });
  server.on(pb::CSLmBattleCmd_FetchStat, [&](devserver::Call&, const auto&, auto&) { heard.emplace_back("union"); });
  play();
  settle();
  EXPECT_THAT(heard, ElementsAre("daily", "daily", "union")) << "the batch's, then the refetch, then the union's";
}

TEST_F(Session, ALogoutForgetsThePlayerAndKeepsTheDevice) {
  play();
  // The role is the remainder and the other part counts in thousands: 514 + 2001 * 1000 = 2001514.
  EXPECT_EQ(retrievePlayerProxy().playerHeadValue(), 514 + 2001 * 1000);
  // Raises the level so that the 1 expected after the second login cannot be a match by chance: a
  // level kept over the logout would show as 6.
  control("grant level 6");
  retrieveSessionProxy().logout();
  settle();
  EXPECT_TRUE(lastOpened(LOGIN_SCENE.path));
  EXPECT_FALSE(retrievePlayerProxy().isLogined());
  EXPECT_FALSE(retrieveBagProxy().dataReady());
  // The chosen server belongs to the device, so it outlives the logout that empties the player's
  // models.
  EXPECT_EQ(servers().getCurrentServerID(), 1);

  // Goes to another server, where the account has no role yet: play() insists on the role
  // selection.
  play(2);
  EXPECT_EQ(retrievePlayerProxy().playerLevel(), 1);
  EXPECT_TRUE(retrievePlayerProxy().isOldPlayer());
}

// A level-up still waiting for the town at a logout, as one earned in a battle that the link's loss ended, was the old
// session's: a rise in the next one counted from the level it began at, so a player at 5 read "7 > 14".
TEST_F(Session, ALevelUpOwedAtALogoutIsNotShownToTheNextSession) {
  play();
  control("grant level 7");
  settle();
  // Makes sure that a level-up is in fact waiting; otherwise its absence after the logout would
  // prove nothing.
  ASSERT_NE(retrieveUIManagerProxy().queuedLayer(PLAYER_LEVEL_UP_VIEW.path), nullptr);
  retrieveSessionProxy().logout();
  settle();
  // Given while nobody is logged in, so the next session begins at 5 and does not rise to it.
  control("grant level 5");
  // Connects without play(), because the role exists by now and no role selection would open.
  servers().connectServer();
  settle();
  ASSERT_EQ(retrievePlayerProxy().playerLevel(), 5);
  ASSERT_EQ(retrieveUIManagerProxy().queuedLayer(PLAYER_LEVEL_UP_VIEW.path), nullptr);

  // Raises the level within the new session, from the 5 it began with. The view must count from
  // there and not from the 7 of the session before.
  control("grant item 8 1200");
  settle();
  const ViewRequest* waiting = retrieveUIManagerProxy().queuedLayer(PLAYER_LEVEL_UP_VIEW.path);
  ASSERT_NE(waiting, nullptr);
  // The cast throws if the view carries arguments of another type. The reference points into the
  // queued request and is good as long as that stays in the queue.
  const auto& args = std::any_cast<const PlayerLevelUpArgs&>(waiting->args);
  EXPECT_EQ(args.oldlv, 5);
  EXPECT_EQ(args.lv, retrievePlayerProxy().playerLevel());
}

TEST_F(Session, ALogoutWaitsForAPatchServerThatRefusesAndStopsAtANewPackage) {
  play();
  control("fail CSPatchCmd_Fetch 1000114");
  // Both are set before the logout: its first question to the patch server is refused, and a later
  // one meets the new release.
  control("release 9.0");
  retrieveSessionProxy().logout();
  run(10);
  EXPECT_TRUE(lastOpened(CONFIRM_BOX.path));
  // The player is still logged in, so the logout stopped at the box before it cleared anything.
  EXPECT_TRUE(retrievePlayerProxy().isLogined());
}

// What goes to the customer service in the player's name carries the session of their login, which the service takes.
TEST_F(Session, TheCustomerServiceTakesWhatCarriesThePlayersSession) {
  play();
  // Stays empty until an answer comes, so a missing answer is not taken for an outcome.
  std::optional<FeedbackOutcome> outcome;
  reqPostFeedback({.message = "More heroes"}, *this, [&outcome](FeedbackOutcome answer) { outcome = answer; });
  settle();
  EXPECT_EQ(outcome, FeedbackOutcome::SENT);
  EXPECT_TRUE(reqInformPlayer({.msg = "a rude line", .from_uid = 100042, .from_name = "Bram", .from_lv = 3}, *this));
  settle();
  EXPECT_THAT(floated, testing::Contains(tr("CHAT_INFORM_SUCCESS")));
}

// Two links must not act as one player: the later login ends the earlier link.
TEST_F(Session, ALaterLoginEndsTheEarlierLink) {
  play();
  const std::vector<Uid> online = server.playersOnline(GAME_NAME);
  ASSERT_EQ(online.size(), 1u);
  int hung_up = 0;
  socketMgr().game_hung_up.connect(*this, [&hung_up] { ++hung_up; });
  const Endpoint game = servers().getCurrentServer()->endpoint;
  // A bare link beside the client's own socket manager, which knows nothing of it. It logs in with
  // the same session, as a second device would.
  TcpStream other(game.host, game.port);
  pb::loginout::LoginReq login;
  login.set_session(retrieveLoginProxy().getloginAccount()->session.value_or(""));
  FrameReader replies;
  std::optional<int> result;
  bool sent = false;
  // The condition does the work of the second link as well: nothing else polls it, so its
  // connecting, sending and reading happen here, a little in each round.
  ASSERT_TRUE(runUntil([&] {
    if (other.poll() == TcpStream::State::OPEN && !sent) {
      // The login goes out once, and is tried again in the next round if the write did not take
      // it.
      sent = other.write(frameMessage(Envelope::request(pb::CSLoginoutCmd_Login, login).encode()));
    }
    replies.append(other.read());
    // One read may bring part of a message or several, so the reader gathers the bytes and hands
    // out whole messages. Those that do not answer the login are passed over.
    while (const auto message = replies.next()) {
      const auto envelope = Envelope::decode(*message);
      if (envelope && envelope->name() == pb::CSLoginoutCmd_Login.name) result = envelope->result();
    }
    // Waits for both, as the hang-up and the answer travel on different links and may come in
    // either order.
    return hung_up > 0 && result;
  }));
  EXPECT_EQ(result, 0);
  // The same list as before: the new link took the old one's place and did not add a second entry.
  EXPECT_EQ(server.playersOnline(GAME_NAME), online);
}

TEST_F(Session, ASessionUnusedForADayHasExpired) {
  play();
  server.setTime(server.now() + devserver::Sessions::LIFETIME + 1);
  // Stays 0 if the login is accepted, which would fail the check below.
  int refused = 0;
  auto enter = request(*this, pb::CSLoginoutCmd_Login);
  enter->set_session(retrieveLoginProxy().getloginAccount()->session.value_or(""));
  enter.onFailure([&refused](int result) { refused = result; });
  enter.send();
  settle();
  EXPECT_EQ(refused, devserver::ERR_SESSION_EXPIRED);
}

TEST_F(Session, ARefusedAccountLoginLeavesTheRecoveryToItsTimeOut) {
  play();
  const LogCapture log;
  // Both refusals are set before the link falls silent, so that they are in place when the
  // recovery begins its logins.
  control("fail CSLoginoutCmd_Login 1001703");
  control("fail CSAccountCmd_TouristLogin 1000114");
  control("silence game");
  ASSERT_TRUE(runUntil([this] { return lastOpened(LOGIN_SCENE.path); }));
  EXPECT_FALSE(retrieveAutoRecoveryProxy().started());
  EXPECT_FALSE(retrievePlayerProxy().isLogined());
  // The refusal reports nothing: the recovery waits out its step, and its time-out takes the player back.
  EXPECT_TRUE(log.contains("AutoRecoveryProxy:_check"));
}

TEST_F(Session, WhatIsAskedWhileTheRecoveryLogsInWaitsForTheLogin) {
  play();
  std::vector<std::string> events;
  // Notes either "used" or the number of the failure, so that one list tells how often and how
  // each request ended.
  const auto useDeck = [&] {
    auto use = request(*this, pb::CSCardCmd_SetUsingDeck);
    use->set_uideckid(1);
    use.onFailure([&](int result) { events.push_back(std::to_string(result)); }).send([&] {
      events.push_back("used");
    });
  };
  // The step in which the recovery has sent its login and not finished it: the moment at which a
  // request has to wait.
  const auto logsIn = [] { return retrieveAutoRecoveryProxy().step() == AUTO_RECOVERY_STEP::SESSION_LOGIN1; };
  // The models hear that the session is back, and what may have been pushed meanwhile is lost.
  int resumed = 0;
  facade().registerCommand(NOTI_LOGIN_RESUMED, *this, [&resumed] { ++resumed; });
  const LogCapture log;
  control("silence game");
  ASSERT_TRUE(runUntil(logsIn));
  useDeck();
  // The models must not hear of the return while the login is still under way.
  EXPECT_EQ(resumed, 0);
  ASSERT_TRUE(runUntil([] { return !retrieveAutoRecoveryProxy().started(); }));
  settle();
  EXPECT_THAT(events, ElementsAre("used"));
  EXPECT_EQ(resumed, 1);

  // A login that is refused for no lost session takes the full way back at once; what waited for it fails with the
  // link, and the player stays in the game.
  events.clear();
  control("fail CSLoginoutCmd_Login 1000104");
  control("silence game");
  ASSERT_TRUE(runUntil(logsIn));
  useDeck();
  ASSERT_TRUE(runUntil([] { return !retrieveAutoRecoveryProxy().started(); }));
  settle();
  EXPECT_THAT(events, ElementsAre(std::to_string(NO_REPLY)));
  EXPECT_EQ(resumed, 1);  // a login of its own, which loads the player afresh
  EXPECT_TRUE(retrievePlayerProxy().isLogined());
  EXPECT_FALSE(lastOpened(LOGIN_SCENE.path));
  // The capture began before the first silence, so this holds for both recoveries: neither ran
  // into its time-out.
  EXPECT_FALSE(log.contains("AutoRecoveryProxy:_check"));
  EXPECT_FALSE(log.contains("came before the login"));
}

TEST_F(Session, AfterAFullRecoveryALaterAccountConnectionKeepsThePlayersData) {
  play();
  control("fail CSLoginoutCmd_Login 1001702");
  control("silence game");
  // Waits for the start before it waits for the end. Right after the silence no recovery has
  // started yet, and the second wait would be over at once.
  ASSERT_TRUE(runUntil([] { return retrieveAutoRecoveryProxy().started(); }));
  ASSERT_TRUE(runUntil([] { return !retrieveAutoRecoveryProxy().started(); }));
  run(2);
  ASSERT_TRUE(retrievePlayerProxy().isLogined());
  // The authentication link has to be closed here, or the connect below would not make a new
  // connection.
  ASSERT_FALSE(socketMgr().isConnectSocket(AUTH_NAME));

  socketMgr().connect(AUTH_NAME);
  settle();
  // A new account connection is no new login: it must not empty the models of a player who is in
  // the game.
  EXPECT_TRUE(retrievePlayerProxy().isLogined());
  EXPECT_TRUE(retrieveBagProxy().dataReady());
}

TEST_F(Session, WithoutTheAuthenticationServerThePlayerIsToldAndMayRetry) {
  play();
  control("down auth");
  control("cut game");
  // Also guards the back() below, which needs at least one box.
  ASSERT_TRUE(runUntil([this] { return !confirms.empty(); }));
  // The server returns before the box is answered, so that the retry finds it.
  control("up auth");
  confirms.back().callback();
  settle();
  EXPECT_TRUE(lastOpened(LOGIN_SCENE.path));
}

}  // namespace
}  // namespace tarvo
