// What a draw or a grab won: nothing at all shows nothing, and an empty list still ends in the gained items.
#include <gmock/gmock.h>

#include "engine/director.h"
#include "models/bag/routes.h"
#include "models/red_envelope/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/red_envelope/red_envelope_pages.h"

namespace tarvo {
namespace {

class AwardLayer : public test::PlayerTest {
 protected:
  AwardLayer() {
    director().runScene(makeNode());
    red_envelope::registerAwardLayer(viewRegistry());
  }

  void open(DrawRedEnvelopesAwardArgs args) {
    view_ = viewRegistry().newUIView(DRAW_RED_ENVELOPES_AWARD_LAYER.path);
    view_->startWith(std::any{std::move(args)});
    for (int frame = 0; frame < 10 * 60; ++frame) director().advance(1.0 / 60);
  }

  std::shared_ptr<ViewBase> view_;
};

TEST_F(AwardLayer, WithoutItemsNothingShows) {
  open({});
  EXPECT_EQ(view_->parent(), nullptr);
  EXPECT_THAT(openedWith(GAIN_ITEM_LAYER), testing::IsEmpty());
}

TEST_F(AwardLayer, AnEmptyListRevealsAndShowsTheGainedItems) {
  open({.items = ItemList{}});
  ASSERT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1u);
  EXPECT_THAT(openedWith(GAIN_ITEM_LAYER).front().items, testing::IsEmpty());
}

}  // namespace
}  // namespace tarvo
