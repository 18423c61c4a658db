// The layers that present a newly gained card.
#include "engine/director.h"
#include "engine/widgets/image.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/display_routes.h"
#include "models/deck/routes.h"
#include "tests/support/engine/stage.h"
#include "ui/items/item_cell.h"
#include "ui/view_registry.h"
#include "views/card/card_views.h"

namespace tarvo {
namespace {

// Shows the layers for a gained or previewed hero on a test stage and steps them frame by frame to
// watch what moves. One case follows the item's flight to the portrait, one measures how far the
// rarity and stars overlap as they land, and one compares the rarity pictures of two layers open
// together.
constexpr int HERO = 3;
constexpr int CARD_ITEM = 1054;
constexpr double FRAME = 1.0 / 60;

class NewCardLayersTest : public test::StageTest {
 protected:
  NewCardLayersTest() { card::registerNewCardLayers(viewRegistry()); }

  // Returns null both when there is no panel and when no cell is in it; the flight case takes the
  // null as the end of the flight.
  static ItemAnimationCell* flyingCell(const Node& layer) {
    const Node* panel = layer.find("Panel");
    for (const NodePtr& child : panel ? panel->children() : std::vector<NodePtr>{}) {
      if (auto* cell = dynamic_cast<ItemAnimationCell*>(child.get())) return cell;
    }
    return nullptr;
  }
};

TEST_F(NewCardLayersTest, TheGainedItemFliesOntoTheHerosPortrait) {
  const Vec2 from{20, 20};
  retrieveDeckProxy().displayNewCardLayer(HERO, {}, NewCardOrigin{.item_id = CARD_ITEM, .pos = from});
  Node* layer = scene().find(NEW_HERO_DISPLAY_LAYER.path);
  ASSERT_TRUE(layer);
  const Node& portrait = *layer->find("Sprite_hero");
  director().advance(FRAME);
  const Vec2 centre = portrait.toWorld(portrait.center());
  // The flight runs at 500 units a second but lasts no less than 0.8 seconds: 300 units would take
  // 0.6 and are held to 0.8, while 600 take 1.2.
  const double expected_seconds = std::max(distance(from, centre) / 500, 0.8);

  Vec2 last = from;
  double seconds = 0;
  // The position is noted before each step, so when the cell is gone the last one noted is from
  // the frame before it vanished. The limit of 5 seconds ends the loop if the cell never goes.
  for (; seconds < 5; seconds += FRAME) {
    const ItemAnimationCell* cell = flyingCell(*layer);
    if (!cell) break;
    // The cell's position is relative to its parent, so the parent converts it to world
    // coordinates for comparison with the portrait's centre.
    last = cell->parent()->toWorld(cell->position());
    director().advance(FRAME);
  }
  EXPECT_NEAR(seconds, expected_seconds, 3 * FRAME);
  EXPECT_LT(distance(last, centre), 40) << "it lands on the portrait, wherever the portrait's box stands";
  EXPECT_GT(distance(from, centre), 200) << "a flight long enough to tell a wrong landing";
}

TEST_F(NewCardLayersTest, TheRarityAndStarsComeInEachInItsOwnSlotWithoutCoveringTheOthers) {
  retrieveDeckProxy().displayNewCardLayer(HERO, {}, {});
  Node* layer = scene().find(NEW_HERO_DISPLAY_LAYER.path);
  ASSERT_TRUE(layer);
  const Node& first = *layer->find("Sprite_star_1");
  const double width = first.width();
  double widest_overlap = 0;
  for (double seconds = 0; seconds < 2; seconds += FRAME) {
    director().advance(FRAME);
    // Five neighbouring pairs are compared: star 0 sets the rarity against star 1, and star 4 sets
    // star 4 against star 5.
    for (int star = 0; star < 5; ++star) {  // the rarity stands left of the first
      const Node& left = *layer->find(star == 0 ? "Sprite_hero_rare" : fmt::format("Sprite_star_{}", star));
      const Node& right = *layer->find(fmt::format("Sprite_star_{}", star + 1));
      const Rect overlap = left.worldBox().intersection(right.worldBox());
      // A pair counts only while both are visible and not fully transparent, so pieces still
      // waiting to come in do not add an overlap.
      if (left.isVisible() && right.isVisible() && left.opacity() > 0 && right.opacity() > 0 && overlap.width > 0) {
        widest_overlap = std::max(widest_overlap, overlap.width);
      }
    }
  }
  EXPECT_LT(widest_overlap, width / 8) << "a landing star or the rarity lies over its neighbour";
  EXPECT_NEAR(first.scale(), 1, 1e-6) << "the stars have come in";
}

// A hero gained or previewed in its base form has no gradation yet; its rarity is still its own.
TEST_F(NewCardLayersTest, AHeroShowsTheRarityOfItsUnitRow) {
  retrieveDeckProxy().displayNewCardLayer(HERO, {}, {});
  openView(HERO_DISPLAY_LAYER, HeroDisplayArgs{.hero_id = 4});
  director().advance(FRAME);
  for (const auto& [path, rare] : {std::pair{NEW_HERO_DISPLAY_LAYER.path, "s_card_rare4.png"},
                                   std::pair{HERO_DISPLAY_LAYER.path, "s_card_rare3.png"}}) {
    const Node* layer = scene().find(path);
    ASSERT_TRUE(layer) << path;
    EXPECT_EQ(layer->find<Image>("Sprite_hero_rare")->imagePath(), rare) << path;
  }
}

}  // namespace
}  // namespace tarvo
