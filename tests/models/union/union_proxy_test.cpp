/*
 * Drives the union proxy through founding, listing, applying, posts, leaving, building and the
 * daily gift, against a server steered by text commands. A test typically sets up wealth and other
 * players with grant and control, sends a request through the proxy, calls settle so that the
 * answer arrives, then reads the proxy's state, the notifications heard and the screens opened.
 * Other players act on the server's side, so a test often has to fetch again before it sees what
 * they did. Counters from hear are live references: they are bound before the step they are to
 * count and read after it.
 */
#include "models/union/union_proxy.h"

#include <fmt/format.h>

#include "config/client_localize.h"
#include "models/bag/routes.h"
#include "models/player/player_proxy.h"
#include "models/task/remind_proxy.h"
#include "models/union/notifications.h"
#include "models/union/routes.h"
#include "tests/support/frame/recording_phone.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

UnionProxy& unions() { return retrieveUnionProxy(); }

class Union : public test::PlayerTest {
 protected:
  // Level 20 is enough to found a union, so the tests only have to provide the diamonds.
  Union() { grant("level 20"); }

  // A scripted player who founds a union of that name.
  void founded(std::string_view player, std::string_view name) {
    control(fmt::format("scripted {}", player));
    control(fmt::format("as {} union found {}", player, name));
  }

  // Searches through the proxy and takes the first hit, or 0 when there is none. Each call
  // replaces the proxy's last search result and raises the search notification, which matters to a
  // test that counts them.
  std::int64_t idOf(std::string_view name) {
    unions().reqSearchUnion(std::string(name));
    settle();
    return unions().listSearchUnion().empty() ? 0 : unions().listSearchUnion()[0].id;
  }

  std::int64_t ownUid() const { return retrievePlayerProxy().playerUID(); }
};

TEST_F(Union, FoundingPaysOpensTheHubAndLeadsIt) {
  EXPECT_TRUE(unions().canCreateUnionByLevel());
  // 150 diamonds fall short of the founding price; the 500 granted next cover it and leave 300, so
  // founding costs 200.
  grant("exactly 1 150");
  EXPECT_FALSE(unions().canCreateUnionByDiamond());
  grant("exactly 1 500");
  const int& created = hear(NOTI_UNION_CREATE);
  ASSERT_TRUE(unions().reqCreateUnion("Ashguard", 3));
  settle();
  EXPECT_EQ(created, 1);
  EXPECT_EQ(retrievePlayerProxy().playerDiamond(), 300);
  const UnionDataVO* own = unions().mineUnion();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->name, "Ashguard");
  EXPECT_EQ(own->image_id, 3);
  EXPECT_EQ(own->king_name, retrievePlayerProxy().playerName());
  EXPECT_EQ(own->dec, tr("UNION_DEFAULT_DEC", "Ashguard"));
  EXPECT_TRUE(own->isFirstUnion());
  // The player's own member record is there as soon as the founding is answered, without a
  // separate fetch.
  ASSERT_NE(unions().mineUnionMemberData(), nullptr);
  EXPECT_EQ(unions().mineUnionMemberData()->post, UNION_POST_LEADER);
  EXPECT_EQ(openedWith(UNION_SCENE).size(), 1u);
  EXPECT_EQ(retrievePlayerProxy().playerUnionID(), own->id);
}

TEST_F(Union, ARefusedFoundingChangesNothing) {
  founded("Brannoc", "Ashguard");
  grant("exactly 1 500");
  const int& created = hear(NOTI_UNION_CREATE);
  // Brannoc's union already holds this name. The refusal must leave the 500 diamonds whole and
  // raise no notification.
  unions().reqCreateUnion("Ashguard", 1);
  settle();
  EXPECT_EQ(created, 0);
  EXPECT_EQ(unions().mineUnion(), nullptr);
  EXPECT_EQ(retrievePlayerProxy().playerDiamond(), 500);
}

