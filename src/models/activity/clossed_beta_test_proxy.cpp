#include "models/activity/clossed_beta_test_proxy.h"

#include "config/config_reader.h"
#include "config/tables/activity_test_return_config.h"
#include "frame/channel_config.h"
#include "models/activity/routes.h"
#include "models/clock/msg_server_proxy.h"

namespace tarvo {

bool ClossedBetaTestProxy::isActivityOpen() const {
  const std::string channel = utils::getAccountChannel();
  for (const ActivityTestReturnRow& window : configReader().rows(ACTIVITY_TEST_RETURN_CONFIG)) {
    const TimeStamp since_opening = utils::toNowTime(window.open_time);
    if (window.channel_id == channel && since_opening >= 0 && since_opening <= window.value_time) return true;
  }
  return false;
}

void ClossedBetaTestProxy::openActivityLayer() const { openView(CLOSSED_BETA_TEST_ACTIVITY); }
void ClossedBetaTestProxy::openActicityDetailLayer() const {
  openView(ACTIVITY_DETAIL_LAYER, {.rule_path = "028.txt"});
}

}  // namespace tarvo
