#include "platform/window.h"

#include <SDL.h>
#include <fmt/format.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/log.h"
#include "platform/back_buffer.h"
#include "platform/gpu.h"
#include "platform/window_backdrop.h"

namespace tarvo {
namespace {

constexpr int MOUSE_TOUCH_ID = 0;
constexpr int MIN_WIDTH = 480;
constexpr int MIN_HEIGHT = 288;
// How long a size that the display gives a window, and no size event has told, is awaited as coming: the event follows
// within milliseconds, and a size that stays untold for longer is the window's own.
constexpr std::chrono::milliseconds LONGEST_UNTOLD{250};
// How long after its last size event a window is taken as still being resized, as by a drag of its corner.
constexpr std::chrono::seconds RESIZING{1};

Failure sdlFailure(std::string_view what) { return {fmt::format("cannot {}: {}", what, SDL_GetError())}; }

// Pictures are decoded, and by a software driver drawn, in buffers of megabytes. Each goes back to the system when
// it is freed, instead of the heap keeping the most it ever held.
void returnLargeBuffers() {
#ifdef __GLIBC__
  constexpr int LARGE_BUFFER = 1 << 20;
  mallopt(M_MMAP_THRESHOLD, LARGE_BUFFER);
#endif
}

// A Wayland compositor is found by its socket, which lies in the user's runtime folder unless it is named whole.
bool waylandReachable() {
  const auto set = [](const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
  };
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return set("WAYLAND_SOCKET") || set("XDG_RUNTIME_DIR") || (display && display[0] == '/');
}

// Where no compositor can be reached, asking for one only has its library print an error on the player's terminal:
// the other drivers are tried, in their usual order. A driver the player names is left alone.
void skipUnreachableWayland() {
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) || waylandReachable()) return;
  std::string drivers;
  for (int index = 0; index < SDL_GetNumVideoDrivers(); ++index) {
    const std::string_view name = SDL_GetVideoDriver(index);
    if (name == "wayland") continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// Video and the GL driver then stay for the life of the process: drivers leak each time they are unloaded.
bool startVideo(bool offscreen) {
  returnLargeBuffers();
  if (offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // nobody would read the quit event
  } else {
    skipUnreachableWayland();
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (!offscreen && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
    logWarn("there is no display: the game runs unseen");
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
    SDL_GL_SetAttribute(bits, 8);
  }
  return SDL_GL_LoadLibrary(nullptr) == 0;
}

std::optional<Key> keyOf(SDL_Keycode code) {
  static constexpr std::pair<SDL_Keycode, Key> KEYS[] = {
      {SDLK_ESCAPE, Key::BACK},    {SDLK_AC_BACK, Key::BACK}, {SDLK_RETURN, Key::ENTER},
      {SDLK_KP_ENTER, Key::ENTER}, {SDLK_TAB, Key::TAB},      {SDLK_BACKSPACE, Key::BACKSPACE},
      {SDLK_DELETE, Key::DELETE},  {SDLK_LEFT, Key::LEFT},    {SDLK_RIGHT, Key::RIGHT},
      {SDLK_UP, Key::UP},          {SDLK_DOWN, Key::DOWN},    {SDLK_HOME, Key::HOME},
      {SDLK_END, Key::END},
  };
  for (const auto& [known, key] : KEYS) {
    if (known == code) return key;
  }
  return std::nullopt;
}

std::optional<InputEvent> fromKey(const SDL_KeyboardEvent& event) {
  const bool command = event.keysym.mod & (KMOD_CTRL | KMOD_GUI);
  if (event.keysym.sym == SDLK_v && command) {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return TextEvent{text ? text.get() : ""};
  }
  if (event.keysym.sym == SDLK_a && command) return KeyEvent{Key::SELECT_ALL};
  const std::optional<Key> key = keyOf(event.keysym.sym);
  if (!key || (event.repeat && key == Key::BACK)) return std::nullopt;
  return KeyEvent{*key};
}

}  // namespace

struct Window::Native {
  ~Native() {
    if (context) {
      makeCurrent();
      gpu.reset();
      SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
  }

  void makeCurrent() const { SDL_GL_MakeCurrent(window, context); }

  Size frameSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {double(width), double(height)};
  }

  // On a dense display the mouse moves in coarser units than pixels.
  Vec2 toPixels(int x, int y) const {
    int width = 0;
    SDL_GetWindowSize(window, &width, nullptr);
    return Vec2{double(x), double(y)} * (frameSize().width / std::max(width, 1));
  }

  PointerEvent fromFinger(TouchPhase phase, const SDL_TouchFingerEvent& finger) const {
    const Size frame = frameSize();
    return {
        phase, MOUSE_TOUCH_ID + 1 + int(finger.fingerId & 0xffff), {finger.x * frame.width, finger.y * frame.height}};
  }

  std::optional<InputEvent> fromWindow(const SDL_WindowEvent& event) {
    if (event.windowID != SDL_GetWindowID(window)) return std::nullopt;  // the events of all windows come in one queue
    if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      shown.forget();
      back.forget();
    }
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      resized = true;
      told = frameSize();
      sized_at = std::chrono::steady_clock::now();
    }
    switch (event.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        return ResizeEvent{frameSize()};
      case SDL_WINDOWEVENT_MINIMIZED:
        return VisibilityEvent{false};
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        return VisibilityEvent{true};
      case SDL_WINDOWEVENT_CLOSE:
        return QuitEvent{};
      default:
        return std::nullopt;
    }
  }

