/*
 * Runs the chat model against the development server over a real chat link: sending, receiving,
 * reconnecting, logging in, reporting and the union's lines. The fixture connects a player who can
 * afford to speak, and helpers push lines and tips to that player as the server would. Tests then
 * compare the world and union lists by type and text. Requests and pushes need settle before their
 * effects show, while changes made by the model alone, such as a new union id, are checked at
 * once.
 */
#include "models/chat/msg_center_proxy.h"

#include <gmock/gmock.h>

#include "base/markup.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/item_info_config.h"
#include "devserver/accounts.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/unions.h"
#include "frame/feature_registry.h"
#include "frame/request.h"
#include "frame/socket_mgr.h"
#include "models/chat/chat_markup.h"
#include "models/chat/chat_report.h"
#include "models/chat/notifications.h"
#include "models/clock/msg_server_proxy.h"
#include "models/player/player_proxy.h"
#include "proto/chat_ntf.h"
#include "proto/friends.h"
#include "proto/msgcenter.h"
#include "proto/timemsg.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Uid OTHER = 2002;

MsgCenterProxy& chat() { return retrieveMsgCenterProxy(); }

// Reduces lines to type and text, so a comparison ignores the sender, the time and the attached
// data.
std::vector<std::pair<CHAT_TYPE, std::string>> linesOf(const std::vector<ChatDataVO>& lines) {
  std::vector<std::pair<CHAT_TYPE, std::string>> kinds;
  for (const ChatDataVO& line : lines) kinds.emplace_back(line.msg_type, line.msg);
  return kinds;
}

class Chat : public test::PlayerTest {
 protected:
  Chat() {
    declareChat();
    // Level 20 is above the 5 that world chat asks, and 1000 gold pays for five world lines at 200
    // each. Tests about a refusal lower one of the two themselves.
    grant("level 20");
    grant("exactly 2 1000");
    connectChat();
  }

  // Another player's line, as the chat server spreads it.
  void otherSays(std::string text, CHAT_TYPE type = CHAT_TYPE::WORLD, Uid uid = OTHER) {
    pb::msgcenter::DistributionRsp said;
    said.set_type(static_cast<int>(type));
    said.mutable_param()->mutable_roleinfo()->set_uid(uid);
    said.mutable_param()->mutable_roleinfo()->set_name("Brann");
    said.mutable_param()->set_msg(std::move(text));
    // The player acted as is the one who receives the line; who said it is told only by the uid in
    // the role info.
    server.actAs(UID, [&](const auto& player) { player.tell(pb::CSMsgCenterCmd_Distribution, said); });
    settle();
  }

  // Pushes a chat notice that carries a type and, where it concerns one player, that player's uid;
  // 0 names nobody.
  void tip(int type, std::int64_t limit_uid = 0) {
    pb::chat_ntf::Ntf tip;
    tip.set_cmd(pb::chat_ntf::Ntf::CSChatNtfCmd_tip);
    tip.mutable_ntfparam()->mutable_chatmsg()->set_type(type);
    tip.mutable_ntfparam()->mutable_chatmsg()->set_limituid(limit_uid);
    server.actAs(UID, [&](const auto& player) { player.push(pb::CS_MSGID_CHAT_NTF, tip); });
    settle();
  }

  // This is the client's own count, so it shows a fee only after the server's answer has been
  // applied.
  int gold() { return retrievePlayerProxy().numberByItemID(ITEM_ID_GOLD); }
};

TEST_F(Chat, AWorldLineComesBackPaidForWithTheFeeLineAndStaysInTheHistory) {
  // The reference follows a running count, so it is read after settle without being fetched again.
  const int& succeeded = hear(NOTI_CHAT_MSG_SEND_SUCCEED);
  chat().reqSendWorldMsg("hello <img=x.png>");
  settle();
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(gold(), 800);
  // The fee line has no text of its own, only its type, and follows the line it was paid for.
  EXPECT_THAT(linesOf(chat().listWordMsg()),
              ElementsAre(std::pair(CHAT_TYPE::WORLD, "hello <img=x.png>"), std::pair(CHAT_TYPE::WORLD_FEE_TIPS, "")));
  EXPECT_TRUE(chat().listWordMsg().front().isMe());

  // After a lost link the history comes back, five seconds later.
  control("cut chat");
  run(1);
  // The link is down and the wait for the new one is still running, so the pending flag must be
  // set.
  EXPECT_TRUE(chat().isReconnectPending());
  EXPECT_TRUE(runUntil([] { return socketMgr().isConnectSocket(CHATSVR_NAME); }));
  settle();
  // The fee line is gone because the login's history takes the place of the old list, and the
  // server keeps only what was said.
  EXPECT_THAT(linesOf(chat().listWordMsg()), ElementsAre(std::pair(CHAT_TYPE::WORLD, "hello <img=x.png>")));
}

