// The lines of world and union chat, and the mails of the mail tab, as their cells show them.
#include <gmock/gmock.h>

#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "engine/director.h"
#include "engine/layout/layout.h"
#include "engine/markup_parser.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/text.h"
#include "models/bag/bag_item.h"
#include "models/clock/msg_server_proxy.h"
#include "models/mail/system_msg_data.h"
#include "tests/support/models/player_fixture.h"
#include "ui/lists/list_elements.h"
#include "views/chat/chat_cells.h"
#include "views/mail/system_msg_cell.h"

namespace tarvo::chat {
namespace {

Color linkColour(const std::string& markup) {
  for (const RichElement& element : parseMarkup(markup, {}))
    if (!element.link.empty()) return element.style.color;
  ADD_FAILURE() << markup << " holds no link";
  return {};
}

// The duel's link reads in the colour of the union chat's other links, on the same dark bubble.
TEST(ChatCells, AUnionDuelsLinkWearsTheChatsLinkColour) {
  EXPECT_EQ(linkColour(tr("SOLO_INVATE_LM", 7)), linkColour(tr("CHATMSG_UNION_STORAGE_REFRESH_RICH", "x")));
}

class UnionNotice : public test::PlayerTest {
 protected:
  UnionNotice() {
    registerListElements(layouts());
    registerChatCells();
    director().runScene(makeNode());
  }
};

// A union notice tells how long ago it came, and "Just now" grows older while the chat window shows it.
TEST_F(UnionNotice, ItsTimeGrowsOlderWhileItShows) {
  ChatDataVO notice{.msg_type = CHAT_TYPE::UNION_NOTICE, .msg = "Brannoc joined the union."};
  notice.msg_time = serverNow();
  const std::shared_ptr<ChatBaseCell> cell = ChatBaseCell::makeMsgCell(notice, nullptr, CHANNEL_TYPE::UNION);
  ASSERT_NE(cell, nullptr);
  director().runningScene()->addChild(cell);
  const Text& time = cell->get<Text>("Text_time");
  EXPECT_EQ(time.text(), tr("ARENA_JUST_NOW"));
  control("skip 180");
  retrieveMsgServerProxy().reqServerTime();
  settle();
  director().advance(1);
  EXPECT_EQ(time.text(), tr("ARENA_MINUTE_AGO", 3));
}

// A mail of items alone is as narrow as its items; its claim line stays inside the bubble all the same.
using MailCell = UnionNotice;

TEST_F(MailCell, AMailOfOneItemHoldsItsClaimLine) {
  const SystemMsgData mail{.flag_award = static_cast<int>(MailAward::CLAIMABLE),
                           .award_list = {utils::makeItemData(ITEM_ID_GOLD, 300)},
                           .sender = "Royal Post"};
  auto cell = makeView<mail::SystemMsgCell>({});
  cell->setData(mail);
  director().runningScene()->addChild(cell);
  const Rect bubble = cell->get("Image_textbg").worldBox();
  const Rect claim = cell->get<Text>("Text_award").richText()->worldBox();
  EXPECT_GE(claim.x, bubble.x);
  EXPECT_LE(claim.right(), bubble.right());
}

// The sender and date stand over the bubble, not on its edge.
TEST_F(MailCell, ItsHeaderStandsClearOfItsBubble) {
  const SystemMsgData mail{.sender = "Royal Post", .msg = "Welcome to the realm."};
  auto cell = makeView<mail::SystemMsgCell>({});
  cell->setData(mail);
  director().runningScene()->addChild(cell);
  const Rect bubble = cell->get("Image_textbg").worldBox();
  const Rect header = cell->get<Text>("Text_name").worldBox();
  EXPECT_GT(header.y, bubble.top());
}

}  // namespace
}  // namespace tarvo::chat
