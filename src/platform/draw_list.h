// One frame's drawing as plain data: the engine records it and a window plays it, so only the latter needs a GPU.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/bitmap.h"
#include "platform/picture_alpha.h"

namespace tarvo {

// Pixels that a window uploads when it first draws from them, and frees once the texture is gone.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  struct Rows {
    int first = 0;
    int end = 0;
  };

  // A PNG file with straight alpha, which is not read before it is drawn.
  Texture(Path file, Size size) : file_(std::move(file)), size_(size) {}
  // Coverage that draws as white of that opacity, such as text, which can be painted on later.
  explicit Texture(AlphaMap coverage)
      : size_{double(coverage.width), double(coverage.height)}, coverage_(std::move(coverage)) {}

  Size size() const { return size_; }
  // Empty for painted coverage.
  const Path& file() const { return file_; }
  const AlphaMap& coverage() const { return coverage_; }

  AlphaMap& paint(Rows rows) {
    painted_.push_back(rows);
    return coverage_;
  }
  // The rows changed by each `paint` so far, by which every window can bring its own copy up to date.
  const std::vector<Rows>& painted() const { return painted_; }

  // Where a picture is clear and where opaque, once a window has read its pixels; none for painted coverage.
  const PictureAlpha* alpha() const { return alpha_.get(); }
  void learnAlpha(const Bitmap& pixels) const {
    if (!alpha_ && !file_.empty()) alpha_ = std::make_shared<const PictureAlpha>(pixels);
  }

 private:
  Path file_;
  Size size_;
  AlphaMap coverage_;
  std::vector<Rows> painted_;
  mutable std::shared_ptr<const PictureAlpha> alpha_;  // what reading it showed, which changes nothing it draws
};

// How a vertex's texture is recoloured. The factors are in 255ths.
struct Recolor {
  Color tone = colors::CLEAR;  // alpha says how far the pixel goes towards its own brightness in this colour
  std::uint8_t flatness = 0;   // how far that brightness is replaced by full brightness
  std::uint8_t additive = 0;

  bool operator==(const Recolor&) const = default;
};

struct Vertex {
  static constexpr std::uint8_t UNTEXTURED = 255;

  float x = 0;  // in frame pixels from the bottom left
  float y = 0;
  float u = 0;
  float v = 0;
  Color color;
  Recolor recolor;
  std::uint8_t texture = UNTEXTURED;  // an index into the call's textures

  bool operator==(const Vertex&) const = default;
};

// The stencil buffer holds the number of clips that a pixel lies inside. A call touches only pixels at its depth.
enum class DrawMode {
  COLOR,
  RAISE_STENCIL,
  LOWER_STENCIL,
  FLATTEN_STENCIL,  // instead brings all deeper pixels back to its depth
};

struct DrawState {
  DrawMode mode = DrawMode::COLOR;
  int stencil_depth = 0;
  float alpha_threshold = 0;  // for the stencil modes
  Rect scissor;

  bool operator==(const DrawState&) const = default;
};

// A run of quads, each four vertices in order round its edge.
struct DrawCall {
  static constexpr size_t MAX_TEXTURES = 8;
  static constexpr size_t MAX_QUADS = 16384;  // what 16-bit indices reach

  DrawState state;
  std::vector<std::shared_ptr<const Texture>> textures;
  size_t first_vertex = 0;
  size_t quads = 0;

  bool operator==(const DrawCall&) const = default;
};

struct DrawList {
  Size frame;
  std::vector<Vertex> vertices;
  std::vector<DrawCall> calls;
};

// The upright box round a quad's corners, in frame pixels.
Rect boundsOf(std::span<const Vertex> quad);

// What a window last showed, so that only what changes is drawn again: the list, with its textures held weakly so that
// it keeps none of them alive, and how far each of them had been painted, since painting changes a texture in place.
class ShownFrame {
 public:
  static constexpr size_t MOST_AREAS = 12;

  // The parts of the frame that showing `list` changes, in frame pixels, at most `MOST_AREAS` of them: none when it
  // draws the same, the whole frame when the frame differs, and otherwise boxes round the quads that changed, as they
  // were and as they are, cut to their scissor, to what their pictures show and to what no opaque quad drawn after
  // them in the same list covers. Calls of the same kind and textures at the start and at the end of the
  // list are compared quad by quad, those between them count as changed whole; where a call gained or lost quads,
  // those gone or new, found a few quads apart, and those that moved count as changed; where a texture was painted, the
  // quads that show its rows; and every quad that reads one of `restyled`, pictures that the window has come to read
  // from another copy.
  std::vector<Rect> changedAreas(const DrawList& list,
                                 std::span<const std::shared_ptr<const Texture>> restyled = {}) const;
  void remember(const DrawList& list);
  void forget() { list_.reset(); }
  // Adds a box to the areas, joined with those whose union with it would cost less to draw than the two apart, and
  // keeps them to `MOST_AREAS`. Areas may overlap.
  static void addArea(std::vector<Rect>& areas, const Rect& box);

 private:
  struct ShownCall {
    std::vector<std::weak_ptr<const Texture>> textures;
    std::vector<size_t> paints;  // of each texture
  };
  // Pixels where a quad leaves only its own colour, by the quad's place in its list.
  struct Cover {
    size_t quad = 0;
    Rect pixels;
  };
  // A list with what its quads read and which of them cover.
  struct Side {
    const DrawList& list;
    std::function<std::shared_ptr<const Texture>(size_t call, size_t slot)> texture;
    std::function<std::span<const Cover>()> covers;
  };

  static std::vector<Cover> coversOf(const DrawList& list,
                                     const std::function<std::shared_ptr<const Texture>(size_t, size_t)>& texture);
  static void addQuad(std::vector<Rect>& areas, const Side& side, size_t call, size_t quad);
  static void addRestyled(std::vector<Rect>& areas, const Side& side,
                          std::span<const std::shared_ptr<const Texture>> restyled);

  bool sameTextures(size_t call, const DrawCall& now) const;
  void compareCall(const Side& was, const Side& is, size_t was_index, size_t is_index, std::vector<Rect>& areas) const;

  std::optional<DrawList> list_;  // without its textures
  std::vector<ShownCall> calls_;
  std::vector<Cover> covers_;  // of the list
};

}  // namespace tarvo
