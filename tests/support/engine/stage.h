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

// Boxes of a view's nodes by name, in the order of its tree.
using NamedBoxes = std::vector<std::pair<std::string, Rect>>;
// Each box that differs from the one expected, as "name x,y wxh, expected name x,y wxh"; first, counts that differ.
std::vector<std::string> differingBoxes(const NamedBoxes& boxes, const NamedBoxes& expected);

MATCHER_P2(IsAt, x, y, "") {
  *result_listener << "(" << arg.x << ", " << arg.y << ")";
  return distance(arg, Vec2{double(x), double(y)}) < 1e-6;
}

}  // namespace tarvo::test
