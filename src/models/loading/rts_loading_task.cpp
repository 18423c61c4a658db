/*
 * Wraps the start of a match in a loading step: the first poll runs on_start, and polls return 0
 * until EVENT_RTS_ALL_LOAD sets 100. The listeners are registered in the constructor, before any
 * poll, and dropped by whichever event ends the wait.
 */
#include "models/loading/rts_loading_task.h"

#include "base/log.h"

namespace tarvo {

RtsLoadingTask::RtsLoadingTask(Callback<> on_start, Callback<> on_cancel)
    : on_start_(std::move(on_start)), on_cancel_(std::move(on_cancel)) {
  eventpool().registerEvent(EVENT_RTS_ALL_LOAD, *this, [this] { allLoadDone(); });
  eventpool().registerEvent(EVENT_RTS_CANCEL_LOAD, *this, [this] { cancelLoad(); });
}

double RtsLoadingTask::checkAllLoad() {
  // started_ is set before on_start_ runs, so an answer that arrives during the callback is
  // accepted by allLoadDone().
  if (!std::exchange(started_, true)) on_start_();
  return progress_;
}

// One that comes early is followed by another, in the answer to this side's own report.
void RtsLoadingTask::allLoadDone() {
  if (!started_) {
    logWarn("RtsLoadingTask error: fight is loading, but received msg to start (may started force in server)");
    return logWarn("loading will be blocked");
  }
  progress_ = 100;
  unregisterEvent();
}

void RtsLoadingTask::cancelLoad() {
  // Progress stays as it is, so a cancelled step does not count as loaded.
  unregisterEvent();
  std::exchange(on_cancel_, {})();
}

LoadingTask utils::makeRtsLoadingTask(double weight, Callback<> on_start, Callback<> on_cancel) {
  const auto task = std::make_shared<RtsLoadingTask>(std::move(on_start), std::move(on_cancel));
  return {weight, [task](double) { return task->checkAllLoad(); }};
}

}  // namespace tarvo
