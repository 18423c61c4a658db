// Spreads loading jobs over frames, so that the loading screen keeps moving.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <string>

#include "frame/notification.h"

namespace tarvo {

class SmoothLoader {
 public:
  // One update starts no further job after this long, or on a virtual clock after a fixed number of jobs.
  static constexpr std::chrono::milliseconds SLICE{30};

  explicit SmoothLoader(std::function<void(int)> on_progress = {}, std::function<void()> on_done = {})
      : on_progress_(std::move(on_progress)), on_done_(std::move(on_done)) {}

  void push(std::function<void()> job);
  void start() { active_ = true; }
  // Runs at least one job. The done callback comes once for each start().
  void update();

  bool active() const { return active_; }
  int getProgress() const;

 private:
  std::deque<std::function<void()>> queue_;
  std::function<void(int)> on_progress_;
  std::function<void()> on_done_;
  int total_ = 0;
  int current_ = 0;
  bool active_ = false;
};

inline namespace NotificationName {
// Asks the screens to read a layout (".csb") or a picture into its cache.
inline constexpr Notification<std::string> NOTI_LOADING_PRELOAD{"noti_loading_preload"};
}  // namespace NotificationName

namespace utils {

// A file that is missing is left for whoever shows it to report.
void smoothLoadRes(SmoothLoader& loader, std::string path);

}  // namespace utils
}  // namespace tarvo
