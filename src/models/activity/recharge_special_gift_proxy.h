// The recharge gifts: a gift for each single recharge that reaches its amount, claimed up to a limit of times while
// the activity runs. The server counts the claims made and those earned; a reminder tells when a recharge earned one.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "frame/facade.h"
#include "models/bag/bag_item.h"

namespace TarvoProto::activity {
class RechargeWelfareFetchRsp;
class RechargeWelfareAwardRsp;
}  // namespace TarvoProto::activity

namespace tarvo {

struct RechargeSpecialGiftDataVO {
  struct Config {
    int id = 0;
    int welfare_recharge = 0;  // diamonds of one recharge
    int welfare_limited = 0;   // claims at most
    int drop_id = 0;
  };

  // None without an id or a config.
  static std::optional<RechargeSpecialGiftDataVO> create(int id, int got_times, int can_get_times,
                                                         std::optional<Config> config);

  void setDropItems(ItemList items) { drop_items = std::move(items); }
  void onGetAwardOnce();
  bool isCanGet() const { return can_get_times > 0; }
  bool isDone() const { return got_times >= config.welfare_limited; }

  int id = 0;
  Config config;
  int got_times = 0;
  int can_get_times = 0;
  ItemList drop_items;
};

class RechargeSpecialGiftProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.RechargeSpecialGiftProxy";

  // With `show` the activity screen shows the page once the gifts' contents are in; else the page is told quietly.
  bool reqFetchData(bool show = true);
  void reqGetAward(int award_id);

  // Claimable first; then those not done before those done; then by id.
  std::vector<const RechargeSpecialGiftDataVO*> listRechargeSpecialGiftData() const;
  const RechargeSpecialGiftDataVO* dataRechareSpecialGiftByID(int id) const;
  // The activity's mark follows whether some gift can be claimed.
  void checkActivityRemind();
  // A recharge earned a claim: the page, if open, fetches again.
  void onRechargeTargetDone();
  bool isReady() const { return data_ready_; }

 private:
  void onFetchData(const TarvoProto::activity::RechargeWelfareFetchRsp& reply);
  void onGetAward(const TarvoProto::activity::RechargeWelfareAwardRsp& reply);
  void fillDrops();

  std::map<int, RechargeSpecialGiftDataVO> rsg_data_;
  bool data_ready_ = false;
};

inline RechargeSpecialGiftProxy& retrieveRechargeSpecialGiftProxy() {
  return retrieveProxy<RechargeSpecialGiftProxy>();
}

}  // namespace tarvo
