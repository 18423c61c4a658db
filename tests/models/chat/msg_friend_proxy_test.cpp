/*
 * Drives the friend proxy against a scripted server: control lines make scripted players apply or
 * whisper, settle lets the traffic arrive, and the lists and counters are then read back. Looking
 * at a list is also what fetches it, so many tests look once to ask, settle, and look again for
 * the result. The fixture brings two players, Brannoc and Kell, to the point where they can apply.
 * Pushed tips stand in for events that no scripted player caused.
 */
#include "models/chat/msg_friend_proxy.h"

#include <gmock/gmock.h>

#include "config/client_localize.h"
#include "devserver/feature.h"
#include "models/chat/notifications.h"
#include "models/clock/msg_server_proxy.h"
#include "proto/chat_ntf.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

MsgFriendProxy& friends() { return retrieveMsgFriendProxy(); }

std::vector<std::pair<std::int64_t, bool>> listed() {
  std::vector<std::pair<std::int64_t, bool>> rows;
  for (const FriendData& row : friends().listFriendAndApply().first) rows.emplace_back(row.uid, row.isFriend());
  return rows;
}

// Reading a conversation also asks for its waiting lines. A bare call therefore serves as the
// request, and its rows mean something only in a call made after the next settle.
std::vector<std::pair<std::int64_t, std::string>> lines(std::int64_t uid) {
  std::vector<std::pair<std::int64_t, std::string>> said;
  for (const ChatDataVO& line : friends().listFriendMsg(uid)) said.emplace_back(line.from_uid, line.msg);
  return said;
}

class Friends : public test::PlayerTest {
 protected:
  Friends() {
    declareChat();
    grant("level 20");
    control("scripted Brannoc");
    control("scripted Kell");
    connectChat();
  }

  // A scripted player's uid, as the application tells it.
  std::int64_t appliedBy(std::string_view name) {
    // The application is only announced at first. The row that carries the uid arrives after a
    // look at the list has asked for it, so the list is looked at twice with a settle between.
    control(fmt::format("as {} apply {}", name, UID));
    settle();
    const auto applicants = friends().listFriendAndApply().first;
    settle();
    for (const FriendData& row : friends().listFriendAndApply().first) {
      if (row.name == name) return row.uid;
    }
    // A missing row fails the test without ending it, so the caller goes on with uid 0.
    ADD_FAILURE() << name << " did not apply";
    return 0;
  }

  // The applicant has to be fetched before it can be answered, which appliedBy sees to. After the
  // last settle the row counts as a friend.
  std::int64_t befriend(std::string_view name) {
    const std::int64_t uid = appliedBy(name);
    friends().reqHandleApply(MsgFriendProxy::AGREE, uid);
    settle();
    return uid;
  }

  // Pushes a bare notification to the client. The scripted player does nothing, so the client's
  // reaction to the tip is seen alone.
  void tip(int type, std::int64_t uid) {
    pb::chat_ntf::Ntf tip;
    tip.set_cmd(pb::chat_ntf::Ntf::CSChatNtfCmd_tip);
    tip.mutable_ntfparam()->mutable_chatmsg()->set_type(type);
    tip.mutable_ntfparam()->mutable_chatmsg()->set_frduid(uid);
    server.actAs(UID, [&](const auto& player) { player.push(pb::CS_MSGID_CHAT_NTF, tip); });
    settle();
  }
};

