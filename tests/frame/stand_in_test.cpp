/*
 * Tests the development server through a real client connection, and directly where no client is
 * needed. Handlers work on state kept for each player, and a refusal takes back both the changes
 * and the pushes made in that call. Control lines let a test steer the server, grant things or act
 * for a scripted player. The same server answers web requests and can keep its state in a file
 * that a later server opens.
 */
#include "base/log.h"
#include "base/resources.h"
#include "config/constants.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "frame/request.h"
#include "platform/http_client.h"
#include "proto/error_notice.h"
#include "proto/server_info.h"
#include "tests/support/frame/connected_client.h"

namespace tarvo::devserver {
namespace {

using testing::ElementsAre;

struct Purse {
  // A new player's purse begins with 2 coins, the number the sums below start from.
  void start(const Player&) { coins = 2; }

  int coins = 0;
  pb::server_info::TimeRsp last_visit;
  // The fields named here are the ones the store keeps: a plain number and a whole protocol
  // message.
  TARVO_STORED(Purse, coins, last_visit)
};

struct StandIn : test::ConnectedTest {
  // Asking the time costs a coin.
  StandIn() {
    server.on(pb::CSServerInfoCmd_Time, [](Call& call, const auto&, auto& reply) {
      // The coin is taken and the push made before the check, so a refusal has something to undo.
      // From 0 coins the count reaches -1, the check fails with 42, and the purse stays at 0.
      reply.set_time(--call.state<Purse>().coins);
      call.push(pb::CS_MSGID_ERROR_NTF, {});
      require(reply.time() >= 0, 42);
    });
    server.onGrant("coins",
                   [](const Player& player, const auto& numbers) { player.state<Purse>().coins += numbers.at(0); });
    onPush(*this, pb::CS_MSGID_ERROR_NTF, [this] { events.push_back("push"); });
  }

  void pay() {
    request(*this, pb::CSServerInfoCmd_Time)
        .onFailure([this](int result) { events.push_back(fmt::format("refused {}", result)); })
        .send([this](const auto& reply) { events.push_back(fmt::format("left {}", reply.time())); });
    // Settling here finishes one payment before the next begins.
    settle();
  }

