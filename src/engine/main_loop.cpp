#include "engine/main_loop.h"

#include <chrono>
#include <iterator>
#include <thread>
#include <vector>

#include "base/runtime.h"
#include "base/scheduler.h"
#include "engine/director.h"
#include "engine/input.h"

namespace tarvo {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// After a stall the game goes on from where it was instead of leaping ahead.
constexpr double LONGEST_STEP = 0.25;
// Waking a little early lets a display that paces the frames itself do so without missing one.
constexpr double WAKE_EARLY = 0.0005;
// How often a screen at rest, on which nothing moves and nothing was drawn again, is played: its timers, and what the
// connections bring, may still change it. Input wakes it at once.
constexpr double RESTING_INTERVAL = 0.1;

struct CaptureWindow {
  Result<std::unique_ptr<Window>> window = Window::open({.size = {16, 16}, .offscreen = true});
};

// Whether the frame changed what the window shows. `early` are the events taken while waiting for it.
bool playFrame(Window& window, std::vector<InputEvent> early, double elapsed) {
  Director& stage = director();
  stage.setFrameSize(window.frameSize());
  std::ranges::move(window.pollEvents(), std::back_inserter(early));
  for (const InputEvent& event : early) stage.handle(event);
  const double dt = std::min(elapsed, LONGEST_STEP);
  scheduler().skipTime(elapsed - dt);
  stage.step(dt);
  window.setTextInput(input().hasTextFocus());
  // A frame of the old size would only delay the one of the new size, and the window's cover of the area it gains.
  if (stage.isInBackground() || window.resizeWaits()) return false;
  return window.present(stage.draw());
}

bool isResize(const InputEvent& event) { return std::holds_alternative<ResizeEvent>(event); }

// Waits until then, taking the window's events as they come, for the next frame to play: the window answers one that
// makes it larger at once, where it would otherwise show the area gained bare until the frame after. A size event ends
// the wait: until the frame of the new size is drawn, the area gained shows only a cover or a colour.
std::vector<InputEvent> waitUntil(Window& window, Clock::time_point until) {
  constexpr Seconds SHORTEST_WAIT{0.001};  // events are waited for in whole milliseconds
  std::vector<InputEvent> events;
  for (Clock::time_point now = Clock::now(); until - now > SHORTEST_WAIT; now = Clock::now()) {
    window.waitForEvent(Seconds(until - now).count());
    std::ranges::move(window.pollEvents(), std::back_inserter(events));
    if (std::ranges::any_of(events, isResize)) return events;
  }
  std::this_thread::sleep_until(until);
  return events;
}

}  // namespace

void runMainLoop(Window& window, const std::function<void()>& between_frames) {
  Clock::time_point last = Clock::now();
  std::vector<InputEvent> early;
  while (!director().isQuitting()) {
    const Clock::time_point now = Clock::now();
    const bool changed = playFrame(window, std::move(early), Seconds(now - std::exchange(last, now)).count());
    if (between_frames) between_frames();
    early = waitUntil(
        window, now + std::chrono::duration_cast<Clock::duration>(Seconds(director().frameInterval() - WAKE_EARLY)));
    if (!changed && director().isStill() && early.empty()) {
      window.waitForEvent(Seconds(now + Seconds(RESTING_INTERVAL) - Clock::now()).count());
    }
  }
}

Result<Bitmap> captureFrame() {
  auto& window = service<CaptureWindow>().window;
  if (!window) return Failure{window.error()};
  return (*window)->capture(director().draw());
}

Result<> saveScreenshot(const Path& file) {
  const Result<Bitmap> image = captureFrame();
  return image ? saveImage(*image, file) : Failure{image.error()};
}

}  // namespace tarvo
