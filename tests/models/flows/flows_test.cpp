#include "base/log.h"
#include "config/client_localize.h"
#include "devserver/claims.h"
#include "devserver/feature.h"
#include "devserver/results.h"
#include "models/bag/drop_proxy.h"
#include "models/bag/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/flows/daily_mode.h"
#include "models/flows/fetch_then_open.h"
#include "models/flows/reward_tiers.h"
#include "models/player/player_proxy.h"
#include "models/vip/routes.h"
#include "proto/server_info.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

inline constexpr Route<int> SOME_LAYER{"app.views.sample.SomeLayer"};

struct Flows : test::PlayerTest {
  FetchThenOpen flow(Showing showing = Showing::OPEN) {
    FetchThenOpen flow(*this, showing);
    // The callbacks capture the fixture and not the local flow, which may be gone when the replies
    // come. open() takes a function so that its argument is worked out late: it yields 3 only if
    // both fetches and then() have run before.
    flow.fetch(request(*this, pb::CSServerInfoCmd_Fetch), [this] { events.push_back("address"); })
        .fetch(request(*this, pb::CSServerInfoCmd_Time), [this] { events.push_back("time"); })
        .then([this] { events.push_back("then"); })
        .open([this] { return SOME_LAYER.with(static_cast<int>(events.size())); });
    return flow;
  }

  std::vector<std::string> events;
};

TEST_F(Flows, OpensOnceEveryReplyHasComeOrOnlyTellsWhenQuiet) {
  EXPECT_TRUE(flow().start());
  // Each of the two outstanding fetches holds one busy reason. A quiet flow, further down, holds
  // none.
  EXPECT_EQ(busy_reasons, 2);
  settle();
  EXPECT_THAT(events, ElementsAre("address", "time", "then"));
  EXPECT_THAT(openedWith(SOME_LAYER), ElementsAre(3));

  events.clear();
  opened.clear();
  flow(Showing::QUIET).syncClock().start();
  EXPECT_EQ(busy_reasons, 0);
  settle();
  EXPECT_THAT(events, ElementsAre("address", "time", "then"));
  EXPECT_THAT(opened, IsEmpty());
}

TEST_F(Flows, TheFirstRefusalEndsItOnceAndALostLinkToo) {
  std::vector<int> failures;
  // Both requests are refused, but only the first refusal, 76, reaches the failure path. Neither
  // then() nor open() runs.
  server.failNext("CSServerInfoCmd_Fetch", 76);
  server.failNext("CSServerInfoCmd_Time", 77);
  flow().onFailure([&](int result) { failures.push_back(result); }).start();
  settle();
  EXPECT_THAT(failures, ElementsAre(76));
  EXPECT_THAT(events, IsEmpty());
  EXPECT_THAT(opened, IsEmpty());

  // Without a failure path the refusal is shown.
  server.failNext("CSServerInfoCmd_Time", 77);
  flow().start();
  settle();
  EXPECT_THAT(floated, ElementsAre(tr("UNKNOWN_ERROR", 77)));

  // The ignored request keeps the flow waiting even after settle(). Cutting the link ends it with
  // NO_REPLY, again exactly once.
  control("ignore CSServerInfoCmd_Time");
  flow().onFailure([&](int result) { failures.push_back(result); }).start();
  settle();
  control("cut game");
  settle();
  EXPECT_THAT(failures, ElementsAre(76, NO_REPLY));
  EXPECT_THAT(opened, IsEmpty());
}

TEST_F(Flows, LooksUpTheDropsBeforeTheEndingAndDropsAnEndingWhoseOwnerHasGone) {
  const ItemList* seen = nullptr;
  // The pointer is taken inside then(), so it is non-null only if the lookup of drop 6701 finished
  // before the ending ran.
  flow()
      .lookUpDrops([] { return std::vector{6701}; })
      .then([&] { seen = retrieveDropProxy().getDropItemsByDropId(6701); })
      .start();
  settle();
  ASSERT_NE(seen, nullptr);
  EXPECT_FALSE(seen->empty());

  opened.clear();
  {
    // The owner dies at the end of this block, before settle() delivers the reply. The reply must
    // then find its owner gone and open nothing.
    const Owner gone;
    FetchThenOpen(gone).fetch(request(gone, pb::CSServerInfoCmd_Time)).open(SOME_LAYER.with(1)).start();
  }
  settle();
  EXPECT_THAT(opened, IsEmpty());
}

