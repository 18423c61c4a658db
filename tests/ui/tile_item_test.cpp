/*
 * Checks how things in the town stand, draw and answer touches: tile items on an isometric map,
 * buildings that are placed, chosen and dragged, and the figures and bubbles of units. The home
 * model holds the state of items and units, and the views are made from it, so a test changes one
 * side and reads the other. The home has to know the map size as well as the views do. Two clocks
 * are in play: update runs the home's ticks, and the director's advance runs what the views show
 * over time.
 */
#include "battle/core/display_define.h"
#include "battle/unit/unit_data.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/hero_words_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/image.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/text.h"
#include "models/building/tile_home.h"
#include "models/deck/deck_proxy.h"
#include "tests/support/engine/stage.h"
#include "tests/support/models/player_fixture.h"
#include "ui/home/common_unit_actor.h"
#include "ui/home/tile_item_base.h"
#include "ui/puppets/puppet.h"

namespace tarvo {
namespace {

class Placed final : public TileItemBase {
 public:
  static constexpr ViewTraits TRAITS{};
};

class TileItem : public test::StageTest {
 protected:
  // Ten tiles of 128 by 64 give a map 1280 wide and 640 high, so the top corner of tile 0,0 is at
  // 640,640. The item's footprint is two by two.
  TileItem() {
    map_.map_size = {10, 10};
    map_.tile_size = {128, 64};
    item_.init({2, 2}, map_);
  }

  TileMapData map_;
  Placed& item_ = scene().add<Placed>();
};

// An item sinks by half a tile's height for each step along either axis: tile 9,9 is eighteen
// steps from 0,0, and 640 - 18 * 32 = 64. The x stays at 640 because equal columns and rows cancel
// out.
TEST_F(TileItem, StandsOnTheTopCornerOfItsTileAndSnapsPointsToTiles) {
  item_.setTilePosition({0, 0});
  EXPECT_THAT(item_.position(), test::IsAt(640, 640));
  EXPECT_THAT(item_.anchor(), test::IsAt(0.5, 0));
  item_.setTilePosition({9, 9});
  EXPECT_THAT(item_.position(), test::IsAt(640, 64));

  // A footprint two high is moved one tile along both axes from the tile under the point.
  for (const auto& [point, tile] :
       {std::pair{Vec2{640, 640}, TilePos{1, 1}}, {Vec2{640, 600}, TilePos{1, 1}}, {Vec2{640, 575}, TilePos{2, 2}}}) {
    // On the middle line tile 0,0 reaches from 640 down to 576, so the points at 640 and 600 fall
    // in it and 575 falls in tile 1,1. The shift by one then gives 1,1 and 2,2. The points are in
    // the scene's space, and the call takes world space.
    item_.setPositionToTile(scene().toWorld(point));
    EXPECT_EQ(item_.tilePos(), tile) << point.x << "," << point.y;
  }
}

// Tiles 1,1 and 2,0 lie in one horizontal row, as column and row add up to two in both, so they
// share order 3. The lift is a state apart from the tile: a move while lifted keeps the top order,
// and lowering the item gives it the order of the tile it has by then.
TEST_F(TileItem, NearerTilesDrawLaterAndALiftedItemAboveAll) {
  for (const auto& [tile, order] :
       {std::pair{TilePos{0, 0}, 0}, {TilePos{1, 1}, 3}, {TilePos{2, 0}, 3}, {TilePos{3, 4}, 9}}) {
    item_.setTilePosition(tile);
    EXPECT_EQ(item_.zOrder(), order) << tile.x << "," << tile.y;
  }
  item_.setTopZOrder(true);
  EXPECT_EQ(item_.zOrder(), TileItemBase::TOP_ZORDER);
  item_.setTilePosition({1, 1});
  EXPECT_EQ(item_.zOrder(), TileItemBase::TOP_ZORDER) << "moving keeps it lifted";
  item_.setTopZOrder(false);
  EXPECT_EQ(item_.zOrder(), 3);
}

}  // namespace
}  // namespace tarvo

#include "engine/input.h"
#include "models/building/tile_home.h"
#include "tests/support/engine/gestures.h"
#include "ui/home/moveable_item.h"

namespace tarvo {
namespace {

constexpr int WAREHOUSE = 1002;  // five by five tiles

class Moveable : public test::StageTest {
 protected:
  Moveable() {
    map_.map_size = {20, 20};
    map_.tile_size = {64, 32};
    // The home answers whether a place is free, so it needs the same map size as the views.
    home_.setMapSize(map_.map_size);
  }