// A failed page stays under way, so that nothing more is asked for until the list is fetched again.
TEST_F(Union, TheListComesInPagesOfTenAndAFailedPageWaitsForTheNextFetch) {
  for (int k = 1; k <= 23; ++k) founded(fmt::format("Lord{}", k), fmt::format("Band{}", k));
  unions().reqFetchUnionList();
  settle();
  EXPECT_EQ(openedWith(UNION_JOIN_LAYER).size(), 1u);
  ASSERT_EQ(unions().listUnion().size(), 10u);
  // Makes the next page request fail. The page counter is bound only after that failure, so it
  // shows that the following request brings no page either.
  control("fail CSLmCmd_LmInfo 1000104");
  unions().reqFetchMoreUnion();
  settle();
  const int& pages = hear(NOTI_UNION_LIST_CHANGE);
  unions().reqFetchMoreUnion();
  settle();
  EXPECT_EQ(unions().listUnion().size(), 10u);
  EXPECT_EQ(pages, 0);
  // Fetching the list afresh ends the wait and starts again from the first ten; with false no
  // second join screen is asked for.
  unions().reqFetchUnionList(false);
  settle();
  unions().reqFetchMoreUnion();
  settle();
  unions().reqFetchMoreUnion();
  settle();
  // Ten from the fresh fetch, ten more and the last three make 23. The counter ends at 2 because
  // neither the fresh fetch nor the request after the last page raises the page notification.
  const auto all = unions().listUnion();
  ASSERT_EQ(all.size(), 23u);
  EXPECT_TRUE(std::ranges::is_sorted(all, {}, &UnionDataVO::id));
  unions().reqFetchMoreUnion();
  settle();
  EXPECT_EQ(pages, 2);
}

TEST_F(Union, ASearchThatFindsNothingEmptiesTheResult) {
  founded("Brannoc", "Ashguard");
  EXPECT_GT(idOf("Ashguard"), 0);
  // Bound after the first search, so only the fruitless one is counted: an empty result is
  // announced too.
  const int& searched = hear(NOTI_UNION_SEARCH);
  EXPECT_EQ(idOf("Nobody"), 0);
  EXPECT_TRUE(unions().listSearchUnion().empty());
  EXPECT_EQ(searched, 1);
}

TEST_F(Union, AnApplicationMarksTheListAndTheLeaderTakesItIn) {
  founded("Brannoc", "Ashguard");
  unions().reqFetchUnionList();
  settle();
  const std::int64_t id = idOf("Ashguard");
  const auto& applied = hear(NOTI_UNION_APPLY);
  // The applied mark is set on the entry in the fetched list, which is why the list is fetched
  // before applying. Applying alone doesn't make the player a member.
  unions().reqJoinUnion(id);
  settle();
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0], id);
  ASSERT_NE(unions().getUnionFromUnionList(id), nullptr);
  EXPECT_TRUE(unions().getUnionFromUnionList(id)->apply);
  EXPECT_EQ(unions().mineUnion(), nullptr);

  control(fmt::format("as Brannoc union accept {}", ownUid()));
  // The same call that opened the join screen now opens the union's hub, since the player belongs
  // to a union by the time it is answered.
  unions().reqFetchUnionList();
  settle();
  ASSERT_NE(unions().mineUnion(), nullptr);
  EXPECT_EQ(unions().mineUnion()->player_num, 2);
  EXPECT_EQ(unions().mineUnion()->king_name, "Brannoc");
  EXPECT_EQ(openedWith(UNION_SCENE).size(), 1u);
}

// The player learns of the union at once, and the town and the chat with it, not when the union is next opened.
TEST_F(Union, AnAcceptedApplicantFetchesTheUnionAtOnce) {
  retrieveRemindProxy();  // which hears the pushes
  founded("Brannoc", "Ashguard");
  unions().reqFetchUnionList();
  settle();
  unions().reqJoinUnion(idOf("Ashguard"));
  settle();
  // The list has just been fetched, so there is nothing to send. The later arrival of the union
  // therefore comes from the acceptance and not from a fetch made by the test.
  EXPECT_FALSE(unions().reqFetchUnionList(false));
  const int& joined = hear(NOTI_UNION_JOIN);
  control(fmt::format("as Brannoc union accept {}", ownUid()));
  settle();
  EXPECT_FALSE(unions().canApplyUnion());
  EXPECT_EQ(joined, 1) << "the join screen closes";
  ASSERT_NE(unions().mineUnion(), nullptr);
  EXPECT_EQ(unions().mineUnion()->name, "Ashguard");
  EXPECT_EQ(retrievePlayerProxy().playerUnionID(), unions().mineUnionUID());
  EXPECT_FALSE(unions().reqFetchUnionList(false)) << "nothing is left to fetch";
}