TEST(TierMasks, DecodeByTheirOwnNumbering) {
  constexpr OneBitMask FROM_BIT_0{};
  constexpr OneBitMask FROM_BIT_1{.first_bit = 1};
  // 0b101 has bits 0 and 2 set. Counting from bit 0, tier n is bit n - 1, so tiers 1 and 3 are
  // set. Counting from bit 1, tier n is bit n, so tier 2 is set and tier 1 is not.
  EXPECT_TRUE(FROM_BIT_0.isSet(0b101, 1));
  EXPECT_FALSE(FROM_BIT_0.isSet(0b101, 2));
  EXPECT_TRUE(FROM_BIT_0.isSet(0b101, 3));
  EXPECT_FALSE(FROM_BIT_1.isSet(0b101, 1));
  EXPECT_TRUE(FROM_BIT_1.isSet(0b101, 2));
  // Negative values are the unsigned mask; tiers beyond bit 31 have no bit.
  EXPECT_TRUE(FROM_BIT_0.isSet(INT32_MIN, 32));
  // With numbering from bit 1, tier 32 would need bit 32, and below, tier 0 would need bit -1.
  // Both read as unset even in a full mask.
  EXPECT_FALSE(FROM_BIT_1.isSet(-1, 32));
  EXPECT_FALSE(FROM_BIT_0.isSet(-1, 0));
  // Setting bit 31 gives the positive 64-bit value 0x80000000, not a sign-extended negative one. A
  // tier without a bit, such as 40, leaves the mask as it was.
  EXPECT_EQ(FROM_BIT_1.with(0, 31), INT32_MIN & 0xffffffffLL);
  EXPECT_EQ(FROM_BIT_1.with(5, 40), 5);

  const std::int64_t states = withTwoBitState(withTwoBitState(0, 1, TierState::CLAIMED), 3, TierState::CLAIMABLE);
  // Tier n takes the two bits from 2 * (n - 1). Tier 1 claimed is 10 in the lowest pair, tier 3
  // claimable is 01 in the third, and tier 2 between them stays 00.
  EXPECT_EQ(states, 0b01'00'10);
  EXPECT_EQ(twoBitState(states, 1), TierState::CLAIMED);
  EXPECT_EQ(twoBitState(states, 2), TierState::NOT_REACHED);
  EXPECT_EQ(twoBitState(states, 3), TierState::CLAIMABLE);
  EXPECT_EQ(twoBitState(-1, 16), TierState::NOT_REACHED);  // a 3 is no state
  // Tier 16 is the top pair of a 32-bit mask. Its bits are 10 here, which is claimed although the
  // number is negative as a signed value.
  EXPECT_EQ(twoBitState(static_cast<std::int32_t>(0x80000000U), 16), TierState::CLAIMED);
  EXPECT_EQ(twoBitState(-1, 17), TierState::NOT_REACHED);
}

RewardTiers fourTiers() {
  RewardTiers tiers;
  // The tiers are added out of order so that a sorted result cannot come from insertion order.
  // Targets run from 10 to 40.
  for (const int id : {4, 2, 3, 1}) tiers.add({.id = id, .number = id, .target = id * 10});
  return tiers;
}

std::vector<int> idsOf(const std::vector<const RewardTier*>& tiers) {
  std::vector<int> ids;
  for (const RewardTier* tier : tiers) ids.push_back(tier->id);
  return ids;
}

