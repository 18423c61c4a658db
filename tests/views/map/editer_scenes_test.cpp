// The scenes of a defence's tile layout: the editor's hand in pages, a card dragged onto the map, a tap that chooses
// a unit, the badge of the hand, and the scouting view of a point.
#include "views/map/editer_scenes.h"

#include <gmock/gmock.h>

#include "battle/stage/tile_coords.h"
#include "battle/unit/unit_data.h"
#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/solo_proxy.h"
#include "models/home/routes.h"
#include "models/loading/routes.h"
#include "models/map/editer_proxy.h"
#include "tests/support/engine/gestures.h"
#include "tests/support/models/player_fixture.h"
#include "ui/cards/deck_cell.h"
#include "views/map/moveable_unit.h"

namespace tarvo {
namespace {

using map::DefenceScene;
using map::InvesteScene;
using map::MoveableUnit;

// Fixture for the editor and the scouting view. A test fills the shared layout proxy first and
// then opens a scene on it, so most checks compare the proxy's counts with what the scene shows.
class LayoutScenes : public test::PlayerTest {
 protected:
  LayoutScenes() { director().runScene(makeNode()); }

  static CardPtr visibleCard(int id) {
    // The unit data is copied so that the flag is set on the test's own card. The result of the
    // lookup is dereferenced unchecked, so the id must be one that has unit data; layOut tests its
    // ids before it calls this.
    auto card = std::make_shared<UnitData>(*DeckProxy::makeUnitDataByID(id));
    card->visible = true;
    return card;
  }
  // One unit placed on its marker, then `hand` heroes in the hand.
  static void layOut(int hand) {
    std::vector<MapUnitVO> waiting;
    // Ids start at 2 because unit 1 stands on the map. An id without unit data is skipped, so the
    // loop runs until the hand is full and may go past id hand + 1.
    for (int id = 2; static_cast<int>(waiting.size()) < hand; ++id) {
      if (DeckProxy::makeUnitDataByID(id)) waiting.push_back({id, visibleCard(id)});
    }
    layout().setMapUnitData({{1, visibleCard(1)}}, std::move(waiting));
  }
  static EditerProxy& layout() { return retrieveEditerProxy(); }
  static FightArgs battlefield(LayoutSceneExtras extras) {
    return {retrieveBattleProxy().loadFight(EditerProxy::editorParams(std::move(extras)))};
  }

  // The layout is set before the view is made and started, so the scene opens on a hand and a map
  // that are already filled. Callers that give no extras get a known origin, which the badge of
  // the hidden hand depends on.
  std::shared_ptr<DefenceScene> openEditor(int hand, LayoutSceneExtras extras = {.from_type = 1}) {
    layOut(hand);
    auto editor = makeView<DefenceScene>({});
    editor->startWith(battlefield(std::move(extras)));
    director().advance(0.1);
    return editor;
  }

