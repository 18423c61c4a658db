/*
 * Ranks unions and players on the test server and reads the pages that the rank proxy holds.
 * Scripted players found unions, a list is requested, and settle() lets the reply arrive before
 * the page is read.
 */
#include <fmt/format.h>

#include <map>
#include <string>

#include "config/constants.h"
#include "models/activity/notifications.h"
#include "models/rank/rank_proxy.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

class UnionRanking : public test::PlayerTest {
 protected:
  // The player has to be scripted first, as the second command acts under that name. The order of
  // calls counts too: both unions tie here, so the one founded first must lead.
  void founded(std::string_view player, std::string_view name) {
    control(fmt::format("scripted {}", player));
    control(fmt::format("as {} union found {}", player, name));
  }
};

TEST_F(UnionRanking, TheUnionsComeRankedAndAreAnnouncedToTheirPageAgainWithinTenSeconds) {
  founded("Brannoc", "Ashguard");
  founded("Orla", "Emberwatch");
  const auto& shown = hear(NOTI_ACTIVITY_SHOW);
  ASSERT_TRUE(retrieveRankProxy().reqRankInfo(RANK_TYPE::UNION));
  settle();
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown.back(), ACTIVITY_ID_UNION_RANKED);
  const RankList* unions = retrieveRankProxy().getDataByType(TABLE_PAGE::UNION);
  ASSERT_TRUE(unions);
  ASSERT_EQ(unions->rows.size(), 2U);
  EXPECT_EQ(unions->rows[0].name, "Ashguard") << "on a tie the older union first";
  EXPECT_EQ(unions->rows[0].rank, 1);
  EXPECT_EQ(unions->rows[1].people_num, 1);
  EXPECT_FALSE(unions->mine) << "the player is in no union";

  // No time has run since the first request, so it returns false and announces the page at once,
  // without a settle().
  EXPECT_FALSE(retrieveRankProxy().reqRankInfo(RANK_TYPE::UNION)) << "the kept list serves again";
  EXPECT_EQ(shown.size(), 2U);
}

TEST_F(UnionRanking, APlayersRowNamesTheirUnion) {
  founded("Brannoc", "Ashguard");
  ASSERT_TRUE(retrieveRankProxy().reqRankInfo(RANK_TYPE::CUP));
  settle();
  const RankList* players = retrieveRankProxy().getDataByType(TABLE_PAGE::TROPHY_CURRENT);
  ASSERT_TRUE(players);
  std::map<std::string, std::string> unions;
  for (const RankEntry& row : players->rows) unions[row.name] = row.union_name;
  // Keyed by name, the two rows are Brannoc and the test's own player, whose union name is empty.
  ASSERT_EQ(unions.size(), 2U);
  for (const auto& [name, union_name] : unions) EXPECT_EQ(union_name, name == "Brannoc" ? "Ashguard" : "") << name;
}

}  // namespace
}  // namespace tarvo
