// Turns the notifications of frame/prompts.h into views, and does the preloading, whatever screen is showing.
#pragma once

#include <memory>

#include "frame/facade.h"

namespace tarvo {

class NetLoadingLayer;

class ResidentMediator final : public Mediator {
 public:
  ResidentMediator();

 private:
  std::shared_ptr<NetLoadingLayer> indicator_;
};

}  // namespace tarvo
