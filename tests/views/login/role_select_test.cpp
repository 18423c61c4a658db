/*
 * Opens the role selection scene through its route and checks that its timeline is soon playing
 * "action", which the test itself does not start.
 */
#include "models/login/routes.h"
#include "tests/support/engine/stage.h"
#include "ui/view_registry.h"
#include "views/login/login_views.h"

namespace tarvo {
namespace {

class RoleSelect : public test::StageTest {
 protected:
  RoleSelect() { login::registerRoleSelectScene(viewRegistry()); }
};

TEST_F(RoleSelect, TheScenesOwnLoopPlaysFromTheStart) {
  openView(ROLE_SELECT_SCENE);
  director().advance(0.1);
  // Found by its route's path, which is also its node name.
  ViewBase* scene = runningScene().child<ViewBase>(ROLE_SELECT_SCENE.path);
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->timeline().isPlaying());
  EXPECT_EQ(scene->timeline().currentAnimation(), "action");
}

}  // namespace
}  // namespace tarvo
