// The steps that a loading is made of.
#pragma once

#include <functional>
#include <vector>

#include "models/loading/smooth_loader.h"

namespace tarvo {

struct LoadingTask {
  // What a task reports while it is all but done.
  static constexpr double ALMOST_DONE = 99.9;

  double time = 1;  // Its share of the bar, not a duration.
  // Called once a frame with the frame's seconds. It answers its own percentage; 100 ends it.
  std::function<double(double)> func;
};

using LoadingTasks = std::vector<LoadingTask>;

namespace utils {

LoadingTask makeDelayLoadingTask(double weight, double seconds);
// The task's first call has `fill` push the jobs; the later ones run them.
LoadingTask makePreloadTask(double weight, std::function<void(SmoothLoader&)> fill);

}  // namespace utils
}  // namespace tarvo
