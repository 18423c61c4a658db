// Rows of the activity pages. The activity menu's: a name keeps to its box by a smaller font, but one long word stays
// readable. The reward tiers': a state that no tap changes is drawn as a button that cannot be pressed.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/layout/layout.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

namespace tarvo {
namespace {

TEST(ActivityMenuRow, EveryActivitysNameKeepsMostOfItsFont) {
  director().runScene(makeNode());
  for (const char* name : {"Accumulated", "Consumption", "Union ranking", "Bloody battle benefit"}) {
    const NodePtr row = loadLayout("activity/ActivityMenuCell.csb", Size{176, 95});
    director().runningScene()->addChild(row);
    auto* text = row->find<Text>("shrinkText_name_n");
    ASSERT_NE(text, nullptr);
    text->setText(name);
    director().advance(1.0 / 60);
    EXPECT_GE(text->shownFontSize(), 0.8 * text->style().size) << name << " " << text->shownFontSize();
    row->removeFromParent();
  }
}

TEST(ActivityTierRow, ATierNotYetReachedOrEndedIsNoButtonToPress) {
  director().runScene(makeNode());
  for (const char* layout :
       {"activity/CumuConsumeCell.csb", "activity/CEGiftCell.csb", "activity/TreasureFeast/TFCell.csb",
        "activity/FestivalActivity/FestivalTaskCell.csb", "activity/ForeverFight/ActivityForeverFightGiftCell.csb",
        "activity/LordCarnival/LCLoginCell.csb", "activity/LordCarnival/LCTaskCell.csb"}) {
    const NodePtr row = loadLayout(layout, Size{800, 150});
    for (const char* state : {"Button_undone", "Button_outdate"}) {
      if (auto* button = row->find<Button>(state)) {
        EXPECT_FALSE(button->isEnabled()) << layout << " " << state;
      }
    }
  }
}

}  // namespace
}  // namespace tarvo
