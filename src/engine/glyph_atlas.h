// Keeps glyphs, rendered at the very size they are seen at, in textures that all text shares.
#pragma once

#include <map>
#include <tuple>

#include "engine/typeface.h"
#include "platform/draw_list.h"

namespace tarvo {

class GlyphAtlas {
 public:
  struct Entry {
    std::shared_ptr<Texture> page;  // null for a blank glyph
    Rect texels;
    Rect box;  // round the pen, in pixels, y up
  };

  Entry get(const Letter& letter, double em_pixels, double outline_pixels);
  // Starts anew, to give back the glyphs of text that is gone: what is still shown renders its glyphs again.
  void clear();
  // Changes when a page grows, or when the atlas has filled up and starts anew. Old entries still draw, but keep
  // their page alive.
  int generation() const { return generation_; }

 private:
  Entry store(const GlyphBitmap& bitmap, int stretch_x);
  void makeRoom(int width, int height);
  void grow(int least_height);

  std::map<std::tuple<const Font*, Font::Glyph, double, double>, Entry> entries_;
  std::shared_ptr<Texture> page_;
  int pages_ = 0;
  int generation_ = 0;
  // Glyphs are laid side by side on shelves, from the top down.
  int shelf_x_ = 0;
  int shelf_y_ = 0;
  int shelf_height_ = 0;
};

}  // namespace tarvo
