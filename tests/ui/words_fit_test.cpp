// Words that stand in a frame, a button or a cell keep clear of its edges, and a long name stays large enough to read.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/layout/layout.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

namespace tarvo {
namespace {

class WordsFitTest : public testing::Test {
 protected:
  WordsFitTest() { director().runScene(makeNode()); }

  static NodePtr load(std::string_view path) { return loadLayout(path, director().visibleSize()); }
};

// A ribbon's title stands across a dialog's top edge; a lettered one stands within the frame.
TEST_F(WordsFitTest, ALetteredTitleStandsWithinItsFrame) {
  for (const char* path : {"material_copies/CopiesDifficultyLayer.csb", "rune_copies/RuneCopiesDifferentLayer.csb",
                           "treasure/TreasureResolveLayer.csb"}) {
    const NodePtr dialog = load(path);
    const Node* frame = dialog->find("Panel");
    const Node* title = dialog->find("Sprite_title");
    ASSERT_TRUE(frame && title) << path;
    const Rect box = frame->worldBox();
    const Rect lettering = title->worldBox();
    EXPECT_EQ(box.intersection(lettering), lettering) << path;
  }
}

// Words keep a margin from each end of a button's face and of a shop cell's card, which their rounded corners and
// frames take; "Change deck" at the buttons' large size ran from end to end.
TEST_F(WordsFitTest, WordsKeepClearOfTheEndsOfTheirButtonOrCard) {
  struct Case {
    const char* layout;
    const char* holder;
    const char* words;  // empty: the holder is a button, and its title is meant
    const char* text;
    double margin;
  };
  for (const Case& each : {Case{"fight/InvesteLayer.csb", "Button_Sel", "", "Change deck", 26},
                           Case{"map/ResLandInfo.csb", "Button_DeckSelect", "", "Change deck", 26},
                           Case{"shop/ShopCell.csb", "Panel_cell", "shrinkText_name", "Experience Scroll", 16},
                           Case{"shop/ShopCell.csb", "Panel_cell", "shrinkText_name", "Astrology Ticket", 16}}) {
    const NodePtr layout = load(each.layout);
    Node* holder = layout->find(each.holder);
    ASSERT_NE(holder, nullptr) << each.layout;
    Text* words = *each.words ? holder->find<Text>(each.words) : &dynamic_cast<Button&>(*holder).title();
    ASSERT_NE(words, nullptr) << each.layout;
    words->setText(each.text);
    director().advance(0);
    EXPECT_LE(words->textSize().width, holder->width() - 2 * each.margin) << each.layout << ": " << each.text;
  }
}

// The pub's featured heroes: a long name keeps to one line under the figure, which stands at Node_display, and shrinks
// no further than a size that reads in the smallest window ("Doctor Fennimore" took a second line across his legs).
TEST_F(WordsFitTest, AFeaturedHerosLongNameStandsUnderTheFigureLargeEnoughToRead) {
  for (int quality = 1; quality <= 4; ++quality) {
    const NodePtr cell = load(fmt::format("pub/PubItem{}Cell.csb", quality));
    Text* name = cell->find<Text>("Text_name");
    const Node* figure = cell->find("Node_display");
    ASSERT_TRUE(name && figure);
    name->setText("Doctor Fennimore");
    director().advance(0);
    EXPECT_GE(name->shownFontSize(), 17) << quality;
    const Rect box = cell->worldBox();
    const Rect words = name->worldBox();
    EXPECT_EQ(box.intersection(words), words) << quality;
    EXPECT_LE(words.y + (words.height + name->textSize().height) / 2, figure->toWorld({0, 0}).y) << quality;
  }
}

// A shop cell's long name takes a second line rather than shrinking out of reading in a short window, whose scale
// draws the cell at about three quarters ("Hedgerow Bow Drawing" stood 9 pixels high at 1350x560), and keeps above
// the item.
TEST_F(WordsFitTest, AShopCellsLongNameWrapsAndStaysAboveTheItem) {
  for (const char* each : {"Hedgerow Bow Drawing", "Drowned Man's Sabre Drawing", "Looking-Glass Blade Drawing"}) {
    const NodePtr layout = load("shop/ShopCell.csb");
    Text* name = layout->find<Text>("shrinkText_name");
    const Node* item = layout->find("Node_item");
    ASSERT_TRUE(name && item);
    name->setText(each);
    director().advance(0);
    EXPECT_GE(name->shownFontSize(), 16) << each;
    const Rect words = name->worldBox();
    EXPECT_GE(words.y + (words.height - name->textSize().height) / 2, item->toWorld({0, 0}).y + 42) << each;
  }
}

// A treasure's level stands in its cell under the tile, with room on either side: the rows of the grid stand
// cell to cell, and "Lv.0" touched both its own tile and the tile of the row under it.
TEST_F(WordsFitTest, ATreasuresLevelStandsClearOfItsTileAndTheRowBelow) {
  const NodePtr cell = load("treasure/TreasureInfoCell.csb");
  Text* level = cell->find<Text>("Text_lv");
  const Node* tile = cell->find("Sprite_treasure_t_bg");
  ASSERT_TRUE(level && tile);
  level->setText("Lv.10");
  director().advance(0);
  const Rect box = cell->worldBox();
  const Rect words = level->worldBox();
  EXPECT_GE(tile->worldBox().y - words.top(), 5);
  EXPECT_GE(words.y - box.y + box.top() - tile->worldBox().top(), 5);
}

}  // namespace
}  // namespace tarvo
