// The grab page: the system's envelopes in tall rows, then the players' in short ones, four to a row.
#include <gmock/gmock.h>

#include "engine/director.h"
#include "engine/widgets/table_view.h"
#include "models/activity/activity_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "proto/activity.h"
#include "tests/support/models/player_fixture.h"
#include "views/red_envelope/red_envelope_pages.h"

namespace tarvo {
namespace {

namespace pba = pb::activity;

constexpr int LUCKY = 3001;  // the kind that players give, in 10 shares

class GrabPage : public test::PlayerTest {
 protected:
  GrabPage() {
    declareChat();
    grant("level 20");
    grant("activity 18");
    retrieveActivityProxy().reqActivityOpenTime();
    retrieveMsgServerProxy().reqServerTime();
    connectChat();
    director().runScene(makeNode());
  }

  // Six live envelopes of players, of which the player took the second.
  void loadWithPlayerEnvelopes() {
    server.on(pb::CSActivityCmd_SpringFestivalFetch,
              [](devserver::Call&, const auto&, pba::SpringFestivalFetchRsp& reply) {
                for (int key = 1; key <= 6; ++key) {
                  auto& packet = *reply.add_rolepacketsinfo();
                  packet.set_packetid(LUCKY);
                  packet.set_onlykey(key);
                  packet.set_isgot(key == 2 ? 1 : 0);
                }
              });
    retrieveRedEnvelopesProxy().reqOpenLayer();
    settle();
    ASSERT_TRUE(retrieveRedEnvelopesProxy().isLoaded());
  }

  TableView& shownPage() {
    page_ = makeNode<red_envelope::GrabRedEnvelopesLayer>();
    director().runningScene()->addChild(page_);
    page_->updateLayer(true);
    TableView* table = page_->find<TableView>("Table_envelopes");
    EXPECT_NE(table, nullptr);
    return *table;
  }

  std::shared_ptr<red_envelope::GrabRedEnvelopesLayer> page_;
};

TEST_F(GrabPage, SystemRowsComeFirstThenPlayerRowsWithTheTakenOnesLast) {
  loadWithPlayerEnvelopes();
  TableView& table = shownPage();
  // The four shipped system envelopes fill one row; the six of players take a row of four and one of two.
  ASSERT_EQ(table.count(), 3);
  EXPECT_DOUBLE_EQ(table.cellBox(0).height, 302);
  EXPECT_DOUBLE_EQ(table.cellBox(1).height, 190);
  EXPECT_DOUBLE_EQ(table.cellBox(2).height, 190);

  // Untaken first, newest first: 6, 5, 4, 3 and 1, then the taken 2.
  table.scrollToCell(2);
  TableViewCell* last = table.cellAtIndex(2);
  ASSERT_NE(last, nullptr);
  Node* untaken = last->child("re_cell_name_1");
  Node* taken = last->child("re_cell_name_2");
  ASSERT_NE(untaken, nullptr);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(last->child("re_cell_name_3"), nullptr);
  EXPECT_FALSE(untaken->find("Panel_got")->isVisible());
  EXPECT_TRUE(taken->find("Panel_got")->isVisible());
}

}  // namespace
}  // namespace tarvo
