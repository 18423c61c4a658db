/*
 * Runs the client's connections against test servers that can be taken down, silenced or cut, and
 * against a raw socket the test plays itself. Link callbacks append a word to one shared list, so
 * each expectation checks their order and that nothing else happened. Long waits pass through run,
 * while the raw peer's first connection also waits in real time for its name to be resolved.
 * Handlers must be registered before the event they should note.
 */
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <stdexcept>

#include "base/log.h"
#include "base/scheduler.h"
#include "config/client_localize.h"
#include "frame/request.h"
#include "frame/socket_tcp.h"
#include "proto/server_info.h"
#include "tests/support/frame/connected_client.h"

namespace tarvo {
namespace {

using asio::ip::tcp;
using testing::ElementsAre;
using testing::IsEmpty;

// Notes from the start how the loss of the game link is judged: fallen silent or hung up.
struct Connections : test::ConnectedTest {
  Connections() {
    socketMgr().game_fell_silent.connect(*this, note("silent"));
    socketMgr().game_hung_up.connect(*this, note("hung up"));
  }

  // The word is copied into the callback, which outlives this call.
  std::function<void()> note(std::string word) {
    return [this, word] { events.push_back(word); };
  }

  void watch(std::string_view name) {
    socketMgr().registerSocketEventHandler(name, *this,
                                           {.close = note("close"),
                                            .closed = note("closed"),
                                            .connected = note("connected"),
                                            .connect_failure = note("failure"),
                                            .auto_reconnect = note("again")});
  }