TEST_F(Union, TheLeaderSeesApplicationsOnceInFiveSecondsAndAcceptingRefetches) {
  grant("exactly 1 500");
  unions().reqCreateUnion("Ashguard", 1);
  settle();
  const std::int64_t id = unions().mineUnionUID();
  control("scripted Brannoc");
  control(fmt::format("as Brannoc union join {}", id));
  // The hub's opening fetched the list, still empty, which holds for five seconds.
  unions().reqFetchApplyList();
  settle();
  EXPECT_TRUE(unions().listApplyList()->empty());
  run(5);
  unions().reqFetchApplyList();
  settle();
  ASSERT_TRUE(unions().listApplyList());
  ASSERT_EQ(unions().listApplyList()->size(), 1u);
  const std::int64_t applicant = (*unions().listApplyList())[0].uid;
  EXPECT_EQ((*unions().listApplyList())[0].name, "Brannoc");

  const int& changed = hear(NOTI_UNION_APPLY_CHANGE);
  // Within the five seconds the kept list is announced again at once: the counter is already 1
  // without a settle, so a screen waiting for the notification still gets its answer.
  unions().reqFetchApplyList();
  EXPECT_EQ(changed, 1);
  EXPECT_FALSE(unions().reqFetchUnionList(false));

  unions().reqHandleApply(true, applicant);
  settle();
  EXPECT_TRUE(unions().listApplyList()->empty());
  // Before the acceptance this call returned false; taking in a member makes the kept union out of
  // date, so it now sends, and the member count rises from 1 to 2.
  EXPECT_TRUE(unions().reqFetchUnionList(false));
  settle();
  EXPECT_EQ(unions().mineUnion()->player_num, 2);
}

TEST_F(Union, PostsFollowTheLeadersActions) {
  grant("exactly 1 500");
  unions().reqCreateUnion("Ashguard", 1);
  settle();
  control("scripted Brannoc");
  control("scripted Kell");
  control(fmt::format("as Brannoc union join {}", unions().mineUnionUID()));
  control(fmt::format("as Kell union join {}", unions().mineUnionUID()));
  // Founding opened the hub and fetched the application list before anyone applied. Without this
  // wait the next fetch would still show that empty list.
  run(5);
  unions().reqFetchApplyList();
  settle();
  for (const UnionApplyData& app : *unions().listApplyList()) unions().reqHandleApply(true, app.uid);
  settle();
  unions().reqFetchUnionList(false);
  settle();
  // The uids are given by the server, so they are looked up by name; a player who was not taken in
  // stays 0 and stops the test below.
  std::int64_t brannoc = 0;
  std::int64_t kell = 0;
  for (const UnionMenberData& member : unions().mineUnion()->members) {
    if (member.name == "Brannoc") brannoc = member.uid;
    if (member.name == "Kell") kell = member.uid;
  }
  ASSERT_GT(brannoc, 0);
  ASSERT_GT(kell, 0);

  // The answer updates the kept union directly: the count drops from 3 to 2 with no fetch in
  // between.
  unions().reqSetPost(UnionPostAction::EXPEL, kell);
  settle();
  EXPECT_EQ(unions().mineUnion()->player_num, 2);
  EXPECT_EQ(unions().mineUnion()->dataMemberByUID(kell), nullptr);

  // Handing over changes both posts and the leader's name together. It comes after the expulsion
  // because the player loses the right to change posts with it, which the refusal below relies on.
  unions().reqSetPost(UnionPostAction::HAND_OVER, brannoc);
  settle();
  EXPECT_EQ(unions().mineUnionMemberData()->post, UNION_POST_MEMBER);
  EXPECT_EQ(unions().mineUnion()->dataMemberByUID(brannoc)->post, UNION_POST_LEADER);
  EXPECT_EQ(unions().mineUnion()->king_name, "Brannoc");

  // A member may change nobody's post: the refusal leaves the union as it was.
  unions().reqSetPost(UnionPostAction::EXPEL, brannoc);
  settle();
  EXPECT_NE(unions().mineUnion()->dataMemberByUID(brannoc), nullptr);
}

