// The stand-in servers, and the device's connection to them.
#include "app/stand_in.h"
#include "models/player/player_proxy.h"
#include "platform/phone_bridge.h"
#include "tools/drive/driver.h"

namespace tarvo::drive {
namespace {

// With several players, the words act for the one being played, once it has logged in.
void controlServer(Driver& driver, Words words) {
  StandIn* stand_in = driver.client().standIn();
  if (!stand_in) throw StepFailure("the client is not talking to a stand-in of its own");
  std::vector<std::string> acting(words.begin(), words.end());
  if (const Uid uid = retrievePlayerProxy().playerUID();
      !driver.playerLabel().empty() && uid != 0 && words[0] != "as") {
    acting.insert(acting.begin(), {"as", std::to_string(uid)});
  }
  if (const Result<> done = stand_in->server().control(acting); !done) throw StepFailure(done.error());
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