  std::vector<std::string> events;
};

TEST_F(Connections, AServerThatIsDownIsGivenUpAtTheTenthCheck) {
  control("down auth");
  socketMgr().createSocket(AUTH_NAME, endpointOf(AUTH_NAME));
  watch(AUTH_NAME);
  socketMgr().connect(AUTH_NAME);
  run(4.4);
  // A second connect during the attempt must not restart the count: the failure still comes 4.5
  // seconds after the first.
  socketMgr().connect(AUTH_NAME);
  EXPECT_THAT(events, IsEmpty());
  run(0.1);
  EXPECT_THAT(events, ElementsAre("close", "failure"));
  EXPECT_EQ(busy_reasons, 0);

  // A new attempt gets its full time again. The server comes up after 3.5 seconds, just before
  // this one would be given up.
  socketMgr().connect(AUTH_NAME);
  run(3.5);
  control("up auth");
  run(0.6);
  EXPECT_THAT(events, ElementsAre("close", "failure", "connected"));
}

TEST_F(Connections, HeartbeatsKeepALinkAndSilenceStartsTheRecovery) {
  watch(GAME_NAME);
  // Two minutes without traffic from the test pass without an event, so the heartbeats alone keep
  // the link.
  run(121);
  control("silence game");
  // The silence is noticed between 58 and 60 seconds after the server stops answering.
  run(58);
  EXPECT_THAT(events, IsEmpty());
  run(2);
  EXPECT_THAT(events, ElementsAre("close", "closed", "silent"));

  socketMgr().reconnectGameServer(*this, note("back"), note("wrong"));
  // The outcome is not reported from within the call, only once the connection has been made.
  EXPECT_EQ(events.back(), "silent");
  settle();
  EXPECT_EQ(events.back(), "back");
}

TEST_F(Connections, AClosedGameLinkIsAHangUpUnlessItHadFallenSilent) {
  watch(GAME_NAME);
  control("cut game");
  settle();
  EXPECT_THAT(events, ElementsAre("close", "closed", "hung up"));
  EXPECT_THAT(floated, ElementsAre(tr("SERVER_CLOSED")));

  connect(GAME_NAME);
  events.clear();
  control("silence game");
  // Too short for the silence itself to be reported, but long enough that the cut which follows
  // counts as silence, not as a hang-up.
  run(25);
  control("cut game");
  settle();
  EXPECT_THAT(events, ElementsAre("close", "closed", "silent"));
}

TEST_F(Connections, ASilentFightLinkIsRetriedUntilItIsBack) {
  connect(PVP_NAME);
  socketMgr().registerSocketEventHandler(PVP_NAME, *this, {.auto_reconnect = note("again")});
  control("silence pvp");
  run(25);
  control("down pvp");
  // While the server is down the retries go on unheard; the word comes only when the link stands
  // again.
  run(20);
  EXPECT_THAT(events, IsEmpty());
  control("up pvp");
  run(1);
  // Counts one word instead of comparing the list, because the game link may add words of its own.
  EXPECT_EQ(std::ranges::count(events, "again"), 1);
}

// Hung up soon after it last heard anything, a fight link stays closed until it has been silent as long as a lost one.
TEST_F(Connections, AFightLinkThatIsHungUpIsDialledAgainOnlyAfterItsSilence) {
  connect(PVP_NAME);
  socketMgr().registerSocketEventHandler(PVP_NAME, *this, {.auto_reconnect = note("again")});
  run(5);
  control("cut pvp");
  // With a time-out of T, 5 + (T - 6) is one second before T, counted from the connecting; the run
  // of 2 below goes one second past it. Counting from the cut would come too late.
  run(silenceTimeOut(PVP_NAME) - 6);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_FALSE(socketMgr().isConnectSocket(PVP_NAME));
  run(2);
  EXPECT_THAT(events, ElementsAre("again"));
  // The player is shown nothing, unlike when the game link is hung up.
  EXPECT_THAT(floated, IsEmpty());
}

TEST_F(Connections, ASilentFightLinkCountsTheGameLinkSilentAtItsNextHeartbeat) {
  watch(GAME_NAME);
  run(5);  // so that the heartbeats of the two links, and the game server's echoes, keep apart
  connect(PVP_NAME);
  socketMgr().registerSocketEventHandler(PVP_NAME, *this, {.auto_reconnect = note("again")});
  control("silence pvp");
  run(31);
  EXPECT_THAT(events, ElementsAre("again"));
  // Long enough for the game link's next heartbeat. Its server was never silenced here; the fight
  // link's silence alone makes it count as lost.
  run(10);
  EXPECT_THAT(events, ElementsAre("again", "close", "closed", "silent"));
}

TEST_F(Connections, TheCheckAfterTheBackgroundFindsADeadLink) {
  watch(GAME_NAME);
  control("silence game");
  scheduler().skipTime(300);
  // Finds the dead link within two seconds, without waiting for another full time-out.
  socketMgr().netAllCheck();
  run(2);
  EXPECT_THAT(events, ElementsAre("close", "closed", "silent"));
}

TEST_F(Connections, ThePingLinkCarriesBareBytes) {
  connect(PVP_PING_NAME);
  socketMgr().registerPingHandler({*this, [this](const std::string& bytes) { events.push_back(bytes); }});
  // The last argument sends the bytes without a frame; they come back as they were, to the ping
  // handler.
  EXPECT_TRUE(socketMgr().send(PVP_PING_NAME, "17", 0, {}, true));
  settle();
  EXPECT_THAT(events, ElementsAre("17"));
}

// The chat connection leads to a peer that the test plays byte by byte.
struct RawPeer : Connections {
  // The acceptor is already listening, since members are built before this body runs. Its port was
  // picked by the system, hence the question for it.
  RawPeer() {
    socketMgr().createSocket(CHATSVR_NAME, {"localhost", acceptor.local_endpoint().port()});
    // The name is resolved on another thread, in real time; a machine where it never resolves fails here.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!socketMgr().isConnectSocket(CHATSVR_NAME)) {
      if (std::chrono::steady_clock::now() > give_up) throw std::runtime_error("localhost does not resolve");
      socketMgr().connect(CHATSVR_NAME);
      run(0.5);
    }
    // The link already stands, so this does not wait.
    peer = acceptor.accept();
    // Sends each small write at once, which the byte by byte case needs.
    peer.set_option(tcp::no_delay(true));
    // Registered only now, so the connecting leaves no word in events.
    watch(CHATSVR_NAME);
    onReply(*this, pb::CSServerInfoCmd_Time, [this](const auto& reply) { events.push_back(reply.timezone()); });
  }

  // The word travels in the reply's time zone field and comes back out of it in the handler above.
  static std::string frameSaying(const std::string& word) {
    pb::server_info::TimeRsp reply;
    reply.set_timezone(word);
    return frameMessage(Envelope::reply(pb::CSServerInfoCmd_Time, reply).encode());
  }