TEST_F(Union, LeavingClearsTheUnionAndTwelveHoursPassBeforeAnother) {
  // Enough for two foundings at 200 each, so the refusal in between is due to the waiting time and
  // not to a lack of diamonds.
  grant("exactly 1 1000");
  unions().reqCreateUnion("Ashguard", 1);
  settle();
  const int& quit = hear(NOTI_UNION_QUIT);
  unions().reqQuitUnion();
  settle();
  EXPECT_EQ(quit, 1);
  EXPECT_EQ(unions().mineUnion(), nullptr);
  // After leaving there is no application list at all, which differs from the empty list a leader
  // without applicants has.
  EXPECT_FALSE(unions().listApplyList());
  EXPECT_EQ(retrievePlayerProxy().playerUnionID(), 0);
  EXPECT_EQ(openedWith(UNION_JOIN_LAYER).size(), 1u);

  unions().reqCreateUnion("Emberhold", 1);
  settle();
  EXPECT_EQ(unions().mineUnion(), nullptr);
  // 43200 seconds are the twelve hours; the same request that was refused before them now
  // succeeds.
  control("skip 43200");
  unions().reqCreateUnion("Emberhold", 1);
  settle();
  ASSERT_NE(unions().mineUnion(), nullptr);
  EXPECT_FALSE(unions().mineUnion()->isFirstUnion());
}

// The phone is told of the war's next two openings while the union is of the war's level, and again in the next union
// after one was left.
TEST_F(Union, TheWarsRemindersFollowEachUnionOfItsLevel) {
  const auto& phone = test::RecordingPhone::install(PLATFORM_ANDROID);
  // Counts afresh on each call over everything recorded since the phone was installed, so the
  // totals add up: 0 for the new union, 2 at the war's level, 4 after the second union reaches it.
  const auto added = [&] {
    return std::ranges::count_if(
        phone.calls, [](const std::string& call) { return call.find("addLocalNotification") != std::string::npos; });
  };
  grant("exactly 1 1000");
  unions().reqCreateUnion("Ashguard", 1);
  settle();
  EXPECT_EQ(added(), 0) << "a new union is below the war's level";
  control("union level 2");
  unions().reqFetchUnionList();
  settle();
  ASSERT_EQ(added(), 2);
  EXPECT_THAT(phone.calls, Contains(HasSubstr(",9,1)")));
  EXPECT_THAT(phone.calls, Contains(HasSubstr(",10,1)")));
  unions().reqQuitUnion();
  settle();
  EXPECT_THAT(phone.calls.back(), HasSubstr("removeLocalNotification(10"));

  control("skip 43200");
  unions().reqCreateUnion("Emberhold", 1);
  settle();
  control("union level 2");
  unions().reqFetchUnionList();
  settle();
  EXPECT_EQ(added(), 4);
}

// Building is refused on the day of joining, so this fixture checks that refusal once and then
// moves a day on. The founding leaves 1800 of the 2000 diamonds for the tests.
class UnionBuild : public Union {
 protected:
  // A union founded a day ago, whose hub has been opened.
  UnionBuild() {
    grant("exactly 1 2000");
    unions().reqCreateUnion("Ashguard", 1);
    settle();
    // Expectations are used here because a fatal assertion can't return from a constructor.
    EXPECT_FALSE(unions().canDoBuildByTimes());
    EXPECT_TRUE(unions().canDoBuildByTimes().is("UNION_BUILDING_LIMIT_BY_JOIN_TIME"));
    control("skip 86400");
    unions().reqFetchUnionList();
    settle();
  }
};

