// A stocked player's client running a scene, with one feature built and its views registered, for a test to open
// that feature's screens over it.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string_view>

#include "engine/director.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"

namespace tarvo::test {

class FeatureScreenTest : public PlayerTest {
 protected:
  FeatureScreenTest(std::string_view feature, void (&registerViews)(ViewRegistry&)) {
    director().runScene(makeNode());
    featureRegistry().listBuilt(feature);
    registerViews(viewRegistry());
  }

  // The screen made, started with `args` and half a second on; a test ends at once if it cannot be made.
  std::shared_ptr<ViewBase> openScreen(std::string_view path, std::any args = {}) {
    std::shared_ptr<ViewBase> screen = viewRegistry().newUIView(path);
    if (!screen) ADD_FAILURE() << "no view at " << path;
    if (screen) screen->startWith(std::move(args));
    director().advance(0.5);
    return screen;
  }

  // The figures of the text `name` stand in the outlined lettering of the town's gauges, as over a bar's bright fill.
  static void expectOutlinedFigures(ViewBase& screen, std::string_view name) {
    const Text& figures = screen.get<Text>(name);
    EXPECT_FALSE(figures.text().empty()) << name;
    EXPECT_GE(figures.style().outline, 2) << name;
  }
};

}  // namespace tarvo::test
