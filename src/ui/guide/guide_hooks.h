// What a view can do for the newbie guide. A scene that has any of it derives from this as well as from its view base.
#pragma once

#include <string_view>

namespace tarvo {

class Node;

class GuideHooks {
 public:
  // A step has come on screen over this scene, and has gone again.
  virtual void enterNewbieGuide() {}
  virtual void exitNewbieGuide() {}
  virtual void moveToCenter() {}

  // The commands of pointer steps. Each scrolls to the node to point at and answers it, or null.
  virtual Node* selectCard(std::string_view /*card_id*/) { return nullptr; }
  virtual Node* selectTrainType(int /*type*/) { return nullptr; }
  virtual Node* findbuilding(int /*index*/) { return nullptr; }
  virtual Node* findlevel(int /*level_id*/) { return nullptr; }
  virtual Node* findsys(int /*index*/) { return nullptr; }

 protected:
  ~GuideHooks() = default;
};

}  // namespace tarvo
