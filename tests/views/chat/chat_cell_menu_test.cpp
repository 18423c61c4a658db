// The menu that a touch on another player's head opens over the chat.
#include <gmock/gmock.h>

#include "base/json.h"
#include "config/client_localize.h"
#include "engine/director.h"
#include "engine/input.h"
#include "models/chat/chat_data_vo.h"
#include "tests/support/models/player_fixture.h"
#include "views/chat/chat_menus.h"

namespace tarvo::chat {
namespace {

class ChatCellMenu : public test::PlayerTest {
 protected:
  ChatCellMenu() { director().runScene(makeNode()); }

  void tapButton(ViewBase& menu, std::string_view name) {
    const Vec2 at = menu.get(name).worldBox().center();
    input().touch(TouchPhase::BEGAN, at);
    input().touch(TouchPhase::ENDED, at);
    settle();
  }
};

// The report service judges a line that names no sender; the menu sent nothing.
TEST_F(ChatCellMenu, ALineWithoutASenderIsReportedAllTheSame) {
  std::vector<std::string> reports;
  server.onWeb("/Back/Inform/receive", [&reports](const devserver::WebRequest& request) {
    reports.push_back(request.body);
    return devserver::WebReply{.body = "[2]"};
  });
  const ChatDataVO line = ChatDataVO::create(CHAT_TYPE::WORLD, "who said this?", {});
  ChatCellMenuNode& menu = ChatCellMenuNode::create(*director().runningScene(), {300, 300}, line);
  settle();
  tapButton(menu, "Button_inform");
  ASSERT_EQ(reports.size(), 1u);
  const auto sent = parseJson(reports.front());
  ASSERT_TRUE(sent && sent->is_array() && sent->size() == 8);
  EXPECT_EQ((*sent)[2], 0);
  EXPECT_EQ((*sent)[5], "who said this?");
  EXPECT_THAT(floated, testing::Contains(tr("CHAT_INFORM_SUCCESS")));
}

}  // namespace
}  // namespace tarvo::chat
