/*
 * Breaks a text into lines, fits them to a box and draws them as textured quads from a shared
 * glyph atlas. A change that can move line breaks runs layOut, which picks the font size, fills
 * lines_, sets the node's size and drops the mesh; a new text colour, outline or alignment only
 * drops the mesh. draw builds the mesh again when it is gone or no longer suits the scale, the
 * size or the atlas. The number label skips all this and cuts equal cells out of one picture.
 */
#include "engine/label.h"

#include <algorithm>
#include <cmath>

#include "base/runtime.h"
#include "engine/glyph_atlas.h"
#include "engine/renderer.h"

namespace tarvo {
namespace {

constexpr double SMALLEST_FONT_SIZE = 6;
constexpr double LARGEST_EM_PIXELS = 256;
constexpr double CAP_HEIGHT = 0.72;  // in ems: the span of a gradient
// In points. Keeps rounding errors in measured sizes from counting as overflow.
constexpr double SLACK = 0.01;
constexpr std::string_view ELLIPSIS = "…";

// The pixels per point at which to render text that is drawn under `transform`. A label that is not scaled gets the
// screen's own density; scaled ones share a few steps, so that a zoom does not fill the atlas.
double glyphDensity(const Affine& transform, double screen_density) {
  constexpr double STEPS_PER_DOUBLING = 3;
  const double scale = std::max(std::hypot(transform.a, transform.b), std::hypot(transform.c, transform.d));
  // Rounds up, so that glyphs are drawn smaller than rendered rather than blown up. At screen
  // density 2 and scale 3, log2(1.5) * 3 is about 1.75, hence step 2 and a density of about 3.17.
  // Taking off 0.1 keeps a scale that is a hair above a step on that step.
  const double steps = std::ceil(std::log2(scale / screen_density) * STEPS_PER_DOUBLING - 0.1);
  return screen_density * std::exp2(std::clamp(steps / STEPS_PER_DOUBLING, -2.0, 2.0));
}

// The width of the widest word, which a text that shrinks to its box must not break.
double widestWord(std::string_view text, const TextStyle& style) {
  double widest = 0;
  for (std::size_t start = 0; start < text.size();) {
    // Without a further separator the search gives npos, which min turns into the end of the text.
    // Separators in a row enclose empty words, which are skipped.
    const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
    if (end > start) widest = std::max(widest, measureText(text.substr(start, end - start), style).width);
    start = end + 1;
  }
  return widest;
}

// `color` is the top of the gradient, reached at cap height. At size 50 that is 36 above the
// baseline, so a height of 18 gives an even mix; what hangs below the baseline gets the bottom
// colour.
Color textColorAt(const TextStyle& style, double height_above_baseline) {
  if (!style.bottom_color) return style.color;
  return lerp(*style.bottom_color, style.color,
              std::clamp(height_above_baseline / (style.size * CAP_HEIGHT), 0.0, 1.0));
}

// y grows upwards in the box but downwards in the texture, so the box's lower edge takes the far
// edge of the texels.
Quad quadOf(const Rect& box, const Rect& texels, Color top, Color bottom) {
  return {{{{box.x, box.y}, {texels.x, texels.top()}, bottom},
           {{box.right(), box.y}, {texels.right(), texels.top()}, bottom},
           {{box.right(), box.top()}, {texels.right(), texels.y}, top},
           {{box.x, box.top()}, {texels.x, texels.y}, top}}};
}

}  // namespace

// The quads of a label's text at one density, in layers from the back to the front.
struct Label::Mesh {
  struct Piece {
    std::shared_ptr<Texture> texture;
    Quad quad;
  };
  // Each layer spans the whole text, so that the shadow or outline of one letter cannot cover the
  // fill of its neighbour. The values index `layers`, and draw goes through them in this order.
  enum Layer { SHADOW, OUTLINE, FILL, LAYER_COUNT };

  void addLine(const Line& line, Vec2 origin, const TextStyle& style) {
    // Puts the baseline on a whole pixel: at density 2, 10.3 becomes 10.5. The nudge in draw
    // relies on it.
    origin.y = std::round(origin.y * density) / density;
    for (Pen pen(line.text, Typeface::named(style.font), style.size); pen.next();) {
      addLetter(pen.letter(), origin + Vec2{pen.left(), 0}, style);
    }
    if (style.underline) {
      const Rect bar{origin.x, origin.y - style.size / 6, line.width, std::max(1.0, style.size / 14)};
      layers[FILL].push_back({nullptr, quadOf(bar, {}, style.color, style.color)});
    }
  }