// A refused login would leave the link open and signed out, with every later chat request refused.
TEST_F(Chat, ARefusedLoginIsTriedAgainOnANewLink) {
  chat().reqSendWorldMsg("hello");
  settle();
  control("cut chat");
  // The refusal is used up by one login, so the first new link is turned away and the second one
  // signs in.
  control("fail CSMsgCenterCmd_Login 1000104");
  run(1);
  EXPECT_TRUE(runUntil([] { return socketMgr().isConnectSocket(CHATSVR_NAME); }));
  settle();
  // The link had been up a moment before; the refused login made the model close it and wait for
  // another try.
  EXPECT_FALSE(socketMgr().isConnectSocket(CHATSVR_NAME));
  EXPECT_TRUE(chat().isReconnectPending());

  // The history that only a login brings.
  EXPECT_TRUE(runUntil([] { return socketMgr().isConnectSocket(CHATSVR_NAME); }));
  settle();
  EXPECT_THAT(linesOf(chat().listWordMsg()), ElementsAre(std::pair(CHAT_TYPE::WORLD, "hello")));
}

TEST_F(Chat, OthersLinesHaveNoFeeLineAndMutedOrBarredPlayersAreLeftOut) {
  otherSays("hi");
  otherSays("from the union", CHAT_TYPE::UNION_PLAYER);
  otherSays("hidden", CHAT_TYPE::SYSTEM);
  // The line of type SYSTEM lands in neither list, since each is compared in full.
  EXPECT_THAT(linesOf(chat().listWordMsg()), ElementsAre(std::pair(CHAT_TYPE::WORLD, "hi")));
  EXPECT_THAT(linesOf(chat().listUnionMsg()), ElementsAre(std::pair(CHAT_TYPE::UNION_PLAYER, "from the union")));

  tip(8, OTHER);
  tip(42);
  EXPECT_THAT(chat().listWordMsg(), IsEmpty());
  // The first tip names the sender and takes that player's world line away but not the union line.
  // Type 42 adds no line to either list.
  EXPECT_THAT(chat().listUnionMsg().size(), 1);
  chat().reqDisableSpeak(OTHER);
  // Barring the player filters the lines already received, with no settle in between.
  EXPECT_THAT(chat().listUnionMsg(), IsEmpty());
  tip(6);
  EXPECT_THAT(linesOf(chat().listUnionMsg()), ElementsAre(std::pair(CHAT_TYPE::UNION_STORATE, "")));
}

TEST_F(Chat, WorldChatOpensAtALevelOrAVipLevelAndTheServerHoldsToBoth) {
  EXPECT_TRUE(chat().checkWorldSpeakEnabled());
  // The level is lowered on the server and then copied to the client, so both ends judge the same
  // player. Level 4 is one short of the 5 required.
  server.actAs(UID, [](const auto& player) {
    // The lambda takes its player as auto, so the compiler needs the word template to read the
    // member call with its type argument.
    player.template state<devserver::Role>().level = 4;
    retrievePlayerProxy().applyRoleInfo(devserver::describeRole(player));
  });
  const Verdict refused = chat().checkWorldSpeakEnabled();
  EXPECT_TRUE(refused.is("CHATMSG_MSG_UNOPEN"));
  EXPECT_EQ(refused.text(), "World chat opens at level 5, or at VIP level 1");

  chat().reqSendWorldMsg("too early");
  settle();
  EXPECT_THAT(chat().listWordMsg(), IsEmpty());
  // The full 1000 shows that a refused line costs nothing.
  EXPECT_EQ(gold(), 1000);
}

