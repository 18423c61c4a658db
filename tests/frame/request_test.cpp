/*
 * Exercises the client's requests against a development server: replies, refusals, lost links,
 * pushes, batches and held requests. Sending only starts the exchange; settle() lets the traffic
 * run, after which the handlers have written their words into events in the order they ran. The
 * control lines tell the server to ignore a command, cut a link or push a notice, and must come
 * before the settle() they are to affect. The count busy_reasons shows how many requests keep the
 * busy indicator up.
 */
#include "frame/request.h"

#include "base/resources.h"
#include "base/runtime.h"
#include "config/client_localize.h"
#include "config/constants.h"
#include "config/tables/error_info_config.h"
#include "devserver/feature.h"
#include "frame/message_codec.h"
#include "proto/error_notice.h"
#include "proto/server_info.h"
#include "tests/support/frame/connected_client.h"

namespace tarvo {
namespace {

using devserver::Call;
using testing::ElementsAre;
using testing::HasSubstr;

struct Requests : test::ConnectedTest {
  // Two different commands are used so that one can be refused or ignored while the other is
  // answered normally.
  auto askTime() { return request(*this, pb::CSServerInfoCmd_Time); }
  auto askAddress() { return request(*this, pb::CSServerInfoCmd_Fetch); }
  auto note(std::string word) {
    // The word is copied, since the handler runs after this function has returned. It takes no
    // reply, which suits requests, pushes and batch completions alike.
    return [this, word] { events.push_back(word); };
  }
  auto noteFailure() {
    return [this](int result) { events.push_back(std::to_string(result)); };
  }

