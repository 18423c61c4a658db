// The story dialogue: its taps are its own, and an empty story shows nobody and closes at the first tap.
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/button.h"
#include "models/guide/story.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_base.h"
#include "ui/view_registry.h"
#include "views/guide/guide_views.h"

namespace tarvo {
namespace {

class Story : public test::PlayerTest {
 protected:
  Story() {
    director().runScene(makeNode());
    guide::registerStory(viewRegistry());
    eventpool().registerEvent(EVENT_TOUCHED, owner_, [this](const std::string&) { ++touches_; });
  }

  std::shared_ptr<ViewBase> open(std::string content) {
    auto view = viewRegistry().newUIView(STORY_LAYER.path);
    view->startWith(StoryArgs{.story_content = std::move(content), .callback = {owner_, [this] { ++ended_; }}});
    director().advance(0.1);
    return view;
  }

  void tapBackground(ViewBase& view) {
    input().tap(view.get("Panel_bg").worldBox().center());
    director().advance(0.1);
  }

  Owner owner_;
  int touches_ = 0;
  int ended_ = 0;
};

// The map's points lie under the dialogue, whose words ask for a tap on one of them: a tap on the dialogue reached
// the point too, and the guide's step for it went by uncounted.
TEST_F(Story, ATapCompletesThenMovesOnAndIsNoGuideTouchNorATapOnWhatLiesBelow) {
  auto& below = runningScene().add<Button>();
  below.setSize(director().visibleSize());
  int taps_below = 0;
  below.onTap(owner_, [&taps_below] { ++taps_below; });
  auto view = open("\naldous:snaggle:Looters at the ford!\naldous:snaggle:Nobody guards the roads.");
  tapBackground(*view);
  tapBackground(*view);
  EXPECT_EQ(ended_, 0) << "the second line shows";
  tapBackground(*view);
  tapBackground(*view);
  EXPECT_EQ(ended_, 1);
  EXPECT_EQ(touches_, 0);
  EXPECT_EQ(taps_below, 0);
}

TEST_F(Story, AnEmptyStoryShowsNobodyAndTheFirstTapClosesIt) {
  auto view = open("");
  for (const std::string_view bubble : {"Image_DialogLeft", "Image_DialogRight", "icon_left", "icon_right"}) {
    EXPECT_FALSE(view->get(bubble).isVisible()) << bubble;
  }
  tapBackground(*view);
  EXPECT_EQ(ended_, 1);
}

}  // namespace
}  // namespace tarvo