TEST(RewardTiers, StatesOrdersAndVerdicts) {
  RewardTiers tiers = fourTiers();
  // Tiers 2 and 4 claimed, the rest reached up to 30.
  tiers.applyOneBit(0b1010, {}, [](const RewardTier& tier) { return tier.target <= 30; });
  // Bits 1 and 3 mark tiers 2 and 4 as claimed, and targets 10 and 30 make tiers 1 and 3
  // claimable. Claimed tiers go to the end, and DESCENDING turns round only that part.
  EXPECT_TRUE(tiers.hasClaimable());
  EXPECT_THAT(idsOf(tiers.ordered()), ElementsAre(1, 3, 2, 4));
  EXPECT_THAT(idsOf(tiers.ordered({.claimed = ClaimedOrder::DESCENDING})), ElementsAre(1, 3, 4, 2));

  tiers.applyTwoBit(0b00'00'01'10);  // 1 claimed, 2 claimable
  EXPECT_THAT(idsOf(tiers.ordered({.claimable_first = true})), ElementsAre(2, 3, 4, 1));
  EXPECT_TRUE(tiers.canClaim(2));
  // A refused verdict carries the text key of its reason, so a caller can show it directly.
  EXPECT_TRUE(tiers.canClaim(1).is("REWARD_TIER_CLAIMED"));
  EXPECT_TRUE(tiers.canClaim(3).is("REWARD_TIER_NOT_REACHED"));
  EXPECT_TRUE(tiers.canClaim(9).is("REWARD_TIER_UNKNOWN"));

  const LogCapture log;
  // The list replaces the whole state: tier 1, claimed before, is not in it and falls back to not
  // reached. The unknown tier 9 is logged and skipped.
  tiers.applyStates({{3, 1}, {9, 2}});
  EXPECT_TRUE(log.contains("unknown tier 9"));
  EXPECT_EQ(tiers.find(3)->state, TierState::CLAIMABLE);
  EXPECT_EQ(tiers.find(1)->state, TierState::NOT_REACHED);
  // Adding an id that is already there does not create a second tier.
  tiers.add({.id = 3});
  EXPECT_EQ(tiers.all().size(), 4U);
}

TEST_F(Flows, AClaimShowsTheGainAndTellsWhetherTheRedFlagWentOut) {
  RewardTiers tiers = fourTiers();
  tiers.applyStates({{1, 1}, {2, 1}});
  std::vector<bool> red_changes;
  const auto claim = [&](int id) {
    // The reply is mapped to an empty item list, and the gain layer opens all the same, which lets
    // the test count the claims.
    return tiers.claim(
        id, request(*this, pb::CSServerInfoCmd_Time), [](const auto&) { return ItemList{}; },
        [&](bool red_changed) { red_changes.push_back(red_changed); });
  };
  EXPECT_TRUE(claim(1));
  // This is refused locally, before any request, so it adds nothing to red_changes.
  EXPECT_TRUE(claim(3).is("REWARD_TIER_NOT_REACHED"));
  settle();
  EXPECT_TRUE(claim(2));
  settle();
  // After the first claim tier 2 is still claimable and the red flag stays on. The second claim
  // takes the last one, so only then does the flag change.
  EXPECT_THAT(red_changes, ElementsAre(false, true));
  EXPECT_FALSE(tiers.hasClaimable());
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 2U);

  // A refused claim leaves the tier as it was.
  tiers.setState(3, TierState::CLAIMABLE);
  server.failNext("CSServerInfoCmd_Time", 76);
  EXPECT_TRUE(claim(3));
  settle();
  EXPECT_EQ(tiers.find(3)->state, TierState::CLAIMABLE);

  // A feature that tells of the change first shows the gain after its news.
  std::optional<std::size_t> gains_at_news;
  // The callback sees the 2 layers of the earlier claims, and the third opens after it. The
  // optional keeps a callback that never ran apart from one that saw no layers.
  EXPECT_TRUE(tiers.claim(
      3, request(*this, pb::CSServerInfoCmd_Time), [](const auto&) { return ItemList{}; },
      [&](bool) { gains_at_news = openedWith(GAIN_ITEM_LAYER).size(); }, RewardTiers::Shown::AFTER_NEWS));
  settle();
  EXPECT_EQ(gains_at_news, 2U);
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 3U);
}

