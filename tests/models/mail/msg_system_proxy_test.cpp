/*
 * Follows the system mails from the chat login to the claim: the unread count arrives first, a
 * page of mails is fetched on request, and older pages are put above it. The cases check what each
 * step does to the held list, the unread count, the player's diamonds and the notifications. The
 * fixture connects to the chat server before a case begins, and the mails themselves are fetched
 * by each case.
 */
#include "models/mail/msg_system_proxy.h"

#include <gmock/gmock.h>

#include "config/economy_codes.h"
#include "frame/socket_mgr.h"
#include "models/bag/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/mail/notifications.h"
#include "models/player/player_proxy.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

MsgSystemProxy& mail() { return retrieveMsgSystemProxy(); }

// Lists the kinds in the order held, so a comparison also checks where a page was put.
std::vector<int> kindsOf(const std::vector<SystemMsgData>& mails) {
  std::vector<int> kinds;
  for (const SystemMsgData& each : mails) kinds.push_back(each.msg_id);
  return kinds;
}

// A new player finds two mails: an arena reward shown for the record, then a welcome with items to claim.
class SystemMail : public test::PlayerTest {
 protected:
  // The chat server's address information is asked for first, then the connection is awaited, and
  // settle() lets the login's replies in. Without these steps the unread count of 2 would not be
  // there yet.
  SystemMail() {
    retrieveMsgServerProxy().reqFetchMsgSvrInfo();
    EXPECT_TRUE(runUntil([] { return socketMgr().isConnectSocket(CHATSVR_NAME); }));
    settle();
  }
  // The last mail held, which is the welcome only while nothing newer was fetched. It needs a
  // fetched page, since back() on an empty list is undefined.
  const SystemMsgData& welcome() { return mail().listSysMsg().back(); }
};

TEST_F(SystemMail, TheChatLoginBringsTheUnreadCountAndAPageShowsTheNewestLast) {
  EXPECT_EQ(mail().numberUnreadMsg(), 2);
  // Asks only while there is something unread. The fetched page brings the count to 0, and the
  // same call then returns false.
  EXPECT_TRUE(mail().reqFetchMsgIfNeed());
  settle();
  EXPECT_THAT(kindsOf(mail().listSysMsg()), ElementsAre(1, 4));
  EXPECT_EQ(mail().numberUnreadMsg(), 0);
  EXPECT_FALSE(mail().reqFetchMsgIfNeed());

  const SystemMsgData& arena = mail().listSysMsg().front();
  EXPECT_TRUE(arena.isDisplay() && !arena.isCanReceive());
  EXPECT_EQ(arena.sender, "Arena Master");
  EXPECT_THAT(arena.msg, testing::HasSubstr("<#ff0000>120<!>"));
  EXPECT_EQ(welcome().time, START_TIME);
  EXPECT_THAT(welcome().msg, testing::HasSubstr("Welcome to the realm"));
  // Diamonds lead the items.
  EXPECT_EQ(welcome().award_list.front().item_id, ITEM_ID_DIAMOND);
}

TEST_F(SystemMail, AClaimGivesTheItemsOnceAndLowersTheUnreadCount) {
  mail().reqFetchMsg();
  settle();
  const int diamonds = retrievePlayerProxy().playerDiamond();
  // Listens only after the first page is in, so just the new mail and the claim are heard.
  const std::vector<bool>& news = hear(NOTI_SYSTEM_MSG_NEW);
  control("mail 4 0");
  settle();
  EXPECT_EQ(mail().numberUnreadMsg(), 1);

  mail().reqAward(welcome().msg_key);
  settle();
  EXPECT_EQ(retrievePlayerProxy().playerDiamond(), diamonds + 50);
  EXPECT_EQ(welcome().flag_award, static_cast<int>(MailAward::CLAIMED));
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1U);
  EXPECT_EQ(mail().numberUnreadMsg(), 0);
  EXPECT_THAT(news, ElementsAre(false, true));

  // Neither a mail already claimed nor one that is only shown may give items: diamonds and gain
  // layers stay as they were.
  mail().reqAward(welcome().msg_key);
  mail().reqAward(mail().listSysMsg().front().msg_key);  // only shown
  settle();
  EXPECT_EQ(retrievePlayerProxy().playerDiamond(), diamonds + 50);
  EXPECT_EQ(mail().listSysMsg().front().flag_award, static_cast<int>(MailAward::SHOWN));
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1U);
}

TEST_F(SystemMail, FurtherPagesGoAboveWhileTheMailsHeldFillWholePages) {
  // Ten mails on top of the first two make 12. The first page holds the newest 10, and the next
  // one brings the remaining 2.
  for (int sent = 0; sent < 10; ++sent) control("mail 10 " + std::to_string(sent));
  mail().reqFetchMsg();
  settle();
  ASSERT_EQ(mail().listSysMsg().size(), 10U);
  EXPECT_EQ(mail().listSysMsg().back().param, 9);

  const std::vector<int>& added = hear(NOTI_SYSTEM_MSG_CHANGE_MORE);
  EXPECT_TRUE(mail().reqFetchMoreMsgIfNeed());
  settle();
  EXPECT_THAT(added, ElementsAre(2));
  EXPECT_THAT(kindsOf(mail().listSysMsg()), testing::ElementsAreArray({1, 4, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}));
  // 12 mails are not a whole number of pages of 10, so the last page was a short one and nothing
  // older is asked for.
  EXPECT_FALSE(mail().reqFetchMoreMsgIfNeed());
}

TEST_F(SystemMail, ARefusedClaimKeepsTheMailClaimable) {
  mail().reqFetchMsg();
  settle();
  // The failure is arranged before the claim is sent. The unread count is 0 all the same, because
  // fetching the page had already cleared it.
  control("fail CSTimeMsgCmd_Award 1000104");
  mail().reqAward(welcome().msg_key);
  settle();
  EXPECT_TRUE(welcome().isCanReceive());
  EXPECT_EQ(mail().numberUnreadMsg(), 0);
  EXPECT_TRUE(openedWith(GAIN_ITEM_LAYER).empty());
}

}  // namespace
}  // namespace tarvo
