/*
 * Keeps one page per activity id in a shared service, filled by the features and read by the
 * screen.
 */
#include "ui/activity_pages.h"

#include <map>

#include "base/log.h"
#include "base/lookup.h"
#include "base/runtime.h"

namespace tarvo {
namespace {

struct ActivityPages {
  std::map<int, ActivityPage> pages;
};

}  // namespace

void addActivityPage(int activity_id, ActivityPage page) {
  // emplace leaves an existing entry alone and reports that in `second`.
  if (!service<ActivityPages>().pages.emplace(activity_id, std::move(page)).second) {
    logError("The activity {} has a page already", activity_id);
  }
}

const ActivityPage* activityPage(int activity_id) { return lookup(service<ActivityPages>().pages, activity_id); }

}  // namespace tarvo
