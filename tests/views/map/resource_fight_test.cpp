// The battle against a defence layout: tower bases under its buildings, ruins where one falls, and the way home.
#include "views/fight/resource_fight_scene.h"

#include <gmock/gmock.h>

#include "battle/core/battle_events.h"
#include "battle/match/battle_engine.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_registry.h"
#include "engine/director.h"
#include "models/fight/battle_proxy.h"
#include "models/map/routes.h"
#include "models/player/player_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "views/fight/sample_fights.h"
#include "views/map/chapter_selector.h"

namespace tarvo {
namespace {

class ResourceFight : public test::PlayerTest {
 protected:
  ResourceFight() {
    director().runScene(makeNode());
    FightParams params = fight::sampleFightParams(MODE_RESOURCE, {1, 6, 52});
    params.battle.map = styledMap(MAP_RESOURCE, TMX_RESOURCE);
    params.battle.robot_pk_type.reset();
    params.battle.player_level = retrievePlayerProxy().playerLevel();
    map::takeChapterLayout(params, 1);
    fight_ = retrieveBattleProxy().loadFight(std::move(params));
    view_->startView({fight_});
  }

  std::vector<BattleUnit*> enemyBuildings() const {
    std::vector<BattleUnit*> found;
    for (BattleUnit* unit : fight_->engine().units().getAliveUnits(CAMP_ENEMY)) {
      if (unit->data && unit->data->isBuilding()) found.push_back(unit);
    }
    return found;
  }
  int layoutBuildings() const {
    return static_cast<int>(std::ranges::count_if(fight_->params.battle.defence_layout,
                                                  [](const LayoutUnit& unit) { return unit.unit_data.isBuilding(); }));
  }

  FightPtr fight_;
  std::shared_ptr<fight::ResourceFightScene> view_ = makeNode<fight::ResourceFightScene>();
};

TEST_F(ResourceFight, EachEnemyBuildingStandsOnATowerBaseAndOnlyAFallenOneLeavesRuins) {
  const std::vector<BattleUnit*> buildings = enemyBuildings();
  ASSERT_FALSE(buildings.empty()) << "the first chapter's layout has buildings";
  EXPECT_EQ(view_->towerBases(), layoutBuildings());
  EXPECT_EQ(static_cast<int>(buildings.size()), layoutBuildings()) << "the engine stood the same units";

  fight_->engine().events().fireEvent(EVENT_QTE_CANCEL, *buildings[0]);
  EXPECT_EQ(view_->ruins(), 0) << "a cancelled ultimate leaves the building standing";
  buildings[0]->die();
  EXPECT_EQ(view_->ruins(), 1);
}

TEST_F(ResourceFight, ItMayBeLeftForHomeOrPaused) {
  director().advance(0.1);
  EXPECT_TRUE(view_->get("Button_Back").isVisible());
  EXPECT_TRUE(view_->get("Button_Pause").isVisible());
}

}  // namespace
}  // namespace tarvo