TEST_F(Chat, TheFeeIsCheckedBeforeSending) {
  // 150 is below the fee of 200, so the check refuses and the amount must come out unchanged.
  grant("exactly 2 150");
  EXPECT_TRUE(chat().checkWorldSpeak(false).is("CHATMSG_WORLD_GOLD_NOT_ENOUGHT"));
  chat().reqSendWorldMsg("unpaid");
  settle();
  EXPECT_THAT(chat().listWordMsg(), IsEmpty());
  EXPECT_EQ(gold(), 150);
}

// Bytes that start no character measured nothing, so that a line of megabytes passed both ends.
TEST_F(Chat, ALineOfMalformedBytesIsRefusedAtEachEndAndAHugeOneIsCutOnTheWayIn) {
  // 0x80 can only continue a UTF-8 character, never start one, so this megabyte holds no readable
  // character at all.
  const std::string stray(1 << 20, '\x80');
  EXPECT_TRUE(chat().checkMsgLenghtLimit(stray).is("CHATMSG_MSG_UNREADABLE"));
  EXPECT_TRUE(chat().checkMsgLenghtLimit("ok\xff").is("CHATMSG_MSG_UNREADABLE"));
  // Well-formed but too long gets another verdict than malformed, so the two refusals can be told
  // apart.
  EXPECT_TRUE(chat().checkMsgLenghtLimit(std::string(300, 'a')).is("CHATMSG_MSG_MAX_LENGHT"));
  chat().reqSendWorldMsg(stray);
  settle();
  EXPECT_THAT(chat().listWordMsg(), IsEmpty());
  EXPECT_EQ(gold(), 1000);

  // What another server might pass on: kept in whole characters, malformed bytes made readable.
  otherSays(std::string(1 << 20, 'x'));
  // The last two bytes begin a three-byte character whose third byte is absent; together they
  // become one replacement character.
  otherSays("a\xe5\x8b");
  ASSERT_EQ(chat().listWordMsg().size(), 2u);
  EXPECT_EQ(chat().listWordMsg()[0].msg.size(), SAID_LINE_MOST_BYTES);
  EXPECT_EQ(chat().listWordMsg()[1].msg, "a\uFFFD");
}

TEST_F(Chat, EachChatLoginFetchesTheFriendsAndThenTheMail) {
  std::vector<std::string> asked;
  // The handlers are set after the fixture's own login, so only the login that follows the cut is
  // recorded.
  server.on(pb::CSFriendCmd_Fetch, [&](auto&, const auto&, auto&) { asked.push_back("friends"); });
  server.on(pb::CSTimeMsgCmd_FetchUnread, [&](auto&, const auto&, auto&) { asked.push_back("mail"); });
  control("cut chat");
  EXPECT_TRUE(runUntil([&] { return asked.size() >= 2; }));
  EXPECT_THAT(asked, ElementsAre("friends", "mail"));
}

// The limit is 100 units: 100 narrow letters or 50 wide characters just fit, while 101 letters or
// 51 wide characters (102 units) do not. The refusal gives the limit in wide characters, hence 50.
TEST_F(Chat, ALineIsMeasuredInWidthUnits) {
  const std::string wide = "\xe4\xb8\xad";  // one character of width 2
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += wide;
  EXPECT_TRUE(chat().checkMsgLenghtLimit(std::string(100, 'a')));
  EXPECT_TRUE(chat().checkMsgLenghtLimit(fifty));
  const Verdict refused = chat().checkMsgLenghtLimit(fifty + wide);
  EXPECT_EQ(refused.text(), "A line holds at most 50 wide characters");
  EXPECT_FALSE(chat().checkMsgLenghtLimit(std::string(101, 'a')));
}

