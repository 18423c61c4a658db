// The payment files that the client keeps beside the player's other files, as a crash, a full disk or a meddling hand
// may leave them: the paid orders not yet credited (orders.json) and the platform store's cached prices (price.json).
// The first byte picks the file; a channel is then made on it, reads it, submits what it holds and writes it back.
#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "base/files.h"
#include "base/resources.h"
#include "base/scheduler.h"
#include "fuzz/fuzzing.h"
#include "models/store/base_pay.h"
#include "proto/recharge.pb.h"

namespace tarvo {
namespace {

constexpr int FIRST_PRODUCT = 2001;
constexpr int PRODUCTS = 6;

// A channel of its own that sends nothing: each submission is only counted, as if it had left.
class CountingPay final : public BasePay {
 public:
  CountingPay() {
    initUnfinishOrder();
    initPriceFile();
  }
  std::string_view name() const override { return "CountingPay"; }

  void handleStoreInfo(const TarvoProto::recharge::FetchStoreRsp& store) override {
    BasePay::handleStoreInfo(FIRST_PRODUCT, FIRST_PRODUCT + PRODUCTS, store);
    for (RechargeVO& product : rechargeData()) product.setInfo({.price = "1.99"});
    unserializePrice();
  }

  bool submitOrder(const std::string&, const std::string&, const OrderParams&) override {
    ++submitted_;
    return true;
  }

  // A second pass, as the channel makes every ten minutes, and a credit of the first order.
  void again() {
    handleUnfinishOrder();
    if (!ordersData().empty()) removeOrder(ordersData().front().order_id);
    serializePrice();
  }

 private:
  int submitted_ = 0;
};

TarvoProto::recharge::FetchStoreRsp storeOffers() {
  TarvoProto::recharge::FetchStoreRsp store;
  for (int id = FIRST_PRODUCT; id < FIRST_PRODUCT + PRODUCTS; ++id) {
    auto& good = *store.add_goods();
    good.set_id(id);
    good.set_currency_num(100 * (id - FIRST_PRODUCT + 1));
    good.set_diamond_1(10 * (id - FIRST_PRODUCT + 1));
  }
  store.mutable_rechageinfo()->add_rechargeitems()->set_goodid(FIRST_PRODUCT);
  return store;
}

}  // namespace
}  // namespace tarvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo;
  static fuzz::Guard guard;
  static const TarvoProto::recharge::FetchStoreRsp store = storeOffers();
  static const Path folder = [] {
    Path made = std::filesystem::temp_directory_path() / fmt::format("tarvo-fuzz-pay-{}", ::getpid());
    std::filesystem::create_directories(made);
    resources().setWritablePath(made);
    return made;
  }();
  if (size == 0) return 0;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const char* file = data[0] % 2 ? BasePay::PRICE_FILE : BasePay::ORDERS_FILE;
  if (!writeFileAtomic(folder / file, fuzz::text(data + 1, size - 1))) std::abort();
  {
    CountingPay channel;
    channel.handleStoreInfo(store);
    for (const RechargeVO& product : channel.getRechargeData())
      static_cast<void>(channel.getRechargeVOById(product.id));
    channel.again();
  }
  // What the channel wrote back is read by the next one.
  {
    CountingPay reread;
    reread.handleStoreInfo(store);
  }
  // A frame, as the game runs after them, lets go of the channels' timers.
  scheduler().update(0);
  guard.check();
  return 0;
}
