// The defence line-up editor on a window wider than the design: the lines and their controls stay together in the
// middle, where the lines kept to the left edge and the controls drifted off to the right.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/layout/layout.h"
#include "ui/lists/list_elements.h"

namespace tarvo {
namespace {

struct Margins {
  double left = 0;
  double right = 0;
};

Margins marginsAt(double width) {
  const NodePtr layer = loadLayout("map/ResAdjustScene.csb", Size{width, 720});
  const Node* line = layer->find("Panel_line1");
  const Node* done = layer->find("Button_complete");
  EXPECT_TRUE(line && done);
  if (!line || !done) return {};
  return {.left = line->worldBox().x, .right = width - done->worldBox().center().x};
}

TEST(DefenceEditorLayout, TheLinesAndTheirControlsStayTogetherInTheMiddle) {
  registerListElements(layouts());
  director().runScene(makeNode());
  const Margins design = marginsAt(1080);
  const Margins wide = marginsAt(1736);
  EXPECT_NEAR(wide.left - design.left, wide.right - design.right, 1);
  EXPECT_GT(wide.left, design.left);
}

}  // namespace
}  // namespace tarvo