  void addLetter(const Letter& letter, Vec2 pen, const TextStyle& style) {
    // Caps the em at LARGEST_EM_PIXELS: size 100 at density 4 is rendered at 2.56 pixels per
    // point. The box is scaled back by the same factor, so the letter keeps its size and only
    // loses sharpness.
    const double pixels = std::min(density, LARGEST_EM_PIXELS / style.size);
    const auto add = [&](Layer layer, double outline, Vec2 offset, std::optional<Color> color) {
      const GlyphAtlas::Entry glyph = service<GlyphAtlas>().get(letter, style.size * pixels, outline * pixels);
      if (!glyph.page) return;
      const Rect box = Affine::scaling(1 / pixels, 1 / pixels).bounds(glyph.box);
      // The colours come from the box before it is moved to the pen, while its y still is the
      // height above the baseline.
      layers[layer].push_back({glyph.page, quadOf(Affine::translation(pen + offset).bounds(box), glyph.texels,
                                                  color.value_or(textColorAt(style, box.top())),
                                                  color.value_or(textColorAt(style, box.y)))});
    };
    // The shadow is as wide as the outlined letter, or it would vanish behind a thick outline. An
    // offset of zero means no shadow.
    if (style.shadow_offset != Vec2{}) add(SHADOW, style.outline, style.shadow_offset, style.shadow_color);
    if (style.outline > 0) add(OUTLINE, style.outline, {}, style.outline_color);
    add(FILL, 0, {}, std::nullopt);
  }

  // buildMesh fills the first three fields by position, so their order matters. draw compares them
  // to tell whether the mesh still holds.
  double density = 0;
  Size label_size;
  int atlas_generation = 0;
  std::array<std::vector<Piece>, LAYER_COUNT> layers;
};

Label::Label(std::string text, TextStyle style) : text_(std::move(text)), style_(std::move(style)) {
  setAnchor({0.5, 0.5});
  layOut();
}

void Label::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  layOut();
}

void Label::setStyle(TextStyle style) {
  style_ = std::move(style);
  layOut();
}

void Label::setFontSize(double size) {
  style_.size = size;
  layOut();
}

void Label::setTextColor(Color color) {
  style_.color = color;
  style_.bottom_color.reset();
  mesh_.reset();
}

void Label::setOutline(double width, Color color) {
  style_.outline = width;
  style_.outline_color = color;
  mesh_.reset();
}

void Label::setBox(Size box) {
  if (std::exchange(box_, box) != box) layOut();
}

void Label::setAlignment(HAlign horizontal, VAlign vertical) {
  h_align_ = horizontal;
  v_align_ = vertical;
  // draw does not compare alignments, so the old mesh has to go here.
  mesh_.reset();
}

void Label::setOverflow(Overflow overflow) {
  if (std::exchange(overflow_, overflow) != overflow) layOut();
}

// The copy shares the mesh. That is harmless as meshes are const: a change to either label
// replaces its own pointer only.
NodePtr Label::copy() const { return std::make_shared<Label>(*this); }

void Label::layOut() {
  const TextStyle style = fittingStyle();
  shown_font_size_ = style.size;
  lines_.clear();
  for (const TextLine& line : breakLines(text_, style, overflow_ == Overflow::SHRINK_ONE_LINE ? 0 : box_.width)) {
    lines_.push_back({std::string(line.text), line.width});
  }
  if (overflow_ == Overflow::ELLIPSIS) cutToBox(style);

  // Needs at least one line, as the maximum of an empty range is undefined. Spacing counts only
  // between lines: three lines of height 20 with spacing 4 take 3 * 24 - 4 = 68.
  text_size_ = {std::ranges::max(lines_, {}, &Line::width).width,
                lineCount() * (lineHeight(style) + style.line_spacing) - style.line_spacing};
  mesh_.reset();
  setSize({box_.width > 0 ? box_.width : text_size_.width, box_.height > 0 ? box_.height : text_size_.height});
}

// Tries sizes one point apart and stops at the first that fits, or once the size is no longer
// above SMALLEST_FONT_SIZE, even if the text is still too big. A side of the box that is 0 sets no
// limit.
TextStyle Label::fittingStyle() const {
  TextStyle style = style_;
  if (overflow_ != Overflow::SHRINK && overflow_ != Overflow::SHRINK_ONE_LINE) return style;
  const auto fits = [&] {
    const bool wraps = overflow_ == Overflow::SHRINK;
    const Size needed = measureText(text_, style, wraps ? box_.width : 0);
    // A word is broken as soon as it is wider than the box, without slack.
    const bool whole_words = !wraps || box_.width <= 0 || widestWord(text_, style) <= box_.width;
    return whole_words && (box_.width <= 0 || needed.width <= box_.width + SLACK) &&
           (box_.height <= 0 || needed.height <= box_.height + SLACK);
  };
  while (style.size > SMALLEST_FONT_SIZE && !fits()) style.size -= 1;
  return style;
}

// A box without a height holds one line.
void Label::cutToBox(const TextStyle& style) {
  // Adding one spacing makes up for the last line, which has none below it. With height 50, lines
  // of 20 and spacing 4, 54.01 / 24 gives 2.25, so two lines stay.
  const double room = (box_.height + style.line_spacing + SLACK) / (lineHeight(style) + style.line_spacing);
  if (lineCount() <= std::max(1.0, room)) return;
  lines_.resize(static_cast<size_t>(std::max(1.0, room)));

  Line& last = lines_.back();
  const double width = box_.width - measureText(ELLIPSIS, style).width;
  size_t kept = 0;
  for (Pen pen(last.text, Typeface::named(style.font), style.size); pen.next();) {
    // Stops at whole letters that leave room for the ellipsis. If not even one does, the line is
    // the ellipsis alone; without a box width the whole line stays and the ellipsis is added.
    if (box_.width > 0 && pen.right() > width) break;
    kept = pen.end();
  }
  last.text = last.text.substr(0, kept).append(ELLIPSIS);
  last.width = measureText(last.text, style).width;
}

