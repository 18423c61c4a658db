/*
 * Fills union and join-condition messages by hand, converts them to the client's union data and
 * checks the result, sending no request of its own. The cases lean on edge values: a leader
 * without a name, an outsized gift level, the last union level.
 */
#include "models/union/union_data.h"

#include <gtest/gtest.h>

#include "proto/lm.pb.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using UnionData = test::PlayerTest;

TarvoProto::lm::Member member(std::int64_t uid, int post, const char* name) {
  TarvoProto::lm::Member block;
  block.set_uid(uid);
  block.set_post(post);
  if (name) block.set_name(name);
  return block;
}

TEST_F(UnionData, TheLastNamedLeaderListedNamesTheUnion) {
  TarvoProto::lm::Union block;
  block.set_lmid(7);
  block.set_kingname("Old");
  block.set_lmcurplayernum(3);
  *block.mutable_memberlist()->add_member() = member(1, UNION_POST_LEADER, "First");
  *block.mutable_memberlist()->add_member() = member(2, UNION_POST_MEMBER, "Other");
  *block.mutable_memberlist()->add_member() = member(3, UNION_POST_LEADER, nullptr);
  // Member 3 is a leader too but has no name, so member 1's name stands and replaces "Old".
  UnionDataVO data = UnionDataVO::createWithCSCode(block);
  EXPECT_EQ(data.king_name, "First");
  EXPECT_FALSE(data.removeMemberDataByUID(9));
  // The count starts as the message's own 3; an unlisted uid leaves it alone, and removing member
  // 2 lowers it to 2.
  EXPECT_EQ(data.player_num, 3);
  EXPECT_TRUE(data.removeMemberDataByUID(2));
  EXPECT_EQ(data.player_num, 2);
  EXPECT_EQ(data.dataMemberByUID(2), nullptr);

  block.clear_memberlist();
  EXPECT_EQ(UnionDataVO::createWithCSCode(block).king_name, "Old");
}

TEST_F(UnionData, GiftLevelsAndTheLevelTable) {
  TarvoProto::lm::Union block;
  block.set_dailygiftlv(99);
  block.set_dailygift(-1);
  UnionDataVO data = UnionDataVO::createWithCSCode(block);
  EXPECT_EQ(data.daily_gift_level, 1);
  EXPECT_TRUE(data.isNotDailyGiftByJoinTime());
  EXPECT_FALSE(data.isDailyGiftCanReceived());
  EXPECT_NE(data.configNextLevel(), nullptr);
  // Level 10 has a row but no successor, so the next level can be null while the current one is
  // not.
  data.updateUnionLevel(10);
  EXPECT_NE(data.configCurrentLevel(), nullptr);
  EXPECT_EQ(data.configNextLevel(), nullptr);

  TarvoProto::lm::JoinCondition condition;
  condition.set_limitlv(20);
  condition.set_autojoin(2);
  data.updateJoinLimitWithCSCode(condition);
  EXPECT_EQ(data.join_limit.level, 20);
  EXPECT_FALSE(data.join_limit.is_auto);
}

}  // namespace
}  // namespace tarvo
