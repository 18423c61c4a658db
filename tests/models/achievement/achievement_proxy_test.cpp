/*
 * Drives the achievement proxy as a logged-in test player and checks the page it would show. The
 * achievement tests cause a change by a grant, a request or a scripted reply, call settle so that
 * the answers are handled, and then read the proxy's list, flag and records. The fixture collects
 * opened layers, floated messages and notifications, which tell an accepted claim from a refused
 * one. The cup test reads award stages straight from their proxy without a request.
 */
#include "models/achievement/achievement_proxy.h"

#include "models/achievement/award_info_proxy.h"
#include "models/achievement/notifications.h"
#include "models/achievement/routes.h"
#include "models/bag/routes.h"
#include "models/task/remind_proxy.h"
#include "proto/achievement.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

constexpr int VETERAN_1 = 1002001;  // player level 5
constexpr int VETERAN_2 = 1002002;  // player level 10

std::vector<int> idsOf(const AchievementList& list) {
  std::vector<int> ids;
  for (const AchievementData* achievement : list) ids.push_back(achievement->id);
  return ids;
}

class Achievements : public test::PlayerTest {
 protected:
  Achievements() { retrieveRemindProxy(); }
  static AchievementProxy& achievements() { return retrieveAchievementProxy(); }
  AchievementList page() const { return achievements().achievementCanShowDataByType(AchievementPage::THING); }
};

TEST_F(Achievements, AClaimShowsTheNextLinkAndARefusalChangesNothing) {
  // The reference follows the running counter, so it is taken before the grant and read after it.
  const int& dots = hear(NOTI_ACHIEVEMENT_REMIND_CHANGE);
  grant("level 5");
  EXPECT_EQ(dots, 1) << "the push";
  ASSERT_TRUE(achievements().reqOpenAchievementLayer());
  settle();
  EXPECT_EQ(opened.size(), 1U);
  EXPECT_EQ(idsOf(page()).front(), VETERAN_1);
  // The second link stays hidden while the first is unclaimed, even though both belong to the same
  // chain.
  EXPECT_THAT(idsOf(page()), testing::Not(testing::Contains(VETERAN_2)));

  achievements().reqGetAchievementReward(VETERAN_1);
  settle();
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1U);
  EXPECT_THAT(idsOf(page()), testing::Contains(VETERAN_2));
  EXPECT_EQ(idsOf(page()).back(), VETERAN_1) << "claimed ones come last";
  // Flag and ids are copied before the refused claim, so that the comparisons after it can show a
  // change.
  const int flag = achievements().achievementFlag();
  const auto before = idsOf(page());

  // The player stands at level 5 and this link wants level 10, so the claim is refused with one
  // floated message.
  achievements().reqGetAchievementReward(VETERAN_2);
  settle();
  EXPECT_EQ(floated.size(), 1U);
  EXPECT_EQ(achievements().achievementFlag(), flag);
  EXPECT_EQ(idsOf(page()), before);
  EXPECT_FALSE(achievements().achievementByID(VETERAN_2)->isDone());
}

TEST_F(Achievements, TheBindingStandsBeforeTheOtherUndone) {
  ASSERT_TRUE(achievements().reqOpenAchievementLayer());
  settle();
  const auto ids = idsOf(page());
  ASSERT_FALSE(ids.empty());
  const auto binding = std::ranges::find(ids, ACHIEVEMENT_BINDING_ID);
  ASSERT_NE(binding, ids.end());
  // If the binding heads the page, this loop runs zero times and the test still holds.
  for (auto it = ids.begin(); it != binding; ++it) EXPECT_TRUE(achievements().achievementByID(*it)->isDone());

  achievements().achievementByID(ACHIEVEMENT_BINDING_ID)->makeDone();
  EXPECT_TRUE(achievements().achievementByID(ACHIEVEMENT_BINDING_ID)->isDone());
}

// A record that the table lacks is skipped; the rest applies.
TEST_F(Achievements, AnUnknownRecordIsSkipped) {
  server.on(pb::CSAchievementCmd_Fetch, [](auto&, const auto&, pb::achievement::FetchRsp& reply) {
    // The first pair spells out its type because the list's element type is deduced from it. The
    // unknown id comes first, so that stopping at it would lose the known one.
    for (const auto& [id, flag] : {std::pair{999, 1}, {VETERAN_1, 1}}) {
      auto& record = *reply.mutable_achievementinfo()->add_achievements();
      record.set_id(id);
      record.set_doneflag(flag);
    }
  });
  achievements().tryFecthAchievement();
  settle();
  EXPECT_EQ(idsOf(page()), std::vector{VETERAN_1});
  EXPECT_EQ(achievements().achievementByID(999), nullptr);
  EXPECT_EQ(achievements().achievementFlag(), 1);
  EXPECT_TRUE(opened.empty()) << "quietly";
}

// Past the top range a player stays at the top stage.
TEST_F(Achievements, CupStagesFollowTheTrophies) {
  const AwardInfoProxy& awards = retrieveAwardInfoProxy();
  // Ranges include their upper end: 10 trophies are still level 7, while 11 are level 6 with
  // distance 20.
  for (const auto& [trophies, level, distance] :
       {std::tuple{0, 7, 1}, {10, 7, 1}, {11, 6, 20}, {5000, 1, 1}, {6000, 1, 1}}) {
    const CupStage stage = awards.stageAwardLevel(trophies);
    EXPECT_EQ(stage.level, level) << trophies;
    EXPECT_EQ(stage.distance, distance) << trophies;
  }
  EXPECT_EQ(awards.rankAwardLevel(2), 2);
  EXPECT_EQ(awards.rankAwardLevel(7), 4);
  // Rank 150 lies outside the award ranges and gives level 0.
  EXPECT_EQ(awards.rankAwardLevel(150), 0);
}

}  // namespace
}  // namespace tarvo
