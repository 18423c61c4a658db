// The ranking lists of eleven kinds, each with the player's own row and reused for ten seconds, and the card of
// another player.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "frame/facade.h"
#include "models/player_info/player_info_vo.h"
#include "models/rank/rank_data.h"

namespace TarvoProto::rank {
class InfoRsp;
class RankRow;
}  // namespace TarvoProto::rank
namespace TarvoProto::player_info {
class InfoList;
}

namespace tarvo {

class RankProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.RankProxy";
  static constexpr int REUSE_SECONDS = 10;

  bool isCanOpen() const;
  int openLevel() const { return open_lv_; }

  // False when the list is younger than ten seconds: it is announced again instead.
  bool reqRankInfo(int type);
  bool reqCurQualifyingRankInfo() {
    reqRankInfo(RANK_TYPE::QUALIFYING);
    return true;
  }
  bool reqAllQualifyingRankInfo() {
    reqRankInfo(RANK_TYPE::QUALIFYING_ALL);
    return true;
  }
  // The arena's top twenty, through the arena's own request.
  void reqPkRankInfo();
  // By the rankings screen's page; null for a page of another feature.
  const RankList* getDataByType(int page) const;
  void clearDataByServerRankType(int type);

  // A robot's id sends nothing. The card opens when it comes, unless `no_open`: then it is announced.
  bool reqPlayerInfo(std::int64_t uid, bool no_open = false);
  const PlayerInfoVO& personalInfo() const { return personal_info_; }

  static RankEntry makeRankInfo(const TarvoProto::rank::RankRow& row, int type, int position);
  // The page's list type, or none.
  static std::optional<int> typeOfPage(int page);

 private:
  void onCreate() override;
  void onRankInfo(const TarvoProto::rank::InfoRsp& info);
  std::optional<RankEntry> mineOf(int type, const TarvoProto::rank::InfoRsp& info) const;
  void announce(int type);

  int open_lv_ = 0;
  std::array<RankList, RANK_TYPE::COUNT> lists_{};
  std::array<std::optional<std::int64_t>, RANK_TYPE::COUNT> stamps_{};
  PlayerInfoVO personal_info_{};
};

inline RankProxy& retrieveRankProxy() { return retrieveProxy<RankProxy>(); }

// Another player's card from the server's record of them.
PlayerInfoVO playerInfoFrom(std::int64_t uid, const TarvoProto::player_info::InfoList& info);

}  // namespace tarvo
