/*
 * Keeps a table of numbered tracks and sweeps it on a timer, dropping those older than eight
 * seconds and calling back for the ones not marked received.
 */
#include "frame/track_proxy.h"

#include <cmath>

#include "base/log.h"
#include "base/scheduler.h"

namespace tarvo {
namespace {

constexpr double DEFAULT_TIMEOUT = 4;

double currentSecond() { return std::floor(scheduler().now()); }

}  // namespace

void TrackProxy::onCreate() {
  scheduler().every(*this, DEFAULT_TIMEOUT, [this] { sweep(); });
}

int TrackProxy::startTrack(Callback<> timeout_cb) {
  tracks_[track_id_] = {currentSecond(), std::move(timeout_cb)};
  return track_id_++;
}

void TrackProxy::setReceived(int id, bool received) {
  if (isExist(id)) tracks_[id].is_received = received;
}

void TrackProxy::sweep() {
  // A time-out function may start and stop tracks.
  for (const auto& [id, track] : std::map(tracks_)) {
    logDebug("Track {}: started at {}, received: {}", id, track.start_second, track.is_received);
    // Both times are whole seconds, so a track started at 100 is kept at 108 and goes at the first
    // sweep from 109 on.
    const bool expired = currentSecond() - track.start_second > 2 * DEFAULT_TIMEOUT;
    // The loop walks a copy, so erase answers 0 for a track that an earlier time-out function has
    // stopped, and its own function is then not called.
    if (expired && tracks_.erase(id) > 0 && !track.is_received) track.timeout_cb();
  }
}

}  // namespace tarvo