  std::optional<InputEvent> translate(const SDL_Event& event) {
    switch (event.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
        return PointerEvent{event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::BEGAN : TouchPhase::ENDED, MOUSE_TOUCH_ID,
                            toPixels(event.button.x, event.button.y)};
      case SDL_MOUSEMOTION:
        mouse = toPixels(event.motion.x, event.motion.y);
        if (!(event.motion.state & SDL_BUTTON_LMASK)) return std::nullopt;
        return PointerEvent{TouchPhase::MOVED, MOUSE_TOUCH_ID, mouse};
      case SDL_MOUSEWHEEL:
        return WheelEvent{mouse, {event.wheel.preciseX, event.wheel.preciseY}};
      case SDL_FINGERDOWN:
        return fromFinger(TouchPhase::BEGAN, event.tfinger);
      case SDL_FINGERMOTION:
        return fromFinger(TouchPhase::MOVED, event.tfinger);
      case SDL_FINGERUP:
        return fromFinger(TouchPhase::ENDED, event.tfinger);
      case SDL_KEYDOWN:
        return fromKey(event.key);
      case SDL_TEXTINPUT:
        return TextEvent{event.text.text};
      case SDL_WINDOWEVENT:
        return fromWindow(event.window);
      case SDL_APP_DIDENTERBACKGROUND:
      case SDL_APP_WILLENTERFOREGROUND:
        return VisibilityEvent{event.type == SDL_APP_WILLENTERFOREGROUND};
      case SDL_QUIT:
        return QuitEvent{};
      default:
        return std::nullopt;
    }
  }

  // Where the window's back buffer keeps its frames, a frame of the window's size is drawn into it in place. A driver
  // learns the new size of a window that was resized only when it is swapped: the first frame after goes the other way.
  bool drawsInPlace(const DrawList& list) const { return back.keepsFrames() && !resized && list.frame == frameSize(); }

  // A software driver would draw the first frame of a resized window into its buffer of the old size, which shows that
  // frame cut to the old size, the rest of the window bare, until the next one. Swapping the buffer it holds, which
  // shows again what the window showed, has it take the new size first, so that frame fills the window. The buffer
  // may be larger than its frame, and the swap show its unused margin, black, over the area the window gained.
  void takeNewSize() {
    if (!resized || !gpu->isSoftware()) return;
    swap();
    if (presented) backdrop.fillBeyond(*presented);
    resized = false;
  }

  // Whether the window has a size that no size event has told the game yet, which is then on its way. A frame laid out
  // before it, drawn now, would come into a buffer that the driver makes at the new size: cut, or beside a margin
  // that shows black. An X11 server tells the size itself, ahead of the event, as a window on no display does.
  bool sizeEventComing() { return sizeEventWaits() || displayHasUntoldSize(); }

