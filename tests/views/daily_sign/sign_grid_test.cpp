// The sign-in grid opens on the first day to claim: the first three rows at the top, the fourth and fifth part of a
// row from the end, and later days with the last rows in view.
#include <gmock/gmock.h>

#include "devserver/feature.h"
#include "engine/director.h"
#include "engine/widgets/table_view.h"
#include "frame/feature_registry.h"
#include "models/activity/daily_sign_proxy.h"
#include "models/activity/routes.h"
#include "proto/activity.h"
#include "tests/support/models/player_fixture.h"
#include "ui/items/item_cell.h"
#include "ui/view_registry.h"

namespace tarvo {
namespace daily_sign {
void registerViews(ViewRegistry& views);
}
namespace {

class SignGrid : public test::PlayerTest {
 protected:
  SignGrid() {
    director().runScene(makeNode());
    viewRegistry().addElement<ItemAnimationCell2>("ItemAnimationCell2");
    featureRegistry().listBuilt("daily_sign");
    daily_sign::registerViews(viewRegistry());
  }

  // The table's offset from the end of the grid once the sign-in opens on that day, and a row's pitch.
  std::pair<double, double> openOn(int day) {
    server.on(pb::CSActivityCmd_VIPSignFetch, [day](devserver::Call&, const auto&, auto& reply) {
      for (int signed_day = 1; signed_day < day; ++signed_day)
        reply.add_signviplv(15);  // above any day's VIP: nothing to make up
    });
    retrieveDailySignProxy().tryFetchData();
    settle();
    EXPECT_EQ(retrieveDailySignProxy().getFirstCanGetAwardIndex(), day);
    if (view_) {
      view_->close();
      director().advance(0);
    }
    view_ = viewRegistry().newUIView(DAILY_SIGN_LAYER.path);
    if (!view_) {
      ADD_FAILURE() << "the sign-in did not open";
      return {};
    }
    view_->startWith(std::any{});
    for (int frame = 0; frame < 60; ++frame) director().advance(1.0 / 60);
    Node& holder = view_->get("panel_table");
    auto* table = dynamic_cast<TableView*>(&holder);
    if (!table && !holder.children().empty()) table = dynamic_cast<TableView*>(holder.children().front().get());
    if (!table) {
      ADD_FAILURE() << "no grid";
      return {};
    }
    return {table->contentOffset().y, table->rules().cell_size.height + table->rules().gap.y};
  }

  std::shared_ptr<ViewBase> view_;
};

TEST_F(SignGrid, TheFirstDayToClaimIsBroughtIntoView) {
  const struct {
    int day;
    double rows_from_end;  // 0: the last rows show
  } cases[] = {{11, 2}, {12, 1.8}, {16, 1}, {17, 0}, {25, 0}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.day);
    const auto [offset, pitch] = openOn(each.day);
    EXPECT_NEAR(offset, -each.rows_from_end * pitch, 0.5);
  }
  const auto [top, pitch] = openOn(10);
  EXPECT_LT(top, -2 * pitch) << "ten days leave the grid at its top";
}

}  // namespace
}  // namespace tarvo
