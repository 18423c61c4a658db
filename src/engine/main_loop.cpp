#include "engine/main_loop.h"

#include <chrono>
#include <thread>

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

// Whether the frame changed what the window shows.
bool playFrame(Window& window, double elapsed) {
  Director& stage = director();
  stage.setFrameSize(window.frameSize());
  for (const InputEvent& event : window.pollEvents()) stage.handle(event);
  const double dt = std::min(elapsed, LONGEST_STEP);
  scheduler().skipTime(elapsed - dt);
  stage.step(dt);
  window.setTextInput(input().hasTextFocus());
  return !stage.isInBackground() && window.present(stage.draw());
}

}  // namespace

void runMainLoop(Window& window, const std::function<void()>& between_frames) {
  Clock::time_point last = Clock::now();
  while (!director().isQuitting()) {
    const Clock::time_point now = Clock::now();
    const bool changed = playFrame(window, Seconds(now - std::exchange(last, now)).count());
    if (between_frames) between_frames();
    std::this_thread::sleep_until(now + Seconds(director().frameInterval() - WAKE_EARLY));
    if (!changed && director().isStill()) {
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
