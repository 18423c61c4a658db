// What the display itself shows where a window grows, until the game has drawn a frame of the new size.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "base/color.h"
#include "base/geometry.h"

struct SDL_Window;

namespace tarvo {

// The colour of a frame along its right and bottom edges, beside which a window that grows gains its area: the mean
// of their pixels, opaque.
Color edgeColor(std::span<const Color> right, std::span<const Color> bottom);

// An X11 window whose server keeps its picture where it is when it grows, and at that moment fills the area gained
// with a colour of the window's own, where the window manager's would show until the game draws there. Another
// window has none, and a colour set for it changes nothing.
class WindowBackdrop {
  struct Server;

 public:
  WindowBackdrop();  // none
  static WindowBackdrop of(SDL_Window* window);
  ~WindowBackdrop();
  WindowBackdrop(WindowBackdrop&&) noexcept;
  WindowBackdrop& operator=(WindowBackdrop&&) noexcept;

  bool fillsGainedArea() const { return bool(server_); }
  void setColor(Color color);
  // Fills the window with its colour again beyond a frame at its top left, up to its edges as the server has them, as
  // the server did where it grew.
  void fillBeyond(Size frame);
  // The window's size as the server has it now, which its size events may not have told yet.
  std::optional<Size> windowSize() const;

  // While it lives the server serves no other client: the window manager cannot resize the window, and nobody sees
  // what the window shows until it ends. Without a server it holds nothing.
  class Hold {
   public:
    Hold() = default;
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    friend class WindowBackdrop;
    explicit Hold(const Server* server) : server_(server) {}
    const Server* server_ = nullptr;
  };
  Hold holdStill() const;

 private:
  std::unique_ptr<Server> server_;
};

}  // namespace tarvo
