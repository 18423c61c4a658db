/*
 * Drives the GM proxy's commands against a scripted server and checks both ends: the fields of the
 * request that goes out, and the model or server state that results. The fixture registers four
 * features before a test body runs, and each test issues its commands, calls settle() and only
 * then reads the outcome. Some tests put their own handler on the server to record or count
 * messages, while others let the server carry the command out and look into its state through
 * actAs().
 */
#include "models/gm/gm_proxy.h"

#include <functional>
#include <optional>

#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/building_info.h"
#include "config/tables/hero_training_info_config.h"
#include "config/tables/treasure_lv_config.h"
#include "devserver/cards.h"
#include "devserver/features/qualifying_records.h"
#include "devserver/possessions.h"
#include "devserver/treasures.h"
#include "models/bag/bag_proxy.h"
#include "models/building/building_proxy.h"
#include "models/deck/deck_feature.h"
#include "models/deck/deck_proxy.h"
#include "models/gm/gm_feature.h"
#include "models/home/home_feature.h"
#include "models/player/player_proxy.h"
#include "models/treasure/treasure_feature.h"
#include "proto/card.h"
#include "proto/gm.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using namespace pb::gm;

// The features whose data the panel changes declare what they fetch again.
class GM : public test::PlayerTest {
 protected:
  // The loop runs over a braced list, so the four pairs must have one common type, and `auto&`
  // binds to const elements. Each name is listed as built before its declaration is handed over.
  GM() {
    FeatureRegistry& features = featureRegistry();
    for (auto& [name, declaration] : {std::pair{"home", homeFeature()}, std::pair{"deck", deckFeature()},
                                      std::pair{"gm", gmFeature()}, std::pair{"treasure", treasureFeature()}}) {
      features.listBuilt(name);
      features.declare(name, declaration);
    }
  }
};

GMProxy& gm() { return retrieveGMProxy(); }

// A comparable copy of one request. The optionals keep the difference between a field that was
// left out and one that was sent as 0.
struct Sent {
  OptType type;
  OptSecType sec_type;
  std::optional<int> id;
  std::array<std::optional<int>, 5> params;

  // A protobuf getter returns the default for an absent field, so the value alone would make an
  // unset param1 look like param1 = 0. The has_ flag decides, and an unset field becomes nullopt.
  static Sent of(const OptReq& request) {
    const auto get = [](bool has, int value) { return has ? std::optional(value) : std::nullopt; };
    return {request.opttype(),
            request.optsectype(),
            get(request.has_id(), request.id()),
            {get(request.has_param1(), request.param1()), get(request.has_param2(), request.param2()),
             get(request.has_param3(), request.param3()), get(request.has_param4(), request.param4()),
             get(request.has_param5(), request.param5())}};
  }
  // Compares the presence of each field along with its value, so a command that fills one field
  // too many fails just like one that fills the wrong field.
  bool operator==(const Sent&) const = default;
};

// Marks a field that must be absent. The place in the row names the parameter: `{_, 40, _, _, _}`
// says that param2 is 40 and that the other four were not sent.
constexpr std::nullopt_t _ = std::nullopt;

TEST_F(GM, EachCommandFillsItsOwnFields) {
  std::vector<Sent> sent;
  // The handler leaves the reply as it is. It holds `sent` by reference and notes each request in
  // order of arrival.
  server.on(pb::CSGMCmd_Opt, [&](auto&, const OptReq& request, OptRsp&) { sent.push_back(Sent::of(request)); });
  // An empty `{}` in the last place gives five empty optionals, so those rows also demand that no
  // parameter is sent. The third value is the request's id, given only for commands aimed at one
  // card, level or training programme.
  const std::vector<std::pair<std::function<void()>, Sent>> cases{
      {[] { gm().setPlayerExp(40); }, {CSGMOptType_Player, CSGMOptSecType_NULL, _, {_, 40, _, _, _}}},
      {[] { gm().setVIPExp(7); }, {CSGMOptType_Player, CSGMOptSecType_NULL, _, {_, _, _, 7, _}}},
      {[] { gm().setTFCount(3); }, {CSGMOptType_Player, CSGMOptSecType_NULL, _, {_, _, _, _, 3}}},
      {[] { gm().setPlayerFullLevel(); }, {CSGMOptType_Player, CSGMOptSecType_Top, _, {}}},
      {[] { gm().setDiamond(90); }, {CSGMOptType_Res, CSGMOptSecType_NULL, _, {_, _, _, 90, _}}},
      {[] { gm().fullResource(); }, {CSGMOptType_Res, CSGMOptSecType_Full, _, {}}},
      {[] { gm().setCardGradationLevel(5, 2); }, {CSGMOptType_Card, CSGMOptSecType_NULL, 5, {_, _, _, 2, _}}},
      {[] { gm().setCardExtLevel(5, 4); }, {CSGMOptType_Card, CSGMOptSecType_NULL, 5, {_, _, 4, _, _}}},
      {[] { gm().cardFullGrowth(5); }, {CSGMOptType_Card, CSGMOptSecType_Top, 5, {}}},
      {[] { gm().clearItems(); }, {CSGMOptType_Item, CSGMOptSecType_EmptyBag, _, {}}},
      {[] { gm().setChallenge(1, 12); }, {CSGMOptType_Challenge, CSGMOptSecType_NULL, 12, {1, _, _, _, _}}},
      {[] { gm().fullChallenge(1); }, {CSGMOptType_Challenge, CSGMOptSecType_Top, _, {1, _, _, _, _}}},
      {[] { gm().fullTrain(3); }, {CSGMOptType_Train, CSGMOptSecType_Top, 3, {}}},
      {[] { gm().setUnionLv(2); }, {CSGMOptType_Lm, CSGMOptSecType_NULL, _, {2, _, _, _, _}}},
      {[] { gm().allTIFullGrowth(); }, {CSGMOptType_TreasurePart, CSGMOptSecType_AllTop, _, {}}},
  };
  for (const auto& [call, expected] : cases) {
    // Starting each case from an empty list makes the size check below mean exactly one request
    // per command. That check is an ASSERT because sent[0] does not exist when nothing arrived.
    sent.clear();
    call();
    settle();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], expected) << OptType_Name(expected.type) << " " << OptSecType_Name(expected.sec_type);
  }
}

