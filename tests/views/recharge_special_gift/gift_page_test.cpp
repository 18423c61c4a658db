// The recharge gifts' page while a reminder's quiet fetch waits for its drops: the model's gifts are new then, and the
// rows that a scroll brings into view still show the gifts they were given.
#include <gmock/gmock.h>

#include "config/constants.h"
#include "engine/director.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/recharge_special_gift_proxy.h"
#include "models/bag/drop_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/task/remind_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "ui/activity_pages.h"
#include "ui/view_registry.h"

namespace tarvo {
namespace recharge_special_gift {
void registerViews(ViewRegistry& views);
}
namespace {

class GiftPage : public test::PlayerTest {
 protected:
  GiftPage() {
    retrieveRemindProxy();
    openActivities("13");
    director().runScene(makeNode());
    recharge_special_gift::registerViews(viewRegistry());
  }

  void pass(double seconds) {
    for (double left = seconds; left > 0; left -= 1.0 / 60) director().advance(1.0 / 60);
  }

  // The targets of the rows on screen, from the top.
  static std::vector<std::string> targets(ViewBase& page) {
    std::vector<std::string> shown;
    page.forEachNode([&shown](Node& node) {
      if (auto* text = dynamic_cast<Text*>(&node); text && node.name() == "text_target") shown.push_back(text->text());
    });
    return shown;
  }
};

TEST_F(GiftPage, RowsScrolledIntoViewWhileTheDropsAreLookedUpShowTheirOwnGifts) {
  ASSERT_TRUE(retrieveRechargeSpecialGiftProxy().reqFetchData(false));
  settle();
  ViewBase& page = activityPage(ACTIVITY_ID_RECHARGE_SPECIAL_GIFT)->make(runningScene());
  pass(1);
  ASSERT_FALSE(targets(page).empty());

  // A recharge reaches a gift: the reminder asks the page to fetch again, whose drops are not known any more.
  retrieveDropProxy().cleanCache();
  control("hold CSPlayerInfoCmd_GetDrop");
  grant("recharge 300");
  settle();
  TableView* table = page.find<TableView>("Panel_tab");
  if (!table) table = dynamic_cast<TableView*>(page.get("Panel_tab").children().front().get());
  ASSERT_NE(table, nullptr);
  table->scrollToEnd();
  pass(1);
  EXPECT_THAT(targets(page), testing::Contains("6480"));

  control("let CSPlayerInfoCmd_GetDrop");
  settle();
  pass(1);
  table->scrollToStart();
  pass(1);
  EXPECT_THAT(targets(page), testing::Contains("300"));
}

// The description follows its lead 2 apart, and the lead's words end in a space, so that the two never run together.
TEST_F(GiftPage, TheDescriptionStandsAWordApartFromItsLead) {
  ViewBase& page = activityPage(ACTIVITY_ID_RECHARGE_SPECIAL_GIFT)->make(runningScene());
  pass(0.1);
  const Text& lead = page.get<Text>("Label_des");
  EXPECT_TRUE(lead.text().ends_with(' ')) << lead.text();
  EXPECT_NEAR(page.get("Text_des").worldBox().x - lead.worldBox().right(), 2, 0.5);
}

}  // namespace
}  // namespace tarvo