TEST_F(UnionBuild, BuildsCountTowardTheFreeAndBoughtTimes) {
  grant("exactly 2 100000");
  const auto& built = hear(NOTI_UNION_BUILD_VALUE_CHANGE);
  // Five builds of type 1 at 5000 each use up the day's times and 25000 of item 2.
  for (int k = 0; k < unions().timesUnionBuildMax(); ++k) {
    ASSERT_TRUE(unions().canDoBuildByTimes());
    unions().reqDoBuild(1);
    settle();
  }
  ASSERT_EQ(built.size(), 5u);
  EXPECT_EQ(built[0].do_type, 1);
  EXPECT_TRUE(unions().canDoBuildByTimes().is("UNION_BUILD_NOT_TIMES"));
  EXPECT_EQ(retrievePlayerProxy().numberByItemID(2), 100000 - 5 * 5000);
  EXPECT_GE(unions().mineUnionBuildInfo()->value, 25);

  ASSERT_TRUE(unions().checkCanBuyBuildTimes());
  EXPECT_EQ(unions().nextBuildPurchase()->diamond, 50);
  unions().reqBuyBuildTimes();
  settle();
  EXPECT_EQ(retrievePlayerProxy().playerDiamond(), 2000 - 200 - 50);
  EXPECT_TRUE(unions().canDoBuildByTimes());
  // Starts at 1 because one purchase was made above; four more reach the limit of five.
  for (int k = 1; k < unions().buyBuildMaxTimes(); ++k) {
    unions().reqBuyBuildTimes();
    settle();
  }
  EXPECT_EQ(unions().mineUnionBuildInfo()->buy_times, 5);
  EXPECT_TRUE(unions().checkCanBuyBuildTimes().is("UNION_BUILDING_BUY_TIMES_MAX"));
}

TEST_F(UnionBuild, AShortPriceIsRefusedBeforeSending) {
  grant("exactly 2 100");
  // The check names both the reason and the item that is short: 100 of item 2 against a price of
  // 5000. An unknown build type gets a reason of its own.
  const Verdict verdict = unions().canDoBuildByRes(1);
  EXPECT_TRUE(verdict.is("UNION_BUILD_COIN_NOT_ENOUGH"));
  EXPECT_EQ(verdict.shortItem(), 2);
  EXPECT_TRUE(unions().canDoBuildByRes(9).is("UNION_BUILD_ERROR_TYPE"));
  // The stand-in refuses it too, and nothing changes.
  unions().reqDoBuild(1);
  settle();
  EXPECT_EQ(unions().mineUnionBuildInfo()->times, 0);
}

TEST_F(UnionBuild, TheDailyGiftIsTakenOnceADay) {
  ASSERT_TRUE(unions().isDailyGiftCanReceived());
  unions().reqDailyGift();
  settle();
  EXPECT_FALSE(unions().isDailyGiftCanReceived());
  EXPECT_EQ(unions().mineUnion()->daily_gift_flag, 1);
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1u);
  // A second claim is refused with its reason, before sending.
  EXPECT_TRUE(unions().reqDailyGift().is("UNION_DAILY_GIFT_TAKEN"));
  settle();
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1u);
  control("skip 86400");
  // The kept union still carries yesterday's taken flag, so it is fetched again before the gift is
  // checked.
  unions().reqFetchUnionList(true);
  settle();
  EXPECT_TRUE(unions().isDailyGiftCanReceived());
}

TEST_F(Union, ANewMemberWaitsADayForTheGift) {
  grant("exactly 1 500");
  unions().reqCreateUnion("Ashguard", 1);
  settle();
  EXPECT_TRUE(unions().mineUnion()->isNotDailyGiftByJoinTime());
  // The refusal depends on the state: too soon while in a new union, and no union once the player
  // has left it.
  EXPECT_TRUE(unions().reqDailyGift().is("UNION_DAILY_GIFT_SOON"));
  unions().reqQuitUnion();
  settle();
  EXPECT_TRUE(unions().reqDailyGift().is("UNION_DAILY_GIFT_NO_UNION"));
}

}  // namespace
}  // namespace tarvo
