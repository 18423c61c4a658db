/*
 * Builds two ready-made kinds of task, a timed wait and a resource preload, each keeping its state
 * between frames inside its own function object.
 */
#include "models/loading/loading_task.h"

#include <algorithm>
#include <optional>

#include "base/runtime.h"

namespace tarvo {

CsbCache& csbCache() { return service<CsbCache>(); }

namespace utils {

LoadingTask makeDelayLoadingTask(double weight, double seconds) {
  return {weight, [seconds, elapsed = 0.0](double dt) mutable {
            elapsed += dt;
            // With 0.5 seconds, 0.2 elapsed gives 40. A length of 0 ends at the first call and
            // never reaches the division.
            return elapsed >= seconds ? 100 : elapsed / seconds * 100;
          }};
}

LoadingTask makePreloadTask(double weight, std::function<void(SmoothLoader&)> fill) {
  return {weight, [fill = std::move(fill), loader = std::optional<SmoothLoader>()](double) mutable -> double {
            if (!loader) {
              fill(loader.emplace());
              loader->start();
              return 0;
            }
            if (!loader->active()) return 100;
            loader->update();
            // Capped so that only an inactive loader ends the task.
            return std::min<double>(loader->getProgress(), LoadingTask::ALMOST_DONE);
          }};
}

}  // namespace utils
}  // namespace tarvo
