/*
 * Sets up a scene and a temporary resource folder for each test, and compares lists of named boxes
 * as readable text. Pictures written by a test go into that folder, which is searched as a
 * resource root.
 */
#include "tests/support/engine/stage.h"

#include "base/resources.h"

namespace tarvo::test {

StageTest::StageTest() {
  // In front of the other roots, a picture the test writes is found before one of the same path
  // elsewhere.
  resources().addRootInFront(files_.path());
  director().runScene(scene_);
}

Node& StageTest::addBox(Node& parent, const Rect& box) {
  Node& node = parent.add();
  node.setPosition(box.origin());
  node.setSize(box.size());
  return node;
}

void StageTest::writePicture(std::string_view path, const Bitmap& image) {
  ASSERT_TRUE(saveImage(image, files_.path() / path));
}

std::vector<std::string> differingBoxes(const NamedBoxes& boxes, const NamedBoxes& expected) {
  constexpr double NEAR = 0.01;
  const auto same = [](const Rect& one, const Rect& other) {
    return distance(one.origin(), other.origin()) < NEAR && std::abs(one.width - other.width) < NEAR &&
           std::abs(one.height - other.height) < NEAR;
  };
  std::vector<std::string> found;
  if (boxes.size() != expected.size())
    found.push_back(fmt::format("{} boxes, {} expected", boxes.size(), expected.size()));
  // Boxes are paired by position up to the shorter list. For a, b, c against a, c the result is
  // the count line and then b against c; the last c has no partner and is not listed.
  for (size_t index = 0; index < std::min(boxes.size(), expected.size()); ++index) {
    const auto& [name, box] = boxes[index];
    const auto& [expected_name, expected_box] = expected[index];
    if (name == expected_name && same(box, expected_box)) continue;
    found.push_back(fmt::format("{} {},{} {}x{}, expected {} {},{} {}x{}", name, box.x, box.y, box.width, box.height,
                                expected_name, expected_box.x, expected_box.y, expected_box.width,
                                expected_box.height));
  }
  return found;
}

}  // namespace tarvo::test
