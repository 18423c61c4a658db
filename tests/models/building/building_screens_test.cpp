/*
 * Checks how the spell book and the training tree are laid out from the town's data. The tests
 * call the layout functions on the shared building proxy and compare the result with the items
 * that same proxy lists. Some expectations pin ids and levels from the tables, the others are
 * relations between neighbouring entries.
 */
#include "models/building/building_screens.h"

#include "config/tables/magic_data_config.h"
#include "models/building/building_proxy.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class BuildingScreens : public test::PlayerTest {
 protected:
  static const BuildingProxy& town() { return retrieveBuildingProxy(); }

  static std::vector<int> openLevels(const MagicTab& tab) {
    std::vector<int> levels;
    for (const MagicGroup& group : tab) levels.push_back(group.open_lv);
    return levels;
  }
};

TEST_F(BuildingScreens, TheBookPutsTwoOpeningLevelsOnATabAndLocksThoseAboveTheCollege) {
  grant("building 1003 2");
  login();
  const std::vector<MagicTab> tabs = magicBookTabs(town());
  ASSERT_GE(tabs.size(), 2U);
  EXPECT_THAT(openLevels(tabs[0]), ElementsAre(1, 2));
  EXPECT_THAT(openLevels(tabs[1]), ElementsAre(3, 4));
  EXPECT_FALSE(tabs[0][1].is_lock) << "the college's own level is open";
  EXPECT_TRUE(tabs[1][0].is_lock);

  std::size_t groups = 0, cards = 0;
  // Starting at -1 lets a first group of level 0 pass. Because it is not reset between tabs,
  // levels must also rise from one tab to the next, so no level can come twice.
  int previous = -1;
  for (const MagicTab& tab : tabs) {
    EXPECT_TRUE(tab.size() == 2 || &tab == &tabs.back()) << "only the last tab may hold one level";
    for (const MagicGroup& group : tab) {
      EXPECT_GT(group.open_lv, previous);
      previous = group.open_lv;
      ++groups;
      for (const BuildingMagicData* item : group.data) {
        EXPECT_EQ(item->info_config->open_lv, group.open_lv);
        ++cards;
      }
    }
  }
  EXPECT_EQ(cards, town().listMagicItems().size()) << "every visible spell stands on one tab";
  // Levels fill the tabs in pairs: 4 groups give 5 / 2 = 2 tabs, 5 groups give 3 with the last one
  // half full.
  EXPECT_EQ(tabs.size(), (groups + 1) / 2);
}

// Nothing is granted, so the college counts as level 0 and any group above that level must be
// locked.
TEST_F(BuildingScreens, ACollegeNotYetBuiltLocksEveryGroup) {
  for (const MagicTab& tab : magicBookTabs(town())) {
    for (const MagicGroup& group : tab) EXPECT_EQ(group.is_lock, group.open_lv > 0) << group.open_lv;
  }
}

TEST_F(BuildingScreens, TwoRootsHeadTheColumnsAndEachFollowsItsFirstChildren) {
  const std::optional<TrainTree> tree = trainTree(town());
  ASSERT_TRUE(tree);
  EXPECT_FALSE(tree->root) << "the tables have two roots, so no gate";
  for (const std::vector<int>& column : tree->columns) {
    ASSERT_FALSE(column.empty());
    EXPECT_FALSE(town().dataTrainItem(column.front())->parent);
    // Only the first child continues a column, so a card's further children would not show up
    // here.
    for (std::size_t index = 1; index < column.size(); ++index) {
      EXPECT_EQ(town().dataTrainItem(column[index - 1])->children.front(), column[index]);
    }
    EXPECT_THAT(town().dataTrainItem(column.back())->children, IsEmpty());
  }
  EXPECT_THAT(tree->columns[0], ElementsAre(2, 3, 4, 5));
}

}  // namespace
}  // namespace tarvo
