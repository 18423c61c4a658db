// The activity menu's rows: a name keeps to its box by a smaller font, but one long word stays readable.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/layout/layout.h"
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

}  // namespace
}  // namespace tarvo