  // A driver makes the window's buffer at the window's size as the display has it then, at its first drawing after a
  // swap, while a desktop may resize the window at any moment, as all through a drag of its corner: a frame of another
  // size would be drawn into that buffer cut, or beside a band of the gained height along the top (the buffer's origin
  // is at its bottom left), which the next swap would show black. So the window's size is looked at last just before
  // the buffer is made, and while the window is being resized the display is held still from that look until the
  // buffer is made: the swap that has the driver take a new size, with the colour filled in again beyond the frame
  // that it shows, is seen whole or not at all. The events are taken before, where an input method could wait for a
  // display held still. Answers whether a frame of the size last told can be drawn now.
  bool readyToDraw() {
    if (sizeEventWaits()) return false;
    const bool holds = (makes_buffer || resized) && std::chrono::steady_clock::now() - sized_at < RESIZING;
    const WindowBackdrop::Hold still = holds ? backdrop.holdStill() : WindowBackdrop::Hold();
    if (displayHasUntoldSize()) return false;
    takeNewSize();
    if (std::exchange(makes_buffer, false)) gpu->makeWindowBuffer();
    return true;
  }

  // The window's size as the display has it now: an X11 server's, ahead of the size events, or that which a window on
  // no display takes at once.
  std::optional<Size> displaySize() const { return unseen ? std::optional(frameSize()) : backdrop.windowSize(); }

