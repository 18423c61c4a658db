#include "platform/back_buffer.h"

#include <gmock/gmock.h>

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

constexpr Rect WHOLE{0, 0, 400, 300};
constexpr Rect LEFT{10, 10, 20, 20};
constexpr Rect RIGHT{300, 200, 20, 20};
constexpr Rect MIDDLE{150, 100, 20, 20};

// A swapped buffer of age N lacks what the N - 1 frames before changed; one of unknown age, or older than is
// remembered, is drawn whole, as is the first frame after its contents were lost.
TEST(BackBufferTest, ASwappedBufferIsDrawnWhereItsAgeSaysItDiffers) {
  int age = 0;
  BackBuffer buffer = BackBuffer::swapped([&age] { return age; });
  EXPECT_TRUE(buffer.keepsFrames());
  EXPECT_THAT(buffer.areasToDraw(std::vector{LEFT}, WHOLE), ElementsAre(WHOLE));  // unknown
  age = 1;
  EXPECT_THAT(buffer.areasToDraw(std::vector{RIGHT}, WHOLE), ElementsAre(RIGHT));
  age = 2;
  EXPECT_THAT(buffer.areasToDraw(std::vector{MIDDLE}, WHOLE), UnorderedElementsAre(MIDDLE, RIGHT));
  age = 3;
  EXPECT_THAT(buffer.areasToDraw({}, WHOLE), UnorderedElementsAre(MIDDLE, RIGHT));
  age = BackBuffer::OLDEST + 1;
  EXPECT_THAT(buffer.areasToDraw(std::vector{LEFT}, WHOLE), ElementsAre(WHOLE));
  EXPECT_TRUE(buffer.show(std::vector{WHOLE}));

  buffer.forget();
  age = 2;
  EXPECT_THAT(buffer.areasToDraw(std::vector{LEFT}, WHOLE), ElementsAre(WHOLE));
  EXPECT_THAT(buffer.areasToDraw(std::vector{RIGHT}, WHOLE), ElementsAre(WHOLE));  // the frame before was lost
  EXPECT_THAT(buffer.areasToDraw(std::vector{MIDDLE}, WHOLE), UnorderedElementsAre(MIDDLE, RIGHT));
}

// A buffer that is never swapped always holds the last frame: only what changed is drawn and copied to the window.
TEST(BackBufferTest, ABufferCopiedInAreasIsDrawnAndShownOnlyWhereTheFrameChanged) {
  std::vector<Rect> copied;
  BackBuffer buffer = BackBuffer::copiedInAreas([&copied](const Rect& area) { copied.push_back(area); });
  EXPECT_THAT(buffer.areasToDraw(std::vector{WHOLE}, WHOLE), ElementsAre(WHOLE));
  EXPECT_THAT(buffer.areasToDraw(std::vector{LEFT, RIGHT}, WHOLE), ElementsAre(LEFT, RIGHT));
  EXPECT_FALSE(buffer.show(std::vector{LEFT, RIGHT}));
  EXPECT_THAT(copied, ElementsAre(LEFT, RIGHT));
  buffer.forget();
  EXPECT_THAT(buffer.areasToDraw(std::vector{LEFT}, WHOLE), ElementsAre(WHOLE));

  EXPECT_FALSE(BackBuffer().keepsFrames());
  EXPECT_TRUE(BackBuffer().show(std::vector{LEFT}));
}

}  // namespace
}  // namespace tarvo
