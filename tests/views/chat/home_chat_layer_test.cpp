// Where the chat strip stands on the panels of the town and of the realm's map, what it says before anybody speaks,
// and how the union's notices and the world's lines keep to a line of it.
#include <gmock/gmock.h>

#include "engine/director.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/text.h"
#include "models/chat/msg_center_proxy.h"
#include "proto/msgcenter.h"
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

  // What stands beside the strip on a narrow window's panel takes some of its width.
  void narrowTheStrip() {
    NodePtr menu = makeNode();
    menu->setSize({300, 100});
    menu->setPosition({500, 0});
    panel_->addChild(menu);
    director().advance(1.0 / 60);
  }

  static bool fits(const Text& line) {
    const Size shown = line.textSize();
    return shown.width <= line.width() && shown.height <= line.height();
  }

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

// An empty dark box told a player nothing: until a line comes it says where chat is, and the first line takes its
// place.
TEST_F(HomeChatStrip, BeforeAnybodySpeaksItSaysWhereChatIs) {
  addHomeChatLayer(*panel_);
  HomeChatLayer& strip = addedStrip();
  EXPECT_TRUE(strip.get("Text_empty").isShown());
  retrieveMsgCenterProxy().onUnionStorageRefresh();
  EXPECT_FALSE(strip.get("Text_empty").isShown());
  EXPECT_TRUE(strip.get("Sprite_union").isShown());
}

// The storage's line and a notice, cut to their width of characters, were still wider than the strip's line: one
// wrapped onto a second line below the strip's box, the other ran on over its buttons, and more so where a narrow
// window narrows the strip. They are cut shorter there.
TEST_F(HomeChatStrip, TheUnionsNoticesKeepToALineOfTheStrip) {
  addHomeChatLayer(*panel_);
  HomeChatLayer& strip = addedStrip();
  const auto& line = strip.get<Text>("Text_union");
  retrieveMsgCenterProxy().onUnionStorageRefresh();
  EXPECT_TRUE(fits(line)) << "the storage's line at " << line.textSize().width << "x" << line.textSize().height;
  retrieveMsgCenterProxy().onUnionNotice({1, 6, 2, 9001}, {"Ann", "Bo"}, {});
  EXPECT_TRUE(fits(line)) << "a notice at " << line.textSize().width << "x" << line.textSize().height;
  const double wide = line.width();

  narrowTheStrip();
  ASSERT_LT(line.width(), wide - 50);
  EXPECT_TRUE(fits(line)) << "a notice at " << line.textSize().width << "x" << line.textSize().height << " narrowed";
  EXPECT_THAT(line.richText()->text(), testing::EndsWith("..."));
}

// On a narrowed strip a long name left no room for the line itself, which read "Aldric Elderbrook: " and wrapped: the
// name gives way to the start of what was said. A short name is kept whole beside a shorter start.
TEST_F(HomeChatStrip, ANarrowedWorldLineShowsTheStartOfWhatWasSaid) {
  addHomeChatLayer(*panel_);
  HomeChatLayer& strip = addedStrip();
  const auto& line = strip.get<Text>("Text_word");
  narrowTheStrip();
  const auto say = [](std::string name, std::string text) {
    TarvoProto::msgcenter::DistributionRsp said;
    said.set_type(static_cast<int>(CHAT_TYPE::WORLD));
    said.mutable_param()->mutable_roleinfo()->set_uid(200001);
    said.mutable_param()->mutable_roleinfo()->set_name(std::move(name));
    said.mutable_param()->set_msg(std::move(text));
    retrieveMsgCenterProxy().onLineSaid(said);
  };
  say("Aldric Elderbrook", "Hello from the far side of the river");
  EXPECT_TRUE(fits(line)) << line.richText()->plainText();
  EXPECT_THAT(line.richText()->plainText(), testing::MatchesRegex("Aldric?\\.\\.\\.: Hello.*"));
  say("Bo", "Good luck to you all down there");
  EXPECT_TRUE(fits(line)) << line.richText()->plainText();
  EXPECT_THAT(line.richText()->plainText(), testing::StartsWith("Bo: Good"));
}

}  // namespace
}  // namespace tarvo::chat
