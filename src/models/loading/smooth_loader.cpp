/*
 * Runs queued jobs in time slices and reports progress as the share of all jobs ever pushed. Jobs
 * wait for start(), and each update() goes on until the slice is spent or the queue is empty.
 */
#include "models/loading/smooth_loader.h"

#include "base/device_clock.h"
#include "base/numbers.h"
#include "frame/facade.h"

namespace tarvo {

void SmoothLoader::push(std::function<void()> job) {
  queue_.push_back(std::move(job));
  ++total_;
}

int SmoothLoader::getProgress() const { return total_ == 0 ? 100 : roundToInt(current_ * 100.0 / total_); }

void SmoothLoader::update() {
  if (!active_) return;
  WorkSlice slice(SLICE);
  while (!queue_.empty()) {
    const auto job = std::move(queue_.front());
    queue_.pop_front();
    ++current_;
    job();
    if (on_progress_) on_progress_(getProgress());
    if (!queue_.empty() && slice.spent()) return;
  }
  // Cleared first, so that the done callback may call start() again.
  active_ = false;
  if (on_done_) on_done_();
}

void utils::smoothLoadRes(SmoothLoader& loader, std::string path) {
  loader.push([path = std::move(path)] { sendNotification(NOTI_LOADING_PRELOAD, path); });
}

}  // namespace tarvo
