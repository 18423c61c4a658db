// The chat window's friend page: its rows and the conversation that its input writes to.
#include <gmock/gmock.h>

#include "config/client_localize.h"
#include "engine/director.h"
#include "engine/layout/layout.h"
#include "models/chat/msg_friend_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "proto/friends.h"
#include "tests/support/models/player_fixture.h"
#include "ui/lists/list_elements.h"
#include "views/chat/friend_chat_layer.h"

namespace tarvo::chat {
namespace {

MsgFriendProxy& friends() { return retrieveMsgFriendProxy(); }

class FriendPage : public test::PlayerTest {
 protected:
  FriendPage() {
    registerListElements(layouts());
    registerFriendCells();
    director().runScene(makeNode());
    declareChat();
    grant("level 20");
    control("scripted Brannoc");
    connectChat();
  }

  std::int64_t befriend(std::string_view name) {
    control(fmt::format("as {} apply {}", name, UID));
    settle();
    friends().listFriendAndApply();
    settle();
    for (const FriendData& row : friends().listFriendAndApply().first) {
      if (row.name != name) continue;
      friends().reqHandleApply(MsgFriendProxy::AGREE, row.uid);
      settle();
      return row.uid;
    }
    ADD_FAILURE() << name << " did not apply";
    return 0;
  }
};

// With nobody to list, the page says how a friend is made; the first friend takes the words' place.
TEST_F(FriendPage, AnEmptyPageSaysHowFriendsAreMade) {
  auto& page = director().runningScene()->add<FriendChatLayer>();
  page.show();
  settle();
  const Node& empty = page.get("Text_empty");
  EXPECT_TRUE(empty.isVisible());
  EXPECT_EQ(page.get<Text>("Text_empty").text(), tr("FRIEND_LIST_EMPTY"));
  befriend("Brannoc");
  EXPECT_FALSE(empty.isVisible());
}

// The server judges a line to somebody who is no friend any more; the page does not forget whom it was writing to.
TEST_F(FriendPage, AConversationWhoseFriendWentStillWritesToThatPlayer) {
  const std::int64_t brannoc = befriend("Brannoc");
  auto& page = director().runningScene()->add<FriendChatLayer>();
  page.show();
  page.chatTo(brannoc);
  settle();
  friends().reqDelFriend(brannoc);
  settle();
  ASSERT_EQ(friends().dataFriend(brannoc), nullptr);

  std::vector<std::int64_t> written_to;
  server.on(pb::CSFriendCmd_ChatSend,
            [&written_to](auto&, const auto& request, auto&) { written_to.push_back(request.frduid()); });
  page.onSendMsg("still there?");
  settle();
  EXPECT_THAT(written_to, testing::ElementsAre(brannoc));
  EXPECT_THAT(floated, testing::Not(testing::Contains(tr("FRIEND_SEND_TARGET_ERROR"))));
}

// A private line's "Just now" grows older while its conversation stays open.
TEST_F(FriendPage, AnOpenConversationsTimesGrowOlder) {
  const std::int64_t brannoc = befriend("Brannoc");
  control(fmt::format("as Brannoc whisper {} hello there", UID));
  settle();
  auto& page = director().runningScene()->add<FriendChatLayer>();
  page.show();
  page.chatTo(brannoc);
  settle();
  const auto times = [&page] {
    std::vector<std::string> shown;
    page.forEachNode([&shown](Node& node) {
      if (const auto* text = dynamic_cast<const Text*>(&node); text && node.name() == "Text_time" && node.isVisible())
        shown.push_back(text->text());
    });
    return shown;
  };
  ASSERT_THAT(times(), testing::ElementsAre(tr("ARENA_JUST_NOW")));
  control("skip 180");
  retrieveMsgServerProxy().reqServerTime();
  settle();
  director().advance(1);
  EXPECT_THAT(times(), testing::ElementsAre(tr("ARENA_MINUTE_AGO", 3)));
}

}  // namespace
}  // namespace tarvo::chat