  bool sizeEventWaits() const {
    SDL_PumpEvents();
    SDL_Event events[16];
    const int count = SDL_PeepEvents(events, int(std::size(events)), SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    const Uint32 id = SDL_GetWindowID(window);
    return std::any_of(events, events + std::max(count, 0), [id](const SDL_Event& event) {
      return event.window.windowID == id && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
    });
  }

  bool displayHasUntoldSize() {
    const std::optional<Size> now = displaySize();
    if (!now || *now == told) {
      untold.reset();
      return false;
    }
    const auto at = std::chrono::steady_clock::now();
    if (!untold || untold->size != *now) untold = Untold{*now, at};
    return at - untold->since < LONGEST_UNTOLD;
  }

  // Where the window grew, the area it gains shows what lies behind it until a frame of the new size is drawn, which
  // takes a software rasteriser tens of milliseconds: the last frame, scaled to cover the new size, is shown there at
  // once. A frame that the window's buffer no longer holds, or that is drawn with a GPU in a moment, is not. Where the
  // display fills the area itself, from the moment the window grows, the cover would only put off the frame of the
  // new size by its own drawing, and have the picture jump twice.
  void coverGainedArea() {
    const Size frame = frameSize();
    if (!resized || !gpu->isSoftware() || !presented || backdrop.fillsGainedArea()) return;
    if (frame.width <= presented->width && frame.height <= presented->height) return;
    makeCurrent();
    const bool in_window = back.holdsLastFrame();
    if (back.keepsFrames() && !in_window) return;  // its kept frame is only a picture's
    if (!gpu->holdLastFrame(*presented, in_window)) return;
    takeNewSize();
    gpu->coverWithHeld(frame);
    const Rect whole{0, 0, frame.width, frame.height};
    show(std::span(&whole, 1));
    presented.reset();
  }

  void swap() {
    SDL_GL_SwapWindow(window);
    makes_buffer = true;
    if (unseen && surface != frameSize()) makeSurfaceAnew();
  }

  // The buffer of a window on no display is made with the window, at its size then, and never follows it: a window of
  // the new size takes the old one's place, with the context, and holds nothing yet, as a driver's new buffers do.
  void makeSurfaceAnew() {
    const Size frame = frameSize();
    SDL_Window* fresh = SDL_CreateWindow(SDL_GetWindowTitle(window), 0, 0, int(frame.width), int(frame.height),
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!fresh || SDL_GL_MakeCurrent(fresh, context) != 0) {
      logWarn("cannot draw the unseen window at {}x{}: {}", frame.width, frame.height, SDL_GetError());
      if (fresh) SDL_DestroyWindow(fresh);
      makeCurrent();
      surface = frame;  // not tried again: drawn cut to the old buffer
      return;
    }
    SDL_DestroyWindow(std::exchange(window, fresh));
    surface = frame;
  }

  // The pictures that the list brings to another copy: the window's frame, and the kept frame, show the old one.
  std::vector<std::shared_ptr<const Texture>> prepareTextures(const DrawList& list) {
    std::vector<std::shared_ptr<const Texture>> restyled = gpu->prepareTextures(list);
    if (!restyled.empty()) kept.forget();
    return restyled;
  }

  // What the back buffer lacks of the list, which changes `changed`; answers where it drew.
  std::vector<Rect> drawInPlace(const DrawList& list, std::span<const Rect> changed) {
    std::vector<Rect> drawn = back.areasToDraw(changed, {0, 0, list.frame.width, list.frame.height});
    gpu->drawWithin(list, drawn);
    return drawn;
  }

  // Through the kept frame, which is then copied whole to the window.
  void presentKept(const DrawList& list, std::span<const Rect> changed) {
    const Rect whole{0, 0, list.frame.width, list.frame.height};
    if (back.keepsFrames()) {  // the kept frame may hold another list than the window
      changed = std::span(&whole, 1);
      kept.forget();
      back.forget();
    }
    gpu->present(list, changed);
    followEdges(list.frame, changed);
    if (unseen) gpu->finish();
    swap();
    resized = false;
  }

  // The colour that the display fills the area a window gains with follows the frame's edges, read where they
  // changed, before the frame is shown. A GPU would stall to be read, and draws the frame of a new size in a moment.
  void followEdges(Size frame, std::span<const Rect> changed) {
    if (!gpu->isSoftware()) return;
    const auto at_edge = [&](const Rect& area) { return area.right() >= frame.width || area.y <= 0; };
    if (!std::ranges::any_of(changed, at_edge)) return;
    edge = edgeColor(gpu->pixels({frame.width - 1, 0, 1, frame.height}).pixels,
                     gpu->pixels({0, 0, frame.width, 1}).pixels);
    backdrop.setColor(edge);
  }

  void show(std::span<const Rect> drawn) {
    if (unseen) gpu->finish();
    if (back.show(drawn)) swap();
  }

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::optional<Gpu> gpu;
  BackBuffer back;
  WindowBackdrop backdrop;
  Color edge = colors::BLACK;     // of the last frame presented
  bool unseen = false;            // on no display at all
  bool resized = false;           // and not swapped since
  bool makes_buffer = true;       // the driver, at its next drawing, as after a swap
  Size told;                      // by the last size event, or when the window opened
  Size surface;                   // of the buffer made for a window on no display
  std::optional<Size> presented;  // the size of the last frame presented, while the window shows it
  // When the last size event came.
  std::chrono::steady_clock::time_point sized_at;
  struct Untold {
    Size size;
    std::chrono::steady_clock::time_point since;
  };
  std::optional<Untold> untold;  // the window's size as the display has it, which no size event has told yet
  Vec2 mouse;
  ShownFrame shown;  // what the window holds, until it is uncovered or resized
  ShownFrame kept;   // what the kept frame holds, where the window is drawn in place
};

Result<std::unique_ptr<Window>> Window::open(const WindowOptions& options) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && !startVideo(options.offscreen)) return sdlFailure("open the display");

  auto native = std::make_unique<Native>();
  const Uint32 flags = options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    int(options.size.width), int(options.size.height), SDL_WINDOW_OPENGL | flags);
  if (!native->window) return sdlFailure("open a window");
  native->context = SDL_GL_CreateContext(native->window);
  if (!native->context) return sdlFailure("start OpenGL ES 2");

  if (!options.offscreen) SDL_SetWindowMinimumSize(native->window, MIN_WIDTH, MIN_HEIGHT);
  SDL_GL_SetSwapInterval(1);
  native->gpu.emplace();
  native->back = BackBuffer::ofCurrentContext(native->gpu->isSoftware());
  if (native->gpu->isSoftware()) native->backdrop = WindowBackdrop::of(native->window);
  // A software rasteriser makes the code of a copy and of a blit at their first use, which would keep the area that
  // the window first gains bare for as long again.
  const bool covers = native->gpu->isSoftware() && !native->backdrop.fillsGainedArea();
  if (covers && native->gpu->holdLastFrame({1, 1}, true)) native->gpu->coverWithHeld({2, 2});
  native->unseen = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
  native->surface = native->frameSize();
  native->told = native->frameSize();
  return std::unique_ptr<Window>(new Window(std::move(native)));
}