// No message is intercepted here, so the values read from the proxies have passed through the
// server and the refresh that follows a command.
TEST_F(GM, ChangesReachTheModels) {
  gm().setGold(1234);
  gm().addItem(101, 3);
  gm().setBuildingLevel(BUILDING_CASTLE_ID, 3);
  settle();
  EXPECT_EQ(retrievePlayerProxy().playerGold(), 1234);
  EXPECT_EQ(retrieveBagProxy().getItemNum(101), 3);
  EXPECT_EQ(retrieveBuildingProxy().levelCastle(), 3);

  gm().addItem(30, 3);
  // Clearing empties item 101 from the bag. The score and the gold are read after it, so both must
  // survive the clearing.
  gm().clearItems();
  settle();
  EXPECT_EQ(floated.size(), 0u);
  server.actAs(UID, [](const devserver::Player& me) { EXPECT_EQ(me.state<devserver::Qualifying>().score, 600); });
  EXPECT_EQ(retrieveBagProxy().getItemNum(101), 0);
  EXPECT_EQ(retrievePlayerProxy().playerGold(), 1234);
}

// One card is fetched again after its own change, the whole library after a change to all.
TEST_F(GM, RefreshesOneCardOrTheLibrary) {
  grant("deck 1 2");
  int one_card = 0;
  // Besides counting, the handler has to fill in the card itself, because the levels checked below
  // are read from what this reply brought.
  server.on(pb::CSCardCmd_GetCardInfo, [&](auto& call, const auto& request, auto& reply) {
    ++one_card;
    *reply.mutable_card() = devserver::describeCard(call, request.id());
  });
  gm().setCardLevel(1, 6);
  settle();
  EXPECT_EQ(one_card, 1);
  EXPECT_EQ(retrieveDeckProxy().dataCardUnitByID(1)->level, 6);

  gm().setCardGradationLevel(1, 2);
  gm().setCardExtLevel(1, 3);
  settle();
  // The level change gave the first fetch, and the gradation and exclusive levels add one each: 1
  // + 2 = 3.
  EXPECT_EQ(one_card, 3);
  EXPECT_EQ(retrieveDeckProxy().dataCardUnitByID(1)->gradation_lv, 2);
  EXPECT_EQ(retrieveDeckProxy().dataCardUnitByID(1)->exclusive_lv, 3);

  gm().allCardFullGrowth();
  settle();
  // The count stays at 3 although card 2, which no command named, has risen above 6, so its new
  // level did not come through the one-card message.
  EXPECT_EQ(one_card, 3);
  EXPECT_GT(retrieveDeckProxy().dataCardUnitByID(2)->level, 6);
}

// The stand-in raises each kind to the top that its tables allow, and refuses a level that they lack.
TEST_F(GM, TopsComeFromTheTables) {
  gm().allBuildingFullGrowth();
  gm().fullAllTrain();
  gm().allTreasureFullGrowth();
  // This is the one command expected to fail. A single floated text therefore also shows that the
  // three commands before it were accepted.
  gm().setBuildingLevel(BUILDING_CASTLE_ID, 99);
  settle();
  EXPECT_EQ(floated.size(), 1u);
  const auto& config = configReader();
  server.actAs(UID, [&](const devserver::Player& me) {
    const auto& estate = me.state<devserver::Estate>();
    EXPECT_EQ(estate.buildings.at(BUILDING_CASTLE_ID), config.read(BUILDING_INFO, BUILDING_CASTLE_ID)->lv_limit);
    // at() throws for a missing key, so a programme that has a row in the table but no entry in
    // the player's training fails the test as well.
    for (const HeroTrainingInfoRow& programme : config.rows(HERO_TRAIN_INFO_CONFIG)) {
      EXPECT_EQ(estate.training.at(programme.train_type), programme.limit_lv);
    }
    const auto& treasures = me.state<devserver::Treasures>().levels;
    // Without this check an empty map would let the loop below pass without testing anything.
    EXPECT_FALSE(treasures.empty());
    for (const auto& [id, level] : treasures) {
      // Rows are keyed by 100 * id + level. Treasure 12 at level 5 would need row 1205 to exist
      // and row 1206 to be missing, which makes 5 its top level.
      EXPECT_TRUE(config.read(TREASURE_LV_CONFIG, 100 * id + level)) << id;
      EXPECT_FALSE(config.read(TREASURE_LV_CONFIG, 100 * id + level + 1)) << id;
    }
  });
  // The refused level 99 came after the full growth, so the client must still show the table's
  // limit.
  EXPECT_EQ(retrieveBuildingProxy().levelCastle(), config.read(BUILDING_INFO, BUILDING_CASTLE_ID)->lv_limit);
}

TEST_F(GM, ARefusalIsShownAndRefreshesNothing) {
  // The injected failure answers the command with an error code. One text is floated, the gold
  // does not become 50, and no busy reason may be left over, as it would be if only a success
  // ended the wait.
  control("fail CSGMCmd_Opt 1000104");
  gm().setGold(50);
  settle();
  EXPECT_EQ(floated.size(), 1u);
  EXPECT_NE(retrievePlayerProxy().playerGold(), 50);
  EXPECT_EQ(busy_reasons, 0);
}

}  // namespace
}  // namespace tarvo
