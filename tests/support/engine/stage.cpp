#include "tests/support/engine/stage.h"

#include "base/resources.h"

namespace tarvo::test {

StageTest::StageTest() {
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

}  // namespace tarvo::test
