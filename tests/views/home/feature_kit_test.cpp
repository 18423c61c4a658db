// A feature declared wholly in a folder of its own reaches the town and the stand-in; the stand-in refuses a second
// answer to one command.
#include <gmock/gmock.h>

#include "devserver/dev_server.h"
#include "engine/director.h"
#include "engine/input.h"
#include "frame/feature_registry.h"
#include "models/home/notifications.h"
#include "proto/gm.h"
#include "tests/support/models/player_fixture.h"
#include "tests/support/views/throwaway/throwaway_feature.h"
#include "ui/view_registry.h"
#include "views/home/home_scene.h"

namespace tarvo::home {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr double FRAME = 1.0 / 60;

class ThrowawayFeature : public test::PlayerTest {
 protected:
  ThrowawayFeature() {
    server.installFeature(throwaway::NAME, throwaway::installThrowaway);
    throwaway::registerFeature(viewRegistry());
  }

  void pass(double seconds) {
    for (double left = seconds; left > 0; left -= FRAME) {
      server.poll(FRAME);
      director().advance(FRAME);
    }
  }

  // Must run before `tap` or `shown`, which look names up in `town_`. The second that passes
  // leaves time for the fetch on entering to be sent and answered.
  HomeScene& enterTown() {
    town_ = makeNode<HomeScene>();
    town_->startWith(NoArgs{});
    pass(1);
    return *town_;
  }

  void tap(std::string_view name) {
    input().tap(town_->get(name).worldBox().center());
    pass(0.5);
  }

  // A node's own flag says nothing of a hidden parent, so the whole chain up to the root has to be
  // visible.
  bool shown(std::string_view name) const {
    for (const Node* node = town_->tryGet(name); node; node = node->parent()) {
      if (!node->isVisible()) return false;
    }
    return true;
  }

  std::shared_ptr<HomeScene> town_;
};

TEST_F(ThrowawayFeature, TheTownShowsWhatItDeclaresAndTheStandInAnswersIt) {
  grant("level 2");
  enterTown();
  EXPECT_EQ(throwaway::answered(), 1);  // its quiet fetch on entering the town
  EXPECT_TRUE(throwaway::fetched());
  EXPECT_TRUE(shown(throwaway::OPENER));
  EXPECT_FALSE(shown(throwaway::MARK)) << "a closed feature lights no mark";

  // Below its level the opener still takes the tap, but floats a message naming level 3 instead of
  // opening the layer.
  tap(throwaway::OPENER);
  EXPECT_THAT(floated, ElementsAre(HasSubstr("3")));
  EXPECT_TRUE(openedWith(throwaway::THROWAWAY_LAYER).empty());

  grant("level 3");
  // The town is not entered again: the mark has to light in the one already standing.
  pass(0.5);
  EXPECT_TRUE(shown(throwaway::MARK));
  tap(throwaway::OPENER);
  EXPECT_EQ(openedWith(throwaway::THROWAWAY_LAYER).size(), 1u);
}

// The feature's own entry holds its place over the planned feature that was to have it.
TEST_F(ThrowawayFeature, ABuiltFeatureTakesThePlaceOfAPlannedOne) {
  FeatureRegistry& features = featureRegistry();
  // The fixture's constructor has already declared the throwaway feature at this place, so the
  // planned entry comes second and still does not displace it.
  features.listPlanned("rank", {.openers = {{.place = std::string(throwaway::OPENER)}}});
  const auto placed = features.placed(EntryPoint::TOWN, throwaway::OPENER);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->feature->name, throwaway::NAME);
  EXPECT_TRUE(features.gate("rank").is("VIEW_NOT_OPEN_YET"));
  // A name that no one listed is refused with the same message as a planned feature.
  EXPECT_TRUE(features.gate("never_listed").is("VIEW_NOT_OPEN_YET"));
}

// A menu entry dresses its holder each time the menu is laid out, shown or hidden, as the temple lights its button.
TEST_F(ThrowawayFeature, AMenuEntryDressesItsHolderAsTheMenuIsLaidOut) {
  bool open = false;
  std::vector<std::pair<std::string, bool>> laid_out;
  featureRegistry().listBuilt("menu_lit");
  declareFeature(
      "menu_lit",
      {.openers = {
           {.entry = EntryPoint::ACTIVITY_MENU,
            .place = "Button_vip_hero",
            .holder = "Image_vip_hero",
            .shown = [&open] { return open; },
            .on_layout = [&laid_out](Node& holder, bool shown) { laid_out.emplace_back(holder.name(), shown); }}}});
  enterTown();
  ASSERT_FALSE(laid_out.empty());
  // Only the last record is compared, since the menu may be laid out more than once while the town
  // passes its first second.
  EXPECT_EQ(laid_out.back(), (std::pair<std::string, bool>{"Image_vip_hero", false}));
  open = true;
  // Changing `open` alone tells the town nothing; this notification makes it lay the menu out
  // again and ask `shown` anew.
  sendNotification(NOTI_HOME_BTN_UPDATE);
  pass(0.1);
  EXPECT_EQ(laid_out.back(), (std::pair<std::string, bool>{"Image_vip_hero", true}));
  EXPECT_TRUE(town_->get("Image_vip_hero").isVisible());
}

TEST(StandInStart, ASecondHandlerForOneCommandOrGrantFailsIt) {
  struct Case {
    std::string_view other;
    std::string_view message;
  };
  // Installs the same handlers under a second name, so the clash is over the feature's own
  // command.
  const auto copy = [](devserver::DevServer& server) { throwaway::installThrowaway(server); };
  const auto gm = [](devserver::DevServer& server) {
    server.on(pb::CSGMCmd_Opt, [](devserver::Call&, const auto&, auto&) {});
  };
  const auto card_grant = [](devserver::DevServer& server) {
    server.onGrant("card", [](const devserver::Player&, const std::vector<int>&) {});
  };
  const std::pair<std::function<void(devserver::DevServer&)>, std::string_view> cases[] = {
      {copy, "throwaway and copycat both answer CSCardCmd_GetMoreCardInfo"},
      {gm, "gm and copycat both answer CSGMCmd_Opt"},
      {card_grant, "copycat grants card a second time"},
  };
  for (const auto& [install, message] : cases) {
    devserver::DevServer::Options options{.start_time = devserver::DevServer::VIRTUAL_START_TIME};
    // The order matters to the expected text: throwaway is installed first, so the message names
    // it before copycat.
    options.extra_features = {{"throwaway", throwaway::installThrowaway}, {"copycat", install}};
    try {
      // The clash has to surface while the server is being constructed; the next line is reached
      // only if nothing was thrown, and the remaining cases still run.
      devserver::DevServer server(std::move(options));
      ADD_FAILURE() << "started with " << message;
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), HasSubstr(message));
    }
  }
}

}  // namespace
}  // namespace tarvo::home
