#include "platform/gpu.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstddef>
#include <map>
#include <ranges>
#include <span>

#include "base/log.h"

namespace tarvo {
namespace {

struct Attribute {
  const char* name;
  GLint components;
  GLenum type;
  size_t offset;
};

// The last one reads flatness, additive and the texture's slot, which lie side by side.
constexpr Attribute ATTRIBUTES[] = {
    {"a_place", 4, GL_FLOAT, offsetof(Vertex, x)},
    {"a_color", 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)},
    {"a_tone", 4, GL_UNSIGNED_BYTE, offsetof(Vertex, recolor) + offsetof(Recolor, tone)},
    {"a_style", 3, GL_UNSIGNED_BYTE, offsetof(Vertex, recolor) + offsetof(Recolor, flatness)},
};
static_assert(offsetof(Vertex, texture) == offsetof(Vertex, recolor) + offsetof(Recolor, flatness) + 2);

constexpr const char* VERTEX_SHADER = R"(
uniform vec2 u_frame_size;
uniform float u_first_slot;  // of the call's textures, that the program's first one is
attribute vec4 a_place, a_color, a_tone;
attribute vec3 a_style;
varying vec2 v_uv;
varying vec4 v_color, v_tone;
varying vec3 v_style;

void main() {
  gl_Position = vec4(a_place.xy / u_frame_size * 2.0 - 1.0, 0.0, 1.0);
  v_uv = a_place.zw;
  v_color = vec4(a_color.rgb * a_color.a, a_color.a);
  v_tone = a_tone;
  v_style = vec3(a_style.x, 1.0 - a_style.y, a_style.z * 255.0 - u_first_slot);
})";

// Colours are premultiplied, so an additive pixel is one that claims no alpha, and needs no blend state of its own. A
// program for quads that are not toned, and one for those that are not additive either, leave out the steps that would
// keep their colour as it is: a software rasteriser pays for each step, and each varying, at every pixel.
constexpr const char* FRAGMENT_SHADER = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_textures[TEXTURES];
uniform float u_coverage[TEXTURES];  // 1 where the texture has alpha alone, which draws white
uniform float u_alpha_threshold;
varying vec2 v_uv;
varying vec4 v_color, v_tone;
varying vec3 v_style;

void main() {
  vec4 color = vec4(1.0);
  float coverage = 0.0;
  SAMPLE
  color.rgb = mix(color.rgb, vec3(color.a), coverage);
  color *= v_color;
#if FOR_STENCIL
  if (color.a <= u_alpha_threshold) discard;
#endif
#if SHADING == 0
  gl_FragColor = color;
#elif SHADING == 1
  gl_FragColor = vec4(color.rgb, color.a * v_style.y);
#else
  float brightness = mix(dot(color.rgb, vec3(0.299, 0.587, 0.114)), color.a, v_style.x);
  gl_FragColor = vec4(mix(color.rgb, v_tone.rgb * brightness, v_tone.a), color.a * v_style.y);
#endif
})";

// ES 2 indexes samplers only by constants. The bias keeps pictures from a double-density sheet sharp: with it, the
// nearest mipmap is the full picture up to 2^1.1 texels a pixel.
std::string fragmentShader(size_t textures, bool for_stencil, Gpu::Shading shading) {
  std::string sample;
  for (size_t slot = 0; slot < textures; ++slot) {
    sample += fmt::format(
        "{0}if (v_style.z < {1}.5) {{ color = texture2D(u_textures[{1}], v_uv, -0.6); coverage = u_coverage[{1}]; }} ",
        slot > 0 ? "else " : "", slot);
  }
  return fmt::format("#define TEXTURES {}\n#define FOR_STENCIL {:d}\n#define SHADING {:d}\n#define SAMPLE {}\n{}",
                     std::max<size_t>(textures, 1), for_stencil, static_cast<int>(shading), sample, FRAGMENT_SHADER);
}

