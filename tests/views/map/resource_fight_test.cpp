// The battle against a defence layout: tower bases under its buildings, ruins where one falls, and the way home.
#include "views/fight/resource_fight_scene.h"

#include <gmock/gmock.h>

#include "battle/core/battle_events.h"
#include "battle/deck/deck_data.h"
#include "battle/match/battle_engine.h"
#include "battle/physics/pf_simulator.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_registry.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/shapes.h"
#include "engine/widgets/text.h"
#include "models/fight/battle_proxy.h"
#include "models/map/routes.h"
#include "models/player/player_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "ui/puppets/puppet.h"
#include "views/fight/hud/arc_list_view.h"
#include "views/fight/hud/debug_overlay.h"
#include "views/fight/sample_fights.h"
#include "views/map/chapter_selector.h"

namespace tarvo {
namespace {

class ResourceFight : public test::PlayerTest {
 protected:
  ResourceFight() {
    director().runScene(makeNode());
    FightParams params = fight::sampleFightParams(MODE_RESOURCE, {6, 1001, 65});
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

TEST_F(ResourceFight, EachEnemyBuildingStandsOnATowerBaseAndLeavesRuinsWhenItFallsOrItsUltimateIsCancelled) {
  const std::vector<BattleUnit*> buildings = enemyBuildings();
  ASSERT_FALSE(buildings.empty()) << "the first chapter's layout has buildings";
  EXPECT_EQ(view_->towerBases(), layoutBuildings());
  EXPECT_EQ(static_cast<int>(buildings.size()), layoutBuildings()) << "the engine stood the same units";

  fight_->engine().events().fireEvent(EVENT_QTE_CANCEL, *buildings[0]);
  EXPECT_EQ(view_->ruins(), 1);
  buildings[0]->die();
  EXPECT_EQ(view_->ruins(), 2);
}

// The strip of the screen where the hand fans out takes a card back, also left of the hand's panel; above the strip
// the card is let go over the field.
TEST_F(ResourceFight, ACardLetGoOverTheHandsStripGoesBackToTheHand) {
  director().advance(6);  // the hand comes in after the count-down
  const auto played = [this] { return fight_->totalPickCard(CAMP_PLAYER); };
  const auto let_go_at = [this](Vec2 point) {
    input().touch(TouchPhase::BEGAN, view_->find("Card_6")->worldBox().center());
    input().touch(TouchPhase::MOVED, {400, 300});
    input().touch(TouchPhase::MOVED, point);
    input().touch(TouchPhase::ENDED, point);
    director().advance(0.5);
  };
  fight_->engine().getDeckData(CAMP_PLAYER).addPower(10);
  for (const Vec2 back : {Vec2{460, 60}, Vec2{1140, 120}}) {
    let_go_at(back);
    EXPECT_EQ(played(), 0) << back.x << "," << back.y;
    EXPECT_TRUE(view_->find("Card_6")->isVisible());
  }
  let_go_at({400, 300});
  EXPECT_EQ(played(), 1);
}

// The effects and figures under `node` that play the layout `path`.
std::vector<Puppet*> puppetsOf(Node& node, std::string_view path) {
  std::vector<Puppet*> found;
  auto* puppet = dynamic_cast<Puppet*>(&node);
  if (puppet && puppet->resPath().ends_with(path)) found.push_back(puppet);
  for (const NodePtr& child : node.children()) std::ranges::copy(puppetsOf(*child, path), std::back_inserter(found));
  return found;
}

// Only a card that goes anywhere lights the whole field, and it shows the front line too once it is dragged out over
// the field; a spell that keeps to the open ground shows the front line from the first touch.
TEST_F(ResourceFight, OnlyACardThatGoesAnywhereLightsTheWholeField) {
  director().advance(6);
  Node& field = view_->get("Bg_Layer");
  const auto lit = [&] { return puppetsOf(field, "quanpingfanwei.csb").at(0)->isVisible(); };
  const auto front_line = [&] { return puppetsOf(field, "bingxian.csb").at(0)->isVisible(); };
  const Vec2 spell = view_->find("Card_1001")->worldBox().center();
  input().touch(TouchPhase::BEGAN, spell);
  EXPECT_FALSE(lit());
  EXPECT_TRUE(front_line());
  input().touch(TouchPhase::ENDED, spell);
  director().advance(0.5);

  const Vec2 anywhere = view_->find("Card_65")->worldBox().center();
  input().touch(TouchPhase::BEGAN, anywhere);
  EXPECT_TRUE(lit());
  EXPECT_FALSE(front_line());
  input().touch(TouchPhase::MOVED, {400, 300});
  EXPECT_TRUE(front_line());
  input().touch(TouchPhase::CANCELLED, {400, 300});
}

// The hand and the power come in together once the count-down is over.
TEST_F(ResourceFight, ThePowerShowsWithTheHandAfterTheCountDown) {
  director().advance(0.1);
  EXPECT_EQ(view_->get<Text>("Text_Power").text(), "");
  EXPECT_EQ(view_->find("Card_6"), nullptr);
  director().advance(6);
  EXPECT_EQ(view_->get<Text>("Text_Power").text(),
            std::to_string(fight_->engine().getDeckData(CAMP_PLAYER).spendablePower()));
  EXPECT_NE(view_->find("Card_6"), nullptr);
}

TEST_F(ResourceFight, TheFieldStaysAtItsFirstZoomThroughTheCountDown) {
  director().advance(0.1);
  const double first = view_->get("Bg_Layer").scale();
  director().advance(6);
  EXPECT_DOUBLE_EQ(view_->get("Bg_Layer").scale(), first);
}

TEST_F(ResourceFight, ItMayBeLeftForHomeOrPausedAndNothingMore) {
  director().advance(0.1);
  EXPECT_TRUE(view_->get("Button_Back").isVisible());
  EXPECT_TRUE(view_->get("Button_Pause").isVisible());
  for (const std::string_view extra :
       {"Button_speed", "Button_gg", "Node_KillInfo", "Power_1", "FileNode_DoublePower"}) {
    EXPECT_EQ(view_->tryGet(extra), nullptr) << extra;
  }
}

// The hand fans out from its own places: its top over the card strip, the pile to its right with the timer on it.
TEST_F(ResourceFight, TheHandFansOutFromItsOwnPlaces) {
  director().advance(7);
  const DeckCell& card = *view_->find<DeckCell>("Card_6");
  EXPECT_EQ(card.parent()->position(), fight::ResourceFightScene::HAND_POSITION);
  EXPECT_DOUBLE_EQ(card.scale(), fight::ArcListView::ITEM_SCALE);
  const Node& timer = view_->get("Progress_NextCard");
  EXPECT_EQ(timer.position(), (Vec2{40, 37.5}));
  EXPECT_DOUBLE_EQ(timer.scale(), 0.62);
  EXPECT_EQ(timer.parent(), &view_->get("Sprite_Deck"));
}

// Nothing but the two effects marks the ground for a chosen card: no tile is tinted.
TEST_F(ResourceFight, AChosenCardTintsNoTiles) {
  director().advance(6);
  const Vec2 card = view_->find("Card_6")->worldBox().center();
  input().touch(TouchPhase::BEGAN, card);
  Node& ground = view_->get("Bg_Layer");
  std::vector<const DrawNode*> tinted;
  ground.forEachNode([&](Node& node) {
    if (const auto* tiles = dynamic_cast<const DrawNode*>(&node); tiles && !tiles->empty()) tinted.push_back(tiles);
  });
  EXPECT_THAT(tinted, testing::IsEmpty());
  input().touch(TouchPhase::CANCELLED, card);
}

// For developers: a potential-field walker attached to the battle shows the fields that its agents feel, once one has
// walked: every unit's here, agent 3's alone in the other scenes.
TEST_F(ResourceFight, TheDebugDrawingShowsTheFieldsOfAnAttachedWalker) {
  BattleEngine& engine = fight_->engine();
  Node& map = view_->get("Bg_Layer");
  auto& every =
      map.add<fight::DebugOverlay>(BattleView(engine), fight::DebugSwitches{.fields = true, .every_agent = true});
  auto& third = map.add<fight::DebugOverlay>(BattleView(engine), fight::DebugSwitches{.fields = true});
  director().advance(0.1);
  EXPECT_TRUE(every.fields().empty()) << "no walker is attached";

  const TileMapData& tiles = engine.tileMap();
  const std::vector grid(tiles.map_size.width, std::vector<bool>(tiles.map_size.height, true));
  auto walker = std::make_unique<PFSimulator>(grid, tiles.tile_size);
  const int walking = walker->addAgent({12, 12}, {}, 1);
  walker->addAgent({12, 12}, {}, 1);
  walker->setAgentSpeed(walking, 36);
  walker->nextAgentPosition(walking, CAMP_PLAYER, 1);
  engine.attachPfSimulator(std::move(walker));
  engine.setPfIndex(*enemyBuildings().at(0), walking);
  director().advance(0.1);
  EXPECT_FALSE(every.fields().empty());
  EXPECT_TRUE(third.fields().empty()) << "agent " << walking << " is not agent 3";
}

}  // namespace
}  // namespace tarvo
