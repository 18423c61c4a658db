// The stand-in servers inside the client's own process. They outlive the restart after a patch.
#pragma once

#include "devserver/dev_server.h"

namespace tarvo {

class StandIn {
 public:
  // Keeps its state in the writable folder. On a virtual clock it starts at a fixed date.
  explicit StandIn(bool virtual_clock);

  // Whether the attached runtime's clock is the one that moves the stand-in's on, or another client's.
  enum class Polling { HERE, BY_OWNER };

  // Points the current runtime at it, for every server that is not configured.
  void attach(Polling polling);
  // Between frames.
  void poll();

  devserver::DevServer& server() { return server_; }

 private:
  bool virtual_clock_;
  devserver::DevServer server_;
  double polled_at_ = 0;
};

}  // namespace tarvo
