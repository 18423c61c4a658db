// A running scene for tests of nodes, and a resource root of their own.
#pragma once

#include <gmock/gmock.h>

#include "engine/director.h"
#include "platform/bitmap.h"
#include "tests/support/base/temp_folder.h"

namespace tarvo::test {

class StageTest : public testing::Test {
 protected:
  StageTest();

  Node& scene() { return *scene_; }
  // A plain node with that box.
  static Node& addBox(Node& parent, const Rect& box);
  // Puts a picture in the test's resource root.
  void writePicture(std::string_view path, const Bitmap& image);

  TempFolder files_;

 private:
  NodePtr scene_ = makeNode();
};

MATCHER_P2(IsAt, x, y, "") {
  *result_listener << "(" << arg.x << ", " << arg.y << ")";
  return distance(arg, Vec2{double(x), double(y)}) < 1e-6;
}

}  // namespace tarvo::test
