// The legendary temple's screen: its count-down, and a draw that leaves every decision but the price to the server.
#include <gmock/gmock.h>

#include "base/log.h"
#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/clock/msg_server_proxy.h"
#include "models/legendary_temple/legendary_temple_proxy.h"
#include "models/legendary_temple/routes.h"
#include "proto/morvath.h"
#include "tests/support/models/player_fixture.h"
#include "ui/text_effects.h"
#include "ui/view_registry.h"

namespace tarvo::legendary_temple {
void registerViews(ViewRegistry& views);
}  // namespace tarvo::legendary_temple

namespace tarvo {
namespace {

constexpr double FRAME = 1.0 / 60;

class LTLayerTest : public test::PlayerTest {
 protected:
  LTLayerTest() {
    director().runScene(makeNode());
    featureRegistry().listBuilt("legendary_temple");
    legendary_temple::registerViews(viewRegistry());
    grant("level 20");
    grant("item 1 2000");
    grant("vip 12");
    retrieveMsgServerProxy().reqServerTime();
    settle();
  }

  void pass(double seconds) {
    for (double left = seconds; left > 0; left -= FRAME) {
      server.poll(FRAME);
      director().advance(FRAME);
    }
  }

  Node& open() {
    view_ = viewRegistry().newUIView(LT_LAYER.path);
    view_->startWith(std::any{});
    pass(0.2);
    return *view_;
  }

  std::shared_ptr<ViewBase> view_;
};

TEST_F(LTLayerTest, AnEndedEventCountsDownToZeroAndADrawIsStillAskedOfTheServer) {
  retrieveLegendaryTempleProxy().reqFetchData(false);
  settle();
  control(fmt::format("skip {}", retrieveLegendaryTempleProxy().getSysRemainTime() + 60));  // the event runs out
  retrieveMsgServerProxy().reqServerTime();
  settle();
  ASSERT_EQ(retrieveLegendaryTempleProxy().getSysRemainTime(), 0);
  int asked = 0;
  server.on(pb::CSMorvathCmd_Lottery, [&asked](auto&, const auto&, auto&) { ++asked; });

  Node& layer = open();
  Text zero;
  utils::setTextCountDown(zero, 0, {.format = tr("LEGENDARY_TEMPLE_REMAIN_DES")});
  EXPECT_EQ(layer.find<Text>("Text_remian_time")->text(), zero.text());
  const Node& draw = *layer.find("Button_Go");
  input().tap(draw.worldBox().center());
  pass(0.2);
  EXPECT_EQ(asked, 1);
}

// A drawn item's stock stands over its bar in the outlined lettering of the town's gauges: plain grey figures washed
// out on the bar's bright fill.
TEST_F(LTLayerTest, ADrawnItemsStockIsOutlinedOverItsBar) {
  const std::shared_ptr<ViewBase> result = viewRegistry().newUIView(LT_RESULT_LAYER.path);
  result->startWith(LTDrawResult{.items = {BagItemVO(ITEM_ID_GOLD, 3000)}});
  pass(2);
  const auto* stock = result->find<Text>("Text_progress");
  ASSERT_NE(stock, nullptr);
  EXPECT_THAT(stock->text(), testing::MatchesRegex("[0-9.,kM]+/[0-9.,kM]+"));
  EXPECT_GE(stock->style().outline, 2);
}

// A reply without its main reward still shows the extras it gave, and the layer closes on a tap once they are in.
TEST_F(LTLayerTest, AResultWithoutItsMainRewardShowsTheExtrasAndCloses) {
  const LogCapture log;
  const std::shared_ptr<ViewBase> result = viewRegistry().newUIView(LT_RESULT_LAYER.path);
  result->startWith(LTDrawResult{.ex_items = {BagItemVO(2, 3000)}});
  pass(0.2);
  ASSERT_TRUE(result->parent()) << "shown";
  pass(6);
  EXPECT_TRUE(result->find("Panel_items")->isVisible());
  const Node& background = *result->find("UI_Layer");
  input().tap(background.worldBox().origin() + Vec2{20, 20});
  pass(0.1);
  EXPECT_FALSE(result->parent()) << "closed";
  EXPECT_TRUE(log.contains("without its main reward"));
}

}  // namespace
}  // namespace tarvo