  std::vector<std::string> events;
};

TEST_F(StandIn, ARefusedRequestKeepsAndSendsNothing) {
  for (int i = 0; i < 3; ++i) pay();
  control("grant coins 5");
  pay();
  // Two payments use up the 2 coins, and the third is refused without a push. The grant makes 0
  // into 5 and the last payment leaves 4; had the refused call kept its -1, it would leave 3.
  EXPECT_THAT(events, ElementsAre("push", "left 1", "push", "left 0", "refused 42", "push", "left 4"));
}

TEST_F(StandIn, OnlyALoginIsAnsweredBeforeTheLogin) {
  // This has to come before the link is closed and opened again, so that the new link starts with
  // nobody signed in.
  server.trustLinksAs(0);
  server.on(
      pb::CSServerInfoCmd_Fetch, [](Call& call, const auto&, auto&) { call.signIn(7); }, Access::ANYONE);
  // Signing in as 7 sets the purse to 70, so the payment after it leaves 69. The one before the
  // login is refused and brings no push.
  server.onSignIn(GAME_NAME, [](const Player& player) { player.state<Purse>().coins = 10 * player.uid(); });
  socketMgr().closeSocket(GAME_NAME);
  connect(GAME_NAME);

  pay();
  request(*this, pb::CSServerInfoCmd_Fetch).send();
  pay();

  EXPECT_THAT(events, ElementsAre("refused 9002", "push", "left 69"));
}

TEST_F(StandIn, ARequestForAnotherServerIsAWarningAndIsStillAnswered) {
  const LogCapture log;
  connect(CHATSVR_NAME);
  int result = 0;
  const auto msg = socketMgr().createMsg(Envelope::request(pb::CSServerInfoCmd_Time, pb::Pad1()));
  // The message is sent through the socket manager with its reply id given by hand, because
  // request() leaves no choice of server here.
  EXPECT_TRUE(socketMgr().send(CHATSVR_NAME, msg, pb::CSServerInfoCmd_Time.replyId(),
                               {*this, [&](const Envelope& reply) { result = reply.result(); }}));
  settle();
  EXPECT_EQ(result, RESULT_UNKNOWN_REQUEST);
  EXPECT_TRUE(log.errors().empty());
  EXPECT_TRUE(log.contains("does not know CSServerInfoCmd_Time"));
}

TEST_F(StandIn, AMistypedControlIsRefused) {
  // These are an empty line, an unknown word, a misspelt server, an unknown command and a word
  // where "skip" expects something else.
  const std::vector<std::string> lines[] = {{}, {"dance"}, {"cut", "gaem"}, {"fail", "CSNoCmd", "1"}, {"skip", "x"}};
  for (const auto& words : lines) EXPECT_FALSE(server.control(words));
}

TEST_F(StandIn, ControlWordsActForAScriptedPlayerByName) {
  control("scripted Brannoc");
  control("as Brannoc grant coins 5");
  control("as Brannoc grant level 9");
  // Refused are a name already taken, a player who does not exist, an unknown word behind a valid
  // name, and a name with nothing to do.
  const std::vector<std::string> refused[] = {
      {"scripted", "Brannoc"}, {"as", "Nobody", "grant", "coins", "1"}, {"as", "Brannoc", "dance"}, {"as", "Brannoc"}};
  for (const auto& words : refused) EXPECT_FALSE(server.control(words)) << words.size();

  server.actAs(0, [](const Player& nobody) {
    const auto uids = nobody.everyoneWith<Role>();
    const auto found =
        std::ranges::find_if(uids, [&](Uid uid) { return nobody.other(uid).state<Role>().name == "Brannoc"; });
    // On failure this returns from the lambda, so the end iterator is not dereferenced below.
    ASSERT_NE(found, uids.end());
    const Player brannoc = nobody.other(*found);
    EXPECT_EQ(brannoc.state<Role>().level, 9);
    // The 2 coins of a new purse and the 5 granted make 7.
    EXPECT_EQ(brannoc.state<Purse>().coins, 7);
    EXPECT_TRUE(brannoc.state<Cards>().owned.contains(PLAYER_ROLE_HERO_ID[0]));
  });
}

TEST_F(StandIn, TheWebAnswersFormsAndTheClientReportsEveryFailure) {
  server.onWeb("/echo", [](const WebRequest& request) { return WebReply{.body = request.params.at("word")}; });
  const auto fetch = [this](const HttpRequest& request) {
    std::optional<HttpResponse> response;
    httpClient().send(request, *this, [&](const HttpResponse& given) { response = given; });
    EXPECT_TRUE(runUntil([&] { return response.has_value(); }));
    // If no response came in time, value() throws and the test stops here.
    return response.value();
  };
  HttpRequest echo{.url = server.webRoot() + "/echo", .post_body = encodeForm({{"a", "1"}, {"word", "x&y=z é"}})};
  // The owner is gone when this statement ends. The fetches below keep the client running, which
  // gives a wrongly delivered reply the chance to show up.
  httpClient().send(echo, Owner(), [](const HttpResponse&) { ADD_FAILURE() << "its owner has gone"; });

  // The word contains the form's own separators, a space and a letter outside ASCII, so it comes
  // back whole only if encoding and decoding agree.
  EXPECT_EQ(fetch(echo).body, "x&y=z é");
  // The reply is longer than 3 bytes, so the size limit turns an otherwise good answer into a
  // failure.
  EXPECT_FALSE(fetch({.url = echo.url, .post_body = echo.post_body, .max_size = 3}).ok());
  EXPECT_FALSE(fetch({.url = "file:///etc/hostname"}).error.empty());
  control("down /echo");
  EXPECT_FALSE(fetch(echo).ok());
}

TEST(StandInStore, OutlivesTheServerAndSurvivesACorruptFile) {
  const Path file = resources().writablePath() / "store.sqlite";
  ASSERT_TRUE(writeFileAtomic(file, std::string(5000, 'x')));
  // The server is a temporary, destroyed at the end of the statement, so the next one opens the
  // file after this one has let go of it. The file is no database at first and is set aside as
  // .corrupt.
  DevServer({.store_file = file}).actAs(5, [](const Player& player) {
    player.state<Purse>().last_visit.set_time(99);
    player.other(6).state<Purse>().coins = 8;
  });
  DevServer({.store_file = file}).actAs(5, [](const Player& player) {
    // Player 6 was reached only through player 5, yet has a stored purse too.
    EXPECT_THAT(player.everyoneWith<Purse>(), ElementsAre(5, 6));
    EXPECT_EQ(player.state<Purse>().last_visit.time(), 99);
    EXPECT_EQ(player.other(6).state<Purse>().coins, 8);
  });
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt"));
}

}  // namespace
}  // namespace tarvo::devserver