  std::vector<std::string> events;
};

TEST_F(Requests, EachGetsItsOwnReplyAndTheIndicatorFollows) {
  server.on(pb::CSServerInfoCmd_Time, [count = 0](Call&, const auto& request, auto& reply) mutable {
    // The callers set no pad, so request() must have filled it in.
    EXPECT_TRUE(request.has_pad() && request.pad() == 1);
    reply.set_time(++count);
  });
  askTime().send([&](const auto& reply) { events.push_back(fmt::format("first {}", reply.time())); });
  askAddress().quietly().send(note("address"));
  askTime().send([&](const auto& reply) { events.push_back(fmt::format("second {}", reply.time())); });
  // Three requests are out but the count is two, because the quiet one does not raise the
  // indicator.
  EXPECT_EQ(busy_reasons, 2);

  settle();

  // Two requests for the same command are open at once, and each handler gets the reply to its
  // own.
  EXPECT_THAT(events, ElementsAre("first 1", "address", "second 2"));
  EXPECT_EQ(busy_reasons, 0);
}

TEST_F(Requests, ARefusalTakesTheFailurePathOrShowsTheError) {
  // Error 78 is the one given a row here. The three refusals queued below are used up in order, so
  // the fourth request succeeds.
  service<ConfigReader>().put(ERROR_INFO_CONFIG, 78, {.error_name = "No", .error_type = ERROR_INFO_SHOW_WITH_CONFIRM});
  for (const int result : {76, 77, 78}) server.failNext("CSServerInfoCmd_Time", result);
  askTime().onFailure(noteFailure()).send(note("wrong"));
  askTime().send(note("wrong"));
  askTime().send(note("wrong"));
  askTime().send(note("fine"));

  settle();

  // The request with a failure handler gets 76 and nothing is shown for it. Code 77 has no row and
  // floats the general text with its number, while 78 opens a confirmation with the text of its
  // row.
  EXPECT_THAT(events, ElementsAre("76", "fine"));
  EXPECT_THAT(floated, ElementsAre(tr("UNKNOWN_ERROR", 77)));
  ASSERT_EQ(confirms.size(), 1u);
  EXPECT_EQ(confirms[0].error_str, "No");
}

TEST_F(Requests, ALostConnectionFailsThemAndLeavesNoneToTakeALaterReply) {
  // Ignoring the command keeps the request unanswered, so it is still waiting when the link is
  // cut.
  control("ignore CSServerInfoCmd_Time");
  askTime().onFailure(noteFailure()).send(note("wrong"));
  settle();
  control("cut game");
  settle();
  // With the link down, send() returns false and also calls the failure handler, which accounts
  // for the second "-1".
  EXPECT_FALSE(askTime().onFailure(noteFailure()).send());
  connect(GAME_NAME);
  // Had the ignored request been left waiting, this reply could have gone to it and written
  // "wrong".
  askTime().send(note("fine"));
  settle();

  EXPECT_THAT(events, ElementsAre("-1", "-1", "fine"));
  EXPECT_EQ(busy_reasons, 0);
}

TEST_F(Requests, TheReplyToAnOwnerThatHasGoneIsDropped) {
  // The temporary owner is destroyed at the end of this statement, before settle() can bring the
  // reply. The request behind it must still get its own.
  request(Owner(), pb::CSServerInfoCmd_Time).send(note("wrong"));
  askTime().send(note("fine"));
  settle();
  EXPECT_THAT(events, ElementsAre("fine"));
}

TEST_F(Requests, ListenersHearPagesAndPushesEvenOnANewConnection) {
  // The listeners are set up before the socket is replaced, so hearing anything below shows that
  // they do not belong to one connection.
  onReply(*this, pb::CSServerInfoCmd_Time, [&](const auto& page) { events.push_back(std::to_string(page.time())); });
  onPush(*this, pb::CS_MSGID_ERROR_NTF,
         [&](const auto& push) { events.push_back(push.ntfparam().errormsg().errorinfo()); });
  server.on(pb::CSServerInfoCmd_Time, [](Call& call, const auto&, auto& page) {
    page.set_time(1);
    // This page goes out at once with time 1; the second leaves as the reply when the handler
    // returns. The listener hears both, while the request is answered once.
    call.tell(pb::CSServerInfoCmd_Time, page);
    page.set_time(2);
  });
  socketMgr().replaceSocket(GAME_NAME, endpointOf(GAME_NAME));
  connect(GAME_NAME);

  control("notice back soon");
  askTime().send(note("answered"));
  settle();

  EXPECT_THAT(events, ElementsAre("back soon", "1", "answered", "2"));
}

TEST_F(Requests, BatchesTakeTurnsAndALostLinkFailsThemAll) {
  const auto batchOf = [this](std::string word) {
    Batch batch;
    askTime().addTo(batch, note(word));
    askAddress().quietly().addTo(batch, note(word + " address"));
    return batch;
  };
  // A batch sent while one is pending, or by a completion, waits behind those that already wait.
  EXPECT_TRUE(sendBatch(*this, batchOf("one"), [&] {
    events.push_back("one done");
    EXPECT_TRUE(sendBatch(*this, batchOf("three"), note("three done")));
  }));
  EXPECT_TRUE(sendBatch(*this, batchOf("two"), note("two done")));
  // A batch with no requests still waits its turn: "empty done" comes after "two done" and does
  // not overtake.
  EXPECT_TRUE(sendBatch(*this, {}, note("empty done")));
  settle();
  EXPECT_THAT(events, ElementsAre("one", "one address", "one done", "two", "two address", "two done", "empty done",
                                  "three", "three address", "three done"));
  EXPECT_EQ(busy_reasons, 0);

  // A refusal counts as an answer; a lost link fails the pending batch and those behind it, never completing them.
  events.clear();
  // One request is refused and the other is ignored, so the batch stays half answered until the
  // link is cut.
  server.failNext("CSServerInfoCmd_Time", 76);
  control("ignore CSServerInfoCmd_Fetch");
  Batch refused;
  askTime().onFailure(noteFailure()).addTo(refused, note("wrong"));
  askAddress().onFailure(noteFailure()).addTo(refused, note("wrong"));
  EXPECT_TRUE(sendBatch(*this, std::move(refused), note("wrong"), note("lost")));
  Batch waiting;
  askTime().onFailure(noteFailure()).addTo(waiting, note("wrong"));
  EXPECT_TRUE(sendBatch(*this, std::move(waiting), note("wrong"), note("lost behind")));
  settle();
  control("cut game");
  settle();
  // The 76 arrives while the link is up. The cut then fails the open request before its batch
  // reports "lost", and the batch behind it follows in the same order, each request ahead of its
  // batch.
  EXPECT_THAT(events, ElementsAre("76", "-1", "lost", "-1", "lost behind"));
  EXPECT_EQ(busy_reasons, 0);

  // Refused at once while the link is down, and the next link starts with nothing pending.
  events.clear();
  // These requests have no failure handlers, so "down" from the batch itself is the one word
  // written, although the call also returns false.
  EXPECT_FALSE(sendBatch(*this, batchOf("wrong"), note("wrong"), note("down")));
  settle();
  connect(GAME_NAME);
  EXPECT_TRUE(sendBatch(*this, batchOf("four"), note("four done")));
  settle();
  EXPECT_THAT(events, ElementsAre("down", "four", "four address", "four done"));
}

TEST_F(Requests, APushLeavesTheBusyIndicatorToTheRequestStillUnanswered) {
  onPush(*this, pb::CS_MSGID_ERROR_NTF, note("push"));
  control("ignore CSServerInfoCmd_Time");
  askTime().send(note("wrong"));
  control("notice soon");
  settle();
  EXPECT_THAT(events, ElementsAre("push"));
  // If a push counted as an answer, the indicator would drop to 0 while the request is still open.
  EXPECT_EQ(busy_reasons, 1);
}

TEST_F(Requests, HeldOnesWaitInOrderAndGoOnTheReleaseOrFailWithTheLink) {
  socketMgr().holdRequests(GAME_NAME);
  askTime().send(note("first"));
  askAddress().quietly().send(note("second"));
  settle();
  EXPECT_THAT(events, ElementsAre());
  // A held request already counts as busy although it has not been answered; the quiet one behind
  // it again adds nothing.
  EXPECT_EQ(busy_reasons, 1);
  socketMgr().releaseRequests(GAME_NAME);
  // This is sent right after the release, with no settling between, and must still come after the
  // two that were held.
  askTime().send(note("third"));
  settle();
  EXPECT_THAT(events, ElementsAre("first", "second", "third"));

  // A lost connection fails what waits, and the next one holds nothing.
  events.clear();
  socketMgr().holdRequests(GAME_NAME);
  askTime().onFailure(noteFailure()).send(note("wrong"));
  control("cut game");
  settle();
  connect(GAME_NAME);
  // Nobody released the hold, so an answer here shows that the hold ended with the lost
  // connection.
  askTime().send(note("fine"));
  settle();
  EXPECT_THAT(events, ElementsAre("-1", "fine"));
  EXPECT_EQ(busy_reasons, 0);
}

TEST_F(Requests, SendingSaysWhyItCannot) {
  EXPECT_EQ(socketMgr().send(GAME_NAME, "").error(), "try send null msg");
  // A name with no socket and a socket that has been closed give different errors; an empty
  // message is refused even while the link is up.
  EXPECT_EQ(socketMgr().send(PVP_NAME, "x").error(), tr("SOCKET_INVALID_NAME"));
  socketMgr().closeSocket(GAME_NAME);
  EXPECT_EQ(socketMgr().send(GAME_NAME, "x").error(), "game_server closed");
}

TEST_F(Requests, TheTemplateIsSentByNameAndItsReplyShown) {
  const Path root = resources().writablePath();
  ASSERT_TRUE(
      writeFileAtomic(root / "pb/server_test", R"({"msg_id": "CS_MSGID_SERVERINFO", "server_name": "game_server",
      "body": {"ServerInfoReq": {"cmd": "CSServerInfoCmd_Time", "reqParam": {"TimeReq": {"pad": 1}}}}})"));
  // The template is looked up through the resource roots, so the folder it was written to has to
  // become one of them before the send.
  resources().addRootInFront(root);
  std::string shown;

  const auto sent = sendServerTest({*this, [&](const std::string& reply) { shown = reply; }});
  settle();

  EXPECT_TRUE(sent) << sent.error();
  EXPECT_THAT(shown, HasSubstr(R"("timeoff": 28800)"));
}

TEST(MessageCodec, KnowsTheServerTablesAndRefusesWhatDoesNotFit) {
  const std::string type = "TarvoConfig.ActivityPacketBox_Server_Array";
  // The records fill different fields. The round trip must return an equal table, so decoding may
  // not add defaults for fields that were left out.
  const Json table = Json::parse(R"({"records": [{"id": 1, "box_name": "Oak"}, {"id": 2, "draw_num": 50}]})");
  EXPECT_EQ(*messageCodec().decode(type, *messageCodec().encode(type, table)), table);

  EXPECT_FALSE(messageCodec().decode(type, "\x0a\x7f"));
  EXPECT_FALSE(messageCodec().decode("TarvoConfig.Nothing", ""));
  // The three are an unknown field, text where a number belongs, and a record that is not an
  // object.
  for (const char* bad : {R"({"rows": []})", R"({"records": [{"id": "one"}]})", R"({"records": [3]})"}) {
    EXPECT_FALSE(messageCodec().encode(type, Json::parse(bad))) << bad;
  }
}

}  // namespace
}  // namespace tarvo
