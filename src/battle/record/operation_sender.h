// The way from a ranked battle to the fight server.
#pragma once

#include <string>

namespace tarvo {

class OperationSender {
 public:
  virtual ~OperationSender() = default;

  // Sends one operation as table text. False when the connection did not take it.
  virtual bool sendDoAction(const std::string& action) = 0;
};

}  // namespace tarvo
