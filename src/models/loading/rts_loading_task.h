// The last step before a real-time match: it tells the fight server that this side has loaded, and holds the loading
// screen until the fight has begun.
#pragma once

#include "base/event_pool.h"
#include "models/loading/loading_task.h"

namespace tarvo {

// The fight client fires these on eventpool().
inline constexpr Event<> EVENT_RTS_ALL_LOAD{"EVENT_RTS_ALL_LOAD"};
inline constexpr Event<> EVENT_RTS_CANCEL_LOAD{"EVENT_RTS_CANCEL_LOAD"};

class RtsLoadingTask : private Owner {
 public:
  // Each callback runs at most once.
  RtsLoadingTask(Callback<> on_start, Callback<> on_cancel);
  RtsLoadingTask(const RtsLoadingTask&) = delete;

  // The first call starts it. 0 until the fight has begun, then 100.
  double checkAllLoad();
  // Stops listening for the fight server's word.
  void unregisterEvent() { dropCallbacks(); }

 private:
  void allLoadDone();
  void cancelLoad();

  Callback<> on_start_;
  Callback<> on_cancel_;
  bool started_ = false;
  double progress_ = 0;
};

namespace utils {

// It listens from now on, for as long as the task is kept.
LoadingTask makeRtsLoadingTask(double weight, Callback<> on_start, Callback<> on_cancel);

}  // namespace utils
}  // namespace tarvo
