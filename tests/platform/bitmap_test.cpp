/*
 * Checks which files loadImage lets through, by writing small pictures into a temporary folder and
 * loading them back. Files that pass are a saved PNG and a saved JPEG; those refused are a BMP and
 * JPEGs whose header was altered to state another size. The refusals are told apart by their error
 * text, so a file that fails for another reason does not pass the test.
 */
#include "platform/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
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
  // Both names get the same bytes, so the second shows that a .png ending does not get a BMP
  // through.
  for (const char* name : {"square.bmp", "disguised.png"}) {
    ASSERT_TRUE(writeFileAtomic(folder.path() / name, bmp));
    const auto loaded = loadImage(folder.path() / name);
    ASSERT_FALSE(loaded) << name;
    EXPECT_THAT(loaded.error(), testing::HasSubstr("neither a PNG nor a JPEG")) << name;
  }
}

// A JPEG's header states its size: a decoder would make room for all of it before finding the data short.
TEST(Pictures, AJpegBeyondTheLargestSizeReachesNoDecoder) {
  const test::TempFolder folder;
  const Path small = folder.path() / "small.jpg";
  // The sides differ, 2 by 3, so that a width and height read in the wrong order would be noticed.
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, 2, 3, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  ASSERT_EQ(IMG_SaveJPG(surface.get(), small.c_str(), 90), 0) << IMG_GetError();
  const auto loaded = loadImage(small);
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded->width, 2);
  EXPECT_EQ(loaded->height, 3);

  std::string stated = readFile(small).value();
  // These two bytes are the marker that starts a baseline JPEG frame. Two bytes of length and one
  // of precision follow it, so the height begins at offset 5 and the width at offset 7.
  const std::size_t frame = stated.find("\xff\xc0");
  ASSERT_NE(frame, std::string::npos);
  for (const auto& [name, side] : {std::pair("wide.jpg", 9000), std::pair("empty.jpg", 0)}) {
    // Both sides are big-endian: 9000 is 0x2328, written as 0x23 and 0x28. Four bytes replace
    // four, so the offset still holds for the second name.
    stated.replace(frame + 5, 4,
                   {static_cast<char>(side >> 8), static_cast<char>(side & 0xFF), static_cast<char>(side >> 8),
                    static_cast<char>(side & 0xFF)});
    ASSERT_TRUE(writeFileAtomic(folder.path() / name, stated));
    const auto refused = loadImage(folder.path() / name);
    ASSERT_FALSE(refused) << name;
    EXPECT_THAT(refused.error(), testing::HasSubstr("size is out of range")) << name;
  }
}

}  // namespace
}  // namespace tarvo
