// The combat-power ranking's head with the player's own place, and the gifts for reaching a combat power. The gifts'
// activity turns red as soon as the player's power reaches a tier that is not yet claimable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/facade.h"

namespace TarvoProto::power {
class FetchRankRsp;
class FetchRsp;
}  // namespace TarvoProto::power

namespace tarvo {

struct ActivityPowerInfoRow;

// A place of the ranking; a vacant one has no player and the ranking's threshold as its power.
struct CERankDataVO {
  static CERankDataVO vacant(int rank);
  bool isVacant() const { return uid == 0; }

  std::int64_t uid = 0;
  int rank = 0;  // from 1
  std::string name{};
  int level = 0;
  int image = 0;  // the head
  std::int64_t ce_value = 0;
};

// The player's own place: 0 is unranked. `offset_rank` is the place to reach next, 0 for the first.
struct MineRankInfo {
  int mine_rank = 0;
  std::int64_t mine_ce_value = 0;
  std::int64_t apart_ce_value = 0;
  int offset_rank = 0;
};

struct CEGiftDataVO {
  // Without a row, the tier is the first row asking for that power; without such a row there is no tier.
  static std::optional<CEGiftDataVO> initialized(int power, const ActivityPowerInfoRow* row, int flag, bool is_outdate);

  bool isReceived() const { return flag == 2; }
  bool isDone() const { return flag > 0; }
  bool isOutDate() const { return is_outdate; }

  int id = 0;
  const ActivityPowerInfoRow* config = nullptr;
  int ce_value = 0;  // the power that unlocks it
  int flag = 0;      // 0 still to reach, 1 claimable, 2 claimed
  bool is_outdate = false;
};

class CERankProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.CERankProxy";
  static constexpr int LISTED = 10;

  // Each announces its page with NOTI_ACTIVITY_SHOW once its reply is in.
  void reqFetchRankData();
  void reqFetchData();
  // Sent as it stands: the cells offer it only for a claimable tier, and the server decides.
  void reqAward(int power);
  // Both fetches, then the dialog once both replies are in.
  void reqOpenCEActivityLayer();
  // Once a login, while the gifts' activity is open.
  void tryFetchCEGift();
  // After every count of the player's combat power.
  void onCEChange();

  bool isGiftActivityEnabled() const;
  bool dataGiftReady() const { return ce_gift_ready_; }
  const std::vector<CERankDataVO>& listRankData() const { return rank_list_; }
  const MineRankInfo& dataMineRankInfo() const { return mine_rank_info_; }
  // Unclaimed tiers by ascending id, then the claimed ones by descending id.
  std::vector<const CEGiftDataVO*> listGiftData() const;
  const CEGiftDataVO* giftByPower(int power) const;
  static std::int64_t rankThreshold();

 private:
  void onCreate() override;
  void onFetchRank(const TarvoProto::power::FetchRankRsp& reply);
  void onFetchAward(const TarvoProto::power::FetchRsp& reply);
  void checkCEGift();

  std::vector<CERankDataVO> rank_list_;
  MineRankInfo mine_rank_info_;
  std::vector<CEGiftDataVO> ce_gift_list_;  // by ascending id
  int ce_rank_max_ = 0;
  bool ce_gift_ready_ = false;
  int opening_ = 0;  // the last fetch; the dialog opens only while its own is the last
};

inline CERankProxy& retrieveCERankProxy() { return retrieveProxy<CERankProxy>(); }

}  // namespace tarvo
