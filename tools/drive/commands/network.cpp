// The stand-in servers, and the device's connection to them.
#include "app/stand_in.h"
#include "platform/phone_bridge.h"
#include "tools/drive/driver.h"

namespace tarvo::drive {
namespace {

void controlServer(Driver& driver, Words words) {
  StandIn* stand_in = driver.client().standIn();
  if (!stand_in) throw StepFailure("the client is not talking to a stand-in of its own");
  if (const Result<> done = stand_in->server().control(words); !done) throw StepFailure(done.error());
}

class MeteredDevice final : public PhoneBridge {
  bool isOnWifi() const override { return false; }
};

const Commands COMMANDS{
    {"server", "WORDS...", controlServer},
    {"no-wifi", "", [](Driver&, Words) { Runtime::current().provide<PhoneBridge>(std::make_shared<MeteredDevice>()); }},
};

}  // namespace
}  // namespace tarvo::drive