  // A window point that drops a unit of that side on free, placeable tiles.
  static Vec2 freeDrop(const DefenceScene& editor, int area) {
    // The map is dereferenced unchecked, so this is for use once an editor is open.
    const TileMapData& map = *layout().map();
    // Half the side, rounded up: 1 for a side of 1 or 2, 2 for a side of 3 or 4. The check below
    // is asked about the tile this far from x and y on both axes, while the drop point is built
    // from x and y themselves.
    const int half = (area + 1) / 2;
    for (int y = 0; y < map.map_size.height; ++y) {
      for (int x = 0; x < map.map_size.width; ++x) {
        if (!layout().canMoveCheck({x + half, y + half}, {area, area}, -1)) continue;
        const Vec2 point = utils::coordTileToScreen(TilePos{x, y}, map) - Vec2{0, map.tile_size.height / 2};
        // A free tile is not enough: the search for the nearest place must settle on this same
        // tile, or the unit would land somewhere other than the point was chosen for.
        if (layout().nearestTilePosCanPlace(point, 10, area) != TilePos{x, y}) continue;
        return editor.baseMap().toWorld(point);
      }
    }
    // Reports the failure without stopping, since the fatal form cannot be used in a function that
    // returns a value. The caller then goes on with the point 0, 0.
    ADD_FAILURE() << "no free tile";
    return {};
  }
  static Vec2 onUnit(const MoveableUnit& view) {
    // The view's position is in its parent's coordinates, so it is the parent that converts it.
    // The point lies 10 above the middle of the unit's height.
    return view.parent()->toWorld(view.position() + Vec2{0, view.height() / 2 + 10});
  }
  static Vec2 middleOf(const Node& node) { return node.worldBox().center(); }
  static bool enabled(DefenceScene& editor, std::string_view button) { return editor.get<Widget>(button).isEnabled(); }
};

TEST_F(LayoutScenes, PlacingTheOnlyCardOfTheLastPageFallsBackAPage) {
  // Six slots to a page make 13 cards 6 + 6 + 1, so the third page holds a single card.
  auto editor = openEditor(13);
  EXPECT_EQ(layout().handMaxPage(), 3);
  EXPECT_FALSE(enabled(*editor, "Button_PageUp"));
  EXPECT_TRUE(enabled(*editor, "Button_PageDown"));
  input().tap(middleOf(editor->get("Button_PageDown")));
  input().tap(middleOf(editor->get("Button_PageDown")));
  ASSERT_EQ(editor->currentPage(), 3);
  DeckCell* card = editor->cardOfSlot(1);
  ASSERT_TRUE(card);
  EXPECT_FALSE(editor->cardOfSlot(2));
  const int placed = layout().getMapCardNum();

  const Vec2 from = middleOf(*card);
  // The drag takes a distance, not an end point, hence the subtraction. The unit's width in tiles
  // serves as the side of the square it needs.
  test::drag(from, freeDrop(*editor, layout().handUnitByPage(3)[0].tileSize().width) - from);
  EXPECT_EQ(layout().getMapCardNum(), placed + 1);
  EXPECT_EQ(layout().getHandCardNum(), 12);
  // The 12 cards left fill two pages exactly. Page 3 is gone, and page 2 is now the last one, so
  // only the button up stays enabled.
  EXPECT_EQ(editor->currentPage(), 2);
  EXPECT_FALSE(enabled(*editor, "Button_PageDown"));
  EXPECT_TRUE(enabled(*editor, "Button_PageUp"));
  EXPECT_EQ(editor->unitViewCount(), placed + 1) << "the new unit stands on the map";
  EXPECT_EQ(editor->get<Text>("Text_CardCount").text(), fmt::format("{}/20", placed + 1));
}

TEST_F(LayoutScenes, AnEmptyHandHasOnePageAndNoPageButtonsAndLeavingLetsDuelsComeAgain) {
  // The loading is begun before the editor opens, so the duels refused below and allowed again
  // after the removal are checked against a battle that was really started.
  ASSERT_TRUE(retrieveBattleProxy().startFightLoading(DEFENCE_SCENE, EditerProxy::editorParams({}), false));
  auto editor = openEditor(0);
  EXPECT_EQ(editor->currentPage(), 1);
  EXPECT_FALSE(editor->cardOfSlot(1));
  EXPECT_FALSE(enabled(*editor, "Button_PageUp"));
  EXPECT_FALSE(enabled(*editor, "Button_PageDown"));
  EXPECT_FALSE(retrieveSoloProxy().canSolo()) << "the battlefield is loaded as a battle";
  editor->removeFromParent();
  EXPECT_TRUE(retrieveSoloProxy().canSolo());
}

TEST_F(LayoutScenes, ATappedCardOrOneDroppedOnAUnitGoesBackToItsSlot) {
  auto editor = openEditor(3);
  floated.clear();
  DeckCell* card = editor->cardOfSlot(1);
  ASSERT_TRUE(card);
  const Vec2 slot = card->position();
  // A twelfth of the width is the middle of the first of six slots: on a table 1200 wide a slot
  // takes 200 and its middle is at 100.
  EXPECT_EQ(slot, Vec2(editor->get("Panel_Table").width() / 12, 45)) << "the first of six slots, on the hand's middle";
  input().tap(middleOf(*card));
  director().advance(0.5);
  // The one unit is the one laid out at the start; a tap without movement places nothing and gives
  // no message.
  EXPECT_EQ(layout().getMapCardNum(), 1);
  EXPECT_TRUE(floated.empty());
  EXPECT_EQ(editor->cardOfSlot(1)->position(), slot);

  MoveableUnit* placed = editor->unitView(1);
  ASSERT_TRUE(placed);
  const Vec2 from = middleOf(*editor->cardOfSlot(1));
  const TileMapData& map = *layout().map();
  // This undoes the offset used in freeDrop to find the tile whose drop point falls on the placed
  // unit. For a unit 3 wide at tile 10, 10 the half is 2 and the tile is 8, 8.
  const int half = (placed->tileSize().width + 1) / 2;
  const TilePos taken{placed->tilePos().x - half, placed->tilePos().y - half};
  const Vec2 on_it = utils::coordTileToScreen(taken, map) - Vec2{0, map.tile_size.height / 2};
  test::drag(from, editor->baseMap().toWorld(on_it) - from);
  director().advance(0.5);
  EXPECT_EQ(layout().getMapCardNum(), 1) << "the tiles are taken";
  // Exactly one message since the list was cleared at the top, so the earlier tap is covered as
  // well.
  EXPECT_THAT(floated, testing::ElementsAre(tr("BATTLE_CANNOT_PLACE")));
  EXPECT_TRUE(editor->cardOfSlot(1)->isVisible());
  EXPECT_EQ(editor->cardOfSlot(1)->position(), slot);
}

TEST_F(LayoutScenes, ATapOnAUnitChoosesItAndOneOnTheGroundLetsItGo) {
  auto editor = openEditor(2);
  MoveableUnit* unit = editor->unitView(1);
  ASSERT_TRUE(unit);
  // Makes sure the point really hits unit 1, so that a failure further down is about choosing and
  // not about aiming.
  ASSERT_EQ(editor->touchToUnit(onUnit(*unit)), 1);
  input().tap(onUnit(*unit));
  EXPECT_EQ(layout().currMoveableUnit(), 1);
  EXPECT_EQ(unit->state(), MapUnitState::IDLE_CLICK);
  input().tap(editor->baseMap().toWorld(unit->position() + Vec2{300, 200}));
  EXPECT_FALSE(layout().currMoveableUnit());
  EXPECT_EQ(unit->state(), MapUnitState::IDLE);
}

TEST_F(LayoutScenes, AChosenUnitsCancelButtonSendsItBackToTheHand) {
  auto editor = openEditor(2);
  MoveableUnit* unit = editor->unitView(1);
  ASSERT_TRUE(unit);
  input().tap(onUnit(*unit));
  // Looked up after the tap, when the unit is the chosen one.
  Node* cancel = unit->find("unit_cancel_button");
  ASSERT_TRUE(cancel);
  input().tap(cancel->worldBox().center());
  director().advance(0.1);
  EXPECT_FALSE(editor->unitView(1));
  EXPECT_EQ(layout().getMapCardNum(), 0);
  // The two cards of the hand and the one sent back, which takes the next slot, the third.
  EXPECT_EQ(layout().getHandCardNum(), 3);
  EXPECT_TRUE(editor->cardOfSlot(3)) << "its card is in the hand again";
}

TEST_F(LayoutScenes, TheBadgeCountsTheHandOnlyWhileItIsHiddenAndTheOriginKnown) {
  // The second round opens the editor without an origin. The hand hides just the same, but the
  // badge must stay away.
  for (const bool known : {true, false}) {
    auto editor = openEditor(5, known ? LayoutSceneExtras{.from_type = 1} : LayoutSceneExtras{});
    EXPECT_TRUE(editor->handShown());
    EXPECT_FALSE(editor->get("Sprite_Red").isVisible());
    editor->handCardClick();
    EXPECT_FALSE(editor->get("Sprite_HandCardFrame").isVisible());
    EXPECT_EQ(editor->get("Sprite_Red").isVisible(), known);
    if (known) {
      // The five cards in the hand; the unit on the map is not counted.
      EXPECT_EQ(editor->get<Text>("Text_NewCount").text(), "5");
    }
    editor->removeFromParent();
  }
}

TEST_F(LayoutScenes, TheScoutingViewOfAnUnrevealedPointShowsNoHolderAndRaisesTheLoot) {
  layOut(0);
  BigMapDataVO point{.id = 3, .name = "Edda", .state = 0, .cost = 6};
  // Two entries of the same item, which the view must add up: 120 + 30 = 150. No wood is given,
  // and its text must read 0 rather than stay as the layout has it.
  point.award = ItemList{BagItemVO(ITEM_ID_GOLD, 120), BagItemVO(ITEM_ID_GOLD, 30)};
  auto shown = makeView<InvesteScene>({});
  shown->startWith(battlefield({.big_map_data = point}));
  EXPECT_TRUE(shown->get("Node_PlayerInfo").isVisible());
  EXPECT_EQ(shown->get<Text>("Text_Name").text(), "Edda");
  EXPECT_EQ(shown->get<Text>("Text_PlayerGold").text(), "150");
  EXPECT_EQ(shown->get<Text>("Text_PlayerWood").text(), "0");
  // Kept as the height with the holder shown, against which the raise in the second view is
  // measured.
  const double loot_y = shown->get("Panel_Res").position().y;

  point.state = 2;
  // Without any award the gold must read 0, and the view must cope with there being none.
  point.award.reset();
  auto hidden = makeView<InvesteScene>({});
  hidden->startWith(battlefield({.big_map_data = point}));
  EXPECT_FALSE(hidden->get("Node_PlayerInfo").isVisible());
  EXPECT_DOUBLE_EQ(hidden->get("Panel_Res").position().y, loot_y + InvesteScene::LOOT_RAISE);
  EXPECT_EQ(hidden->get<Text>("Text_PlayerGold").text(), "0");
}

// The attack asks for a deck first and then for the point's price in gold, which its button shows, and sends nothing
// while either is missing.
TEST_F(LayoutScenes, TheScoutingViewsAttackWantsADeckAndThePriceInGold) {
  layOut(0);
  const BigMapDataVO point{.id = 3, .name = "Edda", .state = 0, .cost = 400};
  auto scout = makeView<InvesteScene>({});
  scout->startWith(battlefield({.big_map_data = point}));
  EXPECT_EQ(scout->get<Image>("Image_Cost").imagePath(), "art_res/common/s_common_icon_gold.png");
  EXPECT_EQ(scout->get<Text>("Text_Cost").text(), "400");
  const auto attack = [&] {
    // Cleared before each tap, so that each expectation sees only the messages of its own attempt.
    floated.clear();
    input().tap(middleOf(scout->get("Button_Attack")));
    settle();
  };
  attack();
  EXPECT_THAT(floated, testing::ElementsAre(tr("CHALLENGE_SEL_DECK_IS_EMPTY")));
  grant("deck 1 2 3");
  // One short of the price of 400, so the closest failing amount is tried. The deck granted above
  // gets the attack past its first refusal.
  grant("exactly 2 399");
  attack();
  EXPECT_THAT(floated, testing::ElementsAre(tr("BIG_MAP_COST_NOT_ENOUGH")));
}

// Both scenes keep the way home that their base gives, through the loading, though none of their buttons takes it.
TEST_F(LayoutScenes, TheWayHomeOfBothScenesGoesThroughTheLoading) {
  // Opening the editor also sets the layout, so the scouting view below needs no layOut of its
  // own.
  auto editor = openEditor(0);
  auto scout = makeView<InvesteScene>({});
  scout->startWith(battlefield({.big_map_data = BigMapDataVO{.id = 3, .name = "Edda"}}));
  // The list's type is written out because the two pointers are of different classes, from which
  // no common element type would be deduced.
  for (map::MapEditerScene* scene : std::initializer_list<map::MapEditerScene*>{editor.get(), scout.get()}) {
    opened.clear();
    scene->buttonBackClick();
    settle();
    const auto loadings = openedWith(LOADING_SCENE);
    ASSERT_EQ(loadings.size(), 1U);
    // Home is named as the view that follows the loading, so the check is on the loading's
    // arguments and not on a home scene being opened.
    EXPECT_EQ(loadings[0].next_view.new_view_path, HOME_SCENE.path);
  }
}

}  // namespace
}  // namespace tarvo
