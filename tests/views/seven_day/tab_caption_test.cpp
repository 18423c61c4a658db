// The seven-day screen's tabs: a caption stands in the middle of its tab, however short the day's title is.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/layout/layout.h"
#include "engine/widgets/text.h"

namespace tarvo {
namespace {

TEST(SevenDayTabs, EachCaptionIsCentredOnItsTabInEitherLook) {
  director().runScene(makeNode());
  const NodePtr layer = loadLayout("sevenday/SevenDayLayer.csb", director().visibleSize());
  for (int tab = 1; tab <= 4; ++tab) {
    for (const std::string& name : {fmt::format("shrinkText_uns_{}", tab), fmt::format("shrinkText_s_light{}", tab)}) {
      const auto* caption = layer->find<Text>(name);
      ASSERT_NE(caption, nullptr) << name;
      EXPECT_EQ(caption->horizontalAlignment(), HAlign::CENTER) << name;
    }
  }
}

}  // namespace
}  // namespace tarvo
