// A phone whose platform store takes every payment: the store's purchases can be played on the desktop.
#include <deque>

#include "app/stand_in.h"
#include "base/runtime.h"
#include "base/scheduler.h"
#include "devserver/store_receipts.h"
#include "platform/phone_bridge.h"
#include "tools/drive/driver.h"

namespace tarvo::drive {
namespace {

// Answers the calls of the Android store's bridge as a store that prices each product at 0.99 and pays at once.
class PayingPhone final : public PhoneBridge, public Owner {
 public:
  // Its receipts are the stand-in's, which alone can write them.
  explicit PayingPhone(devserver::DevServer& server) : server_(server) {}

  BridgeResult callAndroid(const std::string& cls, const std::string& method, const AndroidArgs& args,
                           const std::string& signature) override {
    if (cls != SDK_WARP_CLS) return PhoneBridge::callAndroid(cls, method, args, signature);
    if (method == "queryAllInventory") return later(args.at(0), "");
    if (method == "getProductPrice") return {.ok = true, .value = "US$0.99"};
    if (method == "pay") {
      // The callback, the order, the product in the store.
      paid_ = devserver::storeReceipt(server_, std::get<std::string>(args.at(1)), std::get<std::string>(args.at(2)));
      return later(args.at(0), "OK");
    }
    if (method == "getPayProperty") return {.ok = true, .value = std::get<int>(args.at(0)) == 0 ? paid_ : ""};
    return PhoneBridge::callAndroid(cls, method, args, signature);
  }

 private:
  // The phone answers on a later frame, as a real one does.
  BridgeResult later(const BridgeArg& callback, std::string answer) {
    if (const auto* done = std::get_if<BridgeCallback>(&callback)) {
      scheduler().nextFrame(*this, [done = *done, answer] { done(answer); });
    }
    return {.ok = true, .value = "true"};
  }

  devserver::DevServer& server_;
  std::string paid_;
};

void payingPhone(Driver& driver, Words) {
  StandIn* stand_in = driver.client().standIn();
  if (!stand_in) throw StepFailure("the paying phone takes its receipts from the stand-in, and none runs here");
  Runtime::current().provide<PhoneBridge>(std::make_shared<PayingPhone>(stand_in->server()));
}

const Commands COMMANDS{
    {"paying-phone", "", payingPhone},
};

}  // namespace
}  // namespace tarvo::drive