TEST_F(Friends, AnApplicationIsAnnouncedCountedFetchedAndAgreedTo) {
  // The reference goes on counting as notices come in, so it is taken before the events it is to
  // count.
  const int& changes = hear(NOTI_FRIEND_INFO_CHANGE);
  EXPECT_EQ(friends().numberRemind(), 0);
  // The same player applies twice: two announcements, but one row once the list is fetched.
  control("as Brannoc apply 1001");
  control("as Brannoc apply 1001");
  settle();
  EXPECT_GE(changes, 2);
  // Each announcement counts until the applicant is fetched.
  EXPECT_EQ(friends().numberRemind(), 2);

  // The list was fetched at the login, so the next look fetches only the applicant.
  EXPECT_TRUE(friends().listFriendAndApply().second);
  settle();
  ASSERT_EQ(listed().size(), 1);
  const std::int64_t brannoc = listed().front().first;
  EXPECT_FALSE(listed().front().second);
  // The fetch turns two announcements into one waiting applicant, so the reminder falls from 2 to
  // 1. Agreeing then brings it to 0.
  EXPECT_EQ(friends().numberRemind(), 1);
  // An applicant has a row in the list but is not yet found as a friend.
  EXPECT_EQ(friends().dataFriend(brannoc), nullptr);

  friends().reqHandleApply(MsgFriendProxy::AGREE, brannoc);
  settle();
  EXPECT_THAT(listed(), ElementsAre(Pair(brannoc, true)));
  EXPECT_EQ(friends().numberRemind(), 0);
  EXPECT_THAT(floated, testing::Contains(tr("FRIEND_HANDLE_APPLY_SUCCEED")));

  // Brannoc keeps the friendship too.
  control(fmt::format("as Brannoc whisper {} hello", UID));
}

// Its conversation comes again from the server when it is next shown.
TEST_F(Friends, AFriendFetchedAloneIsARecordAnew) {
  const std::int64_t brannoc = befriend("Brannoc");
  friends().reqSendChatMsg(brannoc, "mine");
  settle();
  // Without a line in the conversation beforehand, the empty one at the end would prove nothing.
  ASSERT_FALSE(friends().dataFriend(brannoc)->msgs.empty());
  tip(2, brannoc);  // as if Brannoc had agreed again
  EXPECT_TRUE(friends().listFriendAndApply().second);
  settle();
  ASSERT_NE(friends().dataFriend(brannoc), nullptr);
  EXPECT_TRUE(friends().dataFriend(brannoc)->msgs.empty());
}

TEST_F(Friends, ARefusedApplicantGoesAndAnAnswerToNoApplicationIsRefused) {
  const std::int64_t kell = appliedBy("Kell");
  friends().reqHandleApply(MsgFriendProxy::REFUSE, kell);
  settle();
  EXPECT_THAT(listed(), IsEmpty());
  // The refusal has used up the application, so a late agreement must not bring Kell back as
  // applicant or friend.
  friends().reqHandleApply(MsgFriendProxy::AGREE, kell);
  settle();
  EXPECT_THAT(listed(), IsEmpty());
  EXPECT_EQ(friends().dataFriend(kell), nullptr);
}

TEST_F(Friends, PrivateLinesWaitAsUnreadUntilTheConversationIsFetched) {
  const std::int64_t brannoc = befriend("Brannoc");
  control(fmt::format("as Brannoc whisper {} one <img=x.png>", UID));
  control(fmt::format("as Brannoc whisper {} two", UID));
  settle();
  // The unread count is kept per friend, and the reminder includes it: with no applicant waiting,
  // two whispers give 2 in both.
  EXPECT_EQ(friends().dataFriend(brannoc)->unread_num, 2);
  EXPECT_EQ(friends().numberRemind(), 2);

  EXPECT_THAT(lines(brannoc), IsEmpty());  // asked for now
  settle();
  EXPECT_THAT(lines(brannoc), ElementsAre(Pair(brannoc, "one <img=x.png>"), Pair(brannoc, "two")));
  EXPECT_EQ(friends().numberRemind(), 0);

  const int& sent = hear(NOTI_CHAT_MSG_SEND_SUCCEED);
  friends().reqSendChatMsg(brannoc, "mine");
  settle();
  EXPECT_EQ(sent, 1);
  control(fmt::format("as Brannoc whisper {} three", UID));
  settle();
  // Only the new line is fetched: flag 1 with the unread count.
  lines(brannoc);
  settle();
  // The line sent by the player keeps its place between the fetched ones, although the second
  // fetch brings only "three".
  EXPECT_THAT(lines(brannoc), ElementsAre(Pair(brannoc, "one <img=x.png>"), Pair(brannoc, "two"), Pair(UID, "mine"),
                                          Pair(brannoc, "three")));
  EXPECT_TRUE(friends().listFriendMsg(brannoc).back().msg_time.has_value());

  // A full fetch keeps the conversation.
  run(MsgFriendProxy::REFRESH_SECONDS + 1);
  // One second past REFRESH_SECONDS the look asks for the whole list again. The four lines survive
  // it, unlike those of a friend fetched alone.
  EXPECT_TRUE(friends().listFriendAndApply().second);
  settle();
  EXPECT_EQ(friends().dataFriend(brannoc)->msgs.size(), 4);
}

