#include "platform/bitmap.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "tests/support/base/temp_folder.h"

namespace tarvo {
namespace {

TEST(Pictures, OnlyTheShippedFormatsReachADecoder) {
  const test::TempFolder folder;
  Bitmap square(2, 2);
  const Path png = folder.path() / "square.png";
  ASSERT_TRUE(saveImage(square, png));
  EXPECT_TRUE(loadImage(png));

  // A whole 1x1 BMP, which a decoder of every format would take.
  const std::string bmp(
      "BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0"
      "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xff\xff\xff\0",
      58);
  for (const char* name : {"square.bmp", "disguised.png"}) {
    ASSERT_TRUE(writeFileAtomic(folder.path() / name, bmp));
    const auto loaded = loadImage(folder.path() / name);
    ASSERT_FALSE(loaded) << name;
    EXPECT_THAT(loaded.error(), testing::HasSubstr("neither a PNG nor a JPEG")) << name;
  }
}

}  // namespace
}  // namespace tarvo
