// The pictures that are shown before anything else.
#pragma once

#include <deque>
#include <string>

#include "engine/node.h"

namespace tarvo {

struct Splash {
  std::string path;
  bool auto_scale = false;  // enlarged to fill the screen, but never shrunk

  bool operator==(const Splash&) const = default;
};

// Up to four, from art_res/splash/.
std::deque<Splash> findSplashes();

// Shows each picture for a second on the running scene, which it clears first.
class SplashScreenScene : public Node {
 public:
  // With no pictures, `on_finish` runs at once.
  static void run(std::deque<Splash> splashs, Callback<> on_finish);

  SplashScreenScene(std::deque<Splash> splashs, Callback<> on_finish)
      : splashs_(std::move(splashs)), on_finish_(std::move(on_finish)) {}

 private:
  void showWithScene();
  void runOneSplash();

  std::deque<Splash> splashs_;
  Callback<> on_finish_;
};

}  // namespace tarvo