  // The item goes into the home first, because its view is made from the home and the item's id.
  MoveableItem& place(TilePos tile, ITEM_STATE state) {
    const ItemData& item = home_.addItem(WAREHOUSE, tile, state);
    return scene().add<MoveableItem>(home_, item.item_id, map_);
  }
  // Reads the state from the home by the view's id, which shows what a touch on the view did to
  // the model. The item must still be in the home.
  ITEM_STATE stateOf(const MoveableItem& view) { return home_.itemData(view.itemId())->state; }

  TileMapData map_;
  TileHome home_;
};

TEST_F(Moveable, ABuildingBeingPlacedStaysOnlyWhereItIsFree) {
  const MoveableItem& standing = place({10, 10}, ITEM_STATE::IDLE);
  MoveableItem& placed = place({12, 12}, ITEM_STATE::PRE_BUILD);
  EXPECT_EQ(placed.zOrder(), TileItemBase::TOP_ZORDER) << "it is lifted while it is placed";
  EXPECT_EQ(standing.zOrder(), TileItemBase::zOrderOf({10, 10}));
  // The two stand two tiles apart on each axis and are five wide, so they share tiles. A refused
  // confirm leaves the building in place to be moved and confirmed again.
  EXPECT_FALSE(home_.confirmItem(placed.itemId())) << "it overlaps the one standing";

  // Six tiles from the standing building on both axes, more than the width of five, so they share
  // no tile.
  home_.moveItem(placed.itemId(), {16, 16});
  EXPECT_TRUE(home_.isFreePlace(*home_.itemData(placed.itemId()), {16, 16}));
  EXPECT_FALSE(home_.isFreePlace(*home_.itemData(placed.itemId()), {21, 16})) << "beyond the map";
  EXPECT_TRUE(home_.confirmItem(placed.itemId()));
  EXPECT_EQ(stateOf(placed), ITEM_STATE::IDLE);
}

TEST_F(Moveable, ABuildingStandsOnItsPlateOverItsShadow) {
  // Lists the paths of the direct children that are images, in child order, and passes over
  // children of other kinds, for which the cast gives null. The order is part of the check: plate,
  // shadow, building.
  const auto pictures = [](const MoveableItem& view) {
    std::vector<std::string> paths;
    for (const NodePtr& child : view.children()) {
      if (const auto* image = dynamic_cast<const Image*>(child.get())) paths.push_back(image->imagePath());
    }
    return paths;
  };
  const MoveableItem& warehouse = place({10, 10}, ITEM_STATE::IDLE);
  EXPECT_THAT(pictures(warehouse), testing::ElementsAre("art_res/building2/base1.png", "art_res/building2/ck03-s.png",
                                                        "art_res/building2/ck03.png"));
  const MoveableItem& castle =
      scene().add<MoveableItem>(home_, home_.addItem(1005, {2, 2}, ITEM_STATE::IDLE).item_id, map_);
  EXPECT_THAT(pictures(castle), testing::ElementsAre("art_res/building2/zb03-s.png", "art_res/building2/zb03.png"))
      << "the castle has no plate";
}

TEST_F(Moveable, ATapChoosesABuildingAndADragMovesItTileByTile) {
  MoveableItem& item = place({10, 10}, ITEM_STATE::IDLE);
  // Taken once, before the item is chosen, so that the tap and the later drag start at the same
  // point of the screen.
  const Vec2 middle = item.toWorld({item.width() / 2, 20});
  input().touch(TouchPhase::BEGAN, middle);
  input().touch(TouchPhase::ENDED, middle);
  EXPECT_EQ(stateOf(item), ITEM_STATE::IDLE_CLICK);
  EXPECT_EQ(item.zOrder(), TileItemBase::TOP_ZORDER);

  // With tiles of 64 by 32, a column on moves the item by 32,-16 and a row back by 32,16, which
  // add up to 64,0.
  test::drag(middle, {64, 0});  // one tile to the right is one column on and one row back
  EXPECT_EQ(item.tilePos(), (TilePos{11, 9}));
  EXPECT_EQ(home_.itemData(item.itemId())->tile_pos, (TilePos{11, 9}));
  EXPECT_EQ(stateOf(item), ITEM_STATE::IDLE_CLICK) << "a drag keeps it chosen";
  home_.clearSelection();
  EXPECT_EQ(stateOf(item), ITEM_STATE::IDLE);
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// Counts the touches that reach the unit, to tell a hit that was passed on from one that was only
// answered.
class Touched final : public CommonUnit {
 public:
  using CommonUnit::CommonUnit;
  void onTouch() override { ++touches; }
  int touches = 0;
};

class UnitActor : public test::PlayerTest {
 protected:
  // The unit gets its own copy of the config row, so that its measures can be set here. The row is
  // declared before the unit and so outlives the pointer to it. The actor is built with the
  // members, before this body runs.
  UnitActor() {
    login();
    row_ = *unit_.info;
    row_.height = 0;
    row_.center_y = 40;
    row_.collide_radius = 20;
    unit_.info = &row_;
    actor_->setPosition({100, 100});
  }

  UnitInfoRow row_;
  Touched unit_{DeckProxy::makeUnitDataByID(2), {.entity_id = 1}};
  std::shared_ptr<CommonUnitActor> actor_ = makeNode<CommonUnitActor>(unit_);
};

// With the actor at 100,100 the box runs from 80 to 120 across, the radius of 20 to each side, and
// from 90 to 200 up. The call is more than a question: each hit also calls the unit's onTouch, so
// two hits make two touches and the misses none.
TEST_F(UnitActor, ATouchFromBelowTheFeetToAboveTheHeadReachesTheUnit) {
  EXPECT_TRUE(actor_->isInRect({120, 200})) << "the borders belong to it";
  EXPECT_TRUE(actor_->isInRect({80, 90}));
  EXPECT_FALSE(actor_->isInRect({121, 150}));
  EXPECT_FALSE(actor_->isInRect({100, 201}));
  EXPECT_EQ(unit_.touches, 2);
}

TEST_F(UnitActor, ShowsOneResourceBubbleAtATime) {
  actor_->showResIcon(ITEM_ID_GOLD);
  actor_->showResIcon(ITEM_ID_GOLD);
  EXPECT_EQ(
      std::ranges::count_if(actor_->children(),
                            [](const NodePtr& child) { return dynamic_cast<const Image*>(child.get()) != nullptr; }),
      1);
  actor_->hideResIcon();
  EXPECT_FALSE(actor_->showsResIcon());
  actor_->showResIcon(ITEM_ID_WOOD);
  EXPECT_TRUE(actor_->showsResIcon());
}

// Making the figure again empties the shader stack, so an effect that has to last must be pushed
// again afterwards.
TEST_F(UnitActor, AFigureMadeAgainReplacesTheOldOneWithoutItsShaders) {
  actor_->pushShader("ShaderGray");
  ASSERT_EQ(actor_->shaderStack().size(), 1U);
  const Puppet* old = actor_->puppet();
  actor_->initPuppet();
  EXPECT_NE(actor_->puppet(), old);
  EXPECT_THAT(actor_->shaderStack(), testing::IsEmpty());
  EXPECT_EQ(std::ranges::count_if(actor_->children(),
                                  [](const NodePtr& child) { return dynamic_cast<const Puppet*>(child.get()); }),
            1);
  EXPECT_EQ(actor_->puppet()->loops(), unit_.action_loop) << "it plays the unit's action";
}

// The scale of 0.5 sits on the actor alone. Were it set on the figure too, the figure would be
// drawn at 0.25.
TEST_F(UnitActor, TheWholeActorTakesTheUnitsSizeAndItsFigureStandsAboveItsBubbles) {
  Touched small{DeckProxy::makeUnitDataByID(2), {.entity_id = 2, .scale = 0.5}};
  const auto actor = makeNode<CommonUnitActor>(small);
  EXPECT_EQ(actor->scale(), 0.5);
  ASSERT_NE(actor->puppet(), nullptr);
  EXPECT_EQ(actor->puppet()->scale(), 1);
  EXPECT_EQ(actor->puppet()->zOrder(), ZORDER_ACTION);
}

// A building's heads: a hero who comes to work there says its line about the building once, over its head.
class Workers : public test::PlayerTest {
 protected:
  static constexpr int SAWMILL = 1009;  // whose line is a hero's eighth

  Workers() {
    director().runScene(stage_);
    map_.map_size = {20, 20};
    map_.tile_size = {64, 32};
    home_.setMapSize(map_.map_size);
    home_.setPointToPosMap({{5, {50, 50}}});
  }

  HomeUnit& toWork(int card) {
    HomeUnit& hero = home_.addUnit(DeckProxy::makeUnitDataByID(card), {50, 50}, 5);
    hero.home_work_id = SAWMILL;
    hero.doWorkInDoor();
    return hero;
  }
  // Collects the text of the nodes named Text_Bubble under the item. The cast to a reference
  // throws if a node of that name is not a text.
  static std::vector<std::string> bubbles(MoveableItem& item) {
    std::vector<std::string> said;
    item.forEachNode([&said](Node& node) {
      if (node.name() == "Text_Bubble") said.push_back(dynamic_cast<const Text&>(node).text());
    });
    return said;
  }

  NodePtr stage_ = makeNode();
  TileMapData map_;
  TileHome home_;
};

TEST_F(Workers, AHeroComingToWorkSaysItsLineAboutTheBuildingOnce) {
  MoveableItem& sawmill =
      stage_->add<MoveableItem>(home_, home_.addItem(SAWMILL, {10, 10}, ITEM_STATE::IDLE).item_id, map_);
  EXPECT_EQ(sawmill.find("Image_head"), nullptr);
  const HomeUnit& hero = toWork(2);
  const HeroWordsRow* words = configReader().read(HERO_WORDS_CONFIG, 2);
  ASSERT_NE(words, nullptr);
  ASSERT_FALSE(words->word[7].empty());
  EXPECT_THAT(bubbles(sawmill), testing::ElementsAre(words->word[7]));
  ASSERT_NE(sawmill.find("Image_head"), nullptr);

  director().advance(10);
  EXPECT_THAT(bubbles(sawmill), testing::IsEmpty()) << "the bubble is gone";
  const auto* bar = sawmill.find<LoadingBar>("LoadingBar_work");
  ASSERT_NE(bar, nullptr);
  // The home is entered before it is ticked. The bar is then compared with the hero's own
  // progress, and must be above zero, since two zeros would also agree.
  home_.onEnter();
  for (int tick = 0; tick < 20; ++tick) home_.update(TileHome::TICK_INTERVAL);
  director().advance(0.1);
  EXPECT_NEAR(bar->percent(), 100 * hero.workDone(), 1e-9);
  EXPECT_GT(bar->percent(), 0);

  sawmill.drawWorkers();
  EXPECT_THAT(bubbles(sawmill), testing::IsEmpty()) << "a hero speaks once";
}

TEST_F(Workers, AHeroWithoutWordsSaysDots) {
  MoveableItem& sawmill =
      stage_->add<MoveableItem>(home_, home_.addItem(SAWMILL, {10, 10}, ITEM_STATE::IDLE).item_id, map_);
  constexpr int NO_ROW = 999;
  ASSERT_EQ(configReader().read(HERO_WORDS_CONFIG, NO_ROW), nullptr);
  HomeUnit& hero = home_.addUnit(DeckProxy::makeUnitDataByID(2), {50, 50}, 5);
  // The hero's data is replaced by a changed copy before it goes to work, so that its line is
  // looked up under an id without a row.
  auto card = std::make_shared<UnitData>(*hero.data);
  card->id = NO_ROW;
  hero.data = card;
  hero.home_work_id = SAWMILL;
  hero.doWorkInDoor();
  EXPECT_THAT(bubbles(sawmill), testing::ElementsAre(std::string(MoveableItem::NO_WORDS)));
}

TEST_F(UnitActor, TheFigureOfAFallenUnitFreedByTheTownLeavesTheStage) {
  TileHome home;
  home.setPointToPosMap({{5, {50, 50}}});
  HomeUnit& hero = home.addUnit(DeckProxy::makeUnitDataByID(2), {50, 50}, 5);
  Node stage;
  auto& figure = stage.add<HomeUnitActor>(hero, home, 600);
  // Holds the figure after the stage lets go of it, so that the reference can still be used below.
  const std::shared_ptr<Node> kept = figure.shared_from_this();
  hero.die();
  home.onEnter();
  home.update(TileHome::TICK_INTERVAL);
  ASSERT_TRUE(home.units().empty());
  EXPECT_EQ(figure.unit(), nullptr);
  EXPECT_EQ(figure.parent(), nullptr);
  EXPECT_FALSE(figure.isInRect(figure.position()));
  // With its unit gone the figure must still take these calls; the test passes if they return.
  figure.restartAction();
  figure.initPuppet();
}

}  // namespace
}  // namespace tarvo
