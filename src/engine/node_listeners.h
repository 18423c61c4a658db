// How a node keeps its touch listeners. Only Node and Input include this.
#pragma once

#include "engine/node.h"

namespace tarvo {

struct ListenerEntry {
  OwnerRef owner;  // reset when the listener is removed
  TouchListener listener;
};

struct Node::Listeners {
  std::vector<std::shared_ptr<ListenerEntry>> one_by_one;
  OwnerRef all_at_once_owner;
  MultiTouchListener all_at_once;
};

}  // namespace tarvo
