// The chat window's tabs: the last one and its unread badge keep clear of the close button beside them.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/layout/layout.h"
#include "ui/lists/list_elements.h"

namespace tarvo {
namespace {

TEST(ChatTabs, TheMailTabAndItsBadgeStandLeftOfTheCloseButton) {
  registerListElements(layouts());
  director().runScene(makeNode());
  const NodePtr layer = loadLayout("chat/ChatLayer.csb", director().visibleSize());
  const Node* close = layer->find("Button_exit");
  ASSERT_NE(close, nullptr);
  for (const char* name : {"Button_unselect4", "Sprite_red_4"}) {
    const Node* node = layer->find(name);
    ASSERT_NE(node, nullptr) << name;
    EXPECT_LT(node->worldBox().right(), close->worldBox().x) << name;
  }
}

}  // namespace
}  // namespace tarvo
