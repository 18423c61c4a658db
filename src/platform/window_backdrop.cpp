/*
 * Gives the area that a growing window gains a colour close to the frame's edges, by having the
 * X11 server paint it as the window's background. `edgeColor` averages the edge pixels, `of` looks
 * up the Xlib calls and prepares the window, and `setColor` keeps the background up to date. The
 * same connection tells the window's present size and can hold the display still for a moment. On
 * another video driver there is no `server_`, and the calls do nothing or answer with nothing.
 */
#include "platform/window_backdrop.h"

#include <dlfcn.h>

#include <algorithm>
#include <bit>
#include <optional>

// Last: Xlib, which the window system's own header brings, defines many a common word.
#include <SDL.h>
#include <SDL_syswm.h>

namespace tarvo {

Color edgeColor(std::span<const Color> right, std::span<const Color> bottom) {
  unsigned long sums[3] = {};
  for (const std::span<const Color> edge : {right, bottom}) {
    for (const Color pixel : edge) {
      sums[0] += pixel.r;
      sums[1] += pixel.g;
      sums[2] += pixel.b;
    }
  }
  // At least 1, so that two empty edges give black instead of a division by zero. Adding half the
  // count rounds to the nearest: a sum of 5 over 2 pixels gives (5 + 1) / 2 = 3.
  const unsigned long count = std::max<size_t>(right.size() + bottom.size(), 1);
  const auto mean = [count](unsigned long sum) { return std::uint8_t((sum + count / 2) / count); };
  return {mean(sums[0]), mean(sums[1]), mean(sums[2])};
}

#if defined(SDL_VIDEO_DRIVER_X11)

// Xlib's calls, from the library that the video driver has loaded.
struct WindowBackdrop::Server {
  using GetAttributes = Status(Display*, ::Window, XWindowAttributes*);
  using ChangeAttributes = int(Display*, ::Window, unsigned long, XSetWindowAttributes*);
  using SetBackground = int(Display*, ::Window, unsigned long);
  using Flush = int(Display*);
  using ClearArea = int(Display*, ::Window, int, int, unsigned, unsigned, Bool);
  using GetGeometry = Status(Display*, Drawable, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
  using Grab = int(Display*);

  // A colour as a pixel of the window's visual, whose masks say where each channel lies and how wide it is.
  unsigned long pixelOf(Color color) const {
    const auto channel = [](std::uint8_t value, unsigned long mask) {
      if (mask == 0) return 0ul;
      // With the mask 0xF800 the shift is 11 and `most` is 31, so a value of 128 becomes (128 * 31
      // + 127) / 255 = 16, placed at 0x8000. A mask of 0 has left already, as its shift would be
      // the type's whole width.
      const int shift = std::countr_zero(mask);
      const unsigned long most = mask >> shift;
      return ((value * most + 127) / 255) << shift;
    };
    return channel(color.r, red) | channel(color.g, green) | channel(color.b, blue);
  }

  Display* display = nullptr;
  ::Window window = 0;
  unsigned long red = 0, green = 0, blue = 0;
  SetBackground* set_background = nullptr;
  Flush* flush = nullptr;
  ClearArea* clear_area = nullptr;
  GetGeometry* get_geometry = nullptr;
  Grab* grab = nullptr;
  Grab* ungrab = nullptr;
  // The colour last sent by `setColor`; the black set in `of` is not noted, so the first call
  // always goes out.
  std::optional<Color> color;
};

WindowBackdrop WindowBackdrop::of(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version to know the layout of `info`, so it is filled in before the query.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  // RTLD_NOLOAD only finds a library that is already in the process, and never brings in one of
  // its own.
  void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!library) return {};
  auto* get_attributes = reinterpret_cast<Server::GetAttributes*>(dlsym(library, "XGetWindowAttributes"));
  auto* change_attributes = reinterpret_cast<Server::ChangeAttributes*>(dlsym(library, "XChangeWindowAttributes"));
  auto server = std::make_unique<Server>();
  server->set_background = reinterpret_cast<Server::SetBackground*>(dlsym(library, "XSetWindowBackground"));
  server->flush = reinterpret_cast<Server::Flush*>(dlsym(library, "XFlush"));
  server->clear_area = reinterpret_cast<Server::ClearArea*>(dlsym(library, "XClearArea"));
  server->get_geometry = reinterpret_cast<Server::GetGeometry*>(dlsym(library, "XGetGeometry"));
  server->grab = reinterpret_cast<Server::Grab*>(dlsym(library, "XGrabServer"));
  server->ungrab = reinterpret_cast<Server::Grab*>(dlsym(library, "XUngrabServer"));
  XWindowAttributes attributes{};
  // All or nothing: one missing call gives an empty backdrop, so the other methods need only test
  // `server_`.
  if (!get_attributes || !change_attributes || !server->set_background || !server->flush || !server->clear_area ||
      !server->get_geometry || !server->grab || !server->ungrab ||
      !get_attributes(info.info.x11.display, info.info.x11.window, &attributes) || !attributes.visual) {
    return {};
  }
  server->display = info.info.x11.display;
  server->window = info.info.x11.window;
  server->red = attributes.visual->red_mask;
  server->green = attributes.visual->green_mask;
  server->blue = attributes.visual->blue_mask;
  // Where it grows the window's picture would otherwise be dropped, and all of it filled with the colour.
  XSetWindowAttributes changed{};
  changed.bit_gravity = NorthWestGravity;
  changed.background_pixel = server->pixelOf(colors::BLACK);
  change_attributes(server->display, server->window, CWBitGravity | CWBackPixel, &changed);
  server->flush(server->display);
  WindowBackdrop backdrop;
  backdrop.server_ = std::move(server);
  return backdrop;
}

void WindowBackdrop::setColor(Color color) {
  if (!server_ || server_->color == color) return;
  server_->color = color;
  // This repaints nothing that is on screen; the colour shows where the server next fills the
  // window.
  server_->set_background(server_->display, server_->window, server_->pixelOf(color));
  server_->flush(server_->display);
}

// A width or height of 0 reaches the window's edge as the server has it, which its size events may not have told yet.
void WindowBackdrop::fillBeyond(Size frame) {
  if (!server_) return;
  const int width = int(frame.width), height = int(frame.height);
  // Two strips that do not overlap: for a frame of 900x600 in a window of 1000x700, the first is
  // the right 100 columns at full height, the second the bottom 100 rows of the left 900 columns.
  // False asks for no expose events in return.
  server_->clear_area(server_->display, server_->window, width, 0, 0, 0, False);
  server_->clear_area(server_->display, server_->window, 0, height, width, 0, False);
  server_->flush(server_->display);
}

std::optional<Size> WindowBackdrop::windowSize() const {
  if (!server_) return std::nullopt;
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  // Waits for the server's answer, so it also sends whatever requests are queued before it.
  if (!server_->get_geometry(server_->display, server_->window, &root, &x, &y, &width, &height, &border, &depth)) {
    return std::nullopt;
  }
  return Size{double(width), double(height)};
}

WindowBackdrop::Hold WindowBackdrop::holdStill() const {
  if (!server_) return {};
  // Until the ungrab the server serves no other client, so a hold must be short. The grab is
  // queued ahead of later requests, so a size asked for next is read with the display already
  // still. The hold points to the `Server` without owning it, and must end before the backdrop
  // does.
  server_->grab(server_->display);
  return Hold(server_.get());
}

WindowBackdrop::Hold::~Hold() {
  if (!server_) return;
  // The flush matters here: an ungrab left in Xlib's queue would keep the whole display frozen.
  server_->ungrab(server_->display);
  server_->flush(server_->display);
}

#else

struct WindowBackdrop::Server {};
std::optional<Size> WindowBackdrop::windowSize() const { return std::nullopt; }
WindowBackdrop WindowBackdrop::of(SDL_Window*) { return {}; }
void WindowBackdrop::setColor(Color) {}
void WindowBackdrop::fillBeyond(Size) {}
WindowBackdrop::Hold WindowBackdrop::holdStill() const { return {}; }
WindowBackdrop::Hold::~Hold() = default;

#endif

// Defaulted here, where `Server` is a complete type that can be deleted.
WindowBackdrop::WindowBackdrop() = default;
WindowBackdrop::~WindowBackdrop() = default;
WindowBackdrop::WindowBackdrop(WindowBackdrop&&) noexcept = default;
WindowBackdrop& WindowBackdrop::operator=(WindowBackdrop&&) noexcept = default;

}  // namespace tarvo
