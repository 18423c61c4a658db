/*
 * Finds out from the driver how much of an earlier frame the window's back buffer still holds, and
 * works out from that which areas a new frame must draw. The GLX binding is asked first and EGL
 * only if no GLX context is current; either yields a way to ask the buffer's age or, for GLX, to
 * copy areas to the window. For each frame, `areasToDraw` comes first and records the change, then
 * `show` copies the areas or leaves the swap to the caller. The record of recent changes is what
 * makes an age usable.
 */
#include "platform/back_buffer.h"

#include <EGL/egl.h>
#include <dlfcn.h>

#include <cmath>
#include <string_view>

#include "base/log.h"
#include "platform/draw_list.h"

namespace tarvo {
namespace {

// The entry points are those of the library that the window's context came from, which is loaded already.
template <typename Function>
Function* entry(void* library, const char* name) {
  // A missing library gives null like a missing function, so callers can look everything up and
  // test once.
  return library ? reinterpret_cast<Function*>(dlsym(library, name)) : nullptr;
}

void* loadedLibrary(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    // `RTLD_NOLOAD` only finds a library already in the process; loading another here could not
    // give the window's own context.
    if (void* library = dlopen(name, RTLD_LAZY | RTLD_NOLOAD)) return library;
  }
  return nullptr;
}

// Compares whole names between spaces, as a plain search would also find a name that is only the
// beginning of a longer one.
bool namesExtension(const char* extensions, std::string_view name) {
  if (!extensions) return false;
  for (std::string_view rest = extensions; !rest.empty();) {
    const size_t end = std::min(rest.find(' '), rest.size());
    if (rest.substr(0, end) == name) return true;
    // The last name has no space after it, so `end + 1` would pass the end of the text.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return false;
}

// The X window system's GL binding, as far as it is used here.
namespace glx {
using Display = void;
using Context = void*;
using Drawable = unsigned long;
constexpr int SCREEN = 0x800C;
constexpr int BACK_BUFFER_AGE = 0x20F4;

using GetCurrentContext = Context();
using GetCurrentDisplay = Display*();
using GetCurrentDrawable = Drawable();
using QueryContext = int(Display*, Context, int, int*);
using QueryExtensionsString = const char*(Display*, int);
using QueryDrawable = void(Display*, Drawable, int, unsigned*);
using GetProcAddress = void*(const unsigned char*);
using CopySubBuffer = void(Display*, Drawable, int, int, int, int);
}  // namespace glx

std::optional<BackBuffer> ofGlx() {
  void* library = loadedLibrary({"libGLX.so.0", "libGL.so.1"});
  auto* current = entry<glx::GetCurrentContext>(library, "glXGetCurrentContext");
  auto* display_of = entry<glx::GetCurrentDisplay>(library, "glXGetCurrentDisplay");
  auto* drawable_of = entry<glx::GetCurrentDrawable>(library, "glXGetCurrentDrawable");
  auto* query_context = entry<glx::QueryContext>(library, "glXQueryContext");
  auto* extensions_of = entry<glx::QueryExtensionsString>(library, "glXQueryExtensionsString");
  auto* query = entry<glx::QueryDrawable>(library, "glXQueryDrawable");
  auto* proc = entry<glx::GetProcAddress>(library, "glXGetProcAddressARB");
  // Nothing means that GLX is not in use here, and EGL is asked next. The empty `BackBuffer`
  // returned further down means that GLX is in use but keeps no frames, which ends the search.
  if (!current || !display_of || !drawable_of || !query_context || !extensions_of || !query || !proc || !current()) {
    return std::nullopt;
  }
  glx::Display* display = display_of();
  const glx::Drawable drawable = drawable_of();
  int screen = 0;
  // The extensions are listed by screen, so the context's own screen is asked for first.
  query_context(display, current(), glx::SCREEN, &screen);
  const char* extensions = extensions_of(display, screen);
  if (namesExtension(extensions, "GLX_EXT_buffer_age")) {
    // The age can change from frame to frame, so the query is kept rather than its answer. It
    // holds the display and drawable current now, and is of use only as long as they exist.
    return BackBuffer::swapped([query, display, drawable] {
      unsigned age = 0;
      query(display, drawable, glx::BACK_BUFFER_AGE, &age);
      return int(age);
    });
  }
  if (!namesExtension(extensions, "GLX_MESA_copy_sub_buffer")) return BackBuffer();
  auto* copy =
      reinterpret_cast<glx::CopySubBuffer*>(proc(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
  if (!copy) return BackBuffer();
  return BackBuffer::copiedInAreas([copy, display, drawable](const Rect& area) {
    // Rounded outwards so that no partly covered pixel is left out: from 10.4 to 20.2 the copy
    // starts at 10 and is 11 wide, up to 21.
    const int x = int(std::floor(area.x)), y = int(std::floor(area.y));
    copy(display, drawable, x, y, int(std::ceil(area.right())) - x, int(std::ceil(area.top())) - y);
  });
}

constexpr EGLint EGL_BUFFER_AGE = 0x313D;

std::optional<BackBuffer> ofEgl() {
  void* library = loadedLibrary({"libEGL.so.1", "libEGL.so"});
  auto* current = entry<EGLContext()>(library, "eglGetCurrentContext");
  auto* display_of = entry<EGLDisplay()>(library, "eglGetCurrentDisplay");
  auto* surface_of = entry<EGLSurface(EGLint)>(library, "eglGetCurrentSurface");
  auto* extensions_of = entry<const char*(EGLDisplay, EGLint)>(library, "eglQueryString");
  auto* query = entry<EGLBoolean(EGLDisplay, EGLSurface, EGLint, EGLint*)>(library, "eglQuerySurface");
  if (!current || !display_of || !surface_of || !extensions_of || !query || current() == EGL_NO_CONTEXT) {
    return std::nullopt;
  }
  EGLDisplay display = display_of();
  EGLSurface surface = surface_of(EGL_DRAW);
  if (surface == EGL_NO_SURFACE) return BackBuffer();
  // Only a pbuffer, such as an unseen window's, answers whether it was made as large as it could be: it is never
  // swapped, and holds the frame as a single buffer does.
  EGLint render_buffer = 0, behaviour = 0, largest = -1;
  query(display, surface, EGL_RENDER_BUFFER, &render_buffer);
  query(display, surface, EGL_SWAP_BEHAVIOR, &behaviour);
  query(display, surface, EGL_LARGEST_PBUFFER, &largest);
  // In each of these cases the buffer still holds the last frame when the next is drawn, hence the
  // fixed age of 1.
  if (render_buffer == EGL_SINGLE_BUFFER || behaviour == EGL_BUFFER_PRESERVED || largest != -1) {
    return BackBuffer::swapped([] { return 1; });
  }
  if (!namesExtension(extensions_of(display, EGL_EXTENSIONS), "EGL_EXT_buffer_age")) return BackBuffer();
  return BackBuffer::swapped([query, display, surface] {
    EGLint age = 0;
    // A failed query counts as an unknown age, and the frame is drawn whole.
    return query(display, surface, EGL_BUFFER_AGE, &age) ? int(age) : 0;
  });
}

}  // namespace

BackBuffer BackBuffer::swapped(AgeQuery age) {
  BackBuffer buffer;
  buffer.age_ = std::move(age);
  return buffer;
}

BackBuffer BackBuffer::copiedInAreas(AreaCopy copy) {
  BackBuffer buffer;
  buffer.copy_ = std::move(copy);
  return buffer;
}

BackBuffer BackBuffer::ofCurrentContext(bool software) {
  if (!software) return {};
  std::optional<BackBuffer> found = ofGlx();
  if (!found) found = ofEgl();
  // A driver that cannot keep frames ends up the same as no driver found: the default buffer,
  // drawn whole.
  if (!found || !found->keepsFrames()) return {};
  logInfo("the window's back buffer {}", found->copiesAreas() ? "shows what changed" : "keeps its frames");
  return std::move(*found);
}

std::vector<Rect> BackBuffer::areasToDraw(std::span<const Rect> changed, const Rect& whole) {
  // A buffer copied in areas is never swapped, so it is always one frame old.
  const int age = copy_ ? 1 : age_ ? age_() : 0;
  std::vector<Rect> areas(changed.begin(), changed.end());
  // The buffer holds a frame drawn since it was last lost only where so many have been drawn since.
  if (age < 1 || age > OLDEST || size_t(age) > recent_.size()) {
    areas = {whole};
  } else {
    // A buffer of age 3 missed two frames, so `recent_[0]` and `recent_[1]` are added; at age 1
    // nothing was missed.
    for (size_t missed = 0; missed + 1 < size_t(age); ++missed) {
      for (const Rect& area : recent_[missed]) ShownFrame::addArea(areas, area);
    }
  }
  // Records what this frame changed, not the larger areas drawn to catch up. It comes after the
  // loop, which takes the first entry for the previous frame.
  recent_.emplace_front(changed.begin(), changed.end());
  if (recent_.size() > OLDEST) recent_.pop_back();
  return areas;
}

bool BackBuffer::show(std::span<const Rect> drawn) const {
  // With no copy to make, the caller is told to swap.
  if (!copy_) return true;
  for (const Rect& area : drawn) copy_(area);
  return false;
}

}  // namespace tarvo
