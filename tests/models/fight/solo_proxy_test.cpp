/*
 * Feeds pushes to SoloProxy and sends requests through it, then checks the boxes, notifications
 * and floating messages that result. Pushes are handled within onPush(), so their effects can be
 * checked at once, while requests need settle() to let the reply arrive. setCanSolo() decides
 * whether an invitation may open its box.
 */
#include "models/fight/solo_proxy.h"

#include "models/chat/notifications.h"
#include "models/chat/routes.h"
#include "proto/solo.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using pb::solo::Ntf;

class Duel : public test::PlayerTest {
 protected:
  static constexpr std::int64_t FRIEND = 100077;

  static Ntf invitation() {
    Ntf push;
    push.set_cmd(Ntf::CSSoloNtfCmd_Apply);
    push.mutable_ntfparam()->mutable_apply()->mutable_roleinfo()->set_uid(FRIEND);
    push.mutable_ntfparam()->mutable_apply()->mutable_roleinfo()->set_name("Brannoc");
    return push;
  }
  static Ntf refusal(int type) {
    Ntf push;
    push.set_cmd(Ntf::CSSoloNtfCmd_Refuse);
    push.mutable_ntfparam()->mutable_refuse()->set_type(type);
    return push;
  }
};

TEST_F(Duel, AnInvitationDuringABattleOpensNothingAndOneOutsideOpensTheBox) {
  SoloProxy& solo = retrieveSoloProxy();
  solo.setCanSolo(false);
  solo.onPush(invitation());
  // Settling first makes sure that a box opened with a delay would be noticed too.
  settle();
  EXPECT_TRUE(openedWith(CHAT_SOLO_INVITE_LAYER).empty());

  solo.setCanSolo(true);
  solo.onPush(invitation());
  const auto boxes = openedWith(CHAT_SOLO_INVITE_LAYER);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0].name, "Brannoc");
}

TEST_F(Duel, EveryRefusalEndsTheWaitButOnlyTheKnownOnesSaySo) {
  SoloProxy& solo = retrieveSoloProxy();
  // hear() gives a live count, so it is bound by reference; a copy would stay at its first value.
  const int& stopped = hear(NOTI_CHAT_MSG_SOLO_STOP_INVATE);
  solo.onPush(refusal(pb::solo::CSSoloRefuseType_Comm));
  solo.onPush(refusal(pb::solo::CSSoloRefuseType_Fight));
  // Type 7 is not a known refusal. It still ends the wait, making 3 stops, but shows no message,
  // so only 2 texts float.
  solo.onPush(refusal(7));
  EXPECT_EQ(stopped, 3);
  EXPECT_EQ(floated.size(), 2);
}

TEST_F(Duel, TheInvitersWithdrawalClosesTheBox) {
  const int& withdrawn = hear(NOTI_SOLO_CANCEL);
  Ntf push;
  push.set_cmd(Ntf::CSSoloNtfCmd_Cancel);
  retrieveSoloProxy().onPush(push);
  EXPECT_EQ(withdrawn, 1);
}

// The stand-in pairs only friends, and a union challenge needs a union.
TEST_F(Duel, OnlyFriendsAreInvitedAndOnlyMembersChallenge) {
  SoloProxy& solo = retrieveSoloProxy();
  const std::vector<int>& started = hear(NOTI_CHAT_MSG_SOLO_START_INVATE);
  // This test makes no friendship with FRIEND, so the invitation is refused despite the name. The
  // union challenge is refused as well, and each refusal floats one message without starting a
  // wait.
  solo.applyReq(SoloType::FRIEND, FRIEND);
  settle();
  solo.applyReq(SoloType::UNION);
  settle();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(floated.size(), 2);
}

}  // namespace
}  // namespace tarvo