// Naming a player who is in the game is not enough: the login must present the ticket of that player's game login.
TEST_F(Chat, TheChatLoginAdmitsOnlyThePlayerWhoseGameLoginHandedOutItsTicket) {
  const std::string earlier = retrieveMsgServerProxy().chatTicket();
  // Another game login.
  server.actAs(UID,
               [](const auto& player) { retrieveMsgServerProxy().setChatTicket(devserver::mintChatTicket(player)); });
  const std::string latest = retrieveMsgServerProxy().chatTicket();
  const struct {
    Uid uid;
    std::string ticket;
    std::optional<int> refused;
  } logins[] = {
      {UID, "", devserver::RESULT_NOT_SIGNED_IN},
      {UID, "0123456789abcdef", devserver::RESULT_NOT_SIGNED_IN},
      {UID, earlier, devserver::RESULT_NOT_SIGNED_IN},
      {OTHER, latest, devserver::RESULT_NOT_SIGNED_IN},
      {UID, latest, std::nullopt},
  };
  for (const auto& [uid, presented, expected] : logins) {
    // Empty means that no failure was reported. The callback writes to this local, so the settle
    // below must come before the loop moves on.
    std::optional<int> refused;
    auto login = request(*this, pb::CSMsgCenterCmd_Login);
    login->set_uid(uid);
    login->set_ticket(presented);
    login.onFailure([&](int result) { refused = result; }).send();
    settle();
    EXPECT_EQ(refused, expected) << uid << " " << presented;
  }
  // The model presents the latest ticket itself.
  const int& heard = hear(NOTI_CHAT_MSG_CHANGE);
  chat().reqLoginSvr();
  settle();
  EXPECT_GT(heard, 0);
}

TEST_F(Chat, ALinePushedWhileTheHistoryWaitsForNamesComesAfterIt) {
  // A raid notice names a player, whose name the history waits for.
  server.on(pb::CSMsgCenterCmd_Login, [](devserver::Call&, const auto&, auto& reply) {
    auto& notice = *reply.mutable_lmmsg()->add_msgs();
    notice.set_msgtype(2);
    notice.add_uparam(5);
    notice.add_uparam(54);
    notice.add_ulparam(2000001);
    reply.mutable_worldmsg()->add_msgs()->set_msg("from the history");
  });
  // Holding the reply with the player's name keeps the history unfinished while the next line
  // arrives.
  control("hold CSPlayerInfoCmd_BaseInfo");
  chat().reqLoginSvr();
  settle();
  otherSays("said meanwhile");
  EXPECT_THAT(linesOf(chat().listWordMsg()), ElementsAre(std::pair(CHAT_TYPE::WORLD, "said meanwhile")));

  control("let CSPlayerInfoCmd_BaseInfo");
  settle();
  // The history goes in front of the line that came during the wait and must not overwrite it, or
  // that line would be lost.
  EXPECT_THAT(linesOf(chat().listWordMsg()), ElementsAre(std::pair(CHAT_TYPE::WORLD, "from the history"),
                                                         std::pair(CHAT_TYPE::WORLD, "said meanwhile")));
  // The raid notice itself ends up in the union list.
  EXPECT_EQ(chat().listUnionMsg().size(), 1);
}

TEST_F(Chat, AReportIsSentOnceARunAndAFailedOneSaysWhy) {
  const ChatDataVO line = ChatDataVO::create(CHAT_TYPE::WORLD, "rude", {.uid = OTHER, .name = "Brann"});
  EXPECT_TRUE(reqInformPlayer(line, *this));
  settle();
  EXPECT_EQ(floated.back(), tr("CHAT_INFORM_SUCCESS"));
  // A repeat is refused on the spot: the call returns false and the message is there without a
  // settle.
  EXPECT_FALSE(reqInformPlayer(line, *this));
  EXPECT_EQ(floated.back(), tr("CHAT_INFORM_REPEAT"));

  control("down /Back/Inform/receive");
  // A different player and text keep this report from being taken for a repeat of the first.
  const ChatDataVO other = ChatDataVO::create(CHAT_TYPE::WORLD, "also rude", {.uid = OTHER + 1, .name = "Kell"});
  // True means only that the report was sent; the failure shows later, in the floated text.
  EXPECT_TRUE(reqInformPlayer(other, *this));
  settle();
  EXPECT_EQ(floated.back(), tr("KEFU_UNKNOWN_ERROR"));
  // A failed report may be made again.
  control("up /Back/Inform/receive");
  EXPECT_TRUE(reqInformPlayer(other, *this));
  settle();
  EXPECT_EQ(floated.back(), tr("CHAT_INFORM_SUCCESS"));
}

