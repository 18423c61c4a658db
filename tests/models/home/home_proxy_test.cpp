/*
 * Checks what the home proxy decides: whether the campaign map may open, which systems come next,
 * and when work queued for a return home is run. The return tests stage the journey themselves by
 * handing fake scenes to the UI manager, and the queued callbacks run within that call.
 */
#include "models/home/home_proxy.h"

#include "config/client_localize.h"
#include "config/tables/sys_open_config.h"
#include "models/home/routes.h"
#include "models/loading/routes.h"
#include "models/player/player_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "tests/support/models/fake_scene.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using test::FakeScene;

class Home : public test::PlayerTest {
 protected:
  static HomeProxy& home() { return retrieveHomeProxy(); }

  void enter(std::string path, bool loading = false) {
    scenes_.push_back(std::make_unique<FakeScene>(std::move(path), ViewTraits{.is_loading_scene = loading}));
    retrieveUIManagerProxy().onSceneChange(*scenes_.back());
  }

  static std::vector<int> ids(const std::vector<const SysOpenRow*>& rows) {
    std::vector<int> found;
    for (const SysOpenRow* row : rows) found.push_back(row->id);
    return found;
  }

  // The UI manager is handed a reference, so the scenes are kept until the fixture ends. Holding
  // them by pointer keeps their addresses steady while the vector grows.
  std::vector<std::unique_ptr<FakeScene>> scenes_;
};

TEST_F(Home, TheCampaignMapOpensAtItsLevel) {
  grant("level 4");
  const Verdict early = home().checkCanOpenBigMap();
  EXPECT_FALSE(early);
  EXPECT_EQ(early.text(), tr("BIG_MAP_LEVEL_NOT_ENOUGH", 5));
  grant("level 5");
  EXPECT_TRUE(home().checkCanOpenBigMap());
}

TEST_F(Home, TheComingSystemsAreThoseOfTheNextOpeningLevel) {
  struct Case {
    int level;
    std::vector<int> next;
    // nullopt stands for a level at which nothing opens, which the proxy tells apart from an empty
    // list.
    std::optional<std::vector<int>> now;
  };
  // At level 3 system 2 is next; at 5 it has just opened and 3 is next; at 25 system 13 opens with
  // nothing after it.
  for (const Case& check : {Case{3, {2}, std::nullopt}, Case{5, {3}, std::vector{2}}, Case{25, {}, std::vector{13}},
                            Case{30, {}, std::nullopt}}) {
    grant(fmt::format("level {}", check.level));
    const ComingSystems systems = home().listComingSysData();
    EXPECT_EQ(ids(systems.next), check.next) << check.level;
    EXPECT_EQ(systems.opened_now ? std::optional(ids(*systems.opened_now)) : std::nullopt, check.now) << check.level;
  }
}

TEST_F(Home, CallsDuringOneReturnShareItsLoadingAndRunInOrderAtHome) {
  std::vector<int> ran;
  home().goHomeAndDo({*this, [&ran] { ran.push_back(1); }});
  home().goHomeAndDo({*this, [&ran] { ran.push_back(2); }});
  EXPECT_TRUE(home().isWaitingForHome());
  // A loading scene on the way neither runs the queue nor ends the wait.
  enter("app.views.loading.ComLoadingScene", true);
  EXPECT_THAT(ran, IsEmpty());
  enter(std::string(HOME_SCENE.path));
  EXPECT_THAT(ran, ElementsAre(1, 2));
  EXPECT_FALSE(home().isWaitingForHome());
  // A second arrival must not repeat the work: the queue is emptied once it has run.
  enter("app.views.loading.ComLoadingScene", true);
  enter(std::string(HOME_SCENE.path));
  EXPECT_THAT(ran, ElementsAre(1, 2));
}

// Work queued for a return that another scene cut short runs at the next return home, before the new work.
TEST_F(Home, AReturnThatAnotherSceneCutsShortKeepsItsCallbacksForTheNext) {
  std::vector<int> ran;
  home().goHomeAndDo({*this, [&ran] { ran.push_back(1); }});
  // A scene that is neither home nor a loading scene ends the wait but leaves the queue as it is.
  enter("app.views.fight.NormalFightScene");
  EXPECT_FALSE(home().isWaitingForHome());
  EXPECT_THAT(ran, IsEmpty());
  home().goHomeAndDo({*this, [&ran] { ran.push_back(2); }});
  enter(std::string(HOME_SCENE.path));
  EXPECT_THAT(ran, ElementsAre(1, 2));
}

}  // namespace
}  // namespace tarvo