TEST(StandInClaims, RefuseWhatIsNotDueOrTakenAndWriteBothMasks) {
  devserver::Claims claims;
  const auto refusal = [&](int tier, bool due) {
    try {
      // claim() reports a refusal by throwing, so the lambda turns it into its result code, with 0
      // for success.
      claims.claim(tier, due);
    } catch (const devserver::Refused& refused) {
      return refused.result;
    }
    return 0;
  };
  EXPECT_EQ(refusal(2, false), devserver::ERR_NOT_FINISHED);
  EXPECT_EQ(refusal(2, true), 0);
  EXPECT_EQ(refusal(2, true), devserver::ERR_ALREADY_CLAIMED);
  EXPECT_EQ(refusal(32, true), 0);
  // Tiers 2 and 32 sit in bits 1 and 31. Counting from bit 1 below moves tier 2 to bit 2, and tier
  // 32 no longer fits and is left out.
  EXPECT_EQ(claims.oneBitMask(), static_cast<std::int32_t>(0x80000002U));
  EXPECT_EQ(claims.oneBitMask(1), 0b100);
  // Limited to 3 tiers, tier 2 is written as claimed (10) and the due tier 3 as claimable (01),
  // while tier 32 falls outside.
  EXPECT_EQ(claims.twoBitMask(3, [](int tier) { return tier == 3; }), 0b01'10'00);

  Json stored = claims;
  EXPECT_EQ(stored, Json::parse("[2, 32]"));
  EXPECT_TRUE(stored.get<devserver::Claims>().has(32));
  // A plain number n is also accepted and read as tiers 1 to n claimed.
  EXPECT_EQ(Json(3).get<devserver::Claims>().tiers(), (std::set{1, 2, 3}));
}

TEST(DailyAttempts, PurchasesAddOneOrRefill) {
  DailyAttempts attempts{.allowance = 3, .used = 3, .purchasable = 2};
  EXPECT_FALSE(attempts.hasLeft());
  EXPECT_TRUE(attempts.canBuy());
  // A plain purchase adds one attempt to the 0 left. The refilling one restores the full allowance
  // of 3, and with it both purchases are used up.
  attempts.onBought(1, false);
  EXPECT_EQ(attempts.left(), 1);
  attempts.use();
  attempts.onBought(2, true);
  EXPECT_EQ(attempts.left(), 3);
  EXPECT_FALSE(attempts.canBuy());
}

// The stand-in's clock starts on a Thursday, weekday 5.
TEST_F(Flows, AModeOpensOnItsWeekdaysByTheServerClock) {
  // The weekday follows the server clock, so the time has to be fetched before any opening is
  // asked about.
  retrieveMsgServerProxy().reqServerTime();
  settle();
  ASSERT_EQ(serverWeekday(), 5);
  const LogCapture log;
  const WeekdayOpening opening = WeekdayOpening::parse("2_6_x_9");
  EXPECT_THAT(opening.weekdays(), ElementsAre(2, 6));
  EXPECT_TRUE(log.contains("\"x\" is no weekday"));
  EXPECT_FALSE(opening.isOpenToday());
  // From weekday 5 the next opening is 6, one day on. Weekday 4 has just passed, so the count
  // wraps round the week to 6.
  EXPECT_EQ(opening.daysUntilOpen(), 1);
  EXPECT_EQ(WeekdayOpening::parse("5").daysUntilOpen(), 0);
  EXPECT_EQ(WeekdayOpening::parse("4").daysUntilOpen(), 6);
  EXPECT_EQ(WeekdayOpening::parse("").daysUntilOpen(), std::nullopt);
}

TEST_F(Flows, BuyingAnAttemptAsksThenChecksTheDiamonds) {
  int bought = 0;
  const auto buy = [&] { ++bought; };
  offerAttempt(*this, {.none_left = "REWARD_TIER_CLAIMED"}, buy);
  EXPECT_THAT(floated, ElementsAre(tr("REWARD_TIER_CLAIMED")));

  // When a VIP privilege could give more attempts, its notice opens in place of the floating
  // message.
  offerAttempt(*this, {.vip_privilege = 3, .none_left = "REWARD_TIER_CLAIMED"}, buy);
  EXPECT_EQ(openedWith(VIP_NOTICE_LAYER).size(), 1U);

  const int diamonds = retrievePlayerProxy().playerDiamond();
  // A price equal to the diamonds held is affordable, one more is not. The check comes after the
  // confirmation, so the box opens in both rounds and only the first one buys.
  for (const int price : {diamonds, diamonds + 1}) {
    offerAttempt(*this, {.price = price, .confirm = "Buy?"}, buy);
    const auto boxes = openedWith(CONFIRM_BOX);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().msg, "Buy?");
    boxes.back().confirm_handle();
  }
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(floated.back(), tr("DIAMOND_NOT_ENOUGH"));
}

}  // namespace
}  // namespace tarvo