  void write(const std::string& bytes) {
    asio::write(peer, asio::buffer(bytes));
    // Lets the client read these bytes before the next write.
    run(0.05);
  }

  asio::io_context context;
  // Port 0 lets the system choose a free one. The context has to be declared first, as both
  // sockets are built on it.
  tcp::acceptor acceptor{context, {asio::ip::address_v4::loopback(), 0}};
  tcp::socket peer{context};
};

TEST_F(RawPeer, SplitJoinedAndUndecodableFramesLeaveTheRestWhole) {
  const LogCapture log;
  // Splits the frame at every place, inside its head as well as its body.
  for (const char byte : frameSaying("split")) write(std::string(1, byte));
  // Four frames in one write: the two in the middle bring no word, but "two" behind them must
  // still arrive.
  write(frameSaying("one") + frameMessage("") + frameMessage("\xff\xff junk") + frameSaying("two"));
  // Only the start of a frame, then the end of the link: it must be dropped without a word.
  write(frameSaying("cut short").substr(0, 9));
  peer.close();
  settle();

  EXPECT_THAT(events, ElementsAre("split", "one", "two", "close", "closed"));
  EXPECT_TRUE(log.contains("do not decode"));
}

TEST_F(RawPeer, AnOversizedFrameEndsTheLink) {
  // The head announces far more than MAX_MESSAGE_SIZE, so the link ends without waiting for the
  // body. The whole frame before it is still delivered.
  write(frameSaying("last") + "\x7f\xff\xff\xff");
  EXPECT_THAT(events, ElementsAre("last", "close", "closed"));
}

TEST_F(RawPeer, AHandlerMayRemoveItsOwnConnection) {
  // Runs in addition to the handler from the constructor, which is why "one" is still noted.
  onReply(*this, pb::CSServerInfoCmd_Time, [] {
    socketMgr().closeSocket(CHATSVR_NAME);
    socketMgr().removeSocket(CHATSVR_NAME);
  });
  // Both frames arrive together, so "two" is already at hand when its connection is removed and
  // must not be delivered.
  write(frameSaying("one") + frameSaying("two"));
  EXPECT_THAT(events, ElementsAre("one", "close", "closed"));
}

TEST_F(RawPeer, WhatTheSystemDoesNotTakeAtOnceFollowsLater) {
  // The largest message allowed, 8 * 1024 * 1024 bytes. Sending reports success although the peer
  // has read nothing yet.
  const std::string large(MAX_MESSAGE_SIZE, 'x');
  EXPECT_TRUE(socketMgr().send(CHATSVR_NAME, large));
  EXPECT_THAT(floated, ElementsAre("send package size:8388608"));

  FrameReader reader;
  std::optional<std::string> received;
  EXPECT_TRUE(runUntil([&] {
    // Sized to what has arrived, so that the read never waits; with nothing there it returns at
    // once.
    std::string bytes(peer.available(), '\0');
    bytes.resize(peer.read_some(asio::buffer(bytes)));
    reader.append(bytes);
    // The peer never answers, so the link is marked as alive by hand to keep it from counting as
    // silent during the transfer.
    socketMgr().getSocket(CHATSVR_NAME)->setLastCommunicate(scheduler().now());
    return (received = reader.next()).has_value();
  }));
  // Compared as a bool, so that a failure does not print megabytes of text.
  EXPECT_TRUE(received == large);
}

TEST(Endpoint, IsReadFromText) {
  // A text without a port gets the 5 passed below, and brackets around an IPv6 address are taken
  // off. A port above 65535 is refused, and so is a colon with nothing behind it, which does not
  // fall back to the 5.
  const std::pair<const char*, std::optional<Endpoint>> cases[] = {{"example.org", {{"example.org", 5}}},
                                                                   {"10.0.0.1:80", {{"10.0.0.1", 80}}},
                                                                   {"[::1]:80", {{"::1", 80}}},
                                                                   {"[::1]", {{"::1", 5}}},
                                                                   {"", std::nullopt},
                                                                   {"host:70000", std::nullopt},
                                                                   {"host:", std::nullopt}};
  for (const auto& [text, endpoint] : cases) EXPECT_EQ(parseEndpoint(text, 5), endpoint) << text;
}

}  // namespace
}  // namespace tarvo