Window::Window(std::unique_ptr<Native> native) : native_(std::move(native)) {}
Window::~Window() = default;

Size Window::frameSize() const { return native_->frameSize(); }

std::vector<InputEvent> Window::pollEvents() {
  std::vector<InputEvent> events;
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (auto translated = native_->translate(event)) events.push_back(std::move(*translated));
  }
  native_->coverGainedArea();
  return events;
}

bool Window::resizeWaits() { return native_->sizeEventComing(); }

void Window::waitForEvent(double seconds) {
  const int milliseconds = static_cast<int>(seconds * 1000);
  if (milliseconds > 0) SDL_WaitEventTimeout(nullptr, milliseconds);
}

void Window::setTextInput(bool active) {
  // With a real keyboard it stays on, or the keys that follow a click in the same frame would be lost.
  if (!SDL_HasScreenKeyboardSupport() || active == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  active ? SDL_StartTextInput() : SDL_StopTextInput();
}

void Window::resize(Size frame) {
  // The desktop counts in points, which on a dense display are larger than pixels.
  int width = 0;
  SDL_GetWindowSize(native_->window, &width, nullptr);
  const double pixels_per_point = native_->frameSize().width / std::max(width, 1);
  SDL_SetWindowSize(native_->window, int(std::lround(frame.width / pixels_per_point)),
                    int(std::lround(frame.height / pixels_per_point)));
}

// Only what changed is drawn again, and a still screen not at all: a software rasteriser would otherwise fill every
// pixel of every frame. Where the window's back buffer keeps its frames it is drawn in place, and otherwise into a
// frame that the window keeps, which is then copied to it.
bool Window::present(const DrawList& list) {
  native_->makeCurrent();
  const std::vector<Rect> changed = native_->shown.changedAreas(list, native_->prepareTextures(list));
  if (changed.empty()) return false;
  if (!native_->readyToDraw()) return false;
  if (native_->drawsInPlace(list)) {
    const std::vector<Rect> drawn = native_->drawInPlace(list, changed);
    native_->followEdges(list.frame, drawn);
    native_->show(drawn);
  } else {
    native_->presentKept(list, changed);
  }
  native_->shown.remember(list);
  native_->presented = list.frame;
  return true;
}

void Window::forgetShown() {
  native_->shown.forget();
  native_->kept.forget();
  native_->back.forget();
}

bool Window::keepsFrames() const { return native_->back.keepsFrames(); }

Color Window::gainedAreaColor() const { return native_->edge; }

size_t Window::textureBytes() const { return native_->gpu->textureBytes(); }

Result<Bitmap> Window::shownFrame() {
  if (!native_->unseen) return Failure{"a desktop window's frame cannot be read back"};
  native_->makeCurrent();
  return native_->gpu->image(native_->surface);
}

// As the window would show it: drawn in place and shown, or through the kept frame.
Result<Bitmap> Window::capture(const DrawList& list) {
  native_->makeCurrent();
  const auto restyled = native_->prepareTextures(list);
  if (native_->drawsInPlace(list)) {
    const std::vector<Rect> drawn = native_->drawInPlace(list, native_->shown.changedAreas(list, restyled));
    native_->shown.remember(list);
    Bitmap image = native_->gpu->image(list.frame);
    native_->show(drawn);
    native_->presented = list.frame;
    return image;
  }
  ShownFrame& held = native_->back.keepsFrames() ? native_->kept : native_->shown;
  native_->gpu->drawKept(list, held.changedAreas(list, restyled));
  held.remember(list);
  Result<Bitmap> kept = native_->gpu->keptImage();
  return kept ? std::move(kept) : native_->gpu->drawToImage(list);
}

}  // namespace tarvo
