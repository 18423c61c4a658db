#include "platform/picture_alpha.h"

#include <gmock/gmock.h>

namespace tarvo {
namespace {

// A picture 40 by 30, opaque but for a clear block at its top left and a faint texel near its right edge; its last
// blocks are cut short by its edges.
Bitmap notched() {
  Bitmap image(40, 30, colors::WHITE);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) image.at(x, y) = colors::CLEAR;
  }
  image.at(37, 20) = colors::WHITE.withAlpha(40);
  return image;
}

TEST(PictureAlpha, WhatShowsAndWhatCoversAreFoundInWholeBlocksWithinABox) {
  const PictureAlpha alpha(notched());
  struct Case {
    TexelBox within;
    TexelBox inked;
    TexelBox opaque;
  };
  const Case cases[] = {
      // The whole: the largest opaque box is beside the notch, the faint texel's block left out.
      {{0, 0, 40, 30}, {0, 0, 40, 30}, {8, 0, 32, 30}},
      // Within the notch nothing shows; beside it, all is opaque up to the edges, cut short as they are.
      {{0, 0, 8, 8}, {}, {}},
      {{8, 0, 32, 16}, {8, 0, 32, 16}, {8, 0, 32, 16}},
      // A box that does not hold a whole block covers nothing; one that reaches past the picture is cut to it.
      {{10, 10, 17, 17}, {10, 10, 17, 17}, {}},
      {{-5, 20, 60, 40}, {0, 20, 40, 30}, {0, 24, 40, 30}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.within.left << "," << test.within.top);
    EXPECT_EQ(alpha.inked(test.within), test.inked);
    EXPECT_EQ(alpha.opaque(test.within), test.opaque);
  }
}

}  // namespace
}  // namespace tarvo
