#include "models/legendary_temple/legendary_temple_proxy.h"

#include "models/clock/msg_server_proxy.h"
#include "models/legendary_temple/notifications.h"
#include "models/legendary_temple/routes.h"
#include "models/player/player_proxy.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

constexpr TimeStamp HOUR = 3600;

class Temple : public test::PlayerTest {
 protected:
  Temple() {
    grant("level 20");
    grant("item 1 2000");
    retrieveMsgServerProxy().reqServerTime();
    settle();
  }
  static LegendaryTempleProxy& temple() { return retrieveLegendaryTempleProxy(); }
};

// Without the VIP privilege the stand-in answers the fetch with "not open": the state stays closed, silently.
TEST_F(Temple, ThePrivilegeDecidesTheState) {
  temple().reqFetchData(false, false);
  settle();
  EXPECT_TRUE(temple().dataReady());
  EXPECT_EQ(temple().sysStateFlag(), SYS_STATE_FLAG::NONE);
  EXPECT_TRUE(floated.empty());
  EXPECT_FALSE(temple().isCanDisplayActivity());

  grant("vip 10");  // enters, but may not draw; the player's changes reach the temple through its feature
  settle();
  temple().refreshSysTypeFlag();
  EXPECT_EQ(temple().sysStateFlag(), SYS_STATE_FLAG::LIMT);
  EXPECT_TRUE(temple().isCanInviteFriend().is("LEGENDARY_TEMPLE_CAN_NOT_INVITE_BY_VIP"));
  grant("vip 12");
  settle();
  temple().refreshSysTypeFlag();
  EXPECT_EQ(temple().sysStateFlag(), SYS_STATE_FLAG::OPEN);
  EXPECT_TRUE(temple().isCanInviteFriend());

  temple().reqOpenLTLayer();
  settle();
  EXPECT_EQ(openedWith(LT_LAYER).size(), 1U);
  EXPECT_EQ(temple().getLegendaryHeroID(), 67);
  EXPECT_EQ(temple().listPartnerHeros(), (std::vector<int>{64, 68}));  // the empty second slot is skipped
  EXPECT_TRUE(temple().isCanDisplayActivity());
  const TimeStamp left = temple().getSysRemainTime();
  EXPECT_GT(left, 29 * 24 * HOUR);
  control("skip 3600");
  retrieveMsgServerProxy().reqServerTime();
  settle();
  EXPECT_NEAR(static_cast<double>(temple().getSysRemainTime()), static_cast<double>(left - HOUR), 5);
}

TEST_F(Temple, ADrawGivesTheLegendAndItsExtras) {
  grant("vip 12");
  settle();
  temple().reqOpenLTLayer();
  settle();
  const int diamonds = retrievePlayerProxy().playerDiamond();
  std::vector<LTDrawResult> draws;
  facade().registerCommand(NOTI_LEGENDARY_TEMPLE_DRAW, *this,
                           [&draws](const LTDrawResult& result) { draws.push_back(result); });
  ASSERT_TRUE(temple().isCanDrawByPrice());
  temple().reqDraw();
  settle();
  ASSERT_EQ(draws.size(), 1U);
  ASSERT_FALSE(draws[0].items.empty());
  EXPECT_EQ(draws[0].items[0].item_id, 1067);
  EXPECT_FALSE(draws[0].ex_items.empty());
  EXPECT_EQ(temple().drawTimes(), 1);
  EXPECT_EQ(retrievePlayerProxy().playerDiamond(), diamonds - temple().priceDrawCard());
}

// An event that is over floats its text to a player who asked for the temple, and opens nothing.
TEST_F(Temple, AnEventThatIsOverClosesTheTemple) {
  grant("vip 12");
  settle();
  temple().reqOpenLTLayer();
  settle();
  control("temple over");
  opened.clear();
  temple().reqOpenLTLayer();
  settle();
  EXPECT_EQ(temple().sysStateFlag(), SYS_STATE_FLAG::TIME_OVER);
  EXPECT_TRUE(openedWith(LT_LAYER).empty());
  ASSERT_FALSE(floated.empty());
  EXPECT_FALSE(temple().isCanDisplayActivity());
  control("temple forever");
  temple().reqOpenLTLayer();
  settle();
  EXPECT_EQ(temple().getSysRemainTime(), -1);
  EXPECT_TRUE(temple().isCanDisplayActivity());
}

// A state that comes from the server is taken as it is; a VIP refresh of an invited player opens the draw only.
TEST_F(Temple, AnInvitationLastsItsTime) {
  EXPECT_TRUE(temple().setSysStateFlag(SYS_STATE_FLAG::BE_INVITE));
  EXPECT_FALSE(temple().setSysStateFlag(SYS_STATE_FLAG::BE_INVITE));
  EXPECT_EQ(temple().timeRemainBeInvited(), 0);  // never stamped
  temple().refreshSysTypeFlag();
  EXPECT_EQ(temple().sysStateFlag(), SYS_STATE_FLAG::BE_INVITE);
  LTFriendDataVO friend_vo;
  EXPECT_FALSE(friend_vo.isInvited());
  friend_vo.toBeInvite(serverNow() - 47 * HOUR);
  EXPECT_EQ((friend_vo.timeRemainInvited() + HOUR - 1) / HOUR, 1);
  friend_vo.toBeInvite(serverNow() - 48 * HOUR);
  EXPECT_FALSE(friend_vo.isInviedAvailable());
  EXPECT_EQ(temple().inviteHours(), 48);
}

}  // namespace
}  // namespace tarvo
