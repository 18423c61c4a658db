// A dialog's lettered title stands within the dialog's frame, where a ribbon's title stands across its top.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/layout/layout.h"

namespace tarvo {
namespace {

TEST(DialogTitles, ALetteredTitleStandsWithinItsFrame) {
  director().runScene(makeNode());
  for (const char* path : {"material_copies/CopiesDifficultyLayer.csb", "rune_copies/RuneCopiesDifferentLayer.csb",
                           "treasure/TreasureResolveLayer.csb"}) {
    const NodePtr dialog = loadLayout(path, director().visibleSize());
    const Node* frame = dialog->find("Panel");
    const Node* title = dialog->find("Sprite_title");
    ASSERT_TRUE(frame && title) << path;
    const Rect box = frame->worldBox();
    const Rect lettering = title->worldBox();
    EXPECT_EQ(box.intersection(lettering), lettering) << path;
  }
}

}  // namespace
}  // namespace tarvo