// The kept frame, copied whole to the window.
constexpr const char* BLIT_VERTEX_SHADER = R"(
attribute vec2 a_place;
varying vec2 v_uv;
void main() {
  gl_Position = vec4(a_place * 2.0 - 1.0, 0.0, 1.0);
  v_uv = a_place;
})";
constexpr const char* BLIT_FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D u_frame;
varying vec2 v_uv;
void main() { gl_FragColor = texture2D(u_frame, v_uv); })";
constexpr GLfloat BLIT_CORNERS[] = {0, 0, 1, 0, 1, 1, 0, 1};

void attachShader(GLuint program, GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    std::array<char, 1024> reason{};
    glGetShaderInfoLog(shader, reason.size(), nullptr, reason.data());
    logError("a shader does not compile: {}", reason.data());
  }
  glAttachShader(program, shader);
  glDeleteShader(shader);
}

// A texture's mipmaps are built, and take a third more memory, once it is drawn at more texels a pixel than this: a
// little before they would be read. So a double-density sheet drawn at its size keeps to one level.
constexpr double MIPMAPS_FROM = 2.1;

// The square of the most texels of its texture that a quad crosses for one pixel of the frame, along either of its
// edges: asked of every quad of every frame.
double squaredTexelsPerPixel(std::span<const Vertex, 4> quad, Size texture) {
  double most = 0;
  for (size_t corner = 0; corner < 2; ++corner) {
    const Vertex& from = quad[corner];
    const Vertex& to = quad[corner + 1];
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double du = (to.u - from.u) * texture.width, dv = (to.v - from.v) * texture.height;
    const double pixels = dx * dx + dy * dy;
    if (pixels > 0) most = std::max(most, (du * du + dv * dv) / pixels);
  }
  return most;
}

// The texels of its texture that a quad shows.
double texelArea(std::span<const Vertex, 4> quad, Size texture) {
  const double du1 = (quad[1].u - quad[0].u) * texture.width, dv1 = (quad[1].v - quad[0].v) * texture.height;
  const double du2 = (quad[2].u - quad[1].u) * texture.width, dv2 = (quad[2].v - quad[1].v) * texture.height;
  return std::abs(du1 * dv2 - dv1 * du2);
}

// The pixels of the frame that a quad covers.
double pixelArea(std::span<const Vertex, 4> quad) {
  const double dx1 = quad[1].x - quad[0].x, dy1 = quad[1].y - quad[0].y;
  const double dx2 = quad[2].x - quad[1].x, dy2 = quad[2].y - quad[1].y;
  return std::abs(dx1 * dy2 - dy1 * dx2);
}

// A software rasteriser samples every texture that a program may read for each pixel, whichever its quad reads.
constexpr std::string_view SOFTWARE_RENDERERS[] = {"llvmpipe", "softpipe", "SwiftShader"};

// A draw costs the processor about as much as sampling a texture for so many pixels more.
constexpr double PIXELS_A_RUN = 1024;

using QuadRun = Gpu::QuadRun;

// The upright box round each quad of a list, in frame pixels, by its place in the list.
std::vector<Rect> quadBounds(const DrawList& list) {
  std::vector<Rect> bounds(list.vertices.size() / 4);
  for (size_t quad = 0; quad < bounds.size(); ++quad)
    bounds[quad] = boundsOf(std::span(list.vertices).subspan(quad * 4, 4));
  return bounds;
}

bool reaches(const Rect& bounds, const Rect& area) {
  return bounds.x < area.right() && bounds.right() > area.x && bounds.y < area.top() && bounds.top() > area.y;
}

// The quads of a call from the first to the last that reaches into `area`: the others would draw nothing there.
QuadRun runWithin(std::span<const Rect> bounds, const Rect& area) {
  if (area.empty()) return {};
  size_t first = 0;
  while (first < bounds.size() && !reaches(bounds[first], area)) ++first;
  if (first == bounds.size()) return {};
  size_t end = bounds.size();
  while (!reaches(bounds[end - 1], area)) --end;
  return {first, end - first};
}

