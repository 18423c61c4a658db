// Plays draw lists with OpenGL ES 2. Every call, and its destruction, needs its window's context to be current.
#pragma once

#include <bitset>
#include <map>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

#include "base/result.h"
#include "platform/draw_list.h"

namespace tarvo {

class Gpu {
 public:
  // Quads of a call, or slots of its textures.
  struct QuadRun {
    size_t first = 0;
    size_t count = 0;
  };

  // What a run's program does to the colours that it reads: nothing, what additive blending asks, or toning too.
  enum class Shading : std::uint8_t { PLAIN, ADDITIVE, TONED };

  Gpu();
  ~Gpu();
  Gpu(const Gpu&) = delete;
  Gpu& operator=(const Gpu&) = delete;

  // Whether it rasterises on the processor.
  bool isSoftware() const { return software_; }

  // Brings each picture to the copy that the list asks of it before anything of the list is drawn, so that every quad
  // of a frame reads the same copy of a picture: with mipmaps once it is drawn so far scaled down that they are read;
  // on a software rasteriser at four bits a channel while it is drawn only so, and in full colour from the first frame
  // that also draws it at about its size. Answers the pictures that frames were drawn from before and that now look
  // otherwise wherever they are drawn. The drawing calls below do it too; a window that draws only what changed asks
  // first.
  std::vector<std::shared_ptr<const Texture>> prepareTextures(const DrawList& list);
  void draw(const DrawList& list);
  // Draws the list only within `areas` of what the framebuffer in use holds: what lies outside them stays.
  void drawWithin(const DrawList& list, std::span<const Rect> areas);
  // The same into a frame that it keeps from call to call.
  void drawKept(const DrawList& list, std::span<const Rect> areas);
  // The same, and then that whole frame into the window; where an area is the whole frame, as it was the last time,
  // the list is drawn straight into the window instead, and the kept frame is drawn whole when next it is needed.
  void present(const DrawList& list, std::span<const Rect> areas);
  // Holds the last frame shown, of that size, to lay it onto the window at a new size: from the window's framebuffer
  // where that holds it, or else from the kept frame where it was drawn through that; answers whether it could.
  bool holdLastFrame(Size frame, bool in_window);
  // Draws the held frame into the window, scaled alike both ways about the middle until it covers all of `frame`,
  // and lets it go.
  void coverWithHeld(Size frame);
  // Waits until all is drawn. Where nothing is shown nothing swaps, and a software driver would queue frame on frame.
  void finish();
  // Has the driver make the window's buffer at the window's size now, as it does at its first drawing after a swap.
  void makeWindowBuffer();
  Result<Bitmap> drawToImage(const DrawList& list);
  // What `drawKept` has made of the frame, top row first.
  Result<Bitmap> keptImage();
  // What the framebuffer in use holds, top row first.
  Bitmap image(Size frame) const;
  // What it holds within the area, in pixels from the bottom left, bottom row first.
  Bitmap pixels(const Rect& area) const;
  // The memory of the textures it holds as a driver keeps them: four bytes a pixel of a picture, one of coverage, and
  // a third more for mipmaps.
  size_t textureBytes() const;

 private:
  struct Program {
    unsigned name = 0;
    int frame_size = -1;
    int alpha_threshold = -1;
    int coverage = -1;
    int first_slot = -1;
  };
  struct Upload {
    unsigned name = 0;
    size_t paints = 0;  // how many of the texture's paints it has
    bool mipmapped = false;
    bool four_bits = false;
    bool keeps_colour = false;  // much of it drawn near its size while it had mipmaps
    size_t bytes = 0;           // of its first level
  };
  // How a frame draws a picture.
  struct PictureUse {
    bool scaled_down = false;     // somewhere so far that mipmaps are read
    double texels_near_size = 0;  // of the quads that draw it nearer its size
    double pixels_near_size = 0;  // that they cover
  };

  struct KeptFrame;

  // On a software rasteriser a call of several textures is drawn as runs of quads that read one texture each, where
  // the runs are large enough to pay for their draws. `bounds` has the box round each quad of the list.
  void issue(const DrawCall& call, const DrawList& list, std::span<const Rect> bounds, const Rect* within = nullptr);
  void drawRun(const DrawCall& call, const DrawList& list, QuadRun run, QuadRun slots);
  // A frame's picture and its size.
  struct HeldFrame {
    unsigned texture = 0;
    Size size;
    bool owned = false;  // made for it, where it is not the kept frame's
  };

  // Into the viewport `place` of the framebuffer in use, which may reach past its edges.
  void showFrame(unsigned texture, const Rect& place);
  void letHeldGo();
  const Program& programFor(size_t textures, bool for_stencil, Shading shading);
  void bind(const std::shared_ptr<const Texture>& texture);
  // Whether a frame's use of the texture may change its copy.
  bool watches(const std::shared_ptr<const Texture>& texture) const;
  // Brings the texture's upload to the copy that the use asks, as `prepareTextures` says; true when an upload that
  // frames were drawn from changed.
  bool settle(const std::shared_ptr<const Texture>& texture, PictureUse use, Size frame);
  size_t upload(const Texture& texture, bool mipmapped, bool four_bits) const;  // gives the bytes uploaded
  void freeUnusedTextures();

  std::map<std::tuple<size_t, bool, Shading>, Program> programs_;  // by textures, stencil and shading
  std::unique_ptr<KeptFrame> kept_;
  bool kept_behind_ = false;  // the window was drawn without it
  HeldFrame held_;
  bool last_whole_ = false;  // the last frame presented changed all over
  unsigned blit_program_ = 0;
  unsigned blit_buffer_ = 0;
  std::map<std::weak_ptr<const Texture>, Upload, std::owner_less<>> uploads_;
  unsigned vertex_buffer_ = 0;
  unsigned index_buffer_ = 0;
  bool mipmaps_any_size_ = false;
  bool software_ = false;
};

}  // namespace tarvo