TEST_F(Chat, AnotherUnionEmptiesTheUnionChatAndTheLogoutClosesTheLink) {
  otherSays("from the old union", CHAT_TYPE::UNION_PLAYER);
  retrievePlayerProxy().setUnionID(5);
  EXPECT_THAT(chat().listUnionMsg(), IsEmpty());
  featureRegistry().beforeLogout();
  // Six seconds outlast the five-second wait for a new link, so a reconnect left running after the
  // logout would show here.
  run(6);
  EXPECT_FALSE(socketMgr().isConnectSocket(CHATSVR_NAME));
  EXPECT_FALSE(chat().isReconnectPending());
}

TEST_F(Chat, UnionLinesAndEventsReachTheUnion) {
  server.actAs(UID, [](const auto& player) {
    // Membership and the deed are set on the server, since it builds the union's line from its own
    // record and not from the request.
    player.template state<devserver::Role>().union_id = 7;
    devserver::noteDeed(player,
                        {.kind = devserver::LmDeedKind::GAVE, .union_id = 7, .item_id = ITEM_ID_GOLD, .count = 5});
  });
  retrievePlayerProxy().setUnionID(7);
  const int& succeeded = hear(NOTI_CHAT_MSG_SEND_SUCCEED);
  EXPECT_TRUE(chat().reqSendUnionMsg("for the union"));
  // The line tells the count of the deed, whatever the sender wrote, and tells it once; a deed never done is not told.
  EXPECT_TRUE(chat().reqSendUnionCustomMsg(CustomLmType::CustomLmType_Contribution, ITEM_ID_GOLD, 500000));
  EXPECT_TRUE(chat().reqSendUnionCustomMsg(CustomLmType::CustomLmType_Contribution, ITEM_ID_GOLD, 5));
  EXPECT_TRUE(chat().reqSendUnionCustomMsg(CustomLmType::CustomLmType_DoBuild, 0, 0, 3));
  settle();
  // Only the typed line reports success; the event requests do not add to the count.
  EXPECT_EQ(succeeded, 1);
  const std::string gold_name = configReader().read(ITEM_INFO_CONFIG, ITEM_ID_GOLD)->item_name;
  EXPECT_THAT(linesOf(chat().listUnionMsg()),
              ElementsAre(std::pair(CHAT_TYPE::UNION_PLAYER, "for the union"),
                          std::pair(CHAT_TYPE::UNION_CONTRIBUTION, "I gave " + gold_name + " x5 to the union")));
  EXPECT_EQ(std::get<UnionItemEvent>(chat().listUnionMsg().back().userData).item_num, 5);

  // Another union's chat is closed to the player.
  retrievePlayerProxy().setUnionID(8);
  // Only the client believes in union 8, while the server still has the player in 7. The request
  // leaves the client, but no line comes back.
  EXPECT_TRUE(chat().reqSendUnionMsg("let me in"));
  settle();
  EXPECT_THAT(chat().listUnionMsg(), IsEmpty());
}

// The player starts without a union, so both calls return false before anything is sent.
TEST_F(Chat, WithoutAUnionNothingIsSentToIt) {
  EXPECT_FALSE(chat().reqSendUnionMsg("anyone?"));
  EXPECT_FALSE(chat().reqSendUnionCustomMsg(CustomLmType::CustomLmType_New));
}

TEST_F(Chat, UnionDuelLinesAreOfferedRewrittenAndWithdrawn) {
  chat().mergeLMMsg({{.role = {.uid = OTHER, .name = "Brann"}, .seq = 7, .time = 5}});
  chat().pushSoloMsg({.uid = OTHER, .name = "Brann"}, 8);
  // The line is found by its sequence number, 7, and its text is built anew from the two names.
  // Markup in a name is made literal, so a player's name cannot draw an image in the chat.
  chat().changeSoloMsg("<img=a.png>", "Kell", 7);
  EXPECT_EQ(chat().listUnionMsg().front().msg, literalMarkup("<img=a.png>") + " and Kell are fighting their duel");
  chat().deleteSoloMsg(8);
  // A number that no line carries is ignored, so only the removal of 8 changes the list.
  chat().deleteSoloMsg(99);
  ASSERT_EQ(chat().listUnionMsg().size(), 1);
  EXPECT_EQ(std::get<DuelSeq>(chat().listUnionMsg().front().userData).seq, 7);
}

}  // namespace
}  // namespace tarvo