void applyState(const DrawState& state, const Rect* within) {
  const Rect box = within ? state.scissor.intersection(*within) : state.scissor;
  glScissor(GLint(box.x), GLint(box.y), GLsizei(box.width), GLsizei(box.height));
  const bool colored = state.mode == DrawMode::COLOR;
  glColorMask(colored, colored, colored, colored);
  if (colored && state.stencil_depth == 0) return glDisable(GL_STENCIL_TEST);

  static constexpr GLenum OPERATION_BY_MODE[] = {GL_KEEP, GL_INCR, GL_DECR, GL_REPLACE};
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(state.mode == DrawMode::FLATTEN_STENCIL ? GL_LESS : GL_EQUAL, state.stencil_depth, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, OPERATION_BY_MODE[static_cast<int>(state.mode)]);
}

// While it lives, drawing goes to a buffer of its own.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height) {
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
  }
  ~OffscreenTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &stencil_);
    glDeleteTextures(1, &color_);
  }
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool isComplete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }
  void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }
  // Drawing goes where it went before this target was made.
  void unbind() const { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_)); }
  GLuint color() const { return color_; }

 private:
  GLint previous_ = 0;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint stencil_ = 0;
};

}  // namespace

struct Gpu::KeptFrame {
  KeptFrame(int width, int height) : size{double(width), double(height)}, target(width, height) {
    glBindTexture(GL_TEXTURE_2D, target.color());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    target.unbind();
  }

  Size size;
  OffscreenTarget target;
};

