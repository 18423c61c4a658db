// What the registry makes of the lines of features.inc and of the features' declarations.
#include "frame/feature_registry.h"

#include <gmock/gmock.h>

#include "base/log.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

Opener town(std::string place, std::function<void()> open = {}) {
  return {.place = std::move(place), .open = std::move(open)};
}

TEST(FeatureRegistry, APlannedFeatureIsClosedAfterItsOwnGateAndABuiltOneHoldsItsPlaces) {
  FeatureRegistry features;
  int level = 1;
  // The gate holds level by reference and is asked anew on each call, so raising the variable
  // later changes the answer without listing the feature again.
  const Gate at_level_5 = [&level] { return level >= 5 ? ALLOWED : refuse("LEVEL", 5); };
  features.listPlanned("arena", {.gate = at_level_5, .openers = {town("Button_arena"), town("Button_rank")}});
  features.listBuilt("rank");
  std::vector<std::string> opened;
  features.declare("rank", {.openers = {town("Button_rank", [&] { opened.emplace_back("rank"); })}});

  // A planned feature's own gate speaks first: at level 1 the answer is LEVEL. At level 5 that
  // gate passes, and the feature is still refused because it is not built. A name that was not
  // listed gets the same refusal as a planned one.
  EXPECT_TRUE(features.gate("arena").is("LEVEL"));
  level = 5;
  EXPECT_TRUE(features.gate("arena").is("VIEW_NOT_OPEN_YET"));
  EXPECT_TRUE(features.gate("never_listed").is("VIEW_NOT_OPEN_YET"));
  EXPECT_TRUE(features.gate("rank"));

  std::vector<std::string> holders;
  for (const FeatureRegistry::Placed& placed : features.openers(EntryPoint::TOWN)) {
    holders.push_back(placed.opener->place + ":" + placed.feature->name);
  }
  // Both features claim Button_rank. The built one takes it and comes first, although arena was
  // listed earlier, and arena keeps just the place nobody else claims.
  EXPECT_THAT(holders, ElementsAre("Button_rank:rank", "Button_arena:arena"));
  // The result tells whether the place led to something. The opener itself runs during the call,
  // which is why "rank" is in the list below.
  EXPECT_TRUE(features.openAt(EntryPoint::TOWN, "Button_rank"));
  EXPECT_FALSE(features.openAt(EntryPoint::TOWN, "Button_nowhere"));
  EXPECT_THAT(opened, ElementsAre("rank"));
  EXPECT_TRUE(features.leadsNowhere("Button_arena"));
  EXPECT_FALSE(features.leadsNowhere("Button_rank"));
}

// A union merge of features.inc may keep a feature's planned line beside its built one, in either order.
TEST(FeatureRegistry, ALineBothPlannedAndBuiltIsBuilt) {
  // Both orders must end alike: one feature, built, without the planned opener. The empty
  // declaration supplies no opener of its own, so an entry found under TOWN could come just from
  // the planned line.
  for (const bool built_first : {true, false}) {
    FeatureRegistry features;
    if (built_first) features.listBuilt("arena");
    features.listPlanned("arena", {.openers = {town("Button_arena")}});
    if (!built_first) features.listBuilt("arena");
    EXPECT_TRUE(features.isBuilt("arena"));
    features.declare("arena", {});
    EXPECT_TRUE(features.openers(EntryPoint::TOWN).empty()) << "the planned entry goes with the planned line";
    EXPECT_EQ(features.all().size(), 1u);
  }
}

TEST(FeatureRegistry, AMarkIsLitWhileItsFeatureIsOpenAndAnyOfItsFeaturesLightsIt) {
  FeatureRegistry features;
  // The lambdas read these flags by reference on each isLit call, so the steps below need no new
  // declaration.
  bool open = false;
  bool first = false;
  bool second = false;
  features.listBuilt("first");
  features.listBuilt("second");
  // This mark's condition is true throughout, so the first expectation can hold just because the
  // feature is planned.
  features.listPlanned("planned", {.red_dots = {{.sprite = "glory", .lit = [] { return true; }}}});
  features.declare("first", {.gate = [&] { return open ? ALLOWED : refuse(); },
                             .red_dots = {{.sprite = "glory", .lit = [&] { return first; }}}});
  features.declare("second", {.red_dots = {{.sprite = "glory", .lit = [&] { return second; }}}});

  EXPECT_FALSE(features.isLit(EntryPoint::TOWN, "glory")) << "a planned feature lights nothing";
  first = true;
  EXPECT_FALSE(features.isLit(EntryPoint::TOWN, "glory")) << "nor does a closed one";
  open = true;
  EXPECT_TRUE(features.isLit(EntryPoint::TOWN, "glory"));
  first = false;
  second = true;
  // The first feature's mark is now off, yet the sprite stays lit through the second, which shares
  // the sprite and has no gate to close it.
  EXPECT_TRUE(features.isLit(EntryPoint::TOWN, "glory"));
  // The marks name no entry point and count for the town, so the same sprite stays dark in the
  // portal.
  EXPECT_FALSE(features.isLit(EntryPoint::PORTAL, "glory"));
}

TEST(FeatureRegistry, OnlyBuiltFeaturesTakePartInTheLoginTheLogoutTheTownAndThePanel) {
  FeatureRegistry features;
  std::vector<std::string> ran;
  // Each callback copies the name, because it runs long after this lambda has returned, but shares
  // ran by reference. The kept name is a view, so whoever calls this must pass text that outlives
  // the registry's use of it, as the literals below do.
  const auto declaration = [&ran](std::string name, std::string_view kept) {
    return FeatureDeclaration{.town_fetch = [&ran, name] { ran.push_back(name + " town"); },
                              .after_login = [&ran, name] { ran.push_back(name + " login"); },
                              .kept_proxies = {kept},
                              .gm = {.types = {2}, .refetch = [&ran, name](const GmChange& change) {
                                       ran.push_back(fmt::format("{} gm {}", name, change.id));
                                     }}};
  };
  features.listPlanned("planned", declaration("planned", "app.models.PlannedProxy"));
  features.listBuilt("built");
  features.declare("built", declaration("built", "app.models.BuiltProxy"));

  features.fetchOnEnteringTown();
  features.afterLogin();
  // The declaration names type 2 alone, so the change of type 1 is passed over and the next one
  // leaves "built gm 8". The planned feature has the same declaration and leaves no trace in
  // either list.
  features.afterGmChange({.type = 1, .id = 7});
  features.afterGmChange({.type = 2, .id = 8});
  EXPECT_THAT(ran, ElementsAre("built town", "built login", "built gm 8"));
  EXPECT_THAT(features.keptProxies(), ElementsAre("app.models.BuiltProxy"));
}

TEST(FeatureRegistry, AFeatureDeclaresOnceAndOnlyWhenListedAsBuilt) {
  FeatureRegistry features;
  features.listPlanned("planned");
  features.listBuilt("built");
  const LogCapture log;
  features.declare("planned", {});
  features.declare("unlisted", {});
  features.declare("built", {});
  features.declare("built", {});
  // The three errors are the planned feature, the unlisted one and the second declaration of the
  // built one. The first declaration of the built one logs no error.
  EXPECT_EQ(log.errors().size(), 3u);
  EXPECT_TRUE(log.contains("planned declares itself but features.inc does not list it as built"));
  EXPECT_TRUE(log.contains("built declares itself twice"));
}

}  // namespace
}  // namespace tarvo
