// The steps that a loading is made of.
#pragma once

#include <functional>
#include <map>
#include <string>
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

// Layout data kept by key. Layouts are preloaded through the resident manager, so nothing fills this yet.
class CsbCache {
 public:
  void addCsbCache(std::string key, std::string data) { cache_[std::move(key)] = std::move(data); }
  // Reading a layout ahead is left to the resident manager.
  void addCsb(std::string_view) {}
  const std::string* find(std::string_view key) const {
    const auto found = cache_.find(key);
    return found == cache_.end() ? nullptr : &found->second;
  }
  void clear() { cache_.clear(); }

 private:
  std::map<std::string, std::string, std::less<>> cache_;
};
CsbCache& csbCache();

namespace utils {

inline LoadingTask makeLoadingTask(double weight, std::function<double(double)> func) {
  return {weight, std::move(func)};
}
inline LoadingTask makeLoadingTask(std::function<double(double)> func) { return makeLoadingTask(1, std::move(func)); }
LoadingTask makeDelayLoadingTask(double weight, double seconds);
// The task's first call has `fill` push the jobs; the later ones run them.
LoadingTask makePreloadTask(double weight, std::function<void(SmoothLoader&)> fill);

}  // namespace utils
}  // namespace tarvo
