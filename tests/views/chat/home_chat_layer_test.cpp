// Where the chat strip stands on the panels of the town and of the realm's map.
#include <gmock/gmock.h>

#include "engine/director.h"
#include "tests/support/models/player_fixture.h"
#include "views/chat/home_chat_layer.h"

namespace tarvo::chat {
namespace {

class HomeChatStrip : public test::PlayerTest {
 protected:
  HomeChatStrip() {
    director().runScene(makeNode());
    panel_ = makeNode();
    panel_->setSize({1200, 720});
    director().runningScene()->addChild(panel_);
  }

  HomeChatLayer& addedStrip() { return static_cast<HomeChatLayer&>(*panel_->children().back()); }

  NodePtr panel_;
};

// The town adds the strip at its panel's corner; the layout stands the strip itself clear of the ranked matches.
TEST_F(HomeChatStrip, TheTownAddsItAtThePanelsCorner) {
  addHomeChatLayer(*panel_);
  HomeChatLayer& strip = addedStrip();
  EXPECT_EQ(strip.boundingBox().origin(), (Vec2{0, 0}));
  EXPECT_EQ(strip.get("Panel_strip").worldBox().origin(), (Vec2{178, 6}));
}

// On the map the strip itself stands at the corner of its holder, with nothing beside it.
TEST_F(HomeChatStrip, TheMapStandsTheStripInItsHoldersCorner) {
  panel_->setPosition({8, 8});
  panel_->setSize({0, 0});
  addMapChatLayer(*panel_);
  EXPECT_EQ(addedStrip().get("Panel_strip").worldBox().origin(), (Vec2{8, 8}));
}

}  // namespace
}  // namespace tarvo::chat
