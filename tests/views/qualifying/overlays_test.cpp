// The overlays of a match's scene: the emote panel's mute, which holds from one match to the next.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/widgets/button.h"
#include "models/qualifying/fight_proxy.h"
#include "models/qualifying/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/qualifying/qualifying_views.h"

namespace tarvo::qualifying {
namespace {

class Overlays : public test::PlayerTest {
 protected:
  Overlays() {
    director().runScene(makeNode());
    registerOverlays(viewRegistry());
  }

  std::shared_ptr<ViewBase> openPanel() {
    std::shared_ptr<ViewBase> panel = viewRegistry().newUIView(FACIAL_EXPRESION_LAYER.path);
    EXPECT_TRUE(panel);
    director().advance(0);
    return panel;
  }
};

TEST_F(Overlays, TheEmotePanelOfALaterMatchShowsTheMuteCarriedOver) {
  EXPECT_FALSE(openPanel()->get<Button>("btn_ban_facial").isSelected());
  retrieveFightProxy().setBanFacialExpresion(true);  // as the last match's panel left it
  EXPECT_TRUE(openPanel()->get<Button>("btn_ban_facial").isSelected());
}

}  // namespace
}  // namespace tarvo::qualifying
