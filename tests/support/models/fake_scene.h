// Views that a test makes current, as the views report them to the screen manager: a path and traits, nothing drawn.
#pragma once

#include <string>

#include "models/screens/managed_view.h"
#include "models/screens/ui_manager_proxy.h"

namespace tarvo::test {

class FakeScene : public ManagedView {
 public:
  explicit FakeScene(std::string path, ViewTraits traits = {}) : path_(std::move(path)), traits_(traits) {}

  const std::string& path() const override { return path_; }
  const ViewTraits& traits() const override { return traits_; }
  void setShown(bool) override {}
  void dismiss() override {}

 private:
  std::string path_;
  ViewTraits traits_;
};

// One that tells the manager it closed when it goes.
class FakeLayer final : public FakeScene {
 public:
  using FakeScene::FakeScene;
  ~FakeLayer() { retrieveUIManagerProxy().onLayerClose(*this); }
};

}  // namespace tarvo::test
