// The star challenge: levels on map pages in an easy and a hard order, each a battle with three star tasks; level
// chests; and awards for the star total, claimed one by one. The server keeps the progress; each fetch replaces the
// copy kept here before the map opens.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "frame/facade.h"
#include "models/challenge/routes.h"
#include "models/fight/battle_launch.h"

namespace TarvoProto::challenge {
class FetchRsp;
class AwardFetchRsp;
class StarAwardRsp;
class ChestFetchRsp;
}  // namespace TarvoProto::challenge

namespace tarvo {

struct LevelInfoRow;

// A level of a difficulty's list: won with its stars, or the one open for play with none.
struct ChallengeRecord {
  int Level = 0;
  int Star = 0;
  int ChestStat = 0;  // 0 not earned, 1 claimable, 2 claimed
};

struct ChallengeOrder {
  std::vector<ChallengeRecord> challenges;
};

// A slot of a map page, as its marker shows it.
struct ChallengeSlot {
  const LevelInfoRow* config = nullptr;  // none when the table has no level there
  int star = -1;                         // -1: locked
  int cheststat = 0;
};

class ChallengeProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.ChallengeProxy";

  void requestInfo();
  void requestStarInfo();
  void requestWinAward(int mode, int level, int star);
  void requestStarAward(int star);
  void requestPreviewWinAward(int mode, int level);
  void requestFetchChestAward(int mode, int level_id, int flag);

  // Position from 1; none past the end.
  const ChallengeRecord* getChallengeInfo(int position, int mode) const;
  // The record of that level, if the list holds it.
  const ChallengeRecord* recordOfLevel(int level_id) const;
  const ChallengeOrder& getSubData(int mode) const;
  int totalStars() const { return total_stars_; }
  int maxStars() const { return max_stars_; }
  bool dataReady() const { return data_ready_; }
  // The pages that a difficulty's map offers: up to the one of its last record.
  int pageCount(int mode) const;
  static int pageOfLevel(int level_id);
  // The slots of a page, from 1.
  std::vector<ChallengeSlot> pageSlots(int page, int mode) const;

  // The current level of a difficulty: the set cursor when it is of that difficulty, else the last record's level.
  std::optional<int> getLastChallengeCursor(int mode) const;
  void setLastChallengeCursor(int level_id);
  std::optional<int> getLastChallengeType() const { return last_challenge_type_; }
  void setLastChallengeType(int mode) { last_challenge_type_ = mode; }
  const std::optional<BattleLaunch>& getLastFightData() const { return fight_data_; }

  // False when the flag was already so.
  bool chgRewardFlag(int flag, bool notify);
  void calcStarRemind();
  bool isRemind() const { return reward_flag_ == 1; }
  int rewardFlag() const { return reward_flag_; }
  int starFlag(int star) const;

  // The level info panel's attack: the battle of the slot's level. False, with a floating text where there is one,
  // when it does not start.
  bool startWar(const ChallengeSlot& slot);
  // The win screen's again: the same battle as the mode made it, once more.
  bool restartLastFight();

  // The lists rebuilt from a fetch reply, without opening anything.
  void applyFetch(const TarvoProto::challenge::FetchRsp& reply);

 private:
  void onCreate() override;
  void onStarAwards(const TarvoProto::challenge::AwardFetchRsp& reply);
  void onStarAwardClaim(const TarvoProto::challenge::StarAwardRsp& reply);
  void onChest(const TarvoProto::challenge::ChestFetchRsp& reply);
  void onFightEnd(bool win, int mode, int level_id, int stars);

  int total_stars_ = 0;
  int max_stars_ = 0;
  ChallengeOrder easy_;
  ChallengeOrder hard_;
  std::map<int, int> star_flag_list_;
  int reward_flag_ = 0;
  std::optional<BattleLaunch> fight_data_;
  std::optional<int> last_challenge_type_;
  std::optional<int> cusor_;
  bool data_ready_ = false;
};

inline ChallengeProxy& retrieveChallengeProxy() { return retrieveProxy<ChallengeProxy>(); }

}  // namespace tarvo
