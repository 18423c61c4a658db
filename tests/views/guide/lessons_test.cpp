// The lessons of scripted battles: the card tip, and the skill showcase, which plays each skill as a loop of frames
// from the skill's own sheet.
#include <gmock/gmock.h>

#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "tests/support/models/player_fixture.h"
#include "ui/guide/guide_routes.h"
#include "ui/view_registry.h"
#include "views/guide/guide_views.h"

namespace tarvo {
namespace {

class Lessons : public test::PlayerTest {
 protected:
  Lessons() {
    director().runScene(makeNode());
    guide::registerLessons(viewRegistry());
  }

  std::shared_ptr<ViewBase> open(int id) {
    std::shared_ptr<ViewBase> showcase = viewRegistry().newUIView(GUIDE_SKILL_ANIM.path);
    showcase->startWith(GuideSkillArgs{id});
    return showcase;
  }

  // The frame that a node of the showcase shows now.
  static std::string frameOn(ViewBase& showcase, std::string_view node) {
    for (const NodePtr& child : showcase.get(node).children()) {
      if (const auto* frame = dynamic_cast<const Sprite*>(child.get())) return frame->picturePath();
    }
    return "";
  }
};

// The tip's bubble keeps its width and is as high as its words with their margins; the hero is the large portrait.
TEST_F(Lessons, TheCardTipIsAsHighAsItsWordsBesideTheHerosPortrait) {
  std::shared_ptr<ViewBase> tip = viewRegistry().newUIView(GUIDE_CARD_INFO_LAYER.path);
  tip->startWith(GuideCardInfoArgs{"sqzw", "A sturdy guard, who stands in front. Put him where the blows fall."});
  director().advance(0.1);
  const double words = tip->get<Text>("Text__content").textSize().height;
  EXPECT_EQ(tip->get("Image_bg").size(), Size(435, words + 36));
  EXPECT_EQ(tip->get<Image>("icon_left").imagePath(), "art_res/hero_icons/sqzw.png");
}

TEST_F(Lessons, LoopsTheFramesOfEachSkillFromItsSheetAtSixHundredthsOfASecond) {
  const struct {
    int id;
    std::string_view node;
    std::string_view first, third, after_last;
    double loop;
  } cases[] = {
      {1, "Image_name", "#huoquan_000.png", "#huoquan_002.png", "#huoquan_000.png", 59 * 0.06},
      {2, "Image_name", "#fashi_000.png", "#fashi_002.png", "#fashi_000.png", 52 * 0.06},
      {2, "Image_name_2", "#ya_000.png", "#ya_002.png", "#ya_000.png", 23 * 0.06},
      {3, "Image_name", "#lslt_00001.jpg", "#lslt_00003.jpg", "#lslt_00001.jpg", 50 * 0.06},
  };
  for (const auto& skill : cases) {
    SCOPED_TRACE(skill.node);
    const std::shared_ptr<ViewBase> showcase = open(skill.id);
    EXPECT_EQ(frameOn(*showcase, skill.node), skill.first);
    director().advance(0.125);
    EXPECT_EQ(frameOn(*showcase, skill.node), skill.third);
    director().advance(skill.loop - 0.12);
    EXPECT_EQ(frameOn(*showcase, skill.node), skill.after_last);
    EXPECT_THAT(showcase->get(skill.node).children(), testing::SizeIs(1));
    showcase->removeFromParent();
    director().advance(0.1);
  }
}

// The fire ring and chain lightning show their own words; the many-hero showcase keeps those of its layout.
TEST_F(Lessons, EachSkillShowsItsOwnWords) {
  for (const auto& [id, rbt, lslt] : {std::tuple{1, true, false}, {2, true, false}, {3, false, true}}) {
    const std::shared_ptr<ViewBase> showcase = open(id);
    EXPECT_EQ(showcase->get("Node_rbt").isVisible(), rbt) << id;
    EXPECT_EQ(showcase->get("Node_lslt").isVisible(), lslt) << id;
    showcase->removeFromParent();
    director().advance(0.1);
  }
}

TEST_F(Lessons, ForASkillWithoutFramesShowsNothing) {
  const std::shared_ptr<ViewBase> showcase = open(4);
  director().advance(0.1);
  EXPECT_FALSE(showcase->parent());
}

}  // namespace
}  // namespace tarvo