Gpu::Gpu() {
  std::vector<GLushort> indices;
  for (size_t quad = 0; quad < DrawCall::MAX_QUADS; ++quad) {
    for (const size_t corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(quad * 4 + corner));
  }
  glGenBuffers(1, &index_buffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &vertex_buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  for (GLuint index = 0; index < std::size(ATTRIBUTES); ++index) glEnableVertexAttribArray(index);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of coverage are as long as they are wide

  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  mipmaps_any_size_ = extensions && std::string_view(extensions).find("GL_OES_texture_npot") != std::string_view::npos;
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  software_ = renderer && std::ranges::any_of(SOFTWARE_RENDERERS, [renderer](std::string_view name) {
                return std::string_view(renderer).find(name) != std::string_view::npos;
              });
}

Gpu::~Gpu() {
  letHeldGo();
  kept_.reset();
  if (blit_program_ != 0) glDeleteProgram(blit_program_);
  if (blit_buffer_ != 0) glDeleteBuffers(1, &blit_buffer_);
  for (const auto& [key, program] : programs_) glDeleteProgram(program.name);
  for (const auto& [texture, upload] : uploads_) glDeleteTextures(1, &upload.name);
  glDeleteBuffers(1, &vertex_buffer_);
  glDeleteBuffers(1, &index_buffer_);
}

std::vector<std::shared_ptr<const Texture>> Gpu::prepareTextures(const DrawList& list) {
  std::map<std::shared_ptr<const Texture>, PictureUse, std::owner_less<>> uses;
  for (const DrawCall& call : list.calls) {
    std::bitset<DrawCall::MAX_TEXTURES> watched;
    for (size_t slot = 0; slot < call.textures.size(); ++slot) watched[slot] = watches(call.textures[slot]);
    if (watched.none()) continue;
    std::array<PictureUse, DrawCall::MAX_TEXTURES> of_call{};
    for (size_t quad = 0; quad < call.quads; ++quad) {
      const auto corners = std::span(list.vertices).subspan(call.first_vertex + quad * 4).first<4>();
      const size_t slot = corners[0].texture;
      if (slot >= call.textures.size() || !watched[slot]) continue;
      const double texels = squaredTexelsPerPixel(corners, call.textures[slot]->size());
      PictureUse& use = of_call[slot];
      if (texels > MIPMAPS_FROM * MIPMAPS_FROM) {
        use.scaled_down = true;
      } else {
        use.texels_near_size += texelArea(corners, call.textures[slot]->size());
        use.pixels_near_size += pixelArea(corners);
      }
    }
    for (size_t slot = 0; slot < call.textures.size(); ++slot) {
      if (!watched[slot]) continue;
      PictureUse& use = uses[call.textures[slot]];
      use.scaled_down = use.scaled_down || of_call[slot].scaled_down;
      use.texels_near_size += of_call[slot].texels_near_size;
      use.pixels_near_size += of_call[slot].pixels_near_size;
    }
  }
  std::vector<std::shared_ptr<const Texture>> restyled;
  for (const auto& [texture, use] : uses) {
    if (settle(texture, use, list.frame)) restyled.push_back(texture);
  }
  return restyled;
}

void Gpu::draw(const DrawList& list) {
  freeUnusedTextures();
  prepareTextures(list);
  glViewport(0, 0, GLsizei(list.frame.width), GLsizei(list.frame.height));
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBufferData(GL_ARRAY_BUFFER, list.vertices.size() * sizeof(Vertex), list.vertices.data(), GL_STREAM_DRAW);
  const std::vector<Rect> bounds = quadBounds(list);
  for (const DrawCall& call : list.calls) issue(call, list, bounds);
}

// Copying the kept frame costs as much as a layer of pictures over all of it, but a frame that changes only in part
// after one drawn straight in must draw the kept frame whole: so only the second of two whole frames goes straight in.
void Gpu::present(const DrawList& list, std::span<const Rect> areas) {
  const Rect whole{0, 0, list.frame.width, list.frame.height};
  const bool all = std::ranges::any_of(areas, [&](const Rect& area) { return area.intersection(whole) == whole; });
  if (std::exchange(last_whole_, all) && all) {
    kept_behind_ = true;
    return draw(list);
  }
  drawKept(list, areas);
  if (kept_) showFrame(kept_->target.color(), {0, 0, kept_->size.width, kept_->size.height});
}

void Gpu::finish() { glFinish(); }

// A clear of nothing, before which the driver makes the buffers drawn into, as it does before any drawing.
void Gpu::makeWindowBuffer() { glClear(0); }

void Gpu::drawKept(const DrawList& list, std::span<const Rect> areas) {
  const Rect whole{0, 0, list.frame.width, list.frame.height};
  if (!kept_ || kept_->size != list.frame) {
    kept_.reset();
    auto fresh = std::make_unique<KeptFrame>(int(list.frame.width), int(list.frame.height));
    fresh->target.bind();
    const bool complete = fresh->target.isComplete();
    fresh->target.unbind();
    if (!complete) return draw(list);  // no frame to keep: all is drawn, as before
    kept_ = std::move(fresh);
    areas = std::span(&whole, 1);  // a new frame holds nothing yet
  } else if (std::exchange(kept_behind_, false)) {
    areas = std::span(&whole, 1);
  }
  if (areas.empty()) return;
  kept_->target.bind();
  drawWithin(list, areas);
  kept_->target.unbind();
}

bool Gpu::holdLastFrame(Size frame, bool in_window) {
  letHeldGo();
  if (!in_window) {
    if (!kept_ || kept_behind_ || kept_->size != frame) return false;
    held_ = {kept_->target.color(), frame, false};
    return true;
  }
  while (glGetError() != GL_NO_ERROR) {  // what earlier calls left would be taken for the copy's
  }
  held_ = {0, frame, true};
  glGenTextures(1, &held_.texture);
  glBindTexture(GL_TEXTURE_2D, held_.texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Without alpha, which a window's framebuffer may lack and a copy into a picture with alpha would then refuse.
  glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, GLsizei(frame.width), GLsizei(frame.height), 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (glGetError() == GL_NO_ERROR) return true;
  letHeldGo();
  return false;
}

void Gpu::coverWithHeld(Size frame) {
  if (held_.texture == 0) return;
  const double scale = std::max(frame.width / held_.size.width, frame.height / held_.size.height);
  const Size covering = held_.size * scale;
  const Vec2 corner = frame.center() - covering.center();
  showFrame(held_.texture,
            {std::floor(corner.x), std::floor(corner.y), std::ceil(covering.width), std::ceil(covering.height)});
  letHeldGo();
}

void Gpu::letHeldGo() {
  if (held_.owned) glDeleteTextures(1, &held_.texture);
  held_ = {};
}

void Gpu::drawWithin(const DrawList& list, std::span<const Rect> areas) {
  if (areas.empty()) return;
  const Rect whole{0, 0, list.frame.width, list.frame.height};
  freeUnusedTextures();
  prepareTextures(list);
  glViewport(0, 0, GLsizei(list.frame.width), GLsizei(list.frame.height));
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBufferData(GL_ARRAY_BUFFER, list.vertices.size() * sizeof(Vertex), list.vertices.data(), GL_STREAM_DRAW);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  const std::vector<Rect> bounds = quadBounds(list);
  for (const Rect& area : areas) {
    const Rect within = area.intersection(whole);
    glScissor(GLint(within.x), GLint(within.y), GLsizei(within.width), GLsizei(within.height));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (const DrawCall& call : list.calls) issue(call, list, bounds, &within);
  }
}

void Gpu::showFrame(unsigned texture, const Rect& place) {
  if (blit_program_ == 0) {
    blit_program_ = glCreateProgram();
    attachShader(blit_program_, GL_VERTEX_SHADER, BLIT_VERTEX_SHADER);
    attachShader(blit_program_, GL_FRAGMENT_SHADER, BLIT_FRAGMENT_SHADER);
    glBindAttribLocation(blit_program_, 0, "a_place");
    glLinkProgram(blit_program_);
    glUseProgram(blit_program_);
    glUniform1i(glGetUniformLocation(blit_program_, "u_frame"), 0);
    glGenBuffers(1, &blit_buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, blit_buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(BLIT_CORNERS), BLIT_CORNERS, GL_STATIC_DRAW);
  }
  glViewport(GLint(place.x), GLint(place.y), GLsizei(place.width), GLsizei(place.height));
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glUseProgram(blit_program_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindBuffer(GL_ARRAY_BUFFER, blit_buffer_);
  for (GLuint index = 1; index < std::size(ATTRIBUTES); ++index) glDisableVertexAttribArray(index);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  for (GLuint index = 1; index < std::size(ATTRIBUTES); ++index) glEnableVertexAttribArray(index);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glEnable(GL_BLEND);
}

void Gpu::issue(const DrawCall& call, const DrawList& list, std::span<const Rect> bounds, const Rect* within) {
  const auto of_call = bounds.subspan(call.first_vertex / 4, call.quads);
  const Rect clip = within ? call.state.scissor.intersection(*within) : call.state.scissor;
  const QuadRun run = within ? runWithin(of_call, clip) : QuadRun{0, call.quads};
  if (run.count == 0) return;
  applyState(call.state, within);
  if (!software_ || call.textures.size() < 2) return drawRun(call, list, run, {0, call.textures.size()});

  // Runs of quads that read one texture, or none, where they are seen: a quad wholly outside the clip draws nothing,
  // whichever texture it names, and so splits no run.
  std::vector<std::pair<QuadRun, QuadRun>> runs;  // of quads, and of the one texture's slot
  double pixels = 0;
  const size_t end = run.first + run.count;
  for (size_t first = run.first; first < end;) {
    std::optional<size_t> slot;
    size_t last = first;
    for (; last < end; ++last) {
      const Rect seen = of_call[last].intersection(clip);
      if (seen.empty()) continue;
      const size_t texture = list.vertices[call.first_vertex + last * 4].texture;
      if (texture != Vertex::UNTEXTURED) {
        if (slot && *slot != texture) break;
        slot = texture;
      }
      pixels += seen.width * seen.height;
    }
    runs.push_back({{first, last - first}, {slot.value_or(0), slot ? 1u : 0u}});
    first = last;
  }
  if (pixels < PIXELS_A_RUN * double(runs.size())) return drawRun(call, list, run, {0, call.textures.size()});
  for (const auto& [quads, slots] : runs) drawRun(call, list, quads, slots);
}

void Gpu::drawRun(const DrawCall& call, const DrawList& list, QuadRun run, QuadRun slots) {
  const auto vertices = std::span(list.vertices).subspan(call.first_vertex + run.first * 4, run.count * 4);
  const bool toned = std::ranges::any_of(vertices, [](const Vertex& vertex) { return vertex.recolor.tone.a != 0; });
  const bool additive =
      std::ranges::any_of(vertices, [](const Vertex& vertex) { return vertex.recolor.additive != 0; });
  const Shading shading = toned ? Shading::TONED : additive ? Shading::ADDITIVE : Shading::PLAIN;
  const Program& program = programFor(slots.count, call.state.mode != DrawMode::COLOR, shading);
  glUseProgram(program.name);
  glUniform2f(program.frame_size, float(list.frame.width), float(list.frame.height));
  glUniform1f(program.alpha_threshold, call.state.alpha_threshold);
  glUniform1f(program.first_slot, float(slots.first));
  std::array<GLfloat, DrawCall::MAX_TEXTURES> coverage{};
  for (size_t unit = 0; unit < slots.count; ++unit) coverage[unit] = call.textures[slots.first + unit]->file().empty();
  glUniform1fv(program.coverage, GLsizei(std::max<size_t>(slots.count, 1)), coverage.data());
  for (size_t unit = 0; unit < slots.count; ++unit) {
    glActiveTexture(GL_TEXTURE0 + GLenum(unit));
    bind(call.textures[slots.first + unit]);
  }
  for (GLuint index = 0; index < std::size(ATTRIBUTES); ++index) {
    const Attribute& attribute = ATTRIBUTES[index];
    glVertexAttribPointer(index, attribute.components, attribute.type, attribute.type != GL_FLOAT, sizeof(Vertex),
                          reinterpret_cast<const void*>(call.first_vertex * sizeof(Vertex) + attribute.offset));
  }
  glDrawElements(GL_TRIANGLES, GLsizei(run.count * 6), GL_UNSIGNED_SHORT,
                 reinterpret_cast<const void*>(run.first * 6 * sizeof(GLushort)));
}

namespace {

Bitmap readFrame(Size frame) {
  Bitmap image(int(frame.width), int(frame.height));
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  for (int y = 0; y < image.height / 2; ++y) {
    std::swap_ranges(&image.at(0, y), &image.at(0, y) + image.width, &image.at(0, image.height - 1 - y));
  }
  return image;
}

}  // namespace

Result<Bitmap> Gpu::drawToImage(const DrawList& list) {
  const OffscreenTarget target(int(list.frame.width), int(list.frame.height));
  if (!target.isComplete())
    return Failure{fmt::format("cannot draw to a {}x{} buffer", list.frame.width, list.frame.height)};
  draw(list);
  return readFrame(list.frame);
}

Bitmap Gpu::image(Size frame) const { return readFrame(frame); }

Bitmap Gpu::pixels(const Rect& area) const {
  Bitmap read(int(area.width), int(area.height));
  glReadPixels(GLint(area.x), GLint(area.y), read.width, read.height, GL_RGBA, GL_UNSIGNED_BYTE, read.pixels.data());
  return read;
}

Result<Bitmap> Gpu::keptImage() {
  if (!kept_) return Failure{"no frame has been kept"};
  kept_->target.bind();
  Bitmap image = readFrame(kept_->size);
  kept_->target.unbind();
  return image;
}

const Gpu::Program& Gpu::programFor(size_t textures, bool for_stencil, Shading shading) {
  Program& program = programs_[{textures, for_stencil, shading}];
  if (program.name != 0) return program;

  program.name = glCreateProgram();
  attachShader(program.name, GL_VERTEX_SHADER, VERTEX_SHADER);
  attachShader(program.name, GL_FRAGMENT_SHADER, fragmentShader(textures, for_stencil, shading).c_str());
  for (GLuint index = 0; index < std::size(ATTRIBUTES); ++index) {
    glBindAttribLocation(program.name, index, ATTRIBUTES[index].name);
  }
  glLinkProgram(program.name);
  GLint linked = 0;
  glGetProgramiv(program.name, GL_LINK_STATUS, &linked);
  if (!linked) logError("the shader for {} textures does not link", textures);

  program.frame_size = glGetUniformLocation(program.name, "u_frame_size");
  program.alpha_threshold = glGetUniformLocation(program.name, "u_alpha_threshold");
  program.coverage = glGetUniformLocation(program.name, "u_coverage");
  program.first_slot = glGetUniformLocation(program.name, "u_first_slot");
  static constexpr GLint UNITS[DrawCall::MAX_TEXTURES] = {0, 1, 2, 3, 4, 5, 6, 7};
  glUseProgram(program.name);
  glUniform1iv(glGetUniformLocation(program.name, "u_textures"), GLsizei(textures), UNITS);
  return program;
}

}  // namespace tarvo
