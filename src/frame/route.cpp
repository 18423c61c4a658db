/*
 * Sends a view request as a notification; an empty path opens nothing.
 */
#include "frame/route.h"

#include "frame/facade.h"

namespace tarvo {

void openView(const ViewRequest& request) {
  if (!request.new_view_path.empty()) sendNotification(COMMAND_START_VIEW, request);
}

}  // namespace tarvo
