// The task screen's rows as they are laid out.
#include "engine/director.h"
#include "engine/widgets/text.h"
#include "models/task/routes.h"
#include "models/task/task_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "views/task/task_views.h"

namespace tarvo {
namespace {

class TaskScreen : public test::PlayerTest {
 protected:
  TaskScreen() {
    task::registerTaskLayer(viewRegistry());
    director().runScene(makeNode());
  }
};

// The rewards are centred on their place, so the more a task gives, the further left they reach; a long name and its
// description still end before them.
TEST_F(TaskScreen, NoRowsWordsRunUnderItsRewards) {
  constexpr int FIRST_HERO_UP = 10001;  // done at level 2; the next of its line gives three things
  grant("card 2 2");
  login();
  retrieveTaskProxy().reqFecthMainTask();
  settle();
  retrieveTaskProxy().reqGetMainTaskAward(FIRST_HERO_UP);
  settle();
  openView(TASK_LAYER, {});
  settle();
  int with_three = 0;
  runningScene().forEachNode([&with_three](Node& node) {
    if (node.name() != "Text_name" || !node.parent()->find("Image_reward_1")) return;
    const Node& cell = *node.parent();
    const Node& rewards = *cell.find("Image_reward_1")->parent();
    if (cell.find("Image_reward_3")->isVisible()) ++with_three;
    EXPECT_LE(node.worldBox().right(), rewards.worldBox().x) << static_cast<Text&>(node).text();
    EXPECT_LE(cell.find("Text_info")->worldBox().right(), rewards.worldBox().x);
  });
  EXPECT_GT(with_three, 0);
}

}  // namespace
}  // namespace tarvo