// Where a line's baseline starts.
Vec2 Label::lineOrigin(size_t index, const TextStyle& style) const {
  // Turns the enumerators 0, 1 and 2 into the shares 0, 0.5 and 1 of the free space that go before
  // the text, so their order in the enums matters.
  const auto share = [](auto alignment) { return static_cast<int>(alignment) / 2.0; };
  // Measured from the bottom up: a text of 60 centred in a height of 100 starts at 80. For a text
  // taller than the box the free space is negative, and it sticks out.
  const double top = height() - (height() - text_size_.height) * share(v_align_) -
                     static_cast<double>(index) * (lineHeight(style) + style.line_spacing);
  return {(width() - lines_[index].width) * share(h_align_), top - lineHeight(style) + baselineHeight(style)};
}

std::shared_ptr<const Label::Mesh> Label::buildMesh(double pixels_per_point) const {
  // The generation is read before any letter is fetched. Should fetching change it, draw sees the
  // difference next time and builds again.
  auto mesh = std::make_shared<Mesh>(Mesh{pixels_per_point, size(), service<GlyphAtlas>().generation()});
  TextStyle style = style_;
  style.size = shown_font_size_;
  for (size_t index = 0; index < lines_.size(); ++index) mesh->addLine(lines_[index], lineOrigin(index, style), style);
  return mesh;
}

void Label::draw(Renderer& renderer) {
  const Affine to_pixels = renderer.toPixels();
  const double reach = text_size_.height + style_.outline;  // the text may run over its box
  // A determinant of zero would send log2 in glyphDensity to infinity or leave nothing to see.
  if (text_.empty() || shown_font_size_ <= 0 || !std::isnormal(to_pixels.determinant()) ||
      !renderer.isInView({-text_size_.width, -reach, width() + 2 * text_size_.width, height() + 2 * reach})) {
    return;
  }
  const double density = glyphDensity(to_pixels, renderer.pixelsPerPoint());
  if (!mesh_ || mesh_->density != density || mesh_->label_size != size() ||
      mesh_->atlas_generation != service<GlyphAtlas>().generation()) {
    mesh_ = buildMesh(density);
  }

  // Upright text is sharp only with its baselines on whole pixels.
  const bool pixel_for_pixel = to_pixels.b == 0 && std::abs(to_pixels.d - density) < 1e-6;
  // Moves the label's origin to a whole pixel, and with it the baselines that addLine rounded. At
  // density 2 an origin at pixel 100.3 moves by -0.15 points.
  const double nudge = pixel_for_pixel ? (std::round(to_pixels.ty) - to_pixels.ty) / density : 0;
  renderer.transformed(Affine::translation({0, nudge}), [&] {
    for (const auto& layer : mesh_->layers) {
      for (const Mesh::Piece& piece : layer) renderer.drawQuad(piece.texture.get(), piece.quad);
    }
  });
}

// strip_ reads font_.picture after `font` has been moved from, so font_ must stay declared before
// strip_.
NumberLabel::NumberLabel(NumberFont font, std::string text)
    : font_(std::move(font)), strip_(pictures().get(font_.picture)) {
  setAnchor({0.5, 0.5});
  setText(std::move(text));
}

void NumberLabel::setText(std::string text) {
  text_ = std::move(text);
  const Size cell = cellSize();
  const auto count = static_cast<double>(text_.size());
  // No spacing follows the last cell: four cells of 20 with spacing -2 take 4 * 18 + 2 = 74. An
  // empty text keeps its height.
  setSize({text_.empty() ? 0 : count * (cell.width + font_.spacing) - font_.spacing, cell.height});
}

NodePtr NumberLabel::copy() const { return std::make_shared<NumberLabel>(*this); }

Size NumberLabel::cellSize() const {
  // The max avoids a division by zero for a font without characters.
  return {strip_.size.width / static_cast<double>(std::max<size_t>(font_.characters.size(), 1)), strip_.size.height};
}

void NumberLabel::draw(Renderer& renderer) {
  const Size cell = cellSize();
  double x = 0;
  // Goes byte by byte, as setText counts, so a character of several bytes takes several cells.
  for (const char character : text_) {
    if (const size_t index = font_.characters.find(character); index != std::string::npos) {
      const Rect source{static_cast<double>(index) * cell.width, 0, cell.width, cell.height};
      renderer.drawPicture(strip_.cropped(source), {x, 0, cell.width, cell.height});
    }
    x += cell.width + font_.spacing;
  }
}

}  // namespace tarvo