// The conversation is listed again by every row that shows it while its fetch is on its way: a fetch waits for the
// one before it, so no line comes twice, and a refused fetch does not hold back the next.
TEST_F(Friends, AConversationListedAgainBeforeItsReplyIsFetchedOnce) {
  const std::int64_t brannoc = befriend("Brannoc");
  control(fmt::format("as Brannoc whisper {} one", UID));
  settle();
  lines(brannoc);
  // This look comes before the first reply. A second fetch of the same conversation would list
  // "one" twice.
  lines(brannoc);
  settle();
  EXPECT_THAT(lines(brannoc), ElementsAre(Pair(brannoc, "one")));

  control(fmt::format("as Brannoc whisper {} two", UID));
  settle();
  // The double look is repeated because this fetch adds to lines already held, where a repeat
  // would show as a second "two".
  lines(brannoc);
  lines(brannoc);
  settle();
  EXPECT_THAT(lines(brannoc), ElementsAre(Pair(brannoc, "one"), Pair(brannoc, "two")));

  control(fmt::format("as Brannoc whisper {} three", UID));
  control("fail CSFriendCmd_ChatRecv 1");
  settle();
  lines(brannoc);
  settle();
  // A refused fetch leaves the line unread, and so the next look asks for it again.
  EXPECT_EQ(friends().dataFriend(brannoc)->unread_num, 1);
  lines(brannoc);
  settle();
  EXPECT_THAT(lines(brannoc), ElementsAre(Pair(brannoc, "one"), Pair(brannoc, "two"), Pair(brannoc, "three")));
}

TEST_F(Friends, AConversationKeepsItsNewestHundredLines) {
  const std::int64_t brannoc = befriend("Brannoc");
  for (int line = 1; line <= 105; ++line) control(fmt::format("as Brannoc whisper {} line{}", UID, line));
  settle();
  lines(brannoc);
  settle();
  const auto said = lines(brannoc);
  ASSERT_EQ(said.size(), 100U);
  // Of 105 lines the first five are dropped, which leaves line6 to line105.
  EXPECT_EQ(said.front().second, "line6");
  EXPECT_EQ(said.back().second, "line105");
}

TEST_F(Friends, ARemovedFriendTakesTheConversationAndLinesToStrangersCountNothing) {
  const std::int64_t brannoc = befriend("Brannoc");
  // No friend has uid 777, so the tip must not raise the reminder.
  tip(4, 777);
  EXPECT_EQ(friends().numberRemind(), 0);

  friends().reqDelFriend(brannoc);
  settle();
  EXPECT_EQ(friends().dataFriend(brannoc), nullptr);
  // A line to a former friend is refused by the server, and nothing is added.
  const int& sent = hear(NOTI_CHAT_MSG_SEND_SUCCEED);
  friends().reqSendChatMsg(brannoc, "still there?");
  settle();
  EXPECT_EQ(sent, 0);

  const std::int64_t kell = befriend("Kell");
  // Here the friend goes by a pushed tip and not by the player's own request, with the same
  // result.
  tip(3, kell);
  EXPECT_EQ(friends().dataFriend(kell), nullptr);
}

}  // namespace
}  // namespace tarvo
